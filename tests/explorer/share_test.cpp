// The explorer on a share, where every call waits a round trip: a folder's expand marks are asked several
// at once and a playlist's paths are fetched ahead on several threads. The tree and the file list come out
// as the serial questions make them, also with a folder that cannot be read and one that vanishes.
#include "support/slowlookupfs.h"
#include "support/explorer_fixture.h"

#include <QDir>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

using di3::explorer::nodeKey;
using namespace Qt::StringLiterals;

namespace {

// The drives' file system; on a share, each subfolder question waits 2 ms and the look-ups say they wait.
// A folder named "Locked" cannot be read; Big\F007 vanishes when the first question about Big's
// subfolders is asked.
class ShareFileSystem final : public SlowLookupFileSystem {
public:
    ShareFileSystem(TempDrives& t, bool share)
        : SlowLookupFileSystem(t.fs(), share)
        , t_(t) {}

    bool hasSubfolders(const QString& folder) const override {
        if (folder.startsWith(u"E:\\Big\\F"_s))
            std::call_once(vanished_, [&] { QDir(t_.host(u"E:\\Big\\F007"_s)).removeRecursively(); });
        const int now = ++running_;
        for (int seen = most_; now > seen && !most_.compare_exchange_weak(seen, now);) {
        }
        if (share())
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        const bool answer = !folder.contains(u"Locked"_s) && inner().hasSubfolders(folder);
        --running_;
        return answer;
    }
    int most() const { return most_; }

private:
    TempDrives& t_;
    mutable std::once_flag vanished_;
    mutable std::atomic<int> running_{0};
    mutable std::atomic<int> most_{0};
};

// What the user sees: each row's text, colour and key, its children indented under it.
QStringList rows(const QTreeWidgetItem* u, int depth = 0) {
    QStringList out;
    for (int i = 0; i < u->childCount(); ++i) {
        const QTreeWidgetItem* c = u->child(i);
        out << QString(depth, u' ') + c->text(0) + u'|' + nodeKey(c) + u'|' + c->foreground(0).color().name();
        out << rows(c, depth + 1);
    }
    return out;
}

class Share : public ExplorerTest {
protected:
    // Big holds 60 subfolders (every third with one of its own, one locked, one that vanishes) and a
    // playlist of 200 entries in its own and other folders, in other letters, a quarter missing.
    void SetUp() override {
        spusti({"Big/", "Music/Rock/", "Music/Jazz/"});
        for (int i = 0; i < 40; ++i)
            disky->file(u"E:\\Music\\%1\\Track %2.mp3"_s.arg(i % 2 ? u"Rock"_s : u"Jazz"_s).arg(i));
        QByteArray list;
        for (int i = 0; i < 200; ++i) {
            const QString folder = i % 3 == 0   ? u"\\MUSIC\\ROCK\\"_s
                                   : i % 3 == 1 ? u"\\Music\\Jazz\\"_s
                                                : u"..\\Music\\Rock\\"_s;
            list += (folder + u"Track %1.mp3\r\n"_s.arg(i % 53)).toUtf8();
        }
        disky->file(u"E:\\Big\\List.m3u"_s, list);
    }

    struct Seen {
        QStringList tree;
        QStringList list;
    };

    Seen expandBig(bool share, ShareFileSystem** used = nullptr) {
        for (int i = 0; i < 60; ++i)
            disky->folder(u"E:\\Big\\F%1%2"_s.arg(i, 3, 10, QLatin1Char('0')).arg(i % 3 == 0 ? u"\\Sub"_s : QString()));
        disky->folder(u"E:\\Big\\F007\\Sub"_s);
        disky->folder(u"E:\\Big\\F010\\Locked\\Sub"_s);
        disky->folder(u"E:\\Big\\F011\\Sub"_s);
        auto* share_fs = new ShareFileSystem(*disky, share);
        shares_.emplace_back(share_fs);
        okno = std::make_unique<di3::explorer::frmPrieskumnik>(nastavenia, *share_fs);
        okno->Form_Load();
        QTreeWidgetItem* big = uzol(strom(), u"E:\\Big\\"_s);
        EXPECT_NE(big, nullptr);
        if (!big)
            return {};
        expandFolder(big);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !okno->expandMarksPending(); }, 20000));
        okno->zobraz_subory(u"E:\\Big\\"_s);
        waitForFileList(*okno);
        const QStringList list = rows(Tview()->invisibleRootItem());
        QTreeWidgetItem* locked_parent = uzol(strom(), u"E:\\Big\\F010\\"_s);
        if (locked_parent)
            expandFolder(locked_parent);
        if (used)
            *used = share_fs;
        return {rows(big), list};
    }

    // Before the file systems go.
    void TearDown() override { okno.reset(); }

    std::vector<std::unique_ptr<ShareFileSystem>> shares_;
};

TEST_F(Share, TheTreeAndTheListAreThoseOfTheSerialQuestions) {
    const Seen serial = expandBig(false);
    okno.reset();
    ShareFileSystem* share_fs = nullptr;
    const Seen parallel = expandBig(true, &share_fs);
    ASSERT_NE(share_fs, nullptr);
    EXPECT_GT(share_fs->most(), 1);         // questions were asked at once
    EXPECT_GE(share_fs->prefetched(), 200); // and the playlist's paths fetched ahead
    ASSERT_GE(serial.tree.size(), 60);
    EXPECT_EQ(parallel.tree, serial.tree);
    ASSERT_GE(serial.list.size(), 201);
    EXPECT_EQ(parallel.list, serial.list);
    // The vanished folder shows no expand mark, the locked one none either; the others theirs.
    const auto next = [&](const QString& start) {
        for (qsizetype i = 0; i + 1 < serial.tree.size(); ++i)
            if (serial.tree[i].startsWith(start))
                return serial.tree[i + 1];
        return QString();
    };
    EXPECT_TRUE(next(u"F007|"_s).startsWith(u"F008|"_s));
    EXPECT_TRUE(next(u" Locked|"_s).startsWith(u"F011|"_s));
    EXPECT_TRUE(next(u"F011|"_s).startsWith(u" "_s));
}

} // namespace
