// The explorer's two big lists against their floors, timed in alternation in the same run (counter
// "ratio", goal at most 3 for both):
// - listing a folder of 2,000 music files and 10 playlists of 3,000 entries each until the list shows it
//   (the whole window routine: the core's nodes, built on a worker, with the existence check of every
//   entry, then the tree items), against one stat() of every file the list refers to (32,000);
// - expanding a folder with 5,000 subfolders until it is shown (reading them, sorting and the first
//   screenful of expand marks on a worker, the tree items, listing the folder's files), against listing that folder with
//   `ls -f`; and until every expand mark is in (one subfolder query each, asked off the GUI thread);
// - the longest pause of the explorer's event handling while that folder is expanded, as a click expands
//   it from the event loop, until every expand mark is in, and while the music folder is listed, until it
//   is shown (counters "longest_pause_ms", the worst of all runs, and "mean_longest_pause_ms").

#include "againstfloor.h"
#include "run_program.h"
#include "widgetbench.h"

#include "core/file_list.h"
#include "explorer/frmprieskumnik.h"
#include "platform/platform.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include <dirent.h>

namespace {

constexpr int kMusic = 2000;
constexpr int kPlaylists = 10;
constexpr int kEntries = 3000;
constexpr int kSubfolders = 5000;

void touch(const QString& path, const QByteArray& data = {}) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size())
        std::abort();
}

// E: holds Music\ (the files and playlists) and Big\ (the subfolders); F: holds a copy of Big\ so that
// switching drives gives a fresh, unread tree for every expansion.
struct Collection {
    QTemporaryDir dir;
    std::vector<QByteArray> referenced; // host paths of every file the list refers to
    QByteArray bigHost;
    di3::platform::Settings settings;
    std::unique_ptr<di3::platform::FileSystem> fs;
    std::unique_ptr<di3::explorer::frmPrieskumnik> window;

    Collection() {
        const QString e = dir.path() + QStringLiteral("/e");
        const QString f = dir.path() + QStringLiteral("/f");
        QDir().mkpath(e + QStringLiteral("/Music"));
        for (int i = 0; i < kMusic; ++i) {
            const QString name = QStringLiteral("Track %1.mp3").arg(i, 4, 10, QLatin1Char('0'));
            touch(e + QStringLiteral("/Music/") + name);
            referenced.push_back(QFile::encodeName(e + QStringLiteral("/Music/") + name));
        }
        for (int p = 0; p < kPlaylists; ++p) {
            QByteArray text;
            for (int i = 0; i < kEntries; ++i) {
                const int track = (p * 7 + i) % kMusic;
                text += QStringLiteral("Track %1.mp3\r\n").arg(track, 4, 10, QLatin1Char('0')).toUtf8();
                referenced.push_back(referenced[size_t(track)]);
            }
            touch(e + QStringLiteral("/Music/List%1.m3u").arg(p), text);
        }
        for (const QString& root : {e, f})
            for (int i = 0; i < kSubfolders; ++i)
                QDir().mkpath(root + QStringLiteral("/Big/Folder %1").arg(i, 4, 10, QLatin1Char('0')));
        bigHost = QFile::encodeName(e + QStringLiteral("/Big"));

        settings.drives.insert(u'E', e);
        settings.drives.insert(u'F', f);
        fs = di3::platform::makeFileSystem(settings);
        window = std::make_unique<di3::explorer::frmPrieskumnik>(settings, *fs);
        window->Form_Load();
    }
};

Collection& collection() {
    static Collection c;
    return c;
}

// Runs the event loop until the file list shows what was listed last.
void waitForFileList(const di3::explorer::frmPrieskumnik& window) {
    while (window.fileListPending())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void BM_ListMusicFolder_vs_StatEachReferencedFile(benchmark::State& state) {
    Collection& c = collection();
    const auto listMusic = [&] {
        c.window->zobraz_subory(QStringLiteral("E:\\Music\\"));
        waitForFileList(*c.window);
    };
    timeAgainstFloor(state, [&] { statEach(c.referenced); }, listMusic);
    if (c.window->Tview->topLevelItemCount() != kMusic + kPlaylists)
        state.SkipWithError("the list is not complete");
}

// Only the core's nodes, for comparison: what the window adds on top is the tree items.
void BM_CoreNodesOfMusicFolder(benchmark::State& state) {
    Collection& c = collection();
    for (auto _ : state)
        benchmark::DoNotOptimize(di3::core::zobraz_subory(*c.fs, QStringLiteral("E:\\Music\\"), "windows-1250"));
}

void lsF(const QByteArray& folder) {
    runProgram({"ls", "-f", folder.constData()});
}

// Switches to drive `next` (the other one next time) for a fresh tree and returns its folder Big, with the
// root expanded and the file list shown.
QTreeWidgetItem* freshBig(Collection& c, int& next) {
    QComboBox* drives = c.window->Drive1;
    drives->setCurrentIndex(next);
    next = drives->currentIndex() == 0 ? 1 : 0;
    waitForFileList(*c.window);
    QTreeWidgetItem* root = c.window->strom->topLevelItem(0);
    root->setExpanded(true);
    return root->child(0);
}

// Switches to the other drive (a fresh tree, not timed) and expands its folder Big (timed) until it is
// shown, or until its last expand mark is in as well.
void timeExpandingBig(benchmark::State& state, bool everyMark) {
    Collection& c = collection();
    QComboBox* drives = c.window->Drive1;
    int next = drives->findText(QStringLiteral("f:"), Qt::MatchStartsWith);
    QTreeWidgetItem* big = nullptr;
    const auto freshTree = [&] { big = freshBig(c, next); };
    const auto expand = [&] {
        big->setExpanded(true);
        while (c.window->folderReadPending()) // read on a worker
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        waitForFileList(*c.window);
        while (everyMark && c.window->expandMarksPending())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (big->childCount() != kSubfolders)
            state.SkipWithError("the folder is not fully read");
    };
    timeAgainstFloor(state, [&] { lsF(c.bigHost); }, expand, freshTree);
}

void BM_ExpandFiveThousandSubfolders_vs_LsF(benchmark::State& state) { timeExpandingBig(state, false); }
void BM_ExpandFiveThousandSubfoldersWithEveryMark_vs_LsF(benchmark::State& state) { timeExpandingBig(state, true); }

// A zero-interval timer ticks once per pass of the event loop: the longest time between two ticks is the
// longest the window does not answer. `prepare` runs untimed; `work` is posted, as a click's would be, and
// the loop runs until it has run and `pending` is false.
void timeLongestPause(benchmark::State& state, const std::function<void()>& prepare, const std::function<void()>& work,
                      const std::function<bool()>& pending) {
    Collection& c = collection();
    double worst = 0;
    double sum = 0;
    for (auto _ : state) {
        state.PauseTiming();
        prepare();
        QCoreApplication::processEvents();
        state.ResumeTiming();

        double longest = 0;
        QElapsedTimer sinceTick;
        QTimer probe;
        probe.setInterval(0);
        QObject::connect(&probe, &QTimer::timeout, [&] {
            longest = std::max(longest, double(sinceTick.nsecsElapsed()) / 1e6);
            sinceTick.restart();
        });
        bool posted = false;
        QTimer::singleShot(0, c.window.get(), [&] {
            posted = true;
            work();
        });
        sinceTick.start();
        probe.start();
        while (!posted || pending())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // The pass that shows the rows: the tick after it ends the last pause.
        QCoreApplication::processEvents();
        probe.stop();
        worst = std::max(worst, longest);
        sum += longest;
    }
    state.counters["longest_pause_ms"] = worst;
    state.counters["mean_longest_pause_ms"] = sum / double(state.iterations());
}

void BM_ExpandFiveThousandSubfolders_LongestPause(benchmark::State& state) {
    Collection& c = collection();
    QComboBox* drives = c.window->Drive1;
    int next = drives->findText(QStringLiteral("f:"), Qt::MatchStartsWith);
    QTreeWidgetItem* big = nullptr;
    timeLongestPause(
        state, [&] { big = freshBig(c, next); }, [&] { big->setExpanded(true); },
        [&] { return c.window->folderReadPending() || c.window->expandMarksPending() || c.window->fileListPending(); });
    if (big->childCount() != kSubfolders)
        state.SkipWithError("the folder is not fully read");
}

void BM_ListMusicFolder_LongestPause(benchmark::State& state) {
    Collection& c = collection();
    timeLongestPause(
        state, [&] { waitForFileList(*c.window); },
        [&] { c.window->zobraz_subory(QStringLiteral("E:\\Music\\")); }, [&] { return c.window->fileListPending(); });
    if (c.window->Tview->topLevelItemCount() != kMusic + kPlaylists)
        state.SkipWithError("the list is not complete");
}

BENCHMARK(BM_ListMusicFolder_vs_StatEachReferencedFile)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CoreNodesOfMusicFolder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExpandFiveThousandSubfolders_vs_LsF)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExpandFiveThousandSubfoldersWithEveryMark_vs_LsF)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExpandFiveThousandSubfolders_LongestPause)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListMusicFolder_LongestPause)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return runWidgetBenchmarks(argc, argv, [] { collection().window.reset(); });
}
