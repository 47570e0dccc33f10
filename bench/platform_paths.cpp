// Resolving drive paths through the platform layer against plain stat() of the same host paths.
// Prints each layer figure as a ratio to the stat figure (goal for exact spellings: at most 1.5).

#include "platform/platform.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <dirent.h>
#include <sys/stat.h>

namespace {

constexpr int kFolders = 100;
constexpr int kFilesPerFolder = 100; // 10,000 paths

struct Tree {
    QTemporaryDir dir;
    std::unique_ptr<di3::platform::FileSystem> fs;
    std::vector<QByteArray> host;     // host paths
    QStringList exact;                // drive paths as stored
    QStringList lowerName;            // file name lower-cased (the file list's keys)
    QStringList lowerAll;             // every component lower-cased

    Tree() {
        const QString root = dir.path() + QStringLiteral("/e");
        for (int a = 0; a < kFolders; ++a) {
            const QString folder = QStringLiteral("Artist%1/Album").arg(a, 3, 10, QLatin1Char('0'));
            QDir().mkpath(root + u'/' + folder);
            for (int t = 0; t < kFilesPerFolder; ++t) {
                const QString rel = folder + QStringLiteral("/Track%1.MP3").arg(t, 3, 10, QLatin1Char('0'));
                QFile f(root + u'/' + rel);
                if (!f.open(QIODevice::WriteOnly))
                    std::abort();
                f.close();
                host.push_back(QFile::encodeName(root + u'/' + rel));
                QString drive = QStringLiteral("E:\\") + rel;
                drive.replace(u'/', u'\\');
                exact << drive;
                const qsizetype slash = drive.lastIndexOf(u'\\');
                lowerName << drive.left(slash + 1) + drive.mid(slash + 1).toLower();
                lowerAll << QStringLiteral("E:") + drive.mid(2).toLower();
            }
        }
        di3::platform::Settings s;
        s.drives.insert(u'E', root);
        fs = di3::platform::makeFileSystem(s);
    }
};

Tree& tree() {
    static Tree t;
    return t;
}

void BM_Stat(benchmark::State& state) {
    Tree& t = tree();
    struct stat st;
    for (auto _ : state)
        for (const QByteArray& p : t.host)
            benchmark::DoNotOptimize(::stat(p.constData(), &st));
    state.SetItemsProcessed(state.iterations() * qsizetype(t.host.size()));
}

// The floor of a case-insensitive miss on the file name: the failed stat and one listing of its folder.
void BM_StatMissAndListing(benchmark::State& state) {
    Tree& t = tree();
    struct stat st;
    for (auto _ : state) {
        for (const QByteArray& p : t.host) {
            const QByteArray missing = p.toLower();
            benchmark::DoNotOptimize(::stat(missing.constData(), &st));
            DIR* d = ::opendir(p.left(p.lastIndexOf('/')).constData());
            while (const dirent* e = ::readdir(d))
                benchmark::DoNotOptimize(e);
            ::closedir(d);
        }
    }
    state.SetItemsProcessed(state.iterations() * qsizetype(t.host.size()));
}

void resolveAll(benchmark::State& state, const QStringList& paths) {
    Tree& t = tree();
    for (auto _ : state)
        for (const QString& p : paths)
            benchmark::DoNotOptimize(t.fs->hostPath(p));
    state.SetItemsProcessed(state.iterations() * paths.size());
}

void BM_HostPathExact(benchmark::State& state) { resolveAll(state, tree().exact); }
void BM_HostPathLowerName(benchmark::State& state) { resolveAll(state, tree().lowerName); }
void BM_HostPathLowerAll(benchmark::State& state) { resolveAll(state, tree().lowerAll); }

void BM_FileExistsExact(benchmark::State& state) {
    Tree& t = tree();
    for (auto _ : state)
        for (const QString& p : t.exact)
            benchmark::DoNotOptimize(t.fs->fileExists(p));
    state.SetItemsProcessed(state.iterations() * t.exact.size());
}

BENCHMARK(BM_Stat)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HostPathExact)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FileExistsExact)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatMissAndListing)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HostPathLowerName)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HostPathLowerAll)->Unit(benchmark::kMillisecond);

// The console output, then each figure divided by the stat figure.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // With --benchmark_repetitions the median stands for the benchmark.
        for (const Run& r : runs) {
            const bool single = r.run_type == Run::RT_Iteration && !medians_.count(r.run_name.function_name);
            const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            if (median)
                medians_.insert(r.run_name.function_name);
            if (single || median)
                times_[r.run_name.function_name] = r.GetAdjustedRealTime();
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto base = times_.find("BM_Stat");
        if (base == times_.end() || base->second <= 0)
            return;
        std::printf("\nRatio to plain stat() of the same 10,000 paths:\n");
        for (const auto& [name, time] : times_)
            if (name != "BM_Stat")
                std::printf("  %-22s %8.2f\n", name.c_str(), time / base->second);
    }

private:
    std::map<std::string, double> times_;
    std::set<std::string> medians_;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    tree(); // build the tree before any timing
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
