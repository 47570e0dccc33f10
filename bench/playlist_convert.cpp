// Converting a Windows playlist of 32,767 entries to M3U8 with tags, against the floor of what the work needs
// from the disk: one stat() and one 128-byte read of the tag (open, pread, close) per entry's host file,
// timed in alternation (counter "ratio"; goal: at most 2).
//   exact_32767    absolute drive paths spelled as on the disk, every file present and tagged
//   case_32767     the same with folder names in capitals, as playlists made on Windows often are
//   relative_32767 the exact playlist with relative links written

#include "againstfloor.h"

#include "core/media.h"
#include "core/playlist_convert.h"
#include "platform/platform.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int entries = 32767;

struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<di3::platform::FileSystem> fs;
    std::vector<QByteArray> host;

    QString root() const { return dir.path() + QStringLiteral("/d"); }

    explicit Fixture(bool capitals) {
        QByteArray text;
        const QByteArray tag = "TAG" + QByteArray("Title").leftJustified(30, '\0') +
                               QByteArray("Artist").leftJustified(30, ' ') + QByteArray(30, '\0') + "2001" +
                               QByteArray(31, '\0');
        for (int i = 0; i < entries; ++i) {
            const QString folder = QStringLiteral("Music/Artist %1/Album").arg(i / 1000, 2, 10, QLatin1Char('0'));
            const QString name = QStringLiteral("Track %1.mp3").arg(i);
            const QString file = root() + u'/' + folder + u'/' + name;
            if (i % 1000 == 0)
                QDir().mkpath(root() + u'/' + folder);
            QFile f(file);
            if (!f.open(QIODevice::WriteOnly) || f.write(QByteArray(512, 'x') + tag) != 640)
                std::abort();
            host.push_back(QFile::encodeName(file));
            const QString written = capitals ? folder.toUpper() : folder;
            text += (u"D:\\" + QString(written).replace(u'/', u'\\') + u'\\' + name).toUtf8() + "\r\n";
        }
        QDir().mkpath(root() + QStringLiteral("/lists"));
        QFile list(root() + QStringLiteral("/lists/big.m3u"));
        if (!list.open(QIODevice::WriteOnly) || list.write(text) != text.size())
            std::abort();
        di3::platform::Settings settings;
        settings.drives.insert(u'D', root());
        fs = di3::platform::makeFileSystem(settings);
        di3::core::inicializacia();
    }
};

// What the conversion cannot do without: each file's stat and its tag's 128 bytes.
void statAndTagEach(const std::vector<QByteArray>& hostPaths) {
    struct stat st;
    char tag[128];
    for (const QByteArray& p : hostPaths) {
        benchmark::DoNotOptimize(::stat(p.constData(), &st));
        const int fd = ::open(p.constData(), O_RDONLY | O_CLOEXEC);
        benchmark::DoNotOptimize(::pread(fd, tag, sizeof tag, st.st_size - 128));
        ::close(fd);
    }
}

void convert(benchmark::State& state, bool capitals, bool relative) {
    static std::unique_ptr<Fixture> fixtures[2];
    std::unique_ptr<Fixture>& f = fixtures[capitals];
    if (!f)
        f = std::make_unique<Fixture>(capitals);
    di3::core::ConvertOptions options;
    options.relative = relative;
    timeAgainstFloor(
        state, [&] { statAndTagEach(f->host); },
        [&] {
            const di3::core::Conversion c = di3::core::convertPlaylist(*f->fs, QStringLiteral("D:\\lists\\big.m3u"),
                                                                       QStringLiteral("D:\\lists\\big.m3u8"), options);
            if (!c.ok() || c.written != entries)
                state.SkipWithError("the conversion did not write every entry");
        });
}

} // namespace

BENCHMARK_CAPTURE(convert, exact_32767, false, false)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(convert, case_32767, true, false)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(convert, relative_32767, false, true)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
