// Converting a Windows playlist of 32,767 entries to M3U8 with tags, against the floor of what the work needs
// from the disk: one stat() and one 128-byte read of the tag (open, pread, close) per entry's host file,
// timed in alternation (counter "ratio"; goal: at most 2).
//   exact_32767    absolute drive paths spelled as on the disk, every file present and tagged
//   case_32767     the same with folder names in capitals, as playlists made on Windows often are
//   relative_32767 the exact playlist with relative links written

#include "againstfloor.h"
#include "music_collection.h"

#include "core/playlist_convert.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int entries = 32767;

// An ID3v1-tagged file: 512 bytes of frames and the tag.
QByteArray taggedFile() {
    static const QByteArray bytes = QByteArray(512, 'x') + "TAG" + QByteArray("Title").leftJustified(30, '\0') +
                                    QByteArray("Artist").leftJustified(30, ' ') + QByteArray(30, '\0') + "2001" +
                                    QByteArray(31, '\0');
    return bytes;
}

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
    static std::unique_ptr<MusicCollection> fixtures[2];
    std::unique_ptr<MusicCollection>& f = fixtures[capitals];
    if (!f)
        f = std::make_unique<MusicCollection>(
            entries, [](int) { return taggedFile(); }, capitals);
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
