// The folder search window over a tree of 100,000 files in 5,000 folders (50 artists x 100 albums, 20 files
// each: 12 mp3, 2 wav, 1 wma, 1 m3u and 4 others, so 80,000 results):
// - the whole scan as the user starts it (the request, the walk, the filter, the listing of every result,
//   the sort, the first item selected), against `find DIR -type f` on the same tree, timed in alternation
//   (counter "ratio", goal at most 2); "gui_gap_ms" is the longest time the window's events waited;
// - a press of the stop button in each phase, timed until the window is idle again (goal: under 100 ms).

#include "againstfloor.h"
#include "run_program.h"
#include "widgetbench.h"

#include "explorer/frmprieskumnik.h"
#include "platform/platform.h"
#include "search/frmhladanie.h"
#include "search/result_model.h"
#include "ui/command_channel.h"
#include "ui/image_control.h"
#include "ui/okna.h"
#include "ui/window_makers.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>


namespace {

using di3::search::frmhladanie;

constexpr int kResults = 80000;

struct Tree {
    QTemporaryDir dir;
    QByteArray host;
    di3::platform::Settings settings;
    std::unique_ptr<di3::platform::FileSystem> fs;
    std::unique_ptr<di3::explorer::frmPrieskumnik> explorer;

    Tree() {
        static const char* const ext[] = {"mp3", "mp3", "mp3", "mp3", "mp3", "mp3", "mp3", "mp3", "mp3", "mp3",
                                          "mp3", "mp3", "wav", "wav", "wma", "m3u", "jpg", "txt", "nfo", "MP3"};
        for (int a = 0; a < 50; ++a)
            for (int b = 0; b < 100; ++b) {
                const QString album = dir.path() + QStringLiteral("/artist%1/album%2").arg(a).arg(b);
                QDir().mkpath(album);
                for (int f = 0; f < 20; ++f) {
                    QFile file(album + QStringLiteral("/track%1.").arg(f + 1) + QString::fromUtf8(ext[f]));
                    if (!file.open(QIODevice::WriteOnly))
                        std::abort();
                }
            }
        host = QFile::encodeName(dir.path());
        settings.drives.insert(u'E', dir.path());
        settings.audioOutput = QStringLiteral("null");
        fs = di3::platform::makeFileSystem(settings);
        di3::ui::register_window_maker(di3::ui::window_name::frmhladanie,
                                       [this](QWidget*) { return new frmhladanie(settings, *fs); });
        explorer = std::make_unique<di3::explorer::frmPrieskumnik>(settings, *fs);
        explorer->Form_Load();
    }
};

Tree& tree() {
    static Tree t;
    return t;
}

frmhladanie* window() {
    return static_cast<frmhladanie*>(di3::ui::najdi_okno(di3::ui::window_name::frmhladanie));
}

// The request of the tree's "prehľadať adresár" for the drive's root, in a fresh window.
void request() {
    delete window();
    di3::ui::open_window(di3::ui::window_name::frmhladanie, tree().explorer.get(), QStringLiteral("E:\\"),
                         di3::ui::Opening::single);
}

void wait_for_end(frmhladanie* w) {
    QEventLoop loop;
    QObject::connect(w, &frmhladanie::scanEnded, &loop, &QEventLoop::quit);
    if (w->scanning() || w->lblpočet->text().isEmpty())
        loop.exec();
}

void findTypeF(const QByteArray& folder) {
    runProgram({"find", folder.constData(), "-type", "f"});
}

void BM_WholeScanInTheWindow_vs_FindTypeF(benchmark::State& state) {
    Tree& t = tree();
    QElapsedTimer since;
    qint64 gap = 0;
    QTimer probe;
    probe.setInterval(1);
    QObject::connect(&probe, &QTimer::timeout, [&] { gap = std::max(gap, since.restart()); });
    const auto scan = [&] {
        request();
        since.start();
        probe.start();
        wait_for_end(window());
        probe.stop();
    };
    timeAgainstFloor(
        state, [&] { findTypeF(t.host); }, scan);
    state.counters["gui_gap_ms"] = double(gap);
    if (window()->polozky->rowCount() != kResults)
        state.SkipWithError("not every result is listed");
}

// Starts a scan, presses stop once the window shows the phase, and times until the window is idle.
void BM_StopAnswered(benchmark::State& state, const char* phase_text) {
    tree();
    const QString text = QString::fromUtf8(phase_text);
    double worst = 0;
    int caught = 0;
    for (auto _ : state) {
        request();
        frmhladanie* w = window();
        while (w->scanning() || w->lblpočet->text().isEmpty()) {
            if (w->scanning() && w->Label1->text() == text)
                break;
            QApplication::processEvents();
        }
        if (!w->scanning()) {
            state.SetIterationTime(0);
            continue; // the phase was over before it could be seen
        }
        QElapsedTimer answer;
        answer.start();
        QTest::mousePress(w->Istop, Qt::LeftButton, {}, QPoint(5, 5));
        wait_for_end(w);
        QTest::mouseRelease(w->Istop, Qt::LeftButton, {}, QPoint(5, 5));
        const double ms = double(answer.nsecsElapsed()) / 1e6;
        state.SetIterationTime(ms / 1e3);
        worst = std::max(worst, ms);
        ++caught;
    }
    state.counters["worst_ms"] = worst;
    state.counters["caught"] = caught;
}

BENCHMARK(BM_WholeScanInTheWindow_vs_FindTypeF)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_StopAnswered, walk, "Prebieha prehľadávanie adresára")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(BM_StopAnswered, filter, "Prebieha spracovanie súborov")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(BM_StopAnswered, listing, "Prebieha výpis súborov")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

} // namespace

int main(int argc, char** argv) {
    return runWidgetBenchmarks(argc, argv, [] {
        delete window();
        tree().explorer.reset();
    });
}
