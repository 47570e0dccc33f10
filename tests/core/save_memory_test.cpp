// Memory of the companion's save (the editor's save of a read playlist), measured in a child process.
#include "core/editor_items.h"
#include "core/editor_save.h"
#include "core/playlist_reader.h"
#include "platform/filesystem.h"

#include "support/childprocess.h"
#include "support/countingfs.h"
#include "support/tempdrives.h"

#include <gtest/gtest.h>

#include <QFile>

#include <climits>

#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace di3::core;

namespace {

// Above the allocator's largest threshold for mapping blocks of their own (32 MiB), so that what is freed
// goes back to the system and the peak tells what the save holds, not how the heap was cut up.
constexpr qint64 size = 40 * 1024 * 1024;

// The peak memory that reading and saving `path` adds, and the number of paths written (-1 on a failure).
qint64 peakOfSave(TempDrives& t, const QString& path, qint64& written) {
    const std::optional<ChildPeak> peak = peakInChild([&] {
        PlaylistRead read = readPlaylist(t.fs(), path, editorReader, "windows-1250");
        const EditorSave saved =
            saveEntries(t.fs(), std::move(read.entries), editorFolder(path), u"D:\\out\\saved.m3u"_s, false, "UTF-8");
        return saved.error.ok() ? qint64(saved.written) : qint64(-1);
    });
    if (!peak)
        return -1;
    written = peak->value;
    return peak->grown;
}

} // namespace

// The save stays within 4 times the file it read, also when every entry is
// written again (as long as it was), and an entry longer than a path can be is refused without being resolved.
TEST(SaveMemory, PeakStaysWithinFourTimesTheFile) {
#if defined(__SANITIZE_ADDRESS__)
    // The address sanitizer keeps every freed block for a while: the many short-lived keys and paths of a
    // save fill its quarantine, whatever the save keeps. The optimised build's run of the suite measures it.
    GTEST_SKIP() << "peak memory is not measurable under the address sanitizer";
#endif
    const QByteArray line = "D:\\MUSIC\\ARTIST\\album\\TRACK.mp3\r\n";
    TempDrives t({"D:lists/", "D:out/", "D:Music/Artist/Album/Track.mp3"}, "D");
    writeRepeated(t.host(u"D:\\lists\\present.m3u"_s), line, size / line.size() * line.size());
    writeRepeated(t.host(u"D:\\lists\\line.m3u"_s), "a", size);
    struct Case {
        QString path;
        qint64 written;
    };
    const Case cases[] = {{u"D:\\lists\\present.m3u"_s, size / line.size()}, {u"D:\\lists\\line.m3u"_s, 0}};
    for (const Case& c : cases) {
        qint64 written = -2;
        const qint64 peak = peakOfSave(t, c.path, written);
        ASSERT_GE(peak, 0) << c.path.toStdString();
        EXPECT_EQ(written, c.written) << c.path.toStdString();
        EXPECT_LE(peak, 4 * size + 4 * 1024 * 1024) << c.path.toStdString() << ": " << peak / 1024 << " KiB";
    }
}

TEST(SaveMemory, EntryLongerThanAPathIsRefusedUnresolved) {
    TempDrives t({"D:lists/"}, "D");
    CountingFileSystem fs(t.fs());
    const QString longest = QString(PATH_MAX - 1, u'a');
    struct Case {
        QString text;
        const ReaderForm* form;
        bool refused;
    };
    // A prefix removed at resolution time does not count; the import's is gone before.
    const Case cases[] = {{longest, &editorReader, false},
                          {longest + u'a', &editorReader, true},
                          {u"File1="_s + longest, &editorReader, false},
                          {u"File1="_s + longest, &importReader, true}};
    for (const Case& c : cases) {
        const auto lookup = fs.lookup();
        fs.counts.lookupQueries = 0;
        EXPECT_EQ(resolvedPath(*lookup, c.text, u"D:\\"_s, *c.form), QString());
        EXPECT_EQ(fs.counts.lookupQueries, c.refused ? 0 : 1) << c.text.size();
    }
}
