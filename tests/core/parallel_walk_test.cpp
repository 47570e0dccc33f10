// The walk lists folders ahead on several threads once listings wait (a network share): its results and its
// stops stay those of the serial walk.
#include "core/folder_scan.h"
#include "core/relink.h"

#include "support/countingfs.h"
#include "support/tempdrives.h"

#include <gtest/gtest.h>

#include <QDir>

#include <atomic>
#include <chrono>
#include <thread>

using namespace Qt::StringLiterals;
using namespace di3::core;

namespace {

// The tree's file system, with a folder that cannot be read and one that vanishes once its parent has been
// listed; on a share, every listing waits longer than a local one takes. Counts the listings made at once.
class ShareFileSystem final : public CountingFileSystem {
public:
    ShareFileSystem(TempDrives& t, bool share)
        : CountingFileSystem(t.fs())
        , t_(t)
        , share_(share) {}

    di3::platform::FsError listFolder(const QString& folder, const di3::platform::DirVisitor& visit) const override {
        const int now = ++running_;
        for (int seen = most_; now > seen && !most_.compare_exchange_weak(seen, now);) {
        }
        if (share_)
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
        const di3::platform::FsError error = folder.contains(u"unreadable"_s)
                                                 ? di3::platform::FsError::make(di3::platform::fserr::AccessDenied)
                                                 : inner().listFolder(folder, visit);
        if (folder == u"E:\\top\\b\\"_s)
            QDir(t_.host(u"E:\\top\\b\\vanishing"_s)).removeRecursively();
        --running_;
        return error;
    }
    int most() const { return most_; }

private:
    TempDrives& t_;
    const bool share_;
    mutable std::atomic<int> running_{0};
    mutable std::atomic<int> most_{0};
};

// 3 levels of folders, 50 of them, with a few files each.
void makeTree(TempDrives& t) {
    for (const char* top : {"a", "b", "c"})
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 3; ++j)
                for (const char* name : {"x.mp3", "y.wav", "z.txt"})
                    t.file(u"E:\\top\\%1\\f%2\\g%3\\%4"_s.arg(QLatin1StringView(top))
                               .arg(i)
                               .arg(j)
                               .arg(QLatin1StringView(name)));
    t.file(u"E:\\top\\a\\f1\\unreadable\\hidden.mp3"_s);
    t.file(u"E:\\top\\a.mp3"_s);
}

// The serial walk's files, step by step, of the first `folders` folders (all when negative).
QStringList serialWalk(TempDrives& t, int folders = -1) {
    ShareFileSystem fs(t, false);
    t.file(u"E:\\top\\b\\vanishing\\lost.mp3"_s);
    QStringList queue{u"E:\\top\\"_s};
    QStringList files;
    for (int n = 0; !queue.isEmpty() && n != folders; ++n) {
        citaj_adresar(fs, queue, files);
        queue.removeFirst();
    }
    return files;
}

struct Walked {
    ScanOutcome outcome;
    int most = 0; // listings at once
};

// The whole scan below E:\top over a share, the vanishing folder made again before it.
Walked shareWalk(TempDrives& t, const std::function<void(ScanControl&)>& setUp = {}) {
    ShareFileSystem fs(t, true);
    Walked out;
    t.file(u"E:\\top\\b\\vanishing\\lost.mp3"_s);
    ScanControl control;
    if (setUp)
        setUp(control);
    out.outcome = scanFolder(fs, u"E:\\top"_s, control);
    out.most = fs.most();
    return out;
}

QStringList paths(const ScanMatches& matches) {
    QStringList out;
    for (qsizetype i = 0; i < matches.size(); ++i)
        out.append(matches.path(i));
    return out;
}

// The music among the serial walk's files, in their order: in this tree every file but the ".txt" ones.
QStringList music(const QStringList& files) {
    QStringList out;
    for (const QString& f : files)
        if (!f.endsWith(u".txt"_s))
            out.append(f);
    return out;
}

} // namespace

TEST(ParallelWalk, SameFilesInTheSameOrderAsTheSerialWalk) {
    TempDrives t;
    makeTree(t);
    const QStringList serial = serialWalk(t);
    EXPECT_EQ(serial.size(), 3 * 4 * 3 * 3 + 1);
    EXPECT_FALSE(serial.contains(u"E:\\top\\b\\vanishing\\lost.mp3"_s));
    const Walked share = shareWalk(t);
    EXPECT_GT(share.most, 1); // listed ahead
    EXPECT_EQ(share.outcome.fileCount, serial.size());
    EXPECT_EQ(paths(share.outcome.matches), music(serial));
}

TEST(ParallelWalk, StopsAfterTheSameFolderAsTheSerialWalk) {
    TempDrives t;
    makeTree(t);
    // A stop at the 20th yield, one yield after every folder but the first: 21 folders read, the last few
    // of them among the third level's, which hold the files.
    const Walked share = shareWalk(t, [](ScanControl& control) {
        control.sliceMs = 0;
        control.yield = [&control, yields = 0]() mutable {
            if (++yields == 20)
                control.prerusit = true;
        };
    });
    EXPECT_TRUE(share.outcome.walkStopped);
    const QStringList serial = serialWalk(t, 21);
    EXPECT_GT(serial.size(), 1);
    EXPECT_LT(serial.size(), 3 * 4 * 3 * 3);
    EXPECT_EQ(share.outcome.fileCount, serial.size());
    EXPECT_EQ(paths(share.outcome.matches), music(serial));
}

// The search for moved files walks the same way: on a share it finds what the serial walk finds, ties in
// the same order.
TEST(ParallelWalk, MovedFilesAreFoundAsByTheSerialWalk) {
    TempDrives t;
    makeTree(t);
    const QStringList moved{u"E:\\old\\x.mp3"_s,    u"E:\\old\\f1\\g2\\y.wav"_s, u"E:\\old\\a\\f3\\z.mp3"_s,
                            u"E:\\old\\lost.mp3"_s, u"E:\\old\\hidden.mp3"_s,    u"E:\\old\\nothing.mp3"_s};
    const auto found = [&](bool share, int& most) {
        ShareFileSystem fs(t, share);
        t.file(u"E:\\top\\b\\vanishing\\lost.mp3"_s);
        Relinker relinker(moved);
        EXPECT_TRUE(relinker.walk(fs, u"E:\\top"_s).ok());
        relinker.decide();
        QStringList out;
        for (qsizetype i = 0; i < relinker.size(); ++i)
            out << u"%1 %2 [%3]"_s.arg(int(relinker.how(i))).arg(relinker.found(i), relinker.candidates(i).join(u", "));
        most = fs.most();
        return out;
    };
    int most = 0;
    const QStringList serial = found(false, most);
    const QStringList share = found(true, most);
    EXPECT_GT(most, 1);
    EXPECT_EQ(share, serial);
    EXPECT_TRUE(serial[0].contains(u"E:\\top\\a\\f0\\g0\\x.mp3"_s)) << serial[0].toStdString();
}
