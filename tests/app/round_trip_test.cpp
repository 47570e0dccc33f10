// Every writer of playlists, in every format, over one collection of awkward names: what it writes reads back
// whole in this program's own readers, and the forms for players on other systems open whole in real players
// (libmpv, and VLC where it is installed), none of them opening a folder or playing for ever.
#include "core/editor_items.h"
#include "core/editor_save.h"
#include "core/playlist_formats.h"
#include "core/playlist_reader.h"
#include "core/playlist_writer.h"
#include "core/results_save.h"
#include "platform/hostpaths.h"

#include "playback/mpv_play.h"
#include "playback/wavwriter.h"
#include "support/tempdrives.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStringDecoder>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include <ftw.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace di3::core;
using di3::platform::hostBytes;
using di3::platform::hostText;

namespace {

enum class Writer { EditorSave, SearchSave, CliSave, CliRelink, CliConvert, CliFolder };

const char* writerName(Writer w) {
    switch (w) {
    case Writer::EditorSave:
        return "editor save";
    case Writer::SearchSave:
        return "search save";
    case Writer::CliSave:
        return "di3-cli save";
    case Writer::CliRelink:
        return "di3-cli relink --write";
    case Writer::CliConvert:
        return "di3-cli convert";
    case Writer::CliFolder:
        return "di3-cli convert --folder";
    }
    return "";
}

struct Row {
    Writer writer;
    const char* extension; // of the playlist written, letter case as given
    bool relative = false;
    char separator = 0; // --separator of a conversion; 0 for none
};

// The table: every writer and format, absolute and relative, both separators of the M3U and PLS conversions.
const Row rows[] = {
    {Writer::EditorSave, "m3u"},
    {Writer::EditorSave, "m3u", true},
    {Writer::EditorSave, "pls"},
    {Writer::EditorSave, "pls", true},
    {Writer::EditorSave, "txt", true},
    {Writer::EditorSave, "m3u8"},
    {Writer::EditorSave, "m3u8", true},
    {Writer::EditorSave, "xspf"},
    {Writer::EditorSave, "xspf", true},
    {Writer::EditorSave, "M3U8", true},
    {Writer::EditorSave, "PLS"},
    {Writer::SearchSave, "m3u"},
    {Writer::SearchSave, "txt"},
    {Writer::SearchSave, "m3u8"},
    {Writer::SearchSave, "xspf"},
    {Writer::SearchSave, "XSPF"},
    {Writer::CliSave, "m3u8", true},
    {Writer::CliSave, "xspf"},
    {Writer::CliSave, "pls", true},
    {Writer::CliRelink, "m3u8", true},
    {Writer::CliRelink, "m3u"},
    {Writer::CliConvert, "m3u8"},
    {Writer::CliConvert, "m3u8", true},
    {Writer::CliConvert, "xspf", true},
    {Writer::CliConvert, "m3u", true, '/'},
    {Writer::CliConvert, "pls", true, '/'},
    {Writer::CliConvert, "PLS", true, '/'},
    {Writer::CliConvert, "m3u", true, '\\'},
    {Writer::CliConvert, "txt"},
    {Writer::CliFolder, "m3u8", true},
    {Writer::CliFolder, "pls", true, '/'},
};

// A form written for players on other systems: M3U8, XSPF, and the relative "/" M3U and PLS.
bool forPlayers(const Row& r) {
    const PlaylistFormat f = playlistFormat(u"x."_s + QLatin1StringView(r.extension));
    return f != PlaylistFormat::Windows || (r.relative && r.separator == '/');
}

std::string described(const Row& r) {
    return std::string(writerName(r.writer)) + " ." + r.extension + (r.relative ? " relative" : "") +
           (r.separator ? std::string(" separator ") + r.separator : std::string());
}

// The collection as the writers are given it: drive paths, each an awkward case, lying beside, below and above
// the playlists written in E:\lists\out, in a folder beside it and on another drive.
QStringList collection() {
    return {
        u"E:\\lists\\out\\plain name.wav"_s,
        u"E:\\lists\\out\\#hash start.wav"_s,
        u"E:\\lists\\out\\ leading space.wav"_s,
        u"E:\\lists\\out\\semi;colon & 'quote'.wav"_s,
        u"E:\\lists\\out\\100%41%20.wav"_s,
        u"E:\\lists\\out\\deep\\er\\est\\Ťažká voľba.wav"_s,
        u"E:\\Music\\日本語の歌.wav"_s,
        u"E:\\emoji 🎵.wav"_s,
        u"E:\\lists\\other\\#tag\\beside.wav"_s,
        hostText("E:\\Music\\caf\xE9.wav"), // a name that is not UTF-8
        u"E:\\music\\loud.wav"_s,           // E:\Music\LOUD.WAV in other letters: capitals in the extension
        u"F:\\other drive.wav"_s,
    };
}

// The results the search window would list: the names as on disk, where it lists no "*.WAV".
QStringList searchResults() {
    QStringList paths = collection();
    paths.removeAll(u"E:\\music\\loud.wav"_s);
    return paths;
}

int chmodReadable(const char* path, const struct stat* st, int, FTW*) {
    return ::chmod(path, S_ISDIR(st->st_mode) ? 0755 : 0644);
}

class RoundTripTest : public ::testing::Test {
protected:
    TempDrives t{std::initializer_list<std::string_view>{"E:lists/out/", "E:lists/src/"}, "EF"};

    void SetUp() override {
        for (const QString& path : collection()) {
            if (path == u"E:\\music\\loud.wav"_s)
                t.file(u"E:\\Music\\LOUD.WAV"_s, wavFile(0.1));
            else if (di3::platform::undecodableByteAt(path) >= 0)
                t.hostFile(path, wavFile(0.1));
            else
                t.file(path, wavFile(0.1));
        }
        t.file(u"E:\\Music\\new\\moved one.wav"_s, wavFile(0.1));
        // Made by the editor's save in the Windows form: the sources of the companion's writers.
        for (const auto& [source, paths] :
             {std::pair{u"E:\\lists\\src\\mix.m3u"_s, collection()},
              {u"E:\\lists\\src\\moved.m3u"_s, collection() << u"E:\\Old\\moved one.wav"_s}}) {
            const di3::platform::FsError e = writePlaylistText(t.fs(), source, listForm(paths), "UTF-8");
            ASSERT_TRUE(e.ok()) << e.description.toStdString();
        }
    }

    // Runs the built di3-cli on the drives of t.
    void cli(const QStringList& args) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"DI3_DRIVES"_s, u"E="_s + t.root(u'E') + u";F="_s + t.root(u'F'));
        env.insert(u"DI3_CONFIG"_s, t.root() + u"/no-settings.ini"_s);
        p.setProcessEnvironment(env);
        p.setStandardOutputFile(QProcess::nullDevice());
        p.start(QStringLiteral(DI3_CLI_PATH), args);
        ASSERT_TRUE(p.waitForFinished(60'000));
        EXPECT_EQ(p.exitCode(), 0) << args.join(u' ').toStdString() << ": " << p.readAllStandardError().constData();
    }

    // Writes the row's playlist; its drive path, and the files the writer was given in their order.
    std::pair<QString, QStringList> write(int index) {
        const Row& r = rows[index];
        const QString ext = QLatin1StringView(r.extension);
        QString target = u"E:\\lists\\out\\"_s + QString::number(index) + u'.' + ext;
        QStringList given = collection();
        QStringList args;
        switch (r.writer) {
        case Writer::EditorSave: {
            QStringList keys;
            for (const QString& path : collection())
                keys.append(itemKey(int(keys.size() + 1), path));
            const EditorSave s = savePlaylist(t.fs(), keys, u"E:\\lists\\"_s, target, r.relative, "UTF-8");
            EXPECT_TRUE(s.error.ok()) << s.error.description.toStdString();
            break;
        }
        case Writer::SearchSave:
            given = searchResults();
            EXPECT_TRUE(saveResults(t.fs(), given, target, "UTF-8", "windows-1250").ok());
            break;
        case Writer::CliSave:
            args = {u"save"_s, u"E:\\lists\\src\\mix.m3u"_s, target};
            break;
        case Writer::CliRelink:
            given.append(u"E:\\Music\\new\\moved one.wav"_s);
            args = {u"relink"_s, u"E:\\lists\\src\\moved.m3u"_s, u"--in"_s, u"E:\\Music"_s, u"--write"_s, target};
            break;
        case Writer::CliConvert:
            args = {u"convert"_s, u"E:\\lists\\src\\mix.m3u"_s, target};
            break;
        case Writer::CliFolder: {
            const QString out = u"E:\\lists\\out\\tree"_s + QString::number(index);
            args = {u"convert"_s, u"--folder"_s, u"E:\\lists\\src"_s, u"--to"_s, ext, out};
            target = out + u"\\mix."_s + ext;
            break;
        }
        }
        if (!args.isEmpty()) {
            if (r.relative)
                args.append(u"--relative"_s);
            if (r.separator)
                args << u"--separator"_s << QString(QLatin1Char(r.separator));
            cli(args);
        }
        return {target, given};
    }

    // What a drive path names, as the file system knows it (device and inode); nullopt for no file.
    std::optional<std::pair<dev_t, ino_t>> fileId(const QString& drivePath) {
        const std::optional<QString> host = drivePath.isEmpty() ? std::nullopt : t.fs().hostPath(drivePath);
        struct stat st {};
        if (!host || ::stat(hostBytes(*host).constData(), &st) != 0 || !S_ISREG(st.st_mode))
            return std::nullopt;
        return std::pair{st.st_dev, st.st_ino};
    }

    std::vector<std::optional<std::pair<dev_t, ino_t>>> fileIds(const QStringList& drivePaths) {
        std::vector<std::optional<std::pair<dev_t, ino_t>>> ids;
        for (const QString& p : drivePaths)
            ids.push_back(fileId(p));
        return ids;
    }
};

} // namespace

TEST_F(RoundTripTest, WhatEveryWriterWritesReadsBackWhole) {
    for (int i = 0; i < int(std::size(rows)); ++i) {
        SCOPED_TRACE(described(rows[i]));
        const auto [target, given] = write(i);
        const QByteArray bytes = t.read(target);
        ASSERT_FALSE(bytes.isEmpty());
        if (forPlayers(rows[i])) {
            EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
            QStringDecoder utf8(QStringConverter::Utf8);
            (void)utf8.decode(bytes);
            EXPECT_FALSE(utf8.hasError());
        }
        // The import reads a leading ".." from the drive's root: a relative link reads back in the other two.
        for (const ReaderForm* form : {&editorReader, &explorerReader, &importReader}) {
            if (form == &importReader && rows[i].relative)
                continue;
            QStringList read;
            for (const PlaylistEntry& e : readPlaylist(t.fs(), target, *form, "windows-1250").entries)
                read.append(resolvedPath(t.fs(), e.text, playlistFolder(target), *form));
            EXPECT_EQ(fileIds(read), fileIds(given)) << (form == &editorReader     ? "editor"
                                                         : form == &explorerReader ? "explorer"
                                                                                   : "import")
                                                     << " read " << read.join(u" | ").toStdString();
        }
    }
}

namespace {

// What a player can open of a row's playlist: every file, but in the relative "/" M3U and PLS the file on
// another drive (a drive path, as the Windows form writes it) and E:\music\loud.wav, which those links spell
// as the playlist it came from spells it, where a case-sensitive disk has E:\Music\LOUD.WAV.
int openable(const Row& r, const QStringList& given) {
    return int(given.size()) -
           (playlistFormat(u"x."_s + QLatin1StringView(r.extension)) == PlaylistFormat::Windows ? 2 : 0);
}

} // namespace

TEST_F(RoundTripTest, TheFormsForOtherPlayersOpenWholeInLibmpv) {
    for (int i = 0; i < int(std::size(rows)); ++i) {
        if (!forPlayers(rows[i]) || playlistFormat(u"x."_s + QLatin1StringView(rows[i].extension)) ==
                                        PlaylistFormat::Xspf) // libmpv reads no XSPF
            continue;
        SCOPED_TRACE(described(rows[i]));
        const auto [target, given] = write(i);
        const MpvOpened opened = playWithMpv(t.host(target));
        EXPECT_TRUE(opened.ended);
        EXPECT_EQ(opened.loaded, openable(rows[i], given));
        EXPECT_EQ(opened.failed, given.size() - openable(rows[i], given));
    }
}

namespace {

const char* const vlcProgram = "/usr/bin/vlc";

struct VlcOpened {
    int loaded = 0;      // media files it opened
    int failed = 0;      // files it could not open
    QStringList folders; // folders it opened as media
    bool ended = false;  // it ended by itself in time
};

// Starts VLC playing the playlist through with no interface, audio or video, as an ordinary user (VLC
// refuses root), its settings and media library in home.
std::unique_ptr<QProcess> startVlc(const QString& playlist, const QString& home, const QString& log) {
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment env;
    env.insert(u"HOME"_s, home);
    env.insert(u"XDG_CONFIG_HOME"_s, home + u"/config"_s);
    env.insert(u"XDG_DATA_HOME"_s, home + u"/data"_s);
    env.insert(u"XDG_CACHE_HOME"_s, home + u"/cache"_s);
    env.insert(u"LC_ALL"_s, u"C.UTF-8"_s);
    env.insert(u"PATH"_s, u"/usr/bin:/bin"_s);
    p->setProcessEnvironment(env);
    p->setChildProcessModifier([] {
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(126);
    });
    p->setStandardOutputFile(QProcess::nullDevice());
    p->setStandardErrorFile(log); // a pipe would fill while another player is waited for
    p->start(QString::fromLatin1(vlcProgram),
             {u"-I"_s, u"dummy"_s, u"--aout=dummy"_s, u"--vout=dummy"_s, u"--no-media-library"_s, u"--no-loop"_s,
              u"--no-repeat"_s, u"--play-and-exit"_s, u"-vv"_s, playlist});
    return p;
}

// What VLC did by its end, read from its log. VLC waits longer and longer between entries that end at once,
// up to 3.2 s: a playlist of a dozen short files takes it about 17 s.
VlcOpened vlcOpened(QProcess& p, const QString& log, const QDeadlineTimer& deadline) {
    VlcOpened opened;
    opened.ended = p.waitForFinished(int(std::max<qint64>(deadline.remainingTime(), 1)));
    if (!opened.ended) {
        p.kill();
        p.waitForFinished();
    }
    static const QRegularExpression openedUri(u"`(.*)' successfully opened"_s);
    QFile file(log);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.contains("using demux module \"wav\""))
            ++opened.loaded;
        else if (line.contains("Your input can't be opened"))
            ++opened.failed;
        else if (const QRegularExpressionMatch m = openedUri.match(QString::fromUtf8(line));
                 m.hasMatch() && m.captured(1).endsWith(u'/'))
            opened.folders.append(m.captured(1));
    }
    return opened;
}

} // namespace

TEST_F(RoundTripTest, TheFormsForOtherPlayersOpenWholeInVlc) {
    if (!QFileInfo(QString::fromLatin1(vlcProgram)).isExecutable())
        GTEST_SKIP() << vlcProgram << " is not installed";
    std::vector<std::pair<int, std::pair<QString, QStringList>>> written;
    for (int i = 0; i < int(std::size(rows)); ++i) {
        if (forPlayers(rows[i]))
            written.emplace_back(i, write(i));
    }
    // The player runs as an ordinary user when the test runs as root: it must reach every file and its home.
    const QString home = t.root() + u"/vlc-home"_s;
    ASSERT_EQ(::nftw(QFile::encodeName(t.root()).constData(), chmodReadable, 16, FTW_PHYS), 0);
    ASSERT_EQ(::mkdir(QFile::encodeName(home).constData(), 0700), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(home).constData(), 0777), 0);
    // All at once: VLC spends its time waiting between entries. Two minutes are ample for all.
    const QDeadlineTimer deadline(120'000);
    std::vector<std::unique_ptr<QProcess>> players;
    for (const auto& [i, playlist] : written)
        players.push_back(startVlc(t.host(playlist.first), home, home + u"/log"_s + QString::number(i)));
    for (size_t k = 0; k < written.size(); ++k) {
        const auto& [i, playlist] = written[k];
        SCOPED_TRACE(described(rows[i]));
        const VlcOpened opened = vlcOpened(*players[k], home + u"/log"_s + QString::number(i), deadline);
        EXPECT_TRUE(opened.ended);
        EXPECT_TRUE(opened.folders.isEmpty()) << opened.folders.join(u' ').toStdString();
        EXPECT_EQ(opened.loaded, openable(rows[i], playlist.second));
        EXPECT_EQ(opened.failed, playlist.second.size() - openable(rows[i], playlist.second));
    }
}
