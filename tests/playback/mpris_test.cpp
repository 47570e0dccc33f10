// The built-in player on a private session bus (run by mpris_bus.sh under dbus-run-session), driven by a
// real MPRIS client (playerctl, and gdbus for the root interface): key presses play, pause and skip, the
// metadata matches the file, and every change is announced with PropertiesChanged.
#include "playback/mpris.h"
#include "playback/wavwriter.h"
#include "support/explorer_fixture.h"
#include "support/music_types_scope.h"

#include <QDBusConnection>
#include <QProcess>
#include <QUrl>

#include <cmath>
#include <ostream>

using namespace Qt::Literals::StringLiterals;

// GoogleTest finds this overload through QString's own namespace, the global one, so it has to
// stand outside the anonymous namespace below. A failed comparison then prints the text itself in
// quotes.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

// What another client on the bus sees of the player's PropertiesChanged.
class Watcher : public QObject {
    Q_OBJECT
public:
    // One map per signal, oldest first. Nothing here empties the list, so a value announced early
    // in a test still counts until a newer one for the same property arrives.
    QList<QVariantMap> seen;
    // A signal carries just the properties that changed, so the newest map may lack the one asked
    // for; the search goes backwards to the latest map that has it. A property not yet announced
    // gives an empty string.
    QString last(const QString& property) const {
        for (auto it = seen.crbegin(); it != seen.crend(); ++it)
            if (it->contains(property))
                return it->value(property).toString();
        return {};
    }
public Q_SLOTS:
    // The parameter types have to match the text given to SLOT() in SetUp, which Qt compares at
    // run time. Changes of other interfaces on the same object are dropped here.
    void propertiesChanged(const QString& interface, const QVariantMap& changed, const QStringList&) {
        if (interface == u"org.mpris.MediaPlayer2.Player")
            seen.append(changed);
    }
};

namespace {

// Milliseconds allowed for each single wait, not for a whole test.
constexpr int waitMs = 20000;

// Appends an ID3v1 tag, which readers look for in the last 128 bytes of a file: 3 + 30 + 30 + 30 +
// 4 + 30 + 1 = 128. The `true` makes leftJustified cut longer texts as well as pad shorter ones,
// so the fields after them keep their offsets.
QByteArray withTag(QByteArray wav, const char* title, const char* artist, const char* album) {
    const auto field = [](const char* s, int n) { return QByteArray(s).leftJustified(n, '\0', true); };
    return wav + "TAG" + field(title, 30) + field(artist, 30) + field(album, 30) + "1999" + field("", 30) + '\0';
}

class MprisTest : public ExplorerTest {
protected:
    void SetUp() override {
        ASSERT_FALSE(qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) << "run through mpris_bus.sh";
        spusti({"Rock/"});
        // The album holds the single byte 0xFD, which the metadata test expects back as "ý", so
        // the tag's 8-bit text has to be decoded. The space after it ends the hex escape.
        disky->file(u"E:\\Rock\\01 Intro.wav"_s, withTag(wavFile(30), "Intro", "Kapela", "Prv\xFD album"));
        mpris = std::make_unique<di3::playback::Mpris>(
            *okno->player, *fs, nastavenia, [this] { ++raised; }, [this] { ++quits; });
        ASSERT_TRUE(mpris->registered());
        // A named connection of its own, apart from the process's default session bus connection,
        // so the signals reach the watcher over the bus as they would reach a foreign client.
        watcherBus =
            std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(QDBusConnection::SessionBus, u"watcher"_s));
        ASSERT_TRUE(watcherBus->connect(QString::fromLatin1(di3::playback::Mpris::serviceName),
                                        u"/org/mpris/MediaPlayer2"_s, u"org.freedesktop.DBus.Properties"_s,
                                        u"PropertiesChanged"_s, &watcher,
                                        SLOT(propertiesChanged(QString, QVariantMap, QStringList))));
    }
    void TearDown() override {
        // The player's bus object goes first, while the fixture's window and the counters its
        // callbacks write to still exist.
        mpris.reset();
        // Removes the name from Qt's list of connections, so that the next test's connectToBus
        // opens a new one under it. The connection itself closes once watcherBus lets go of its
        // reference too.
        QDBusConnection::disconnectFromBus(u"watcher"_s);
    }

    // Runs a client with the event loop going, so that this process answers its calls; its output.
    static QString client(const QString& program, const QStringList& args) {
        QProcess p;
        p.start(program, args);
        // EXPECT rather than ASSERT, as the fatal macros can't be used in a function that returns
        // a value.
        EXPECT_TRUE(QTest::qWaitFor([&] { return p.state() == QProcess::NotRunning; }, waitMs))
            << program.toStdString() << ' ' << args.join(u' ').toStdString();
        EXPECT_EQ(p.exitCode(), 0) << args.join(u' ').toStdString() << ": " << p.readAllStandardError().constData();
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }
    static QString playerctl(const QStringList& args) {
        return client(u"playerctl"_s, QStringList{u"-p"_s, u"di3"_s} + args);
    }
    // Compares with the last announced value and doesn't ask the player, so a value announced
    // earlier passes at once. A test that waits for "Playing" a second time has to see another
    // status in between, as with "Paused" below.
    bool waitFor(const char* property, const char* value) {
        return QTest::qWaitFor([&] { return watcher.last(QString::fromUtf8(property)) == QString::fromUtf8(value); },
                               waitMs);
    }

    std::unique_ptr<di3::playback::Mpris> mpris;
    std::unique_ptr<QDBusConnection> watcherBus;
    Watcher watcher;
    // Raised by the callbacks handed to Mpris in SetUp. Each test gets a new fixture, so both
    // counts start at 0.
    int raised = 0;
    int quits = 0;
};

TEST_F(MprisTest, KeysPlayPauseAndStopAndTheMetadataMatchesTheFile) {
    EXPECT_EQ(playerctl({u"status"_s}), u"Stopped"_s);
    okno->player->playFile(u"E:\\Rock\\01 Intro.wav"_s);
    ASSERT_TRUE(waitFor("PlaybackStatus", "Playing"));
    EXPECT_EQ(playerctl({u"status"_s}), u"Playing"_s);
    // The encoded form is compared, since the bus carries the URL percent-encoded and the path is
    // the host's, not the E: one.
    const QString url = QString::fromLatin1(QUrl::fromLocalFile(disky->host(u"E:\\Rock\\01 Intro.wav"_s)).toEncoded());
    // MPRIS gives the length in microseconds: 30 s is 30000000.
    EXPECT_EQ(playerctl({u"metadata"_s, u"--format"_s,
                         u"{{xesam:title}}|{{xesam:artist}}|{{xesam:album}}|{{mpris:length}}|{{xesam:url}}"_s}),
              u"Intro|Kapela|Prvý album|30000000|"_s + url);
    // The metadata came with the stream's PropertiesChanged too.
    EXPECT_TRUE(std::any_of(watcher.seen.cbegin(), watcher.seen.cend(),
                            [](const QVariantMap& m) { return m.contains(u"Metadata"_s); }));

    playerctl({u"pause"_s});
    ASSERT_TRUE(waitFor("PlaybackStatus", "Paused"));
    EXPECT_FALSE(strip().prehrava);
    playerctl({u"play-pause"_s});
    ASSERT_TRUE(waitFor("PlaybackStatus", "Playing"));
    EXPECT_EQ(okno->player->mp().fileName(), u"E:\\Rock\\01 Intro.wav"_s) << "play resumes the open file";

    // SetPosition, then a relative seek; the position is read back.
    playerctl({u"position"_s, u"10"_s});
    // Playback runs on while the test polls, hence the margin of 2 s. The relative seek of 5 s
    // then starts near 10 and should land near 15.
    ASSERT_TRUE(QTest::qWaitFor([&] { return std::abs(okno->player->mp().currentPosition() - 10) < 2; }, waitMs));
    playerctl({u"position"_s, u"5+"_s});
    ASSERT_TRUE(QTest::qWaitFor([&] { return std::abs(okno->player->mp().currentPosition() - 15) < 2; }, waitMs));
    EXPECT_NEAR(playerctl({u"position"_s}).toDouble(), 15, 2);

    playerctl({u"volume"_s, u"0.25"_s});
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return !watcher.last(u"Volume"_s).isEmpty() && std::abs(watcher.last(u"Volume"_s).toDouble() - 0.25) < 0.01;
        },
        waitMs));
    EXPECT_NEAR(okno->player->volumeLevel(), 0.25, 0.01);
    EXPECT_NEAR(playerctl({u"volume"_s}).toDouble(), 0.25, 0.01);

    playerctl({u"stop"_s});
    ASSERT_TRUE(waitFor("PlaybackStatus", "Stopped"));
    EXPECT_FALSE(strip().prehrava);

    // A file manager's "open with" through the bus: a drive's file URI plays, another does nothing.
    disky->file(u"E:\\Rock\\02.wav"_s, wavFile(30));
    // The helper expects exit code 0 here as well, so the call for a path on no drive has to end
    // without an error. The file opened next shows that the player still takes requests.
    playerctl({u"open"_s, u"file:///nowhere-on-a-drive/x.wav"_s});
    playerctl({u"open"_s, QString::fromLatin1(QUrl::fromLocalFile(disky->host(u"E:\\Rock\\02.wav"_s)).toEncoded())});
    ASSERT_TRUE(QTest::qWaitFor([&] { return okno->player->mp().fileName() == u"E:\\Rock\\02.wav"_s; }, waitMs));
    ASSERT_TRUE(waitFor("PlaybackStatus", "Playing"));
    // With no tag of either kind the title is the file name.
    EXPECT_EQ(playerctl({u"metadata"_s, u"xesam:title"_s}), u"02.wav"_s);

    // Without an ID3v1 tag the file's other tags name it, as in the information window.
    disky->file(u"E:\\Rock\\03.wav"_s, wavFile(30, {"Info autor", "Info titul"}));
    okno->player->playFile(u"E:\\Rock\\03.wav"_s);
    // The status is "Playing" already from 02.wav and would prove nothing, so the wait is for the
    // file name.
    ASSERT_TRUE(QTest::qWaitFor([&] { return okno->player->mp().fileName() == u"E:\\Rock\\03.wav"_s; }, waitMs));
    EXPECT_EQ(playerctl({u"metadata"_s, u"--format"_s, u"{{xesam:title}}|{{xesam:artist}}"_s}),
              u"Info titul|Info autor"_s);
}

TEST_F(MprisTest, NextAndPreviousStepThroughTheOpenPlaylist) {
    disky->file(u"E:\\Rock\\a.wav"_s, wavFile(30, {"Kapela", "Prvá"}));
    disky->file(u"E:\\Rock\\b.wav"_s, wavFile(30, {"Kapela", "Druhá"}));
    disky->file(u"E:\\Rock\\ab.m3u"_s, "a.wav\r\nb.wav\r\n");
    okno->player->playFile(u"E:\\Rock\\ab.m3u"_s);
    ASSERT_TRUE(waitFor("PlaybackStatus", "Playing"));
    const auto title = [] { return playerctl({u"metadata"_s, u"xesam:title"_s}); };
    const auto track = [] { return playerctl({u"metadata"_s, u"mpris:trackid"_s}); };
    // The status can stay "Playing" from one track to the next, so the title is polled instead.
    // Each poll runs a playerctl process, with the event loop going inside it to answer.
    ASSERT_TRUE(QTest::qWaitFor([&] { return title() == u"Prvá"_s; }, waitMs)) << title().toStdString();
    const QString first = track();
    playerctl({u"next"_s});
    ASSERT_TRUE(QTest::qWaitFor([&] { return title() == u"Druhá"_s; }, waitMs)) << title().toStdString();
    const QString second = track();
    EXPECT_NE(second, first);
    playerctl({u"previous"_s});
    ASSERT_TRUE(QTest::qWaitFor([&] { return title() == u"Prvá"_s; }, waitMs)) << title().toStdString();
    // Going back must leave the second track's id behind; whether the first one's id returns is
    // left open.
    EXPECT_NE(track(), second);
    EXPECT_EQ(playerctl({u"metadata"_s, u"xesam:artist"_s}), u"Kapela"_s);
}

TEST_F(MprisTest, RaiseAndQuitReachTheProgram) {
    // Ends in --method, so that each call below adds just the method's full name.
    const QStringList call{u"call"_s,          u"--session"_s,
                           u"--dest"_s,        u"org.mpris.MediaPlayer2.di3"_s,
                           u"--object-path"_s, u"/org/mpris/MediaPlayer2"_s,
                           u"--method"_s};
    EXPECT_EQ(
        client(u"gdbus"_s, {u"call"_s, u"--session"_s, u"--dest"_s, u"org.mpris.MediaPlayer2.di3"_s, u"--object-path"_s,
                            u"/org/mpris/MediaPlayer2"_s, u"--method"_s, u"org.freedesktop.DBus.Properties.Get"_s,
                            u"org.mpris.MediaPlayer2"_s, u"Identity"_s}),
        u"(<'DI3 vozavidavuv'>,)"_s);
    client(u"gdbus"_s, call + QStringList{u"org.mpris.MediaPlayer2.Raise"_s});
    // No further wait is needed: gdbus exits after the method's reply, and the callback is
    // expected to have run by then.
    EXPECT_EQ(raised, 1);
    client(u"gdbus"_s, call + QStringList{u"org.mpris.MediaPlayer2.Quit"_s});
    EXPECT_EQ(quits, 1);
}

// The desktop is told the MIME types of the music types in use, each once, and the playlists'.
TEST_F(MprisTest, TheSupportedTypesAreTheMusicTypesInUse) {
    const auto supported = [] {
        return client(u"gdbus"_s,
                      {u"call"_s, u"--session"_s, u"--dest"_s, u"org.mpris.MediaPlayer2.di3"_s, u"--object-path"_s,
                       u"/org/mpris/MediaPlayer2"_s, u"--method"_s, u"org.freedesktop.DBus.Properties.Get"_s,
                       u"org.mpris.MediaPlayer2"_s, u"SupportedMimeTypes"_s});
    };
    EXPECT_EQ(supported(),
              u"(<['audio/mpeg', 'audio/x-wav', 'audio/x-ms-wma', 'audio/x-mpegurl', 'audio/x-scpls']>,)"_s);
    // The Mpris object was made in SetUp, before this change, so the list has to follow the types
    // in use at the time of the call. ogg and oga share audio/ogg, which is expected once, and the
    // playlist types stay last.
    const MusicTypesScope s({u"mp3"_s, u"flac"_s, u"ogg"_s, u"oga"_s});
    EXPECT_EQ(supported(), u"(<['audio/mpeg', 'audio/flac', 'audio/ogg', 'audio/x-mpegurl', 'audio/x-scpls']>,)"_s);
}

} // namespace

#include "mpris_test.moc"
