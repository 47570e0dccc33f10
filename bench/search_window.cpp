// The folder search window over a tree of a million files (--files=N for another size, rounded to 2,000)
// in folders of 20 (artists of 100 albums, 20 files each: 12 mp3, 2 wav, 1 wma, 1 m3u and 4 others, so
// 80 % are results), named "track1" to "track20" in each album, or each its own with --distinct:
// - the whole scan as the user starts it (the request, the walk, the filter, the listing of every result,
//   the sort, the first item selected), against `find DIR -type f` on the same tree, timed in alternation
//   (counter "ratio", goal at most 1.5); "gui_gap_ms" is the longest time the window's events waited,
//   "peak_MB" the program's peak resident memory during the scan (goal: at most 80 MB at a million files),
//   "before_MB" what it held as the scan started;
// - a press of the stop button as each phase shows, timed until the window is idle again;
// - a press at a random moment of the whole scan, timed until idle, worst and median of the presses that
//   fell in each phase (goal: under 100 ms at any size);
// - the end of the scan, unstopped and stopped at a random moment from the filter's start to the end:
//   the longest pause of the window's events from the request (or the press) until the window has had a
//   settle time of 300 ms after the end, so that work the end leaves on the event loop (a layout,
//   a paint) is counted too; for a stop also the time from the moment meant for the press until the end.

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
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

namespace {

using di3::search::frmhladanie;

int files_wanted = 1000000;
bool distinct_names = false; // --distinct: every file's name its own, not "track1" to "track20" in each album

int artists() {
    return std::max(1, files_wanted / 2000);
}
int results() {
    return artists() * 100 * 16;
}

// The program's peak resident memory since the last reset, in megabytes. The reset first hands the memory
// freed before (the tree's making, the last window) back to the system, so that it is not counted.
void reset_peak_memory() {
    ::malloc_trim(0);
    const int fd = ::open("/proc/self/clear_refs", O_WRONLY);
    if (fd >= 0) {
        (void)!::write(fd, "5", 1);
        ::close(fd);
    }
}
double memory_mb(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qsizetype(std::strlen(field))).trimmed().split(' ').first().toDouble() / 1024;
    return 0;
}

struct Tree {
    QTemporaryDir dir;
    QByteArray host;
    di3::platform::Settings settings;
    std::unique_ptr<di3::platform::FileSystem> fs;
    std::unique_ptr<di3::explorer::frmPrieskumnik> explorer;

    Tree() {
        static const char* const ext[] = {"mp3", "mp3", "mp3", "mp3", "mp3", "mp3", "mp3", "mp3", "mp3", "mp3",
                                          "mp3", "mp3", "wav", "wav", "wma", "m3u", "jpg", "txt", "nfo", "MP3"};
        for (int a = 0; a < artists(); ++a)
            for (int b = 0; b < 100; ++b) {
                const QString album = dir.path() + QStringLiteral("/artist%1/album%2").arg(a).arg(b);
                QDir().mkpath(album);
                const QByteArray folder = QFile::encodeName(album);
                for (int f = 0; f < 20; ++f) {
                    const QByteArray own = distinct_names ? QByteArray::number(a) + '-' + QByteArray::number(b) + '-'
                                                          : QByteArray();
                    const QByteArray name = folder + "/track" + own + QByteArray::number(f + 1) + '.' + ext[f];
                    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
                    if (fd < 0)
                        std::abort();
                    ::close(fd);
                }
            }
        host = QFile::encodeName(dir.path());
        settings.drives.insert(u'E', dir.path());
        settings.audioOutput = QStringLiteral("null");
        fs = di3::platform::makeFileSystem(settings);
        di3::ui::registerWindowMaker(di3::ui::window_name::frmhladanie,
                                       [this](QWidget*) { return new frmhladanie(settings, *fs); });
        explorer = std::make_unique<di3::explorer::frmPrieskumnik>(settings, *fs);
        explorer->Form_Load();
        // The drive's file list, built on a worker, is in before any scan is timed.
        while (explorer->fileListPending())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
};

Tree& tree() {
    static Tree t;
    return t;
}

frmhladanie* window() {
    return static_cast<frmhladanie*>(di3::ui::findWindow(di3::ui::window_name::frmhladanie));
}

// The request of the tree's "prehľadať adresár" for the drive's root, in a fresh window.
void request() {
    delete window();
    di3::ui::openWindow(di3::ui::window_name::frmhladanie, tree().explorer.get(), QStringLiteral("E:\\"),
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
    double peak = 0;
    double before = 0;
    const auto scan = [&] {
        delete window();
        reset_peak_memory();
        before = std::max(before, memory_mb("VmRSS:"));
        request();
        since.start();
        probe.start();
        wait_for_end(window());
        probe.stop();
        peak = std::max(peak, memory_mb("VmHWM:"));
    };
    timeAgainstFloor(
        state, [&] { findTypeF(t.host); }, scan);
    state.counters["gui_gap_ms"] = double(gap);
    state.counters["peak_MB"] = peak;
    state.counters["before_MB"] = before;
    if (window()->results->rowCount() != results())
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

double median(std::vector<double> v) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Presses stop at random moments of a whole scan (the first, unstopped, scan gives its length), and times
// each press until the window is idle again; the presses are sorted by the phase the window showed.
void BM_StopAtARandomMoment(benchmark::State& state) {
    tree();
    request();
    QElapsedTimer whole;
    whole.start();
    wait_for_end(window());
    const qint64 length = std::max<qint64>(1, whole.elapsed());
    std::mt19937 random(28);
    std::uniform_int_distribution<qint64> moment(0, length);
    std::vector<double> by_phase[4];
    for (auto _ : state) {
        request();
        frmhladanie* w = window();
        const qint64 delay = moment(random);
        QElapsedTimer since_request;
        since_request.start();
        int phase = 0;
        QElapsedTimer answer;
        QTimer press;
        press.setSingleShot(true);
        QObject::connect(&press, &QTimer::timeout, [&] {
            if (!w->scanning())
                return;
            phase = w->Label1->text() == QStringLiteral("Prebieha prehľadávanie adresára") ? 1
                    : w->Label1->text() == QStringLiteral("Prebieha spracovanie súborov")  ? 2
                                                                                           : 3;
            answer.start();
            QTest::mousePress(w->Istop, Qt::LeftButton, {}, QPoint(5, 5));
        });
        press.start(int(delay));
        wait_for_end(w);
        const double ms = phase != 0 ? double(answer.nsecsElapsed()) / 1e6 : 0;
        press.stop();
        if (phase != 0) {
            QTest::mouseRelease(w->Istop, Qt::LeftButton, {}, QPoint(5, 5));
            by_phase[phase].push_back(ms);
        }
        state.SetIterationTime(ms / 1e3);
    }
    const char* const names[] = {"", "walk", "filter", "listing"};
    for (int p = 1; p <= 3; ++p) {
        const std::string name = names[p];
        state.counters[name + "_n"] = double(by_phase[p].size());
        state.counters[name + "_median_ms"] = median(by_phase[p]);
        state.counters[name + "_worst_ms"] =
            by_phase[p].empty() ? 0 : *std::max_element(by_phase[p].begin(), by_phase[p].end());
    }
    state.counters["scan_ms"] = double(length);
}

// The longest pause of the window's events, ticked by a 1 ms timer, while `run` waits; `run` returns when
// its event has come, then the loop turns for the settle time, so that what the end left queued counts.
constexpr int settle_ms = 300;

double longest_pause_ms(const std::function<void(const std::function<void()>&)>& run) {
    QElapsedTimer since;
    double gap = 0;
    QTimer probe;
    probe.setInterval(1);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        gap = std::max(gap, double(since.nsecsElapsed()) / 1e6);
        since.restart();
    });
    run([&] {
        gap = 0;
        since.start();
        probe.start();
    });
    QEventLoop settle;
    QTimer::singleShot(settle_ms, &settle, &QEventLoop::quit);
    settle.exec();
    probe.stop();
    return gap;
}

// The whole scan, from the request until the window has settled after its end.
void BM_PauseAtTheEndOfAScan(benchmark::State& state) {
    tree();
    std::vector<double> pauses;
    for (auto _ : state) {
        const double ms = longest_pause_ms([](const std::function<void()>& count_from) {
            request();
            count_from();
            wait_for_end(window());
        });
        pauses.push_back(ms);
        state.SetIterationTime(ms / 1e3);
    }
    state.counters["pause_median_ms"] = median(pauses);
    state.counters["pause_worst_ms"] = *std::max_element(pauses.begin(), pauses.end());
    if (window()->results->rowCount() != results())
        state.SkipWithError("not every result is listed");
}

// A stop pressed at a random moment from the filter's start to the end (the first, unstopped, scan gives
// that length): the time from the moment meant for the press until the end is shown, and the longest pause
// from the filter's start until the window has settled. A press meant for a moment when the window was busy
// comes when it answers again, as the user's would, and that wait counts.
void BM_PauseAfterALateStop(benchmark::State& state) {
    tree();
    request();
    QElapsedTimer late;
    QObject::connect(window(), &frmhladanie::phaseStarted, window(), [&](int phase) {
        if (phase == 2)
            late.start();
    });
    wait_for_end(window());
    const qint64 length = late.isValid() ? std::max<qint64>(1, late.elapsed()) : 1;
    std::mt19937 random(44);
    std::uniform_int_distribution<qint64> moment(0, length);
    std::vector<double> answers, pauses;
    for (auto _ : state) {
        double answer_ms = -1;
        const double ms = longest_pause_ms([&](const std::function<void()>& count_from) {
            request();
            frmhladanie* w = window();
            QElapsedTimer clock;
            clock.start();
            qint64 meant = -1;
            qint64 ended = -1;
            QTimer press;
            press.setSingleShot(true);
            QObject::connect(&press, &QTimer::timeout, [&] {
                if (w->scanning())
                    QTest::mousePress(w->Istop, Qt::LeftButton, {}, QPoint(5, 5));
            });
            QObject::connect(w, &frmhladanie::phaseStarted, w, [&](int phase) {
                if (phase != 2)
                    return;
                count_from();
                const qint64 delay = moment(random);
                meant = clock.nsecsElapsed() + delay * 1000000;
                press.start(int(delay));
            });
            QObject::connect(w, &frmhladanie::scanEnded, w, [&] { ended = clock.nsecsElapsed(); });
            wait_for_end(w);
            press.stop();
            QTest::mouseRelease(w->Istop, Qt::LeftButton, {}, QPoint(5, 5));
            if (meant >= 0 && ended >= meant)
                answer_ms = double(ended - meant) / 1e6;
        });
        if (answer_ms >= 0) {
            answers.push_back(answer_ms);
            pauses.push_back(ms);
        }
        state.SetIterationTime(std::max(0.0, answer_ms) / 1e3);
    }
    state.counters["caught"] = double(answers.size());
    state.counters["answer_median_ms"] = median(answers);
    state.counters["answer_worst_ms"] = answers.empty() ? 0 : *std::max_element(answers.begin(), answers.end());
    state.counters["pause_median_ms"] = median(pauses);
    state.counters["pause_worst_ms"] = pauses.empty() ? 0 : *std::max_element(pauses.begin(), pauses.end());
    state.counters["late_ms"] = double(length);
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
BENCHMARK(BM_StopAtARandomMoment)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_PauseAtTheEndOfAScan)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(6);
BENCHMARK(BM_PauseAfterALateStop)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(12);

} // namespace

int main(int argc, char** argv) {
    // --files=N: the size of the tree, taken out before the benchmark library reads the arguments.
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--files=", 8) == 0)
            files_wanted = std::max(2000, std::atoi(argv[i] + 8));
        else if (std::strcmp(argv[i], "--distinct") == 0)
            distinct_names = true;
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    return runWidgetBenchmarks(argc, argv, [] {
        delete window();
        tree().explorer.reset();
    });
}
