/*
 * Checks how the shell answers registry lookups, finds host programs for drive paths, chooses
 * applications for files and starts programs. Small scripts in temporary folders play the part of
 * installed programs, and PATH and the XDG variables are pointed at them. Tests that change the
 * environment do so before they call makeShell. A started script runs as a separate process, so
 * its arguments are learned from a file that it writes.
 */
#include "envguard.h"
#include "support/tempdrives.h"

#include "platform/posixshell.h"
#include "platform/xdgapps.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QThread>

#include <optional>

using namespace Qt::Literals::StringLiterals;
using di3::platform::WindowMode;

namespace {

// These paths leave out the root key, which registryValue and registryKey take separately. The
// tests read winamp with an empty value name and the other two through Player.Path.
const QString winamp = u"Software\\winamp"_s;
const QString wmp = u"SOFTWARE\\Microsoft\\Multimedia\\WMPlayer"_s;
const QString mp2 = u"SOFTWARE\\Microsoft\\Multimedia\\MPlayer2"_s;
const QString hkcu = u"HKEY_CURRENT_USER"_s;
const QString hklm = u"HKEY_LOCAL_MACHINE"_s;

// Missing folders are made first, because QFile::open does not create them. The file is closed
// before anything runs it, since Linux refuses to execute a file that is still open for writing.
void writeFile(const QString& path, const QByteArray& text, bool executable = false) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(text);
    f.close();
    if (executable) {
        ASSERT_TRUE(f.setPermissions(f.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeGroup |
                                     QFileDevice::ExeOther));
    }
}

// Lookups need only the name, the place and the execute bits, so the script does nothing and
// reports success.
void fakeProgram(const QString& path) { writeFile(path, "#!/bin/sh\nexit 0\n", true); }

// What a started program wrote to `path`, once it is there (the test programs write it in one rename).
std::optional<QByteArray> waitForFile(const QString& path) {
    // The program may still be at work when start returns, so this looks every 10 ms for at most
    // ten seconds. If the file does not appear, the open fails and the result is nullopt, which
    // differs from the empty array of an empty file.
    const QDeadlineTimer deadline(10'000);
    while (!QFile::exists(path) && !deadline.hasExpired())
        QThread::msleep(10);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return f.readAll();
}

} // namespace

TEST(Registry, PlayersDefaultToProgramsOnPath) {
    TempDrives t;
    const QString bin = t.host(u"E:\\bin"_s);
    for (const char* name : {"qmmp", "audacious", "vlc", "mpv", "mplayer"})
        fakeProgram(bin + u'/' + QString::fromUtf8(name));
    EnvGuard env;
    env.set("PATH", bin.toUtf8());
    di3::platform::Settings s = t.settings();
    s.registry.clear(); // the players looked up on PATH
    const auto shell = di3::platform::makeShell(s, t.fs());

    // Winamp's value is its folder (the program appends \winamp.exe); the others name the program.
    EXPECT_EQ(shell->registryValue(hkcu, winamp, {}), u"E:\\bin"_s);
    EXPECT_EQ(shell->registryValue(hklm, wmp, u"Player.Path"_s), u"E:\\bin\\vlc"_s);
    EXPECT_EQ(shell->registryValue(hklm, mp2, u"Player.Path"_s), u"E:\\bin\\mpv"_s);
    // Key paths and value names are compared ignoring case, as the registry does.
    EXPECT_EQ(shell->registryValue(hklm, u"software\\MICROSOFT\\multimedia\\wmplayer"_s, u"player.path"_s),
              u"E:\\bin\\vlc"_s);
    // An unknown value name and an unknown key both give an empty string.
    EXPECT_EQ(shell->registryValue(hklm, wmp, u"Other"_s), QString());
    EXPECT_EQ(shell->registryValue(hkcu, u"Software\\Nothing"_s, {}), QString());

    // What the player entries start.
    EXPECT_EQ(shell->hostProgram(u"E:\\bin\\winamp.exe"_s), bin + u"/audacious"_s);
    EXPECT_EQ(shell->hostProgram(u"E:\\bin\\vlc"_s), bin + u"/vlc"_s);
    EXPECT_EQ(shell->hostProgram(u"mplayer"_s), bin + u"/mplayer"_s);
    // This folder does not exist on E:, so the file name alone, compared without regard to case,
    // leads to vlc.
    EXPECT_EQ(shell->hostProgram(u"E:\\Program Files\\Windows Media Player\\WMPLAYER.EXE"_s), bin + u"/vlc"_s);
    // A Windows program with no known counterpart gives an empty string, even in a folder full of
    // players.
    EXPECT_EQ(shell->hostProgram(u"E:\\bin\\other.exe"_s), QString());
    EXPECT_EQ(shell->hostProgram(u"nothing-here"_s), QString());
}

TEST(Registry, SettingsValuesWinAndNothingFoundIsEmpty) {
    TempDrives t;
    EnvGuard env;
    // Nothing was put in this folder, so an answer cannot come from PATH and has to come from the
    // settings.
    env.set("PATH", t.host(u"E:\\empty"_s).toUtf8());
    di3::platform::Settings s = t.settings();
    s.registry.clear();
    // HKCU here and the full name in the lookup below must lead to the same key.
    s.registry.insert(di3::platform::Settings::registryKey(u"HKCU"_s, winamp, {}), u"C:\\Program Files\\Winamp\\"_s);
    s.registry.insert(di3::platform::Settings::registryKey(hklm, wmp, u"Player.Path"_s), QString());
    const auto shell = di3::platform::makeShell(s, t.fs());
    EXPECT_EQ(shell->registryValue(hkcu, winamp, {}), u"C:\\Program Files\\Winamp\\"_s);
    // An empty value in the settings and, on the next line, a value found nowhere look the same to
    // the caller.
    EXPECT_EQ(shell->registryValue(hklm, wmp, u"Player.Path"_s), QString());
    EXPECT_EQ(shell->registryValue(hklm, mp2, u"Player.Path"_s), QString());
}

// Whoever edits the settings file writes host paths: a value starting with "/" is the drive path that
// holds it; Windows paths and host paths no drive holds are taken as they are.
TEST(Registry, SettingsValuesThatAreHostPathsBecomeDrivePaths) {
    TempDrives t;
    const QString folder = t.host(u"E:\\Players\\Winamp"_s);
    fakeProgram(folder + u"/audacious"_s);
    EnvGuard env;
    env.set("PATH", t.host(u"E:\\empty"_s).toUtf8());
    const struct {
        QString value;
        QString answer;
    } cases[] = {
        {folder, u"E:\\Players\\Winamp"_s},
        {folder + u"/"_s, u"E:\\Players\\Winamp"_s},
        {folder + u"/../Winamp"_s, u"E:\\Players\\Winamp"_s},
        {u"E:\\Players\\Winamp\\"_s, u"E:\\Players\\Winamp\\"_s},
        {u"/held/by/no/drive"_s, u"/held/by/no/drive"_s},
    };
    // A host path is tidied as it is converted, so the final slash and the /../ disappear. A
    // Windows path is passed on untouched and keeps its final backslash. The settings are copied
    // afresh for each case, so no value carries over.
    for (const auto& c : cases) {
        di3::platform::Settings s = t.settings();
        s.registry.insert(di3::platform::Settings::registryKey(hkcu, winamp, {}), c.value);
        const auto shell = di3::platform::makeShell(s, t.fs());
        EXPECT_EQ(shell->registryValue(hkcu, winamp, {}), c.answer) << c.value.toStdString();
    }
    // What the Winamp entry then starts: the folder's stand-in, which the host path "...\winamp.exe" missed.
    const auto shell = di3::platform::makeShell(t.settings(), t.fs());
    // PATH offers no player here, so audacious can only have been found through the folder in the
    // drive path.
    EXPECT_EQ(shell->hostProgram(u"E:\\Players\\Winamp\\winamp.exe"_s), folder + u"/audacious"_s);
    EXPECT_EQ(shell->hostProgram(folder + u"\\winamp.exe"_s), QString());
}

// The settings line the README gives, read from the README and taken over the default drive C: = /.
TEST(Registry, TheReadmesExampleNamesWinampsFolderOnDriveC) {
    // Without DI3_TEST_SOURCE_DIR this would be /README.md at the root of the host.
    QFile readme(qEnvironmentVariable("DI3_TEST_SOURCE_DIR") + u"/README.md"_s);
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(readme.readAll());
    const QRegularExpressionMatch line =
        QRegularExpression(u"`(HKEY_CURRENT_USER\\\\Software\\\\winamp=[^`]+)`"_s).match(text);
    // The captured text runs from the key to the closing backtick. If the README's line changes so
    // that the pattern no longer fits, the test stops here.
    ASSERT_TRUE(line.hasMatch());
    di3::platform::Settings s = di3::platform::Settings::parse("[registry]\n" + line.captured(1).toUtf8());
    // The parsed text has no [drives] section, so the drive is set by hand. With C: at the host's
    // root, C:\opt\winamp is /opt/winamp, and neither has to exist for the conversions below.
    s.drives = {{u'C', u"/"_s}};
    const auto fs = di3::platform::makeFileSystem(s);
    const auto shell = di3::platform::makeShell(s, *fs);
    const QString folder = shell->registryValue(hkcu, winamp, {});
    EXPECT_EQ(folder, u"C:\\opt\\winamp"_s);
    EXPECT_EQ(fs->hostPath(folder + u"\\winamp.exe"_s), u"/opt/winamp/winamp.exe"_s);
}

// Builds a small desktop under the temporary root: a MIME database, application entries and the
// user's preferences, with a shell on top. The two *_DIRS variables name a folder that does not
// exist, because XDG gives them system folders as defaults when they are unset, and the machine's
// own applications could then appear in the answers.
class Associations : public ::testing::Test {
protected:
    void SetUp() override {
        const QString data = t.root() + u"/data"_s;
        const QString config = t.root() + u"/config"_s;
        bin = t.root() + u"/bin"_s;
        env.set("XDG_DATA_HOME", data.toUtf8());
        env.set("XDG_DATA_DIRS", (t.root() + u"/none"_s).toUtf8());
        env.set("XDG_CONFIG_HOME", config.toUtf8());
        env.set("XDG_CONFIG_DIRS", (t.root() + u"/none"_s).toUtf8());
        // XDG lets a desktop have a mimeapps.list of its own, chosen by this name. Clearing it
        // keeps the answers the same under any desktop.
        env.unset("XDG_CURRENT_DESKTOP");
        env.set("PATH", bin.toUtf8());
        for (const char* name : {"vlc", "mpv", "editor", "audacious", "viewer"})
            fakeProgram(bin + u'/' + QString::fromUtf8(name));
        // Each line gives a weight, a type and a name pattern. A name such as a.xyz matches none
        // of them and so has no type.
        writeFile(data + u"/mime/globs2"_s, "# comment\n50:audio/mpeg:*.mp3\n50:audio/x-mpegurl:*.m3u\n"
                                            "50:image/png:*.png\n");
        // The first name on each line is an alias of the second. b-mpv.desktop below lists only
        // audio/mp3, so it is found for *.mp3 files only when aliases are resolved.
        writeFile(data + u"/mime/aliases"_s, "audio/mp3 audio/mpeg\naudio/x-mp3 audio/mpeg\n");
        writeFile(data + u"/mime/subclasses"_s, "audio/x-mpegurl text/plain\n");
        const QString apps = data + u"/applications/"_s;
        writeFile(apps + u"a-vlc.desktop"_s, "[Desktop Entry]\nType=Application\nName=VLC\nIcon=vlc\n"
                                             "Exec=vlc --started-from-file %U\nMimeType=audio/mpeg;\n");
        writeFile(apps + u"b-mpv.desktop"_s, "[Desktop Entry]\nType=Application\nName=mpv\n"
                                             "Exec=\"mpv\" --player-operation-mode=pseudo-gui -- %F\n"
                                             "MimeType=audio/mp3;\n");
        writeFile(apps + u"editor.desktop"_s,
                  "[Desktop Entry]\nType=Application\nName=Editor\nExec=editor %f\nMimeType=text/plain;\n");
        // This entry lies in a subfolder and lists no MIME type, so only its Audio category can
        // make it an offer for sound files.
        writeFile(apps + u"kde/audacious.desktop"_s, "[Desktop Entry]\nType=Application\nName=Audacious\n"
                                                     "Exec=audacious %U\nCategories=AudioVideo;Audio;\n");
        writeFile(apps + u"viewer.desktop"_s, "[Desktop Entry]\nType=Application\nName=Viewer\n"
                                              "Exec=viewer %f\nMimeType=image/png;\n");
        // No program called notinstalled is made above, so this entry must be passed over although
        // it lists audio/mpeg.
        writeFile(apps + u"gone.desktop"_s, "[Desktop Entry]\nType=Application\nName=Gone\n"
                                            "Exec=notinstalled %f\nMimeType=audio/mpeg;\n");
        // Hidden=true makes an entry count as deleted. Its program exists and its type fits, so
        // this key alone keeps it out of the list.
        writeFile(apps + u"hidden.desktop"_s, "[Desktop Entry]\nType=Application\nName=Hidden\nHidden=true\n"
                                              "Exec=vlc %f\nMimeType=audio/mpeg;\n");
        // The first default is not installed, so the second one applies. The removal takes away
        // the only application for image/png and leaves that type with none.
        writeFile(config + u"/mimeapps.list"_s,
                  "[Default Applications]\naudio/mpeg=gone.desktop;b-mpv.desktop;\n"
                  "[Removed Associations]\nimage/png=viewer.desktop;\n");
        // Made last, when the variables and files are in place, so it makes no difference when the
        // shell reads them.
        shell = di3::platform::makeShell(t.settings(), t.fs());
    }

    // Members are destroyed in reverse order, so the shell goes before the environment and before
    // the file system it was made with. Keep t above shell.
    TempDrives t;
    EnvGuard env;
    // The associated application's program, "" for none.
    QString associatedProgram(const QString& path) const {
        const auto a = shell->associatedApplication(path);
        return a ? a->program : QString();
    }

    QString bin;
    std::unique_ptr<di3::platform::Shell> shell;
};

TEST_F(Associations, DefaultApplicationOfAType) {
    // The default that is installed, found through the type's alias in the desktop entry.
    EXPECT_EQ(associatedProgram(u"E:\\Music\\Song.MP3"_s), bin + u"/mpv"_s);
    // A playlist type falls back to the type it is a kind of.
    EXPECT_EQ(associatedProgram(u"E:\\list.m3u"_s), bin + u"/editor"_s);
    // No type, or an association the user removed: nothing.
    EXPECT_EQ(associatedProgram(u"E:\\a.xyz"_s), QString());
    EXPECT_EQ(associatedProgram(u"E:\\a.png"_s), QString());
}

TEST_F(Associations, ApplicationsForAFile) {
    // There is no a.mp3 on the drive: the type comes from the name alone.
    const QList<di3::platform::Application> apps = shell->applicationsFor(u"E:\\a.mp3"_s);
    QStringList names;
    for (const auto& a : apps)
        names << a.name;
    // Default first, then those that list the type, then the other sound applications.
    EXPECT_EQ(names, (QStringList{u"mpv"_s, u"VLC"_s, u"Audacious"_s}));
    ASSERT_EQ(apps.size(), 3);
    EXPECT_EQ(apps.at(1).program, bin + u"/vlc"_s);
    EXPECT_EQ(apps.at(1).icon, u"vlc"_s);
    // %U is replaced by the path as a single argument, with its space and without added quotes.
    // The switch before it stays.
    EXPECT_EQ(apps.at(1).argumentsFor(u"/m/a b.mp3"_s), (QStringList{u"--started-from-file"_s, u"/m/a b.mp3"_s}));
    EXPECT_EQ(apps.at(0).argumentsFor(u"/x.mp3"_s),
              (QStringList{u"--player-operation-mode=pseudo-gui"_s, u"--"_s, u"/x.mp3"_s}));
    EXPECT_EQ(apps.at(2).argumentsFor(u"/x.mp3"_s), (QStringList{u"/x.mp3"_s}));
}

TEST(Exec, SplitsByDesktopEntryQuoting) {
    using di3::platform::xdg::splitExec;
    // Blanks and tabs separate arguments except inside quotes, \" gives a plain quote, and ""
    // stays as an empty argument. %U is left as it is, since argumentsFor fills in the file later.
    EXPECT_EQ(splitExec(u"a  b\t\"c d\" \"e\\\"f\" \"\" g%U"_s),
              (QStringList{u"a"_s, u"b"_s, u"c d"_s, u"e\"f"_s, u""_s, u"g%U"_s}));
}

TEST(Start, ArgumentsReachTheProgramIntact) {
    TempDrives t;
    const QString folder = t.root() + u"/a folder with 'quotes' \"and\" $HOME; & | *"_s;
    const QString script = folder + u"/show args.sh"_s;
    const QString out = t.root() + u"/out"_s;
    // Each argument goes on a line of its own in a side file, which is then renamed to out. Both
    // lie under the temporary root, so waitForFile does not see a half-written file.
    writeFile(script, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.tmp\" && mv \"$0.tmp\" \"" +
                          out.toUtf8() + "\"\n",
              true);
    // Three of the arguments below would create this file if a shell read them as commands.
    const QString pwned = t.root() + u"/pwned"_s;
    const QStringList args{
        u"E:\\Rock\\a b.mp3"_s,
        u"it's \"quoted\""_s,
        u"$(touch "_s + pwned + u")"_s,
        u"; touch "_s + pwned + u" &"_s,
        u"`touch "_s + pwned + u"`"_s,
        u"| > < * ? ~ #"_s,
        u"čučoriedka"_s,
    };
    const auto shell = di3::platform::makeShell(t.settings(), t.fs());
    ASSERT_TRUE(shell->start(script, args, WindowMode::Normal).ok());

    const auto written = waitForFile(out);
    ASSERT_TRUE(written) << "the program did not run";
    // No argument is empty or holds a line break, so splitting at line breaks gives back exactly
    // what was passed.
    const QStringList received = QString::fromUtf8(*written).split(u'\n', Qt::SkipEmptyParts);
    EXPECT_EQ(received, args);
    EXPECT_FALSE(QFile::exists(pwned)) << "a shell ran part of an argument";
}

TEST(Start, MissingOrNotExecutable) {
    TempDrives t({"notes.txt=x"});
    EnvGuard env;
    env.set("PATH", t.host(u"E:\\"_s).toUtf8());
    const auto shell = di3::platform::makeShell(t.settings(), t.fs());
    // A full path and a bare name that lead to nothing both give 53. A file that exists without
    // execute permission gives 70.
    EXPECT_EQ(shell->start(t.root() + u"/none"_s, {}, WindowMode::Normal).number, 53);
    EXPECT_EQ(shell->start(u"no-such-program"_s, {}, WindowMode::Minimized).number, 53);
    EXPECT_EQ(shell->start(t.host(u"E:\\notes.txt"_s), {}, WindowMode::Normal).number, 70);
}

TEST(Start, MinimizedAsksKnownPlayersForIt) {
    TempDrives t;
    const QString out = t.root() + u"/out"_s;
    const QString mpv = t.root() + u"/bin/mpv"_s;
    // The script has to be called mpv, since its name is all that marks it as a known player.
    writeFile(mpv, "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.tmp\" && mv \"$0.tmp\" \"" + out.toUtf8() + "\"\n", true);
    const auto shell = di3::platform::makeShell(t.settings(), t.fs());
    ASSERT_TRUE(shell->start(mpv, {u"/m/a.mp3"_s}, WindowMode::Minimized).ok());
    const auto written = waitForFile(out);
    ASSERT_TRUE(written) << "the program did not run";
    // The switch comes before the caller's arguments, which follow unchanged.
    EXPECT_EQ(*written, "--window-minimized=yes\n/m/a.mp3\n");
}
