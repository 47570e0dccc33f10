/*
 * Checks how Settings turns INI text, a drive list and environment variables into values. The
 * parsing tests pass strings straight in, while the loading tests write files into a temporary
 * folder and point the environment at them before each load. Steps within a loading test build on
 * the files and variables left by the earlier ones, so their order matters.
 */
#include "envguard.h"

#include "platform/settings.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;
using di3::platform::Settings;

namespace {
// The parent folder has to exist already, since QFile does not create it. The text is flushed when
// f is destroyed on return, so a following load sees all of it. A failed ASSERT leaves only this
// helper; the calling test carries on.
void writeText(const QString& path, const QByteArray& text) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}
} // namespace

TEST(Settings, ParsesEverySection) {
    const QByteArray ini = "; comment\n"
                           "[Drives]\n"
                           "c=/\n"
                           "E:=/srv/music/../hudba\n"
                           "F = relative/dir\n"
                           "1=/nope\n"
                           "G=~/x\n"
                           "[labels]\n"
                           "E=Hudba\n"
                           "[registry]\n"
                           "HKEY_CURRENT_USER\\Software\\winamp=C:\\Program Files\\Winamp\\\n"
                           "HKLM\\SOFTWARE\\Microsoft\\Multimedia\\WMPlayer|Player.Path=\"C:\\wmp\\wmplayer.exe\"\n"
                           "[text]\n"
                           "codepage=windows-1252\n"
                           "playlistEncoding=windows-1250\n"
                           "[audio]\n"
                           "output=null\n"
                           "library=/opt/mpv/libmpv.so.2\n"
                           "[Media]\n"
                           "Types = \"mp3, wav  FLAC;.opus\"\n"
                           "[about]\n"
                           "web=https://example.invalid\n"
                           "mail=a@example.invalid\r\n";
    const Settings s = Settings::parse(ini, u"/etc/di3"_s);
    // Five lines stand under [Drives], but the key "1" is no drive letter and is dropped, leaving
    // C, E, F and G.
    EXPECT_EQ(s.drives.size(), 4);
    EXPECT_EQ(s.drives.value(u'C'), u"/"_s);
    EXPECT_EQ(s.drives.value(u'E'), u"/srv/hudba"_s);
    // A relative path is resolved against the folder given as parse's second argument, here
    // /etc/di3.
    EXPECT_EQ(s.drives.value(u'F'), u"/etc/di3/relative/dir"_s);
    EXPECT_EQ(s.drives.value(u'G'), QDir::homePath() + u"/x"_s);
    EXPECT_EQ(s.labels.value(u'E'), u"Hudba"_s);
    EXPECT_EQ(s.registry.value(Settings::registryKey(u"HKEY_CURRENT_USER"_s, u"Software\\winamp"_s, {})),
              u"C:\\Program Files\\Winamp\\"_s);
    // The key is spelled out to pin its stored form: HKLM becomes the long root name and "|" parts
    // the path from the value name. The quotes around the value are gone.
    EXPECT_EQ(s.registry.value(u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Multimedia\\WMPlayer|Player.Path"_s),
              u"C:\\wmp\\wmplayer.exe"_s);
    EXPECT_EQ(s.codePage, "windows-1252");
    EXPECT_EQ(s.playlistEncoding, "windows-1250");
    EXPECT_EQ(s.audioOutput, u"null"_s);
    EXPECT_EQ(s.playerLibrary, u"/opt/mpv/libmpv.so.2"_s);
    EXPECT_EQ(s.makerWeb, u"https://example.invalid"_s);
    // This line of the sample ends in CR LF; the CR must not stay in the value.
    EXPECT_EQ(s.makerMail, u"a@example.invalid"_s);
    // Commas, semicolons and runs of spaces all separate, without leaving empty entries; letter
    // case and a leading dot are kept.
    EXPECT_EQ(s.mediaTypes, (QStringList{u"mp3"_s, u"wav"_s, u"FLAC"_s, u".opus"_s}));
}

TEST(Settings, BuiltInValuesWithoutFile) {
    const Settings s = Settings::loadFile(u"/nonexistent/di3.ini"_s);
    EXPECT_TRUE(s.drives.isEmpty());
    EXPECT_EQ(s.codePage, "windows-1250");
    EXPECT_EQ(s.playlistEncoding, "UTF-8");
    EXPECT_EQ(s.playerLibrary, u"libmpv.so.2"_s);
    EXPECT_TRUE(s.mediaTypes.isEmpty());
}

TEST(Settings, DriveListOverride) {
    // Of six pieces three survive: the empty one, "x" without "=" and "Q=" without a path are
    // skipped.
    const auto d = Settings::parseDriveList(u"C=/a;e:=/b/;;x;Q=;D=/c/./d"_s);
    ASSERT_EQ(d.size(), 3);
    EXPECT_EQ(d.value(u'C'), u"/a"_s);
    EXPECT_EQ(d.value(u'E'), u"/b"_s);
    EXPECT_EQ(d.value(u'D'), u"/c/d"_s);
}

TEST(Settings, LoadReadsDi3ConfigThenDi3Drives) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString ini = tmp.filePath(u"my.ini"_s);
    writeText(ini, "[drives]\nC=/\nE=/tmp\n[labels]\nC=System\n");
    EnvGuard env;
    env.set("DI3_CONFIG", ini.toUtf8());
    // A value inherited from the shell would replace the file's drives.
    env.unset("DI3_DRIVES");
    Settings s = Settings::load();
    EXPECT_EQ(s.drives.size(), 2);
    EXPECT_EQ(s.drives.value(u'E'), u"/tmp"_s);
    EXPECT_EQ(s.labels.value(u'C'), u"System"_s);

    env.set("DI3_DRIVES", "E=/srv;F=/opt");
    s = Settings::load();
    // The variable replaces the whole drive map instead of merging: C disappears, E moves from
    // /tmp to /srv and F is new.
    EXPECT_EQ(s.drives.size(), 2);
    EXPECT_EQ(s.drives.value(u'E'), u"/srv"_s);
    EXPECT_EQ(s.drives.value(u'F'), u"/opt"_s);
    EXPECT_FALSE(s.drives.contains(u'C'));
    EXPECT_EQ(s.labels.value(u'C'), u"System"_s); // the rest of the file still counts
}

TEST(Settings, DefaultsWithoutDrives) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    EnvGuard env;
    // Home and configuration folders both move into the temporary folder, so the real user's files
    // cannot affect the defaults.
    env.set("HOME", tmp.path().toUtf8());
    env.set("XDG_CONFIG_HOME", tmp.filePath(u"config"_s).toUtf8());
    env.unset("DI3_CONFIG");
    env.unset("DI3_DRIVES");
    ASSERT_TRUE(QDir().mkpath(tmp.filePath(u"config"_s)));

    // No music folder: E: is the home folder.
    Settings s = Settings::load();
    EXPECT_EQ(s.drives.value(u'C'), u"/"_s);
    EXPECT_EQ(s.drives.value(u'E'), QDir::cleanPath(tmp.path()));

    // The XDG music folder, when it exists.
    writeText(tmp.filePath(u"config/user-dirs.dirs"_s), "XDG_MUSIC_DIR=\"$HOME/Hudba\"\n");
    ASSERT_TRUE(QDir().mkpath(tmp.filePath(u"Hudba"_s)));
    s = Settings::load();
    EXPECT_EQ(s.drives.value(u'E'), tmp.filePath(u"Hudba"_s));

    // The user's own settings file, in the configuration folder.
    EXPECT_EQ(Settings::configFile(), tmp.filePath(u"config/di3/di3.ini"_s));
    ASSERT_TRUE(QDir().mkpath(tmp.filePath(u"config/di3"_s)));
    writeText(Settings::configFile(), "[drives]\nM=/mnt\n");
    s = Settings::load();
    // One configured drive is enough to drop the default C and E.
    EXPECT_EQ(s.drives.size(), 1);
    EXPECT_EQ(s.drives.value(u'M'), u"/mnt"_s);
}
