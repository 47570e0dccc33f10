// Reading and resolving a 32,767-entry playlist through the core, against the floor of one stat() per entry.
// Prints each figure as a ratio to that floor (goal: at most 2).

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

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kEntries = 32767;
constexpr int kPerFolder = 1000;

struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<di3::platform::FileSystem> fs;
    std::vector<QByteArray> host; // host path of every entry's file
    QString playlist = QStringLiteral("D:\\lists\\big.m3u");

    Fixture() {
        const QString root = dir.path() + QStringLiteral("/d");
        QByteArray text;
        for (int i = 0; i < kEntries; ++i) {
            const QString rel = QStringLiteral("Album%1/Track %2.mp3").arg(i / kPerFolder, 2, 10, QLatin1Char('0')).arg(i);
            if (i % kPerFolder == 0)
                QDir().mkpath(root + QStringLiteral("/lists/") + rel.section(u'/', 0, 0));
            const QString file = root + QStringLiteral("/lists/") + rel;
            QFile f(file);
            if (!f.open(QIODevice::WriteOnly))
                std::abort();
            host.push_back(QFile::encodeName(file));
            text += QString(rel).replace(u'/', u'\\').toUtf8() + "\r\n";
        }
        QFile list(root + QStringLiteral("/lists/big.m3u"));
        if (!list.open(QIODevice::WriteOnly) || list.write(text) != text.size())
            std::abort();
        di3::platform::Settings settings;
        settings.drives.insert(u'D', root);
        fs = di3::platform::makeFileSystem(settings);
        di3::core::inicializacia();
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_StatFloor(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state)
        statEach(f.host);
    state.SetItemsProcessed(state.iterations() * kEntries);
}

// The editor's loading: read the file, build every item key and resolve it.
void BM_EditorLoad(benchmark::State& state) {
    Fixture& f = fixture();
    const QString folder = di3::core::editorFolder(f.playlist);
    for (auto _ : state) {
        const auto read = di3::core::readPlaylist(*f.fs, f.playlist, di3::core::editorReader, "windows-1250");
        int valid = 0;
        for (const auto& e : read.entries)
            valid += !di3::core::cesta_odkazu(*f.fs, di3::core::itemKey(e.number, e.text), folder).isEmpty();
        if (valid != kEntries)
            state.SkipWithError("entries did not resolve");
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}

// The explorer's file list of the playlist's folder: the playlist unfolded, every entry resolved.
void BM_FileList(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        const auto listing = di3::core::zobraz_subory(*f.fs, QStringLiteral("D:\\lists\\"), "windows-1250");
        if (listing.nodes.size() != kEntries + 1)
            state.SkipWithError("unexpected listing");
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}

BENCHMARK(BM_StatFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FileList)->Unit(benchmark::kMillisecond);

// The console output, then each figure divided by the floor.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration || r.aggregate_name == "median")
                times_[r.run_name.function_name] = r.GetAdjustedRealTime();
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto floor = times_.find("BM_StatFloor");
        if (floor == times_.end() || floor->second <= 0)
            return;
        std::printf("\nRatio to one stat() per entry of the %d-entry playlist (goal <= 2):\n", kEntries);
        for (const auto& [name, time] : times_)
            if (name != "BM_StatFloor")
                std::printf("  %-16s %.2f\n", name.c_str(), time / floor->second);
    }

private:
    std::map<std::string, double> times_;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
