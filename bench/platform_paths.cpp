// Resolving drive paths through the platform layer against plain stat() of the same host paths.
// Each benchmark times the layer and its floor in alternation and reports their ratio (counter "ratio";
// goal for exact spellings: at most 1.5).

#include "againstfloor.h"

#include "platform/platform.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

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

// The floor: plain stat() of the 10,000 host paths.
void statAll() { statEach(tree().host); }

// The floor of a miss on the file name's letter case: the failed stat and one listing of the folder.
void statMissAndListAll() {
    struct stat st;
    for (const QByteArray& p : tree().host) {
        const QByteArray missing = p.toLower();
        benchmark::DoNotOptimize(::stat(missing.constData(), &st));
        DIR* d = ::opendir(p.left(p.lastIndexOf('/')).constData());
        while (const dirent* e = ::readdir(d))
            benchmark::DoNotOptimize(e);
        ::closedir(d);
    }
}

void resolveAll(const QStringList& paths) {
    for (const QString& p : paths)
        benchmark::DoNotOptimize(tree().fs->hostPath(p));
}

void BM_HostPathExact_vs_Stat(benchmark::State& state) {
    timeAgainstFloor(state, statAll, [] { resolveAll(tree().exact); });
}
void BM_FileExistsExact_vs_Stat(benchmark::State& state) {
    timeAgainstFloor(state, statAll, [] {
        for (const QString& p : tree().exact)
            benchmark::DoNotOptimize(tree().fs->fileExists(p));
    });
}
void BM_HostPathLowerName_vs_Stat(benchmark::State& state) {
    timeAgainstFloor(state, statAll, [] { resolveAll(tree().lowerName); });
}
void BM_HostPathLowerName_vs_MissAndListing(benchmark::State& state) {
    timeAgainstFloor(state, statMissAndListAll, [] { resolveAll(tree().lowerName); });
}
void BM_HostPathLowerAll_vs_Stat(benchmark::State& state) {
    timeAgainstFloor(state, statAll, [] { resolveAll(tree().lowerAll); });
}

BENCHMARK(BM_HostPathExact_vs_Stat)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FileExistsExact_vs_Stat)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HostPathLowerName_vs_Stat)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HostPathLowerName_vs_MissAndListing)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HostPathLowerAll_vs_Stat)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    tree(); // build the tree before any timing
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
