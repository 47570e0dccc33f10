// The explorer's start-up, from creating the window to the window shown with its tree and file list
// filled and the external players looked up: the whole load sequence, over a drive E: with 20 folders and
// 200 music files in its root. The media player library is created only by the first play request, so
// it is not part of this; the counter "threads_added" says so (0: no library threads were started).
// The window is destroyed outside the timed part.

#include "widgetbench.h"

#include "explorer/frmprieskumnik.h"
#include "platform/platform.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <chrono>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;

qsizetype threadCount() {
    return QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
}

struct Drives {
    QTemporaryDir dir;
    di3::platform::Settings settings;
    std::unique_ptr<di3::platform::FileSystem> fs;

    Drives() {
        const QString e = dir.path() + QStringLiteral("/e");
        for (int i = 0; i < 20; ++i)
            QDir().mkpath(e + QStringLiteral("/Folder %1/Sub").arg(i));
        for (int i = 0; i < 200; ++i) {
            QFile f(e + QStringLiteral("/Track %1.mp3").arg(i, 3, 10, QLatin1Char('0')));
            if (!f.open(QIODevice::WriteOnly))
                std::abort();
        }
        QDir().mkpath(dir.path() + QStringLiteral("/c"));
        settings.drives.insert(u'C', dir.path() + QStringLiteral("/c"));
        settings.drives.insert(u'E', e);
        fs = di3::platform::makeFileSystem(settings);
    }
};

void BM_StartUpToTheFilledWindow(benchmark::State& state) {
    Drives drives;
    const qsizetype threadsBefore = threadCount();
    qsizetype threadsAdded = 0;
    for (auto _ : state) {
        const auto a = Clock::now();
        auto window = std::make_unique<di3::explorer::frmPrieskumnik>(drives.settings, *drives.fs);
        window->Form_Load();
        // The file list's nodes are built on a worker.
        while (window->fileListPending())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const auto b = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(b - a).count());
        if (!window->isVisible() || window->Tview->topLevelItemCount() != 200 ||
            window->strom->topLevelItemCount() == 0)
            state.SkipWithError("the window is not filled");
        threadsAdded = std::max(threadsAdded, threadCount() - threadsBefore);
        window.reset();
        QCoreApplication::processEvents();
    }
    state.counters["threads_added"] = double(threadsAdded);
}

BENCHMARK(BM_StartUpToTheFilledWindow)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return runWidgetBenchmarks(argc, argv); }
