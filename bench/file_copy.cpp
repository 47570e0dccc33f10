// Copying a 200 MB file with the explorer's "kopírovať súbor do ..." (mode 2, the folder browser answered
// at once) against `cp` of the same file, timed in alternation in the same run (counter "ratio", goal at
// most 1.2). The copy runs off the GUI thread: "longest_gui_gap_ms" is the longest the window's event loop
// went without running a 10 ms timer during the copy, "progress_shown" whether the status line showed the
// progress. Onto a new name the copy is not flushed (as cp does not); replacing an existing file it is, so
// that case is also timed against `cp` followed by a flush of the file (`cp` then `sync FILE`).
// It needs three times 200 MB free in the temporary folder (TMPDIR); where something fails (a full disk,
// a tool's exit status, the explorer's own error box), the benchmark reports what and stops.
#include "againstfloor.h"
#include "run_program.h"
#include "widgetbench.h"

#include "explorer/file_menu.h"
#include "explorer/frmprieskumnik.h"
#include "explorer/nodes.h"
#include "explorer/parts.h"
#include "files/explorer_files.h"
#include "files/fsoakcie.h"
#include "platform/platform.h"
#include "ui/frmbox.h"
#include "ui/message_box_values.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>
#include <memory>

#include <sys/wait.h>

namespace {

constexpr qint64 kSize = qint64(200) << 20;
// The source, the explorer's copy and cp's copy at once, and room for the file system's own blocks.
constexpr qint64 kSpaceNeeded = 3 * kSize + (qint64(16) << 20);

// The first thing that failed; the benchmarks report it and do no more work.
QString failure;

void fail(const QString& what) {
    if (failure.isEmpty())
        failure = what;
}

// A system tool; its failure is recorded with its command line and exit status (its own message goes to
// the standard error as usual).
void run(std::initializer_list<const char*> args) {
    if (!failure.isEmpty())
        return;
    const int status = runProgram(args);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return;
    QStringList command;
    for (const char* a : args)
        command << QString::fromLocal8Bit(a);
    const QString how = WIFEXITED(status) ? QString(u"exited with status " + QString::number(WEXITSTATUS(status)))
                                          : QString(u"was killed by signal " + QString::number(WTERMSIG(status)));
    fail(u"`" + command.join(u' ') + u"` " + how);
}

// E:\big.mp3 (random bytes) and the empty folder F:\ for the copies, on the same file system.
struct Setup {
    QTemporaryDir dir;
    QString e, f;
    di3::platform::Settings settings;
    std::unique_ptr<di3::platform::FileSystem> fs;
    std::unique_ptr<di3::explorer::frmPrieskumnik> window;

    Setup() {
        e = dir.path() + QStringLiteral("/e");
        f = dir.path() + QStringLiteral("/f");
        QDir().mkpath(e);
        QDir().mkpath(f);
        const qint64 space = QStorageInfo(dir.path()).bytesAvailable();
        if (space < kSpaceNeeded) {
            fail(u"needs " + QString::number(kSpaceNeeded >> 20) + u" MiB free in " + dir.path() + u", has " +
                 QString::number(space >> 20) + u" MiB (TMPDIR names another folder)");
            return;
        }
        writeSource(e + QStringLiteral("/big.mp3"));
        if (!failure.isEmpty())
            return;
        settings.drives.insert(u'E', e);
        settings.drives.insert(u'F', f);
        di3::explorer::registerExplorerPart(&di3::files::ExplorerFiles::attach);
        fs = di3::platform::makeFileSystem(settings);
        window = std::make_unique<di3::explorer::frmPrieskumnik>(settings, *fs);
        window->Form_Load();
    }

    // kSize random bytes into `path`.
    static void writeSource(const QString& path) {
        QFile out(path);
        QFile random(QStringLiteral("/dev/urandom"));
        if (!out.open(QIODevice::WriteOnly))
            return fail(u"cannot create " + path + u": " + out.errorString());
        if (!random.open(QIODevice::ReadOnly))
            return fail(u"cannot read /dev/urandom: " + random.errorString());
        for (qint64 done = 0; done < kSize; done += 1 << 20)
            if (out.write(random.read(1 << 20)) != 1 << 20)
                return fail(u"writing " + path + u" failed: " + out.errorString());
        if (!out.flush())
            return fail(u"writing " + path + u" failed: " + out.errorString());
    }

    // Answers the folder browser with F:\ as soon as it shows.
    void answerBrowser() {
        auto* poll = new QTimer;
        poll->setInterval(1);
        QObject::connect(poll, &QTimer::timeout, [poll] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w || !w->isVisible())
                return;
            poll->stop();
            poll->deleteLater();
            auto* tree = w->findChild<QTreeWidget*>(QStringLiteral("stromadresarov"));
            for (int i = 0; i < tree->topLevelItemCount(); ++i)
                if (di3::explorer::nodeKey(tree->topLevelItem(i)) == u"F:\\")
                    tree->setCurrentItem(tree->topLevelItem(i));
            QWidget* ok = w->findChild<QWidget*>(QStringLiteral("Iok"));
            const QPointF c = QRectF(ok->rect()).center();
            QMouseEvent press(QEvent::MouseButtonPress, c, ok->mapToGlobal(c), Qt::LeftButton, Qt::LeftButton, {});
            QMouseEvent release(QEvent::MouseButtonRelease, c, ok->mapToGlobal(c), Qt::LeftButton, {}, {});
            QCoreApplication::sendEvent(ok, &press);
            QCoreApplication::sendEvent(ok, &release);
        });
        poll->start();
    }

    // Mode 2 into F:\, until the copy has ended; the longest pause of the event loop meanwhile. An error
    // box of the explorer's (a full disk, say) is recorded as the failure and closed.
    void copyWithMode2(double& longestGapMs, bool& progressShown) {
        if (!failure.isEmpty())
            return;
        // The copy before refreshed the file list, which leaves no row selected: select the file again.
        while (window->fileListPending())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        window->Tview->setCurrentItem(window->Tview->topLevelItem(0));
        answerBrowser();
        QElapsedTimer sinceTick;
        sinceTick.start();
        QTimer tick;
        tick.setInterval(10);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            longestGapMs = std::max(longestGapMs, double(sinceTick.nsecsElapsed()) / 1e6);
            sinceTick.restart();
            if (window->lblbar->text().startsWith(u"Kopírujem"))
                progressShown = true;
            if (auto* box = qobject_cast<di3::ui::frmBox*>(QApplication::activeModalWidget())) {
                fail(u"the explorer's copy said: " + QString(di3::ui::box_otazka).replace(u'\r', u' '));
                box->reject();
            }
        });
        tick.start();
        di3::explorer::fileMenuAction(window->operacie_so_suborom, di3::explorer::file_entry::kopirovat_do)->trigger();
        const auto* actions = window->findChild<di3::files::FSOakcie*>();
        while (actions->busy())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const qint64 copied = QFileInfo(f + QStringLiteral("/big.mp3")).size();
        if (copied != kSize)
            fail(u"the explorer's copy " + f + u"/big.mp3 has " + QString::number(copied) + u" bytes, not " +
                 QString::number(kSize));
    }
};

Setup& setup() {
    static Setup s;
    return s;
}

void copyBench(benchmark::State& state, bool replacing, bool flushedFloor) {
    Setup& s = setup();
    if (!failure.isEmpty()) {
        state.SkipWithError(failure.toStdString().c_str());
        return;
    }
    const QByteArray from = QFile::encodeName(s.e + QStringLiteral("/big.mp3"));
    const QByteArray ours = QFile::encodeName(s.f + QStringLiteral("/big.mp3"));
    const QByteArray theirs = QFile::encodeName(s.f + QStringLiteral("/cp.mp3"));
    double longestGapMs = 0;
    bool progressShown = false;
    const auto untimed = [&] {
        for (const QByteArray& p : {ours, theirs}) {
            QFile::remove(QFile::decodeName(p));
            if (replacing && failure.isEmpty()) {
                QFile old(QFile::decodeName(p));
                if (!old.open(QIODevice::WriteOnly) || old.write("old destination") < 0 || !old.flush())
                    fail(u"cannot write " + old.fileName() + u": " + old.errorString());
            }
        }
        run({"sync"});
    };
    const auto cp = [&] {
        run({"cp", from.constData(), theirs.constData()});
        if (flushedFloor)
            run({"sync", theirs.constData()});
    };
    timeAgainstFloor(
        state, cp, [&] { s.copyWithMode2(longestGapMs, progressShown); }, untimed);
    if (!failure.isEmpty()) {
        state.SkipWithError(failure.toStdString().c_str());
        return;
    }
    state.counters["longest_gui_gap_ms"] = longestGapMs;
    state.counters["progress_shown"] = progressShown ? 1 : 0;
}

void BM_Mode2CopyOf200MB_vs_Cp(benchmark::State& state) {
    copyBench(state, false, false);
}
void BM_Mode2ReplacingA200MBCopy_vs_Cp(benchmark::State& state) {
    copyBench(state, true, false);
}
void BM_Mode2ReplacingA200MBCopy_vs_CpAndSync(benchmark::State& state) {
    copyBench(state, true, true);
}

BENCHMARK(BM_Mode2CopyOf200MB_vs_Cp)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Mode2ReplacingA200MBCopy_vs_Cp)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Mode2ReplacingA200MBCopy_vs_CpAndSync)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    const int status = runWidgetBenchmarks(argc, argv, [] {
        setup().window.reset();
        di3::explorer::clearExplorerParts();
    });
    if (!failure.isEmpty()) {
        fprintf(stderr, "bench_file_copy: %s\n", qPrintable(failure));
        return 1;
    }
    return status;
}
