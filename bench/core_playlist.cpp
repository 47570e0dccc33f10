// Reading and resolving big playlists through the core, against the floor of one stat() per entry of the
// host path as the disk spells it, timed in alternation (counter "ratio"; goal: at most 2).
//   exact-32767      every entry present, relative, spelled as on the disk
//   windows-32767    as a playlist made on Windows looks: absolute, folders and file names in other letter
//                    case than on the disk, half of the files missing, 100 artist folders
//   windows-327670   the same over a collection ten times larger (1,000 artist folders)

#include "againstfloor.h"

#include "core/editor_items.h"
#include "core/file_list.h"
#include "core/media.h"
#include "core/playlist_reader.h"
#include "platform/platform.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<di3::platform::FileSystem> fs;
    std::vector<QByteArray> host; // host path of every entry's file, present or not
    QString playlist = QStringLiteral("D:\\lists\\big.m3u");
    int entries = 0;
    int present = 0;

    QString root() const { return dir.path() + QStringLiteral("/d"); }

    void touch(const QString& file) {
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly))
            std::abort();
        ++present;
    }

    void finish(const QByteArray& text) {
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

// Album folders of 1,000 tracks beside the playlist, every entry relative and exact.
std::unique_ptr<Fixture> exactPlaylist(int count) {
    auto f = std::make_unique<Fixture>();
    f->entries = count;
    QByteArray text;
    for (int i = 0; i < count; ++i) {
        const QString rel = QStringLiteral("Album%1/Track %2.mp3").arg(i / 1000, 2, 10, QLatin1Char('0')).arg(i);
        const QString file = f->root() + QStringLiteral("/lists/") + rel;
        if (i % 1000 == 0)
            QDir().mkpath(file.section(u'/', 0, -2));
        f->touch(file);
        f->host.push_back(QFile::encodeName(file));
        text += QString(rel).replace(u'/', u'\\').toUtf8() + "\r\n";
    }
    f->finish(text);
    return f;
}

// Music\Artist NNN\Album K\Track NNN Title.mp3 for every other entry; the playlist spells the music folder
// in capitals, the artists in capitals, the albums in small letters and the file names in one of three ways.
std::unique_ptr<Fixture> windowsPlaylist(int count, int artists) {
    auto f = std::make_unique<Fixture>();
    f->entries = count;
    QByteArray text;
    for (int i = 0; i < count; ++i) {
        const QString artist = QStringLiteral("Artist %1").arg(i % artists, 3, 10, QLatin1Char('0'));
        const QString album = QStringLiteral("Album %1").arg(i / artists % 10);
        const QString name = QStringLiteral("Track %1 Title").arg(i / (artists * 10), 3, 10, QLatin1Char('0'));
        const QString folder = f->root() + QStringLiteral("/Music/") + artist + u'/' + album;
        const QString file = folder + u'/' + name + QStringLiteral(".mp3");
        if ((i + i / artists) % 2 == 0) {
            QDir().mkpath(folder);
            f->touch(file);
        }
        f->host.push_back(QFile::encodeName(file));
        const QString spelled = i % 3 == 0 ? name.toLower() : i % 3 == 1 ? name.toUpper() : name;
        text += (QStringLiteral("D:\\MUSIC\\") + artist.toUpper() + u'\\' + album.toLower() + u'\\' + spelled +
                 QStringLiteral(".mp3\r\n"))
                    .toUtf8();
    }
    f->finish(text);
    return f;
}

// Made when a benchmark first asks for it, so that a filter leaves the large trees unmade.
Fixture& fixture(const std::string& name) {
    static std::map<std::string, std::unique_ptr<Fixture>> made;
    std::unique_ptr<Fixture>& f = made[name];
    if (!f)
        f = name == "exact-32767"    ? exactPlaylist(32767)
            : name == "windows-32767" ? windowsPlaylist(32767, 100)
                                      : windowsPlaylist(327670, 1000);
    return *f;
}

// The editor's loading: read the file, build every item key and resolve it.
void editorLoad(benchmark::State& state, const std::string& name) {
    Fixture& f = fixture(name);
    const QString folder = di3::core::editorFolder(f.playlist);
    timeAgainstFloor(state, [&] { statEach(f.host); }, [&] {
        const auto read = di3::core::readPlaylist(*f.fs, f.playlist, di3::core::editorReader, "windows-1250");
        const std::unique_ptr<di3::platform::PathLookup> lookup = f.fs->lookup();
        int valid = 0;
        for (const auto& e : read.entries)
            valid += !di3::core::cesta_odkazu(*lookup, di3::core::itemKey(e.number, e.text), folder).isEmpty();
        if (read.entries.size() != f.entries || valid != f.present)
            state.SkipWithError("entries did not resolve");
    });
    state.SetItemsProcessed(state.iterations() * f.entries);
}

// The explorer's file list of the playlist's folder: the playlist unfolded, every entry resolved.
void fileList(benchmark::State& state, const std::string& name) {
    Fixture& f = fixture(name);
    timeAgainstFloor(state, [&] { statEach(f.host); }, [&] {
        const auto listing = di3::core::zobraz_subory(*f.fs, QStringLiteral("D:\\lists\\"), "windows-1250");
        qsizetype invalid = 0;
        for (const auto& node : listing.nodes)
            invalid += node.color.has_value() && node.kind == di3::core::FileListNode::Kind::Entry;
        if (listing.nodes.size() != f.entries + 1 || invalid != f.entries - f.present)
            state.SkipWithError("unexpected listing");
    });
    state.SetItemsProcessed(state.iterations() * f.entries);
}

} // namespace

int main(int argc, char** argv) {
    for (const std::string name : {"exact-32767", "windows-32767", "windows-327670"}) {
        benchmark::RegisterBenchmark(("EditorLoad/" + name).c_str(), editorLoad, name)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("FileList/" + name).c_str(), fileList, name)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
