// Reading limits and memory of the playlist readers, against files that grow or are built to be costly.
#include "core/playlist_reader.h"

#include "support/childprocess.h"
#include "support/tempdrives.h"

#include <gtest/gtest.h>

#include <QFile>

#include <csignal>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace di3::core;

namespace {

constexpr const ReaderForm* readers[] = {&explorerReader, &editorReader, &importReader};

// The peak memory the read of path adds, measured in a child process.
qint64 peakOfRead(TempDrives& t, const QString& path, const ReaderForm& form, qsizetype& entries) {
    const std::optional<ChildPeak> peak = peakInChild([&] {
        const PlaylistRead read = readPlaylist(t.fs(), path, form, "windows-1250");
        return read.readable() ? qint64(read.entries.size()) : qint64(-1);
    });
    if (!peak)
        return -1;
    entries = qsizetype(peak->value);
    return peak->grown;
}

} // namespace

// The file is read and decoded a piece at a time: what the read holds is its entries, a long line's text
// (twice its bytes) or many short entries' texts with a span each (above twice the file, below three times).
TEST(ReaderLimits, PeakMemoryStaysWithinThreeTimesTheFile) {
    constexpr qint64 size = 4 * 1024 * 1024;
#if defined(__SANITIZE_ADDRESS__)
    // The address sanitizer keeps freed blocks in its quarantine: every block a growing line's text had
    // before (a reallocation there is a new block and a copy), up to twice the text's final capacity, and
    // the pieces' texts; and it adds its shadow, an eighth of all it maps, and red zones.
    constexpr qint64 sanitizer = 7 * size;
#else
    constexpr qint64 sanitizer = 0;
#endif
    TempDrives t({"D:lists/"}, "D");
    writeRepeated(t.host(u"D:\\lists\\cr.m3u"_s), "\r", size);
    writeRepeated(t.host(u"D:\\lists\\line.m3u"_s), "a", size - 4, ".mp3");
    writeRepeated(t.host(u"D:\\lists\\dense.m3u"_s), "a.mp3\n", size);
    struct Case {
        QString path;
        qsizetype entries;
    };
    const Case cases[] = {
        {u"D:\\lists\\cr.m3u"_s, 0},
        {u"D:\\lists\\line.m3u"_s, 1},
        {u"D:\\lists\\dense.m3u"_s, qsizetype(size / 6)}, // the last line is cut short of ".mp3"
    };
    for (const ReaderForm* form : readers) {
        for (const Case& c : cases) {
            qsizetype entries = -2;
            const qint64 peak = peakOfRead(t, c.path, *form, entries);
            ASSERT_GE(peak, 0) << c.path.toStdString();
            EXPECT_EQ(entries, c.entries) << c.path.toStdString();
            EXPECT_LE(peak, 3 * size + 4 * 1024 * 1024 + sanitizer)
                << c.path.toStdString() << ": " << peak / 1024 << " KiB";
        }
    }
}

TEST(ReaderLimits, FileGrowingWhileReadIsRefusedAtTheLimit) {
    // The file is below the limit when the read starts; a writer extends it meanwhile (faster than a reader
    // follows, by moving its end) to twice the limit, as an endless writer appending to it would.
    TempDrives t({"D:lists/"}, "D");
    const QString host = t.host(u"D:\\lists\\grows.m3u"_s);
    writeRepeated(host, "a.mp3\r\n", 1024 * 1024);
    const QByteArray name = QFile::encodeName(host);
    constexpr off_t start = maxPlaylistBytes - 32 * 1024 * 1024;
    for (const ReaderForm* form : readers) {
        ASSERT_EQ(::truncate(name.constData(), start), 0);
        int go[2];
        ASSERT_EQ(::pipe(go), 0);
        const pid_t writer = ::fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            char c;
            const int fd = ::open(name.constData(), O_WRONLY);
            if (fd < 0 || ::read(go[0], &c, 1) != 1)
                ::_exit(1);
            for (off_t size = start; size < 2 * maxPlaylistBytes; size += 64 * 1024)
                if (::ftruncate(fd, size) != 0)
                    ::_exit(1);
            ::pause();
            ::_exit(0);
        }
        ASSERT_EQ(::write(go[1], "g", 1), 1);
        const PlaylistRead read = readPlaylist(t.fs(), u"D:\\lists\\grows.m3u"_s, *form, "windows-1250");
        ::kill(writer, SIGKILL);
        ::waitpid(writer, nullptr, 0);
        ::close(go[0]);
        ::close(go[1]);
        EXPECT_EQ(read.error.number, 7);
        EXPECT_TRUE(read.entries.isEmpty());
    }
}
