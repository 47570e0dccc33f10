// The explorer on a network share (run by bench/share_explorer.sh, which makes the tree and mounts it on
// bench_delayfs): drives E: and F: are the same mount, so that switching between them gives a fresh,
// unread tree for every round. Each round, posted as a click's work would be and timed on the event loop:
// - expanding E:\Big\ (500 subfolders) until its nodes are in (the folder is read on a worker), and until
//   its last expand mark and its file list are in;
// - listing E:\Music\, whose playlist of 1,000 entries unfolds in the file list, until the list is shown
//   (its nodes are built on a worker).
// For each it prints the median time, the round trips the mount counted (its /.delayfs_calls), the bound
// round trips x delay / parallelism, the ratio time / bound, and the longest pause of the window's events.
//   bench_share_explorer MOUNT [ROUNDS [DELAY_US [EXPAND_PARALLELISM [LIST_PARALLELISM]]]]

#include "explorer/frmprieskumnik.h"
#include "platform/platform.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "bench_share_explorer: %s\n", what);
    std::exit(1);
}

long roundTrips(const QString& mount) {
    QFile f(mount + QStringLiteral("/.delayfs_calls"));
    if (!f.open(QIODevice::ReadOnly))
        fail("the mount does not count its round trips (not bench_delayfs?)");
    const QList<QByteArray> w = f.readAll().simplified().split(' ');
    return w.size() == 4 ? w[1].toLong() + w[3].toLong() : -1;
}

struct Figures {
    double shownMs = 0; // until `shown` first held after the posted call
    double doneMs = 0;  // until `pending` turned false
    double pauseMs = 0;
    long trips = 0;
};

// Posts `work` and runs the event loop until it has run and `pending` is false; a zero-interval timer
// ticks once per pass of the loop, so the longest time between two ticks is the longest pause.
Figures timed(const QString& mount, QObject* context, const std::function<void()>& work,
              const std::function<bool()>& pending, const std::function<bool()>& shown) {
    Figures f;
    const long before = roundTrips(mount);
    QElapsedTimer clock;
    QElapsedTimer sinceTick;
    QTimer probe;
    probe.setInterval(0);
    bool ran = false;
    bool seen = false;
    const auto look = [&] {
        if (ran && !seen && shown()) {
            seen = true;
            f.shownMs = double(clock.nsecsElapsed()) / 1e6;
        }
    };
    QObject::connect(&probe, &QTimer::timeout, [&] {
        f.pauseMs = std::max(f.pauseMs, double(sinceTick.nsecsElapsed()) / 1e6);
        sinceTick.restart();
        look();
    });
    QTimer::singleShot(0, context, [&] {
        work();
        ran = true;
        look();
    });
    clock.start();
    sinceTick.start();
    probe.start();
    while (!ran || pending())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    look();
    f.doneMs = double(clock.nsecsElapsed()) / 1e6;
    QCoreApplication::processEvents();
    probe.stop();
    f.trips = roundTrips(mount) - before;
    return f;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void report(const char* what, const std::vector<Figures>& runs, double delayUs, int parallelism) {
    std::vector<double> shown, done, pause, trips;
    for (const Figures& f : runs) {
        shown.push_back(f.shownMs);
        done.push_back(f.doneMs);
        pause.push_back(f.pauseMs);
        trips.push_back(double(f.trips));
    }
    const double bound = median(trips) * delayUs / 1000 / parallelism;
    std::printf("%s: shown %.1f ms, done %.1f ms; %.0f round trips, bound %.1f ms (parallelism %d), ratio %.2f "
                "(goal <= 2); longest pause %.1f ms (worst %.1f)\n",
                what, median(shown), median(done), median(trips), bound, parallelism, median(done) / bound,
                median(pause), *std::max_element(pause.begin(), pause.end()));
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_share_explorer MOUNT [ROUNDS [DELAY_US [EXPAND_P [LIST_P]]]]\n");
        return 2;
    }
    const QString mount = QString::fromLocal8Bit(argv[1]);
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 5;
    const double delayUs = argc > 3 ? std::atof(argv[3]) : 1000;
    const int expandP = argc > 4 ? std::atoi(argv[4]) : 16;
    const int listP = argc > 5 ? std::atoi(argv[5]) : 16;

    di3::platform::Settings settings;
    settings.drives.insert(u'E', mount);
    settings.drives.insert(u'F', mount);
    const auto fs = di3::platform::makeFileSystem(settings);
    auto window = std::make_unique<di3::explorer::frmPrieskumnik>(settings, *fs);
    window->Form_Load();
    QComboBox* drives = window->Drive1;

    std::vector<Figures> expand, list;
    for (int r = 0; r < rounds; ++r) {
        for (const QChar d : {u'f', u'e'}) {
            drives->setCurrentIndex(drives->findText(QString(d) + u':', Qt::MatchStartsWith));
            while (window->folderReadPending() || window->expandMarksPending() || window->fileListPending())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        QTreeWidgetItem* root = window->strom->topLevelItem(0);
        root->setExpanded(true); // Big shows, as when the user reaches it (the root is read with the drive)
        QTreeWidgetItem* big = nullptr;
        for (int i = 0; i < root->childCount(); ++i)
            if (root->child(i)->text(0) == QStringLiteral("Big"))
                big = root->child(i);
        if (!big)
            fail("the tree shows no folder Big");
        expand.push_back(timed(
            mount, window.get(), [&] { big->setExpanded(true); },
            [&] { return window->folderReadPending() || window->expandMarksPending() || window->fileListPending(); },
            [&] { return big->childCount() == 500; }));
        if (big->childCount() != 500)
            fail("Big is not fully read");
        list.push_back(timed(
            mount, window.get(), [&] { window->zobraz_subory(QStringLiteral("E:\\Music\\")); },
            [&] { return window->fileListPending(); }, [&] { return !window->fileListPending(); }));
        const QTreeWidgetItem* playlist =
            window->Tview->topLevelItemCount() == 1 ? window->Tview->topLevelItem(0) : nullptr;
        if (!playlist || playlist->childCount() != 1000)
            fail("the playlist is not fully listed");
    }
    report("expanding 500 subfolders", expand, delayUs, expandP);
    report("listing a 1,000-entry playlist", list, delayUs, listP);
    window.reset();
    return 0;
}
