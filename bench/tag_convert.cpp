// Converting a Windows playlist of 32,767 entries to M3U8 when the files carry no ID3v1 tag, only the ID3v2.3
// tag most programs write (UTF-16 frames, 1 kB of padding), against the floor of
// reading a tag: one stat() and one 4 kB read (open, pread, close) per entry's host file, timed in
// alternation (counter "ratio"; goal: at most 1.3).

#include "againstfloor.h"
#include "music_collection.h"

#include "core/playlist_convert.h"

#include <benchmark/benchmark.h>

#include <QtEndian>

#include <memory>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int entries = 32767;

QByteArray be(quint32 v, int bytes) {
    QByteArray b(4, '\0');
    qToBigEndian(v, b.data());
    return b.right(bytes);
}

// An MP3 file with an ID3v2.3 tag (title and artist in UTF-16, 1 kB of padding) and 4 kB of frames.
QByteArray mp3(const QByteArray& title) {
    const auto utf16 = [](const QByteArray& latin1) -> QByteArray {
        QByteArray out("\x01\xFF\xFE", 3);
        for (const char c : latin1)
            out += QByteArray(1, c) + '\0';
        return out + QByteArray(2, '\0');
    };
    QByteArray body;
    for (const auto& [id, text] : {std::pair<const char*, QByteArray>{"TIT2", utf16(title)},
                                   std::pair<const char*, QByteArray>{"TPE1", utf16("Artist")}})
        body += QByteArray(id) + be(text.size(), 4) + QByteArray(2, '\0') + text;
    body += QByteArray(1024, '\0');
    QByteArray frames;
    for (int i = 0; i < 10; ++i)
        frames += QByteArray("\xFF\xFB\x90\x64", 4) + QByteArray(413, '\x55');
    return QByteArray("ID3\x03\x00\x00", 6) + QByteArray(1, char(body.size() >> 21 & 0x7F)) +
           char(body.size() >> 14 & 0x7F) + char(body.size() >> 7 & 0x7F) + char(body.size() & 0x7F) + body + frames;
}

// What reading a tag cannot do without: each file's stat and its first 4 kB.
void statAndReadEach(const std::vector<QByteArray>& hostPaths) {
    struct stat st;
    static char head[4096];
    for (const QByteArray& p : hostPaths) {
        benchmark::DoNotOptimize(::stat(p.constData(), &st));
        const int fd = ::open(p.constData(), O_RDONLY | O_CLOEXEC);
        benchmark::DoNotOptimize(::pread(fd, head, sizeof head, 0));
        ::close(fd);
    }
}

void convert(benchmark::State& state) {
    static std::unique_ptr<MusicCollection> f;
    if (!f)
        f = std::make_unique<MusicCollection>(entries, [](int i) { return mp3("Title " + QByteArray::number(i)); });
    timeAgainstFloor(
        state, [&] { statAndReadEach(f->host); },
        [&] {
            const di3::core::Conversion c = di3::core::convertPlaylist(*f->fs, QStringLiteral("D:\\lists\\big.m3u"),
                                                                       QStringLiteral("D:\\lists\\big.m3u8"), {});
            if (!c.ok() || c.written != entries)
                state.SkipWithError("the conversion did not write every entry");
        });
}

} // namespace

BENCHMARK(convert)->Name("convert/tagged_32767")->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
