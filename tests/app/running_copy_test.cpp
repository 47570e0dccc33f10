// One running copy: the real program handing its line to a running copy, two starts at once, and the socket
// of a killed copy taken over.
#include "app/di3/running_copy.h"
#include "platform/envguard.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <functional>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using di3::app::RunningCopy;

namespace {

// Upper bound in milliseconds for a child to start, to end or to hand over its line. The waits
// return as soon as their condition holds, so the large value costs time only when a test fails.
constexpr int waitMs = 60000;

// Each test gets a temporary folder of its own: "run" serves as the runtime folder that holds the
// socket, "e" as drive E and as the children's working folder. The test process and the programs
// it starts share one environment, which is what makes them meet at the same socket.
class RunningCopyTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("run")));
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("e/Rock")));
        // Owner-only access is what the XDG base directory specification asks of a runtime folder.
        QFile::setPermissions(dir.filePath(QStringLiteral("run")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // Set in the test process itself, not just for the children: socketPath() is called here
        // too, and start() copies this environment, so both sides arrive at the same path.
        env.set("XDG_RUNTIME_DIR", dir.filePath(QStringLiteral("run")).toUtf8());
        // With no Wayland display set, this value goes into the socket's name, as
        // "run/di3-_7.socket" below shows. No server needs to answer there, since start() runs the
        // program on the offscreen platform.
        env.set("DISPLAY", ":7");
        env.unset("WAYLAND_DISPLAY");
    }

    // The program, started with `args` over a drive of its own, without the user's settings.
    // `change` may change its environment.
    std::unique_ptr<QProcess> start(const QStringList& args,
                                    const std::function<void(QProcessEnvironment&)>& change = {}) {
        // Destroying a QProcess kills a program that still runs and waits for its end, so a test
        // that stops early leaves no copy behind.
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        e.insert(QStringLiteral("DI3_DRIVES"), u"E=" + dir.filePath(QStringLiteral("e")));
        e.insert(QStringLiteral("DI3_CONFIG"), dir.filePath(QStringLiteral("none.ini")));
        // Called after the defaults are in, so a test can replace or remove any of them.
        if (change)
            change(e);
        p->setProcessEnvironment(e);
        p->setWorkingDirectory(dir.filePath(QStringLiteral("e")));
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QStringLiteral(DI3_PATH), args);
        // An ASSERT would not compile here, because it returns without a value. A failed start is
        // recorded and the caller still gets the object.
        EXPECT_TRUE(p->waitForStarted(waitMs));
        return p;
    }

    // Declared before env and so destroyed after it: the folder outlasts the guard of the
    // variables that point into it.
    QTemporaryDir dir;
    EnvGuard env;
};

TEST_F(RunningCopyTest, ALaterStartHandsItsLineToTheRunningCopyAndEnds) {
    RunningCopy first(RunningCopy::socketPath());
    ASSERT_EQ(first.start({}, QDir::currentPath()), RunningCopy::Start::First);
    // Connected before the second start, since a spy misses signals emitted earlier.
    QSignalSpy requests(&first, &RunningCopy::requested);

    // Relative names, an option after "--", a backslash and letters outside ASCII: the line has to
    // arrive word for word, neither parsed nor resolved by the sender.
    const QStringList line{QStringLiteral("--edit"), QStringLiteral("Best.m3u"), QStringLiteral("--"),
                           QStringLiteral("--help"), QStringLiteral("Rock"),     QStringLiteral("E:\\Žltý kôň.mp3")};
    auto later = start(line);
    // The receiving copy lives in this process and needs its event loop, which qWaitFor keeps
    // running. A blocking waitForFinished() on the child would leave the request undelivered.
    ASSERT_TRUE(QTest::qWaitFor([&] { return requests.count() == 1; }, waitMs));
    EXPECT_EQ(requests.at(0).at(0).toStringList(), line);
    // The sender's folder travels with the line, because "Best.m3u" and "Rock" mean something only
    // relative to it.
    EXPECT_EQ(requests.at(0).at(1).toString(), dir.filePath(QStringLiteral("e")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return later->state() == QProcess::NotRunning; }, waitMs));
    EXPECT_EQ(later->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(later->exitCode(), 0);
}

TEST_F(RunningCopyTest, TwoStartsAtOnceEndWithOneCopyWhoseSocketIsTakenOverOnceItIsKilled) {
    auto a = start({});
    auto b = start({});
    // One of them hands over and ends; the other stays.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return a->state() == QProcess::NotRunning || b->state() == QProcess::NotRunning; }, waitMs));
    // Either may win the race, so the roles are read from the outcome. Had both ended, a would
    // count as the ended one and the check that the other still runs would fail on b.
    QProcess* ended = a->state() == QProcess::NotRunning ? a.get() : b.get();
    QProcess* running = ended == a.get() ? b.get() : a.get();
    EXPECT_EQ(ended->exitCode(), 0);
    EXPECT_EQ(running->state(), QProcess::Running);

    // The running copy takes a line from here too.
    EXPECT_EQ(RunningCopy(RunningCopy::socketPath()).start({QStringLiteral("Rock")}, QDir::currentPath()),
              RunningCopy::Start::HandedOver);
    EXPECT_EQ(running->state(), QProcess::Running);

    // Killed, it leaves its socket behind; the next start takes it over.
    running->kill();
    ASSERT_TRUE(QTest::qWaitFor([&] { return running->state() == QProcess::NotRunning; }, waitMs));
    // Without the file left behind, the start below would prove nothing about taking it over.
    ASSERT_TRUE(QFile::exists(RunningCopy::socketPath()));
    RunningCopy next(RunningCopy::socketPath());
    EXPECT_EQ(next.start({}, QDir::currentPath()), RunningCopy::Start::First);
    // Start::First alone does not show that the new socket works; a further program reaching this
    // copy does.
    QSignalSpy requests(&next, &RunningCopy::requested);
    auto later = start({QStringLiteral("Rock")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return requests.count() == 1; }, waitMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return later->state() == QProcess::NotRunning; }, waitMs));
    EXPECT_EQ(later->exitCode(), 0);
}

// The same leftover as after a kill, made by hand with plain socket calls, so no child process or
// timing is involved.
TEST_F(RunningCopyTest, AStaleSocketFileIsTakenOver) {
    const QByteArray path = QFile::encodeName(RunningCopy::socketPath());
    const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(s, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Strictly less, to leave room for the closing zero byte, which the zeroed address supplies.
    // On Linux sun_path has 108 bytes, so the path may take 107.
    ASSERT_LT(size_t(path.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(s); // bound, never listened on, not removed: what a killed copy leaves
    ASSERT_TRUE(QFile::exists(RunningCopy::socketPath()));
    RunningCopy copy(RunningCopy::socketPath());
    EXPECT_EQ(copy.start({}, QDir::currentPath()), RunningCopy::Start::First);
}

// The path follows the environment at each call, so changing a variable between two calls is
// enough to test it.
TEST_F(RunningCopyTest, OneSocketPerDisplayAndNoneWithoutARuntimeFolder) {
    const QString seven = RunningCopy::socketPath();
    // The colon of ":7" becomes an underscore in the file name.
    EXPECT_EQ(seven, dir.filePath(QStringLiteral("run/di3-_7.socket")));
    env.set("WAYLAND_DISPLAY", "wayland-1");
    // DISPLAY is still ":7" here: where both are set, the Wayland name decides.
    EXPECT_EQ(RunningCopy::socketPath(), dir.filePath(QStringLiteral("run/di3-wayland-1.socket")));

    // An empty value, a relative path and paths where no folder stands must each give an empty
    // socket path.
    for (const QByteArray& runtime :
         {QByteArray(), QByteArray("relative/run"), QFile::encodeName(dir.filePath(QStringLiteral("missing"))),
          QFile::encodeName(dir.filePath(QStringLiteral("none.ini")))}) {
        env.set("XDG_RUNTIME_DIR", runtime);
        EXPECT_EQ(RunningCopy::socketPath(), QString()) << runtime.toStdString();
    }
    // With no socket path the copy neither listens nor hands over, and start() reports that as a
    // result of its own.
    EXPECT_EQ(RunningCopy(QString()).start({}, QDir::currentPath()), RunningCopy::Start::Alone);
}

// Without a session bus (none named, or one that does not answer) the program starts as it always has.
TEST_F(RunningCopyTest, TheProgramStartsWithoutASessionBus) {
    for (const char* bus : {"", "unix:path=/nonexistent/bus"}) {
        auto p = start({QStringLiteral("--quit-after-startup")}, [bus](QProcessEnvironment& e) {
            if (*bus)
                e.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QString::fromUtf8(bus));
            else
                e.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        });
        // Blocking is fine here, as the child needs nothing from this process.
        ASSERT_TRUE(p->waitForFinished(waitMs)) << bus;
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit) << bus;
        EXPECT_EQ(p->exitCode(), 0) << bus;
    }
}

// Help, version and a wrong line need no display: they are answered before the windows start.
TEST(Program, AnswersHelpVersionAndAWrongLineWithoutADisplay) {
    struct Case {
        QStringList args;
        int status;
        QByteArray out;
        QByteArray err;
    };
    const Case cases[] = {
        {{QStringLiteral("--help")}, 0, "Použitie: di3 ", ""},
        {{QStringLiteral("a.mp3"), QStringLiteral("-h")}, 0, "Použitie: di3 ", ""},
        {{QStringLiteral("--version")}, 0, "di3 " DI3_VERSION "\n", ""},
        {{QStringLiteral("--bogus")}, 2, "", "di3: neznáma voľba --bogus"},
        {{QStringLiteral("--edit")}, 2, "", "di3: pri voľbe --edit chýba playlist"},
    };
    for (const Case& c : cases) {
        QProcess p;
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        // A platform that cannot start without a display: were the windows started first, the
        // program would fail before it could answer.
        e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        e.remove(QStringLiteral("DISPLAY"));
        e.remove(QStringLiteral("WAYLAND_DISPLAY"));
        p.setProcessEnvironment(e);
        p.start(QStringLiteral(DI3_PATH), c.args);
        ASSERT_TRUE(p.waitForFinished(waitMs));
        const std::string what = c.args.join(u' ').toStdString();
        EXPECT_EQ(p.exitCode(), c.status) << what;
        const QByteArray out = p.readAllStandardOutput(), err = p.readAllStandardError();
        EXPECT_TRUE(out.startsWith(c.out)) << what << ": " << out.toStdString();
        // Any text starts with an empty one, so the check above passes whatever is printed when
        // nothing is expected. This one catches such output.
        EXPECT_EQ(out.isEmpty(), c.out.isEmpty()) << what;
        EXPECT_TRUE(err.startsWith(c.err)) << what << ": " << err.toStdString();
    }
}

} // namespace
