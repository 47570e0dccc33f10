// The playlist editor's long operations on a 32,767-entry playlist, each timed in alternation with the
// floor of one stat() per entry in the same run (counter "ratio", goal at most 2):
// - loading it into the window (reading, one item per entry, the invalid links marked, the counter);
// - importing it into a new playlist by a drop, both questions answered;
// - removing its duplicates, answered yes: half of the entries name a file another entry names, one by
//   its relative and one by its absolute path, and some missing files are listed twice.
// "max_gap_ms" is the longest time the window went without handling its events during the operation, from
// the command to its end (the work may go on after the command's handler has returned).

#include "againstfloor.h"
#include "widgetbench.h"

#include "core/media.h"
#include "platform/platform.h"
#include "playlist_editor/frmplejlist.h"
#include "ui/hidden_field.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QMimeData>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using di3::playlist_editor::frmplejlist;

constexpr int kPairs = 16000; // existing files listed twice
constexpr int kMissing = 383; // missing files listed twice
constexpr int kPerFolder = 1000;
constexpr int kEntries = 2 * kPairs + 1 + 2 * kMissing;
static_assert(kEntries == frmplejlist::mostItems);
constexpr int kAfterRemoval = kPairs + 1 + 2 * kMissing;

struct Collection {
    QTemporaryDir dir;
    di3::platform::Settings settings;
    std::unique_ptr<di3::platform::FileSystem> fs;
    std::vector<QByteArray> entryHosts; // the host path of every entry, in playlist order
    QString playlist = QStringLiteral("D:\\lists\\big.m3u");

    Collection() {
        const QString lists = dir.path() + QStringLiteral("/d/lists/");
        const auto name = [](const char* what, int i) {
            return QStringLiteral("Album%1\\%2 %3.mp3")
                .arg(i / kPerFolder, 2, 10, QLatin1Char('0'))
                .arg(QLatin1String(what))
                .arg(i);
        };
        const auto host = [&](const QString& rel) {
            return QFile::encodeName(lists + QString(rel).replace(u'\\', u'/'));
        };
        QByteArray relative, absolute, missing;
        for (int i = 0; i <= kPairs; ++i) {
            const QString rel = name("Track", i);
            if (i % kPerFolder == 0)
                QDir().mkpath(lists + rel.section(u'\\', 0, 0));
            QFile f(QString::fromUtf8(host(rel)));
            if (!f.open(QIODevice::WriteOnly))
                std::abort();
            relative += rel.toUtf8() + "\r\n";
            entryHosts.push_back(host(rel));
            if (i < kPairs)
                absolute += "D:\\lists\\" + rel.toUtf8() + "\r\n";
        }
        for (int i = 0; i < kPairs; ++i)
            entryHosts.push_back(entryHosts[size_t(i)]);
        for (int i = 0; i < kMissing; ++i) {
            const QString rel = name("Gone", i * 41);
            missing += rel.toUtf8() + "\r\n" + rel.toUtf8() + "\r\n";
            entryHosts.push_back(host(rel));
            entryHosts.push_back(host(rel));
        }
        QFile list(lists + QStringLiteral("big.m3u"));
        const QByteArray text = relative + absolute + missing;
        if (!list.open(QIODevice::WriteOnly) || list.write(text) != text.size())
            std::abort();
        settings.drives.insert(u'D', dir.path() + QStringLiteral("/d"));
        fs = di3::platform::makeFileSystem(settings);
        di3::core::inicializacia();
    }
};

Collection& collection() {
    static Collection c;
    return c;
}

// Lets the event loop run until `done` holds.
void runUntil(const std::function<bool()>& done) {
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// The longest stretch without a turn of the event loop while `run` runs.
class GapMeter {
public:
    GapMeter() {
        ticker_.setInterval(1);
        QObject::connect(&ticker_, &QTimer::timeout, [this] { tick(); });
    }
    // Starts the work, then lets the events run until it is done.
    void run(const std::function<void()>& start, const std::function<bool()>& done) {
        since_.start();
        ticker_.start();
        start();
        tick();
        runUntil(done);
        tick();
        ticker_.stop();
    }
    double maxMs() const { return maxNs_ / 1e6; }

private:
    void tick() {
        maxNs_ = std::max(maxNs_, double(since_.nsecsElapsed()));
        since_.restart();
    }
    QTimer ticker_;
    QElapsedTimer since_;
    double maxNs_ = 0;
};

std::unique_ptr<frmplejlist> newEditor() {
    Collection& c = collection();
    return std::make_unique<frmplejlist>(nullptr, c.settings, *c.fs);
}

void startLoading(frmplejlist& e) {
    e.txtodkaz->setText(collection().playlist);
}
bool loaded(const frmplejlist& e) {
    return e.pocet_poloziek == kEntries;
}
void load(frmplejlist& e) {
    startLoading(e);
    runUntil([&] { return loaded(e); });
}

void BM_LoadIntoTheWindow_vs_StatEachEntry(benchmark::State& state) {
    Collection& c = collection();
    std::unique_ptr<frmplejlist> editor;
    GapMeter gaps;
    timeAgainstFloor(
        state, [&] { statEach(c.entryHosts); },
        [&] { gaps.run([&] { startLoading(*editor); }, [&] { return loaded(*editor); }); },
        [&] { editor = newEditor(); });
    if (editor->Lview->topLevelItemCount() != kEntries)
        state.SkipWithError("the list is not complete");
    state.counters["max_gap_ms"] = gaps.maxMs();
}

// Answers the duplicate question with its first button, as the user clicks it.
void answerYes() {
    QWidget* box = QApplication::activeModalWidget();
    QWidget* yes = box ? box->findChild<QWidget*>(QStringLiteral("Itlačítko1")) : nullptr;
    if (!yes)
        return;
    const QPointF at(yes->width() / 2.0, yes->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, yes->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
    QMouseEvent release(QEvent::MouseButtonRelease, at, yes->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, {});
    QCoreApplication::sendEvent(yes, &press);
    QCoreApplication::sendEvent(yes, &release);
}

// The playlist dropped onto the list, as a drag from the explorer ends there.
void drop(frmplejlist& e, const QString& path) {
    QMimeData data;
    data.setText(path);
    QWidget* v = e.Lview->viewport();
    const QPoint at(5, 5);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(v, &enter);
    QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(v, &dropped);
}

void BM_ImportByADrop_vs_StatEachEntry(benchmark::State& state) {
    Collection& c = collection();
    std::unique_ptr<frmplejlist> editor;
    GapMeter gaps;
    QTimer answer;
    answer.setInterval(1);
    QObject::connect(&answer, &QTimer::timeout, answerYes);
    answer.start();
    timeAgainstFloor(
        state, [&] { statEach(c.entryHosts); },
        [&] {
            gaps.run([&] { drop(*editor, c.playlist); },
                     [&] { return editor->pocet_poloziek == kEntries && !QApplication::activeModalWidget(); });
        },
        [&] {
            editor = newEditor();
            editor->txtodkaz->setText(QStringLiteral("nový playlist"));
        });
    if (editor->Lview->topLevelItemCount() != kEntries)
        state.SkipWithError("the playlist was not imported");
    state.counters["max_gap_ms"] = gaps.maxMs();
}

void BM_RemoveDuplicates_vs_StatEachEntry(benchmark::State& state) {
    Collection& c = collection();
    std::unique_ptr<frmplejlist> editor;
    GapMeter gaps;
    QTimer answer;
    answer.setInterval(1);
    QObject::connect(&answer, &QTimer::timeout, answerYes);
    answer.start();
    timeAgainstFloor(
        state, [&] { statEach(c.entryHosts); },
        [&] {
            gaps.run([&] { editor->odstranit_duplicitu->trigger(); },
                     [&] { return editor->pocet_poloziek == kAfterRemoval; });
        },
        [&] {
            editor = newEditor();
            load(*editor);
        });
    if (editor->Lview->topLevelItemCount() != kAfterRemoval)
        state.SkipWithError("the duplicates were not removed");
    state.counters["max_gap_ms"] = gaps.maxMs();
}

BENCHMARK(BM_LoadIntoTheWindow_vs_StatEachEntry)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportByADrop_vs_StatEachEntry)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RemoveDuplicates_vs_StatEachEntry)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return runWidgetBenchmarks(argc, argv);
}
