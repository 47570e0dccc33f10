/*
 * Runs the built di3-cli program on temporary drives and checks its exit status, output, messages
 * and the files it leaves behind. A test lays out a TempDrives tree and hands it to cli(), which
 * starts the program, waits, and returns a CliRun with the output split into JSON objects. The
 * tests then read fields from those objects, with column() for one key across the lines, or
 * compare files read back through the drives. Some tests call the core library in their own
 * process and expect the program to give the same answer. Two tests start the program through
 * QProcess instead, since they must change the child before it runs.
 */
#include "core/editor_items.h"
#include "core/file_list.h"
#include "core/folder_scan.h"
#include "core/media.h"
#include "platform/hostpaths.h"
#include "support/childprocess.h"
#include "support/syscalltrap.h"
#include "support/tag_fixtures.h"
#include "support/tempdrives.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <linux/securebits.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// The result of one run. The raw bytes stay next to the parsed lines because some checks depend on
// exact escapes, field order or line ends, which parsing would lose.
struct CliRun {
    // Stays -1 when the program could not be started or waited for, and is set to -1 when a signal
    // ended it, so neither case can pass for one of the program's own statuses.
    int exitCode = -1;
    // One object for each non-empty output line, in output order; stays empty when the run was
    // made with json false. Where a command ends with a summary or count, that is the last object.
    QList<QJsonObject> lines;
    // Empty when the caller named an output of its own, since that target is not read back.
    QByteArray out;
    QByteArray err;
};

// Runs the built di3-cli with an argument list on the drives of t; json: its output must be JSON lines;
// config: a settings file to use (none by default); output: where standard output goes (read back when not
// given). Each argument is passed as the host bytes it stands for, so a name that is not UTF-8 goes as the
// bytes it came from (platform::hostBytes), as a script passes a path it read from the output.
CliRun cli(const TempDrives& t, const QStringList& args, bool json = true, const QString& config = {},
           const char* output = nullptr) {
    // Builds the drive table as LETTER=host path pairs joined with semicolons, for example
    // "D=/x/D;E=/x/E", so the program sees the same drives as the test's own file system object.
    QStringList drives;
    for (auto it = t.settings().drives.cbegin(); it != t.settings().drives.cend(); ++it)
        drives.append(QString(it.key()) + u'=' + it.value());
    // The child inherits the test's environment except for the two variables set below. Inherited
    // copies are dropped first: with two entries of one name in the block, which of them the
    // program reads would be left to chance.
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (!std::string_view(*e).starts_with("DI3_DRIVES=") && !std::string_view(*e).starts_with("DI3_CONFIG="))
            env.emplace_back(*e);
    env.push_back("DI3_DRIVES=" + di3::platform::hostBytes(drives.join(u';')).toStdString());
    env.push_back("DI3_CONFIG=" +
                  QFile::encodeName(config.isEmpty() ? t.root() + u"/no-settings.ini"_s : config).toStdString());
    std::vector<std::string> argv{DI3_CLI_PATH};
    for (const QString& a : args)
        argv.push_back(di3::platform::hostBytes(a).toStdString());
    // Makes the null-terminated pointer array that posix_spawn needs. The pointers reach into the
    // strings of the vector passed in, so argv and env must outlive the spawn and must not be
    // changed after this call.
    const auto pointers = [](std::vector<std::string>& v) {
        std::vector<char*> p;
        for (std::string& s : v)
            p.push_back(s.data());
        p.push_back(nullptr);
        return p;
    };
    std::vector<char*> argp = pointers(argv), envp = pointers(env);
    // Output goes to files rather than pipes because the run is waited for first and read
    // afterwards. A child writing more than a pipe holds would block, and waitpid would never
    // return.
    const QByteArray outPath = output ? QByteArray(output) : QFile::encodeName(t.root() + u"/.cli-stdout"_s);
    const QByteArray errPath = QFile::encodeName(t.root() + u"/.cli-stderr"_s);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // The file names are the same for each run on one TempDrives, so the file is created or
    // emptied here and removed again once read. Two runs on the same drives must therefore not
    // overlap.
    posix_spawn_file_actions_addopen(&actions, 1, outPath.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    // posix_spawn returns the error number instead of setting errno, so any value but 0 means no
    // child exists and pid must not be waited for. The program is named by its path, with no
    // search through PATH.
    const int spawned = posix_spawn(&pid, DI3_CLI_PATH, &actions, nullptr, argp.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    CliRun r;
    int status = 0;
    if (spawned != 0 || ::waitpid(pid, &status, 0) != pid) {
        ADD_FAILURE() << "di3-cli did not run";
        return r;
    }
    // WEXITSTATUS has a meaning only after a normal exit, so death by a signal is told apart
    // first.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // Reads a file whole and deletes it, so that no trace of one run is left on the drives for the
    // next. A file that cannot be opened gives empty bytes.
    const auto take = [](const QByteArray& path) {
        QFile f(QFile::decodeName(path));
        const QByteArray bytes = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        f.remove();
        return bytes;
    };
    // A target given by the caller, such as /dev/full, must be neither read nor removed, so take()
    // is kept away from it.
    if (!output)
        r.out = take(outPath);
    r.err = take(errPath);
    for (const QByteArray& line : r.out.split('\n')) {
        // Output ends with a newline, so the split gives an empty last piece, which is no line of
        // output.
        if (line.isEmpty() || !json)
            continue;
        QJsonParseError e;
        const QJsonDocument doc = QJsonDocument::fromJson(line, &e);
        // A bad line is recorded as a failure but does not stop the run. An empty object is still
        // appended for it, so the indexes of the later lines stay right.
        EXPECT_TRUE(doc.isObject()) << "not a JSON object: " << line.toStdString();
        r.lines.append(doc.object());
    }
    return r;
}

// Gives one string per line, so positions match r.lines. A line without the key, or with a null or
// a number there, gives an empty string; a summary line therefore shows up as an empty last
// element.
QStringList column(const CliRun& r, const char* key) {
    QStringList out;
    for (const QJsonObject& o : r.lines)
        out.append(o.value(QLatin1StringView(key)).toString());
    return out;
}

} // namespace

// Follows one playlist through the folder listing: its own node, then a node for each entry. An
// entry whose file exists has no colour and carries a path; a missing one has colour 11 and an
// empty path. The "#EXTINF" line must give no node, or there would be six lines instead of five.
TEST(Cli, ListShowsNodesWithTheirPaths) {
    TempDrives t({"D:music/a.mp3", "D:lists/b.mp3", "D:lists/notes.txt",
                  "D:lists/Mix.m3u=b.mp3\r\n..\\music\\a.mp3\r\ngone.mp3\r\n#EXTINF:1,x\r\n"},
                 "D");
    const CliRun r = cli(t, {u"list"_s, u"D:\\lists\\"_s});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    ASSERT_EQ(r.lines.size(), 5); // mix.m3u, its three entries, b.mp3
    // The playlist is looked up by key, so the test does not depend on whether it is listed before
    // b.mp3. The key is in lower case while the path keeps the spelling on disk.
    const qsizetype list = column(r, "key").indexOf(u"mix.m3u"_s);
    ASSERT_GE(list, 0);
    const QJsonObject playlist = r.lines[list];
    EXPECT_EQ(playlist.value(u"kind"_s).toString(), u"playlist"_s);
    EXPECT_EQ(playlist.value(u"color"_s).toInt(), 12);
    EXPECT_TRUE(playlist.value(u"bold"_s).toBool());
    EXPECT_EQ(playlist.value(u"path"_s).toString(), u"D:\\lists\\Mix.m3u"_s);
    // Entries follow their playlist in file order: b.mp3 at list + 1, the one with ".." at list +
    // 2 and the missing one at list + 3.
    const QJsonObject up = r.lines[list + 2];
    EXPECT_EQ(up.value(u"level"_s).toInt(), 1);
    EXPECT_EQ(up.value(u"key"_s).toString(), u"pl=Mix.m3u002id=..\\music\\a.mp3"_s);
    EXPECT_TRUE(up.value(u"color"_s).isNull());
    EXPECT_EQ(up.value(u"path"_s).toString(), u"D:\\lists\\..\\music\\a.mp3"_s);
    const QJsonObject gone = r.lines[list + 3];
    EXPECT_EQ(gone.value(u"color"_s).toInt(), 11);
    EXPECT_EQ(gone.value(u"path"_s).toString(), QString());
}

// The list is written a node at a time as the nodes are resolved: what it writes is the listing the explorer
// collects whole, node for node and field for field, across many pieces of output.
TEST(Cli, ListWritesTheCollectedListingAsItGoes) {
    // The core library is also used inside the test process here, to build the listing that the
    // program's output is compared with, so it is initialised before those calls.
    di3::core::inicializacia();
    TempDrives t({"D:lists/Top.MP3", "D:lists/notes.txt", "D:music/Gone/x.mp3"}, "D");
    QByteArray big, small = "..\\music\\gone\\X.MP3\r\nnothing.mp3\r\n";
    const QString filler(120, u'y');
    // Of the 900 entries, those with an even number have a file and those divisible by 3 are spelt
    // in capitals. The 300 in capitals are dropped by the reader, which leaves 600 entries; the
    // playlist nodes themselves take the total past 600.
    for (int i = 0; i < 900; ++i) {
        const QString name = u"Song "_s + QString::number(i) + filler + u".mp3"_s;
        if (i % 2 == 0)
            t.file(u"D:\\music\\"_s + name);
        big += "D:\\MUSIC\\" + (i % 3 == 0 ? name.toUpper() : name).toUtf8() + "\r\n";
    }
    t.file(u"D:\\lists\\Big.m3u"_s, big);
    // Only the first line of small goes into the .pls, as its File1 link; split stops at the first
    // carriage return.
    t.file(u"D:\\lists\\small.pls"_s, "[playlist]\r\nFile1=" + small.split('\r').first() + "\r\nNumberOfEntries=1\r\n");
    const CliRun r = cli(t, {u"list"_s, u"D:\\lists\\"_s});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // More than 262,144 bytes, so that the comparison below covers output written in several
    // pieces and not one buffer's worth.
    EXPECT_GT(r.out.size(), 4 * 64 * 1024);
    const QString folder = u"D:\\lists\\"_s;
    const di3::core::FileListing collected = di3::core::zobraz_subory(t.fs(), folder, "windows-1250");
    const std::unique_ptr<di3::platform::PathLookup> lookup = t.fs().lookup();
    ASSERT_GT(collected.nodes.size(), 600); // the explorer reader drops "*.MP3" in capitals
    // The sizes must agree before the loop, which uses one index for both lists.
    ASSERT_EQ(r.lines.size(), collected.nodes.size());
    // Indexed by the numeric value of the node's kind, so the order must match the enumeration's:
    // a kind added in the middle would shift the names.
    static const char* const kinds[] = {"playlist", "entry", "music"};
    for (qsizetype i = 0; i < r.lines.size(); ++i) {
        const di3::core::FileListNode& n = collected.nodes[i];
        const QJsonObject& o = r.lines[i];
        EXPECT_EQ(o.value(u"level"_s).toInt(), n.level) << i;
        EXPECT_EQ(o.value(u"kind"_s).toString(), QLatin1StringView(kinds[int(n.kind)])) << i;
        EXPECT_EQ(o.value(u"key"_s).toString(), n.key) << i;
        EXPECT_EQ(o.value(u"text"_s).toString(), n.text) << i;
        EXPECT_EQ(o.value(u"icon"_s).toString(), n.icon) << i;
        // An absent colour is null in the output and an empty optional in the node; both are
        // turned into -1 so that one comparison covers both cases.
        EXPECT_EQ(o.value(u"color"_s).isNull() ? -1 : o.value(u"color"_s).toInt(), n.color.value_or(-1)) << i;
        EXPECT_EQ(o.value(u"bold"_s).toBool(), n.bold) << i;
        // An entry node holds its resolved path already, while for a playlist or a music file the
        // path is worked out from the key and the listed folder.
        const QString path =
            n.kind == di3::core::FileListNode::Kind::Entry ? n.path : di3::core::cesta_polozky(*lookup, n.key, folder);
        EXPECT_EQ(o.value(u"path"_s).toString(), path) << i;
    }
}

// One link, "..\music\a.mp3" in D:\lists\old, is read by all three readers. The file is in
// D:\lists\music, so the path is non-empty only if ".." is taken from the playlist's own folder.
// The path is written with its ".." left in, not shortened.
TEST(Cli, PlaylistReadersAgreeOnDotDot) {
    TempDrives t(
        {"D:lists/music/a.mp3", "D:lists/old/x.pls=[playlist]\r\nFile1=..\\music\\a.mp3\r\nNumberOfEntries=1\r\n"},
        "D");
    const auto read = [&](const char* reader) {
        const CliRun r = cli(t, {u"playlist"_s, u"D:\\lists\\old\\x.pls"_s, u"--reader"_s, QString::fromUtf8(reader)});
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        return r;
    };
    const CliRun explorer = read("explorer");
    const CliRun editor = read("editor");
    const CliRun import = read("import");
    // Each size is asserted because the checks below index the first line without looking.
    ASSERT_EQ(explorer.lines.size(), 1);
    ASSERT_EQ(editor.lines.size(), 1);
    ASSERT_EQ(import.lines.size(), 1);
    EXPECT_EQ(explorer.lines[0].value(u"key"_s).toString(), u"pl=x.pls001id=File1=..\\music\\a.mp3"_s);
    // One folder up, D:\lists\music, for every reader; the editor's load keeps "File1=" in its key.
    EXPECT_EQ(explorer.lines[0].value(u"path"_s).toString(), u"D:\\lists\\old\\..\\music\\a.mp3"_s);
    EXPECT_EQ(editor.lines[0].value(u"key"_s).toString(), u"položka:1súbor=File1=..\\music\\a.mp3"_s);
    EXPECT_EQ(editor.lines[0].value(u"path"_s).toString(), u"D:\\lists\\old\\..\\music\\a.mp3"_s);
    EXPECT_EQ(import.lines[0].value(u"text"_s).toString(), u"..\\music\\a.mp3"_s);
    // The import reader differs from the editor's: its text is the bare link without "File1=", and
    // its key holds the full path instead of the link.
    EXPECT_EQ(import.lines[0].value(u"key"_s).toString(), u"položka:1súbor=D:\\lists\\old\\..\\music\\a.mp3"_s);
    EXPECT_EQ(import.lines[0].value(u"path"_s).toString(), u"D:\\lists\\old\\..\\music\\a.mp3"_s);
    EXPECT_EQ(import.lines[0].value(u"n"_s).toInt(), 1);
}

// Only three of the five files are listed: x.txt is no music, and SONG.MP3 is left out for its
// capital extension. The closing count line still tells all five files and the three listed. alfa
// comes before Beta, so the order ignores letter case.
TEST(Cli, ScanListsSortedResultsAndTheCount) {
    TempDrives t({"E:top/b/Beta.mp3", "E:top/alfa.wav", "E:top/c/gama.m3u", "E:top/SONG.MP3", "E:top/x.txt"}, "E");
    const CliRun up = cli(t, {u"scan"_s, u"E:\\top"_s});
    ASSERT_EQ(up.exitCode, 0) << up.err.toStdString();
    ASSERT_EQ(up.lines.size(), 4);
    // Cut to three because the count line has no text and would add an empty string at the end.
    EXPECT_EQ(column(up, "text").mid(0, 3), (QStringList{u"alfa.wav"_s, u"Beta.mp3"_s, u"gama.m3u"_s}));
    EXPECT_EQ(up.lines[1].value(u"key"_s).toString(), u"E:\\top\\b\\Beta.mp3"_s);
    EXPECT_EQ(up.lines[2].value(u"icon"_s).toString(), u"winamp6"_s);
    EXPECT_EQ(up.lines[3].value(u"count"_s).toString(), u"  5, z toho hudobné:   3"_s);
    // Names outside ASCII, also beyond the 16-bit range, come out as the same text.
    t.file(u"E:\\top\\žltý \"kôň\" 🎵.mp3"_s);
    const CliRun more = cli(t, {u"scan"_s, u"E:\\top"_s});
    EXPECT_TRUE(column(more, "text").contains(u"žltý \"kôň\" 🎵.mp3"_s)) << more.out.toStdString();
    // Removed again so that the descending run below has just the three results of the first run
    // to turn round.
    QFile::remove(t.host(u"E:\\top\\žltý \"kôň\" 🎵.mp3"_s));
    const CliRun down = cli(t, {u"scan"_s, u"E:\\top\\"_s, u"--descending"_s});
    EXPECT_EQ(column(down, "text").mid(0, 3), (QStringList{u"gama.m3u"_s, u"Beta.mp3"_s, u"alfa.wav"_s}));
}

// The scan's lines are those of the window's items sorted whole, also where names repeat in many folders
// and names equal but for letter case come one after another in the walk.
TEST(Cli, ScanWritesTheSortedItemsWithNamesRepeatedAndDistinct) {
    di3::core::inicializacia();
    TempDrives t({}, "E");
    // Five files in each of 40 folders make the 200 items asserted below. Folder f3 gets both
    // Case.mp3 and case.mp3, so the total also shows that names differing only in letter case are
    // two files.
    for (int f = 0; f < 40; ++f) {
        const QString folder = u"E:\\top\\f"_s + QString::number(f) + u"\\"_s;
        t.file(folder + u"same.mp3"_s);
        t.file(folder + (f % 2 ? u"Case.mp3"_s : u"case.MP3.wav"_s));
        t.file(folder + (f % 3 ? u"CASE.mp3"_s : u"case.mp3"_s));
        t.file(folder + u"only "_s + QString::number(f) + u".m3u"_s);
        // The number falls as the folder number rises, from 40 in f0 to 1 in f39, so the order of
        // the folders cannot pass for the sorted order by accident.
        t.file(folder + u"žltý "_s + QString::number(40 - f) + u".wma"_s);
    }
    for (const bool descending : {false, true}) {
        QStringList args{u"scan"_s, u"E:\\top"_s};
        if (descending)
            args.append(u"--descending"_s);
        const CliRun r = cli(t, args);
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        di3::core::ScanControl control;
        // The same folder is scanned in the test process, and the items are built and sorted as a
        // whole to give the expected lines. The scan keeps folder and file name apart and the name
        // as host bytes, so the two are joined through hostText.
        const di3::core::ScanOutcome out = di3::core::scanFolder(t.fs(), u"E:\\top"_s, control);
        QList<di3::core::ScanItem> items;
        for (qsizetype i = 0; i < out.matches.size(); ++i)
            items.append(
                di3::core::scanItem(out.matches.folder(i) + di3::platform::hostText(out.matches.fileNameBytes(i))));
        di3::core::sortResults(items, descending);
        ASSERT_EQ(items.size(), 200);
        // Checked before the loop, as r.lines is indexed up to the number of items; the extra line
        // is the count.
        ASSERT_EQ(r.lines.size(), items.size() + 1); // and the count
        for (qsizetype i = 0; i < items.size(); ++i) {
            EXPECT_EQ(r.lines[i].value(u"key"_s).toString(), items[i].key) << i;
            EXPECT_EQ(r.lines[i].value(u"text"_s).toString(), items[i].text) << i;
            EXPECT_EQ(r.lines[i].value(u"icon"_s).toString(), items[i].icon) << i;
        }
    }
}

// A save keeps only entries whose files exist: of the three, missing.mp3 is left out, so two are
// written. With --relative, the link "\music\a.mp3", which starts at the drive's root, becomes
// "..\music\a.mp3" as seen from C:\lists.
TEST(Cli, SaveWritesValidEntriesAndReadsBack) {
    TempDrives t({"C:music/a.mp3", "C:lists/b.wav", "C:lists/in.m3u=b.wav\r\n\\music\\a.mp3\r\nmissing.mp3\r\n"}, "C");
    // The target passes through C:\lists\old, which the fixture does not make, and the save must
    // succeed all the same.
    const CliRun pls = cli(t, {u"save"_s, u"C:\\lists\\in.m3u"_s, u"C:\\lists\\old\\..\\out.pls"_s, u"--relative"_s});
    ASSERT_EQ(pls.exitCode, 0) << pls.err.toStdString();
    ASSERT_EQ(pls.lines.size(), 1);
    EXPECT_EQ(pls.lines[0].value(u"written"_s).toInt(), 2);
    const CliRun plain = cli(t, {u"save"_s, u"C:\\lists\\in.m3u"_s, u"C:\\lists\\out.m3u"_s, u"--relative"_s});
    ASSERT_EQ(plain.exitCode, 0) << plain.err.toStdString();
    EXPECT_EQ(t.read(u"C:\\lists\\out.m3u"_s), QByteArray("b.wav\r\n..\\music\\a.mp3\r\n"));
    const CliRun back = cli(t, {u"playlist"_s, u"C:\\lists\\out.m3u"_s, u"--reader"_s, u"editor"_s});
    EXPECT_EQ(column(back, "path"), (QStringList{u"C:\\lists\\b.wav"_s, u"C:\\lists\\..\\music\\a.mp3"_s}));
}

// The eight entries reduce to four. C:\lists\a.mp3 repeats a.mp3 and the last b.mp3 repeats the
// second entry, which makes two duplicates; the two gone.mp3 lines are left out as missing files
// and are not counted as duplicates.
TEST(Cli, SaveLeavesOutDuplicatesAsTheEditorRemovesThem) {
    TempDrives t({"C:lists/a.mp3", "C:lists/b.mp3", "C:lists/Song.mp3",
                  "C:lists/in.m3u=a.mp3\r\nb.mp3\r\nC:\\lists\\a.mp3\r\ngone.mp3\r\ngone.mp3\r\n"
                  "Song.mp3\r\nsong.mp3\r\nb.mp3\r\n"},
                 "C");
    // Source and target are the same file, so the playlist has to be read completely before it is
    // replaced.
    const CliRun r =
        cli(t, {u"save"_s, u"C:\\lists\\in.m3u"_s, u"C:\\lists\\in.m3u"_s, u"--duplicates"_s, u"--relative"_s});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    ASSERT_EQ(r.lines.size(), 1);
    EXPECT_EQ(r.out, QByteArray("{\"written\":4,\"duplicates\":2}\n"));
    // Invalid links are never duplicates (and are not written); names differing in letter case are two.
    EXPECT_EQ(t.read(u"C:\\lists\\in.m3u"_s), QByteArray("a.mp3\r\nb.mp3\r\nSong.mp3\r\nsong.mp3\r\n"));
    // Without --duplicates the summary has no such field at all, which is why the raw output is
    // compared.
    const CliRun again = cli(t, {u"save"_s, u"C:\\lists\\in.m3u"_s, u"C:\\lists\\out.m3u"_s});
    EXPECT_EQ(again.out, QByteArray("{\"written\":4}\n"));
}

// Reading and writing are treated apart: a playlist that is not valid UTF-8 is read as
// windows-1250, while the encoding it is written in comes from the settings file, with UTF-8 as
// the default.
TEST(Cli, SettingsChooseTheEncodings) {
    TempDrives t({"C:lists/žltý.mp3"}, "C");
    t.file(u"C:\\lists\\in.m3u"_s, "\x9Elt\xFD.mp3\r\n"); // windows-1250, not UTF-8
    const CliRun read = cli(t, {u"playlist"_s, u"C:\\lists\\in.m3u"_s, u"--reader"_s, u"editor"_s});
    ASSERT_EQ(read.lines.size(), 1) << read.err.toStdString();
    EXPECT_EQ(read.lines[0].value(u"path"_s).toString(), u"C:\\lists\\žltý.mp3"_s);

    // Written as UTF-8 by default, in windows-1250 when the settings file asks for it.
    ASSERT_EQ(cli(t, {u"save"_s, u"C:\\lists\\in.m3u"_s, u"C:\\lists\\utf8.m3u"_s}).exitCode, 0);
    // The link is absolute since --relative was not given, and the two letters outside ASCII take
    // two bytes each.
    EXPECT_EQ(t.read(u"C:\\lists\\utf8.m3u"_s), QByteArray("C:\\lists\\\xC5\xBEltý.mp3\r\n"));
    const QString ini = t.root() + u"/di3.ini"_s;
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[text]\nplaylistEncoding=windows-1250\n");
    // Closed before the program starts, so that the settings are on disk and not still in this
    // process's buffer.
    f.close();
    ASSERT_EQ(cli(t, {u"save"_s, u"C:\\lists\\in.m3u"_s, u"C:\\lists\\ansi.m3u"_s}, true, ini).exitCode, 0);
    EXPECT_EQ(t.read(u"C:\\lists\\ansi.m3u"_s), QByteArray("C:\\lists\\\x9Elt\xFD.mp3\r\n"));
}

TEST(Cli, Id3KeepsNulCharacters) {
    TempDrives t({}, "E");
    // The parts add up to the 128 bytes of an ID3v1 tag: 3 + 30 + 60 + 4 + 30 + 1. With the 500
    // bytes in front the file has the 628 bytes that the info command reports below.
    QByteArray tag = "TAG" + QByteArray("Title").leftJustified(30, '\0') + QByteArray(60, ' ') + "1999" +
                     QByteArray(30, '\0') + char(0);
    t.file(u"E:\\a.mp3"_s, QByteArray(500, 'x') + tag);
    const CliRun r = cli(t, {u"id3"_s, u"E:\\a.mp3"_s});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    ASSERT_EQ(r.lines.size(), 1);
    EXPECT_TRUE(r.out.contains("\"titul\":\"Title\\u0000\\u0000"));
    EXPECT_EQ(r.lines[0].value(u"titul"_s).toString(), u"Title"_s + QString(25, QChar(0)));
    EXPECT_EQ(r.lines[0].value(u"rok"_s).toString(), u"1999"_s);
    const CliRun info = cli(t, {u"info"_s, u"E:\\a.mp3"_s});
    ASSERT_EQ(info.lines.size(), 1);
    EXPECT_EQ(info.lines[0].value(u"lbltitul"_s).toString(), r.lines[0].value(u"titul"_s).toString());
    EXPECT_TRUE(info.lines[0].value(u"lblvelkosť"_s).toString().endsWith(u"(  628 bajtov)"_s));
}

// Without an ID3v1 tag the command shows what the information window shows, the other tags' texts, and says so;
// the output for a file with an ID3v1 tag, or with no tag at all, stays as it was.
TEST(Cli, Id3ShowsTheOtherTagsWhereThereIsNoId3v1) {
    TempDrives t({}, "E");
    const QByteArray v1 = "TAG" + QByteArray("Old").leftJustified(30, '\0') + QByteArray(60, '\0') + "1999" +
                          QByteArray(30, '\0') + char(0);
    // Built with the ID3v2 helper and used twice: alone in v2.mp3, and in front of the ID3v1 tag
    // in both.mp3. That shows which tag wins when a file has the two.
    const QByteArray v2 = tagfixtures::id3v2File(
        4, 3, {{"TIT2", u"Žltý kôň"_s.toUtf8()}, {"TPE1", "Artist"}, {"TALB", "Album"}, {"TDRC", "2024"}});
    t.file(u"E:\\v2.mp3"_s, v2);
    t.file(u"E:\\both.mp3"_s, v2 + v1);
    t.file(u"E:\\none.mp3"_s, QByteArray(500, 'x'));
    const CliRun other = cli(t, {u"id3"_s, u"E:\\v2.mp3"_s});
    ASSERT_EQ(other.lines.size(), 1) << other.err.toStdString();
    // Texts from another tag carry no padding, an absent comment is an empty string, and the line
    // ends with a "source" field that the ID3v1 output does not have.
    EXPECT_EQ(other.out, QByteArray("{\"titul\":\"Žltý kôň\",\"autor\":\"Artist\",\"album\":\"Album\",\"rok\":\"2024\","
                                    "\"poznamka\":\"\",\"source\":\"other\"}\n"));
    const CliRun info = cli(t, {u"info"_s, u"E:\\v2.mp3"_s});
    ASSERT_EQ(info.lines.size(), 1);
    EXPECT_EQ(info.lines[0].value(u"lbltitul"_s), other.lines[0].value(u"titul"_s));
    // The escape as it is spelt in the output, six characters, not the NUL byte itself, because
    // the comparisons below are made on the raw line.
    const QByteArray nul = "\\u0000";
    EXPECT_EQ(cli(t, {u"id3"_s, u"E:\\both.mp3"_s}).out,
              "{\"titul\":\"Old" + nul.repeated(27) + "\",\"autor\":\"" + nul.repeated(30) + "\",\"album\":\"" +
                  nul.repeated(30) + "\",\"rok\":\"1999\",\"poznamka\":\"" + nul.repeated(30) + "\"}\n");
    // A file without any tag gives the same five fields, filled to their widths with NULs: 30 for
    // title, artist, album and comment, 4 for the year.
    EXPECT_EQ(cli(t, {u"id3"_s, u"E:\\none.mp3"_s}).out, "{\"titul\":\"" + nul.repeated(30) + "\",\"autor\":\"" +
                                                             nul.repeated(30) + "\",\"album\":\"" + nul.repeated(30) +
                                                             "\",\"rok\":\"" + nul.repeated(4) + "\",\"poznamka\":\"" +
                                                             nul.repeated(30) + "\"}\n");
}

TEST(Cli, FormatsAndRelative) {
    TempDrives t({}, "E");
    // 3725 seconds are 1 hour and 125 seconds, so 1 h 2:05. 59.7 is cut to 0:59, not rounded up,
    // and a count of 0 gives only two spaces. The first large size times 100 is
    // 9223372036854775900, past the 64-bit maximum of 9223372036854775807; the second must be cut
    // to ,99 or .99 and not rounded to the next megabyte.
    const std::pair<QStringList, QString> cases[] = {
        {{u"format"_s, u"time"_s, u"3725"_s}, u"1 h 2:05 min"_s},
        {{u"format"_s, u"time"_s, u"59.7"_s}, u"0:59 min"_s},
        {{u"format"_s, u"count"_s, u"1234"_s}, u" 1 234"_s},
        {{u"format"_s, u"count"_s, u"0"_s}, u"  "_s},
        // Sizes whose hundredths of a unit pass the range of bytes * 100.
        {{u"format"_s, u"size"_s, u"92233720368547759"_s},
         u"87960930222"_s + QLocale::system().decimalPoint() + u"08 MB (92233720368 547 759 bajtov)"_s},
        {{u"format"_s, u"size"_s, u"9223372036854775807"_s},
         u"8796093022207"_s + QLocale::system().decimalPoint() + u"99 MB (9223372036854 775 807 bajtov)"_s},
    };
    for (const auto& [args, text] : cases) {
        const CliRun r = cli(t, args);
        ASSERT_EQ(r.lines.size(), 1) << args.join(u' ').toStdString();
        EXPECT_EQ(r.lines[0].value(u"text"_s).toString(), text);
    }
    // From C:\lists the link goes up one folder to the drive's root and down into music\rock. The
    // fixture maps no drive C, so the answer comes from the two paths alone.
    const CliRun rel = cli(t, {u"relative"_s, u"C:\\music\\rock\\a.mp3"_s, u"C:\\lists"_s});
    ASSERT_EQ(rel.lines.size(), 1);
    EXPECT_EQ(rel.lines[0].value(u"link"_s).toString(), u"..\\music\\rock\\a.mp3"_s);
}

// Every failing call must keep its message off standard output, so that a script reading JSON
// lines gets nothing rather than half an answer. The cases mix missing files and folders with
// wrong arguments; here only a status other than 0 is asked for.
TEST(Cli, ErrorsGoToStandardError) {
    // The trailing slash makes bad.m3u a folder, which gives a path with a playlist's extension
    // that cannot be read as one.
    TempDrives t({"E:bad.m3u/"}, "E");
    const QList<QStringList> bad = {
        {u"playlist"_s, u"E:\\none.m3u"_s, u"--reader"_s, u"editor"_s},
        {u"playlist"_s, u"E:\\bad.m3u"_s, u"--reader"_s, u"editor"_s}, // a folder, not a playlist
        {u"playlist"_s, u"E:\\x.m3u"_s},
        {u"list"_s, u"E:\\missing\\"_s},
        {u"save"_s, u"E:\\none.m3u"_s, u"E:\\out.m3u"_s},
        {u"format"_s, u"count"_s, u"many"_s},
        {u"frobnicate"_s},
    };
    for (const QStringList& args : bad) {
        const CliRun r = cli(t, args);
        EXPECT_NE(r.exitCode, 0) << args.join(u' ').toStdString();
        EXPECT_FALSE(r.err.isEmpty()) << args.join(u' ').toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << args.join(u' ').toStdString();
    }
    // The help is plain text, so JSON parsing is turned off for this run.
    const CliRun help = cli(t, {u"--help"_s}, false);
    EXPECT_EQ(help.exitCode, 0);
    for (const char* command : {"list", "playlist", "scan", "id3", "info", "save", "relink", "relative", "format"})
        EXPECT_TRUE(help.out.contains(QByteArray(QByteArray("di3-cli ") + command))) << command;
}

// Names that look like options are made as a real file and a real folder, to settle when an
// argument is an option and when it is a path.
TEST(Cli, VersionAndEachCommandsOwnHelp) {
    TempDrives t({"E:--help=x", "E:--descending/a.mp3", "E:--descending/b.mp3"}, "E");
    const CliRun version = cli(t, {u"--version"_s}, false);
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_TRUE(version.out.startsWith("di3-cli ")) << version.out.toStdString();
    for (const char* command : {"list", "id3", "convert"}) {
        const CliRun help = cli(t, {QString::fromUtf8(command), u"--help"_s}, false);
        EXPECT_EQ(help.exitCode, 0) << command;
        // A command's own help begins with its usage line, and that of format must not follow it,
        // which shows that the general help was not printed instead.
        EXPECT_TRUE(help.out.startsWith(QByteArray(QByteArray("\n  di3-cli ") + command))) << help.out.toStdString();
        EXPECT_FALSE(help.out.contains("\n  di3-cli format")) << command;
    }
    // Further on, or after "--", "--help" is a path like any other.
    for (const QStringList& args :
         {QStringList{u"id3"_s, u"E:\\--help"_s}, QStringList{u"id3"_s, u"--"_s, u"E:\\--help"_s}}) {
        const CliRun tag = cli(t, args, false);
        EXPECT_EQ(tag.exitCode, 0) << tag.err.toStdString();
        EXPECT_TRUE(tag.out.contains("titul")) << tag.out.toStdString();
    }
    // Options before "--" are options; after it, an argument spelt like one is a path.
    const CliRun scan = cli(t, {u"scan"_s, u"--descending"_s, u"--"_s, u"E:\\--descending"_s}, false);
    EXPECT_EQ(scan.exitCode, 0) << scan.err.toStdString();
    // In descending order b.mp3 comes first, so this shows that the option before "--" was obeyed
    // while the same word after it was taken as the folder.
    EXPECT_LT(scan.out.indexOf("b.mp3"), scan.out.indexOf("a.mp3")) << scan.out.toStdString();
    // After "--" the word is only a path, and without a drive or a folder part it leads nowhere,
    // so the command has to fail instead of scanning something else.
    EXPECT_NE(cli(t, {u"scan"_s, u"--"_s, u"--descending"_s}, false).exitCode, 0);
}

// What the help and the manual page say: past the editor's 32,767 items the companion keeps every entry.
TEST(Cli, SaveAndPlaylistKeepEntriesPastTheEditorsLimit) {
    QByteArray lines;
    // 32,769 entries, two more than the editor's limit, all naming the same file. Without
    // --duplicates the repeats are kept, so the saved file must equal the input byte for byte.
    for (int i = 0; i < 32769; ++i)
        lines += "a.mp3\r\n";
    TempDrives t({"E:a.mp3"}, "E");
    t.file(u"E:\\big.m3u"_s, lines);
    const CliRun saved = cli(t, {u"save"_s, u"E:\\big.m3u"_s, u"E:\\out.m3u"_s, u"--relative"_s});
    ASSERT_EQ(saved.exitCode, 0) << saved.err.toStdString();
    // value(0) gives an empty object when there is no line, so a run without output fails the
    // check instead of reading past the end.
    EXPECT_EQ(saved.lines.value(0).value(u"written"_s).toInt(), 32769);
    EXPECT_EQ(t.read(u"E:\\out.m3u"_s), lines);
    EXPECT_EQ(cli(t, {u"playlist"_s, u"E:\\out.m3u"_s, u"--reader"_s, u"editor"_s}).lines.size(), 32769);
    const CliRun help = cli(t, {u"--help"_s}, false);
    EXPECT_TRUE(help.out.contains("Past 32,767 entries the playlist is saved whole")) << help.out.toStdString();
}

// Takes the command names from the help text itself, so a command added to the help without an
// entry in the manual page is caught here.
TEST(Cli, ManualPageDescribesEveryCommand) {
    TempDrives t({}, "E");
    const CliRun help = cli(t, {u"--help"_s}, false);
    // The source directory comes from the environment of the test run; without it the page is not
    // found and the test stops at the next line.
    QFile page(qEnvironmentVariable("DI3_TEST_SOURCE_DIR") + u"/docs/di3-cli.1"_s);
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QByteArray manual = page.readAll();
    int commands = 0;
    for (const QByteArray& line : help.out.split('\n')) {
        if (!line.startsWith("  di3-cli "))
            continue;
        // The prefix "  di3-cli " is 10 characters long, so the name runs from position 10 to the
        // next space: "  di3-cli list FOLDER" would give "list".
        const QByteArray name = line.mid(10, line.indexOf(' ', 10) - 10);
        EXPECT_TRUE(manual.contains(QByteArray(".BI \"" + name + ' '))) << "the manual page lacks " << name.constData();
        ++commands;
    }
    // Guards the loop above, which would pass without checking anything if the help's layout
    // changed and no line matched. The number has to change whenever a usage line is added or
    // removed.
    EXPECT_EQ(commands, 10);
}

// Provokes the size error for real and looks for the program's own wording in the manual page, so
// the two texts cannot drift apart.
TEST(Cli, ManualPageNamesThePlaylistSizeLimitAndItsMessage) {
    TempDrives t({"E:a.m3u"}, "E");
    QFile large(t.host(u"E:\\a.m3u"_s));
    // One byte over 64 MiB. The file is stretched to its size with resize, so the test writes no
    // data to reach the limit.
    ASSERT_TRUE(large.open(QIODevice::WriteOnly) && large.resize(qint64(64) * 1024 * 1024 + 1));
    large.close();
    const CliRun r = cli(t, {u"playlist"_s, u"E:\\a.m3u"_s, u"--reader"_s, u"editor"_s}, false);
    EXPECT_EQ(r.exitCode, 1);
    // Cuts off whatever the program prints in front of the message, and the line end after it.
    const QByteArray message = r.err.mid(r.err.indexOf("cannot read ")).trimmed();
    ASSERT_TRUE(message.startsWith("cannot read E:\\a.m3u: ")) << r.err.toStdString();
    QFile page(qEnvironmentVariable("DI3_TEST_SOURCE_DIR") + u"/docs/di3-cli.1"_s);
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QByteArray manual = page.readAll();
    EXPECT_TRUE(manual.contains("larger than 64 MiB"));
    // The manual page has PATH where the message has the real path, so only the reason is carried
    // over. The first ": " is the one after the path, because the colon of "E:" is followed by a
    // backslash.
    EXPECT_TRUE(manual.contains(QByteArray("\"cannot read PATH: " + message.mid(message.indexOf(": ") + 2) + '"')))
        << message.toStdString();
    // One byte less is read.
    ASSERT_TRUE(large.resize(qint64(64) * 1024 * 1024));
    // Exactly 64 MiB is still accepted, so the limit itself belongs to the allowed range.
    EXPECT_EQ(cli(t, {u"playlist"_s, u"E:\\a.m3u"_s, u"--reader"_s, u"editor"_s}, false).exitCode, 0);
}

TEST(Cli, MessagesEscapeControlCharactersAndTellTooLongPaths) {
    TempDrives t({"E:top/a.mp3"}, "E");
    const CliRun coloured = cli(t, {u"list"_s, u"E:\\\x1b[31mred\nline"_s}, false);
    EXPECT_EQ(coloured.exitCode, 1);
    EXPECT_FALSE(coloured.err.contains('\x1b')) << coloured.err.toStdString();
    EXPECT_TRUE(coloured.err.contains("no folder E:\\\\u001b[31mred\\nline")) << coloured.err.toStdString();

    // Two different limits of the host are passed: 5000 characters exceed a whole Linux path (4096
    // bytes), while 300 exceed a single file name (255 bytes) in a path that is otherwise short.
    const QString deep = u"E:\\"_s + QString(5000, u'x');
    const QString longName = u"E:\\"_s + QString(300, u'n') + u".m3u"_s;
    for (const QStringList& args : {QStringList{u"list"_s, deep}, QStringList{u"scan"_s, deep},
                                    QStringList{u"playlist"_s, u"--reader"_s, u"editor"_s, longName},
                                    QStringList{u"save"_s, longName, u"E:\\out.m3u"_s}}) {
        const CliRun r = cli(t, args, false);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.err.contains("path too long")) << r.err.toStdString();
    }
    // A short path that merely does not exist keeps its own message, so the error for long paths
    // does not hide the common case.
    EXPECT_TRUE(cli(t, {u"list"_s, u"E:\\none"_s}, false).err.contains("no folder E:\\none"));
}

TEST(Cli, ScanTellsFoldersOverThePathLimit) {
    // Folders nested past the host's path limit, made step by step from the one above.
    TempDrives t({"E:top/a.mp3"}, "E");
    // The chain is built through directory descriptors, because a full path to its lower folders
    // would be refused by the system calls.
    int fd = ::open(QFile::encodeName(t.host(u"E:\\top"_s)).constData(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(fd, 0);
    const QByteArray name(200, 'd');
    // 22 names of 200 characters, each with its separator, come to 4422 characters, which is past
    // the 4096 of a Linux path wherever the temporary folder lies.
    for (int depth = 0; depth < 22; ++depth) {
        ASSERT_EQ(::mkdirat(fd, name.constData(), 0755), 0);
        // The new folder is opened relative to the current one, so the current descriptor may be
        // closed only after this call.
        const int next = ::openat(fd, name.constData(), O_RDONLY | O_DIRECTORY);
        ::close(fd);
        ASSERT_GE(fd = next, 0);
    }
    ::close(fd);
    const CliRun r = cli(t, {u"scan"_s, u"E:\\top"_s});
    // Folders out of reach do not make the scan fail: the results found elsewhere are listed and
    // the status is 0, with the omission told only on standard error.
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(column(r, "key").contains(u"E:\\top\\a.mp3"_s));
    EXPECT_TRUE(r.err.contains("1 folder(s) not scanned")) << r.err.toStdString();
    // The temporary folder's removal cannot reach so deep: take the chain apart from its top.
    EXPECT_EQ(QProcess::execute(u"rm"_s, {u"-rf"_s, t.host(u"E:\\top"_s) + u'/' + QString::fromLatin1(name)}), 0);
}

TEST(Cli, ExitStatusesFollowTheManualPage) {
    // The statuses as the manual page's EXIT STATUS section numbers them: ".TP", ".B <n>", then its meaning.
    QFile page(qEnvironmentVariable("DI3_TEST_SOURCE_DIR") + u"/docs/di3-cli.1"_s);
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString manual = QString::fromUtf8(page.readAll());
    // Takes the text from the section's heading up to the next heading, so numbered entries
    // elsewhere in the page are not picked up.
    const QString section = manual.mid(manual.indexOf(u".SH EXIT STATUS"_s)).section(u"\n.SH "_s, 0, 0);
    QMap<QString, int> status;
    // Captures the digit and then the lower-case words up to the first colon or full stop. Those
    // words are the key by which the cases below find their expected status.
    const QRegularExpression entry(u"\\.TP\\n\\.B (\\d)\\n([a-z ]+)[:.]"_s);
    for (auto m = entry.globalMatch(section); m.hasNext();) {
        const auto hit = m.next();
        status.insert(hit.captured(2), hit.captured(1).toInt());
    }
    // A map gives its keys sorted, so the expected list is in alphabetical order. A reworded or
    // added status in the manual page stops the test here, before any case is run.
    ASSERT_EQ(status.keys(), (QStringList{u"success"_s, u"the command failed"_s, u"wrong arguments"_s}));

    TempDrives t({"E:top/a.mp3", "E:top/l.m3u=a.mp3\r\n"}, "E");
    struct Case {
        QStringList args;
        const char* meaning;
        const char* output = nullptr; // standard output's file, when not read back
    };
    // The checks below compare meaning with ok as pointers, not as text. The cases must therefore
    // use these three variables; the same words written as a new literal might count as a
    // different meaning.
    const char* ok = "success";
    const char* failed = "the command failed";
    const char* wrong = "wrong arguments";
    // Grouped by expected status. A well-formed command that cannot do its work is "failed", and
    // one that could not be understood is "wrong", such as a negative count, a time that is no
    // finite number, or a missing or surplus argument. Writing to /dev/full always fails as if the
    // disk were full, so even success must not be reported before the output is really written.
    const Case cases[] = {
        {{u"format"_s, u"size"_s, u"5"_s}, ok},
        {{u"--help"_s}, ok},
        {{u"list"_s, u"E:\\top"_s}, ok},
        {{u"id3"_s, u"E:\\top\\a.mp3"_s}, ok},
        {{u"info"_s, u"E:\\top\\a.mp3"_s}, ok},
        {{u"save"_s, u"E:\\top\\l.m3u"_s, u"E:\\top\\m.m3u"_s}, ok},
        {{u"id3"_s, u"E:\\top\\none.mp3"_s}, failed},
        {{u"info"_s, u"E:\\top\\none.mp3"_s}, failed},
        {{u"info"_s, u"E:\\top"_s}, failed}, // a folder is no file
        {{u"list"_s, u"E:\\none"_s}, failed},
        {{u"scan"_s, u"E:\\none"_s}, failed},
        {{u"list"_s, u"Q:\\top"_s}, failed}, // no such drive
        {{u"playlist"_s, u"E:\\top\\none.m3u"_s, u"--reader"_s, u"editor"_s}, failed},
        {{u"save"_s, u"E:\\top\\l.m3u"_s, u"E:\\none\\m.m3u"_s}, failed},
        {{u"convert"_s, u"--folder"_s, u"E:\\top"_s, u"--to"_s, u"m3u8"_s, u"E:\\top"_s}, failed},
        // Output that cannot be written, short or long.
        {{u"format"_s, u"size"_s, u"5"_s}, failed, "/dev/full"},
        {{u"--help"_s}, failed, "/dev/full"},
        {{u"scan"_s, u"E:\\top"_s}, failed, "/dev/full"},
        {{u"id3"_s, u"E:\\top\\a.mp3"_s}, failed, "/dev/full"},
        {{}, wrong},
        {{u"frobnicate"_s}, wrong},
        {{u"format"_s, u"size"_s, u"many"_s}, wrong},
        {{u"format"_s, u"count"_s, u"-1"_s}, wrong},
        {{u"format"_s, u"time"_s, u"soon"_s}, wrong},
        {{u"format"_s, u"time"_s, u"nan"_s}, wrong},
        {{u"format"_s, u"time"_s, u"-inf"_s}, wrong},
        {{u"relative"_s, u""_s, u""_s}, wrong},
        {{u"relative"_s, u"C:\\a.mp3"_s, u""_s}, wrong},
        {{u"format"_s, u"weight"_s, u"5"_s}, wrong},
        {{u"playlist"_s, u"E:\\top\\l.m3u"_s}, wrong},
        {{u"playlist"_s, u"E:\\top\\l.m3u"_s, u"--reader"_s, u"nobody"_s}, wrong},
        {{u"id3"_s}, wrong},
        {{u"info"_s, u"E:\\top\\a.mp3"_s, u"E:\\top\\a.mp3"_s}, wrong},
        {{u"relative"_s, u"C:\\a.mp3"_s}, wrong},
        {{u"save"_s, u"E:\\top\\l.m3u"_s}, wrong},
    };
    for (const Case& c : cases) {
        // Shows the case as a shell line, with the redirection, because several cases differ only
        // in where the output goes.
        const std::string what =
            QString(c.args.join(u' ') + (c.output ? u" > "_s + QString::fromUtf8(c.output) : QString())).toStdString();
        const CliRun r = cli(t, c.args, false, {}, c.output);
        EXPECT_EQ(r.exitCode, status.value(QString::fromUtf8(c.meaning), -1)) << what << ": " << r.err.toStdString();
        // Success says nothing on standard error; anything else says why there, and nothing on the output.
        EXPECT_EQ(r.err.isEmpty(), c.meaning == ok) << what << ": " << r.err.toStdString();
        if (c.meaning != ok) {
            EXPECT_TRUE(r.out.isEmpty()) << what << ": " << r.out.toStdString();
        }
    }
}

// A name that is not valid UTF-8 has to survive the whole round: listed as JSON, parsed, and
// passed back as an argument that finds the same file. If such bytes were simply replaced by a
// mark, several of these names would become one.
TEST(Cli, NamesThatAreNotUtf8StayApartAndGoBackAsArguments) {
    TempDrives t({"E:ok/"}, "E");
    // Seven names that differ only in bytes that are not UTF-8, each file of its own size.
    const QByteArray names[] = {"a\xe9", "a\xe8", "a\xff", "a\xfe", "a\xc3", "a\xed\xa0\x80", "a\xc0\xaf"};
    QMap<QString, QString> sizes; // drive path -> the size text of its own file
    // File number i has i + 1 bytes, so the sizes 1 to 7 identify the files and a mix-up between
    // two names shows in the info output.
    for (qsizetype i = 0; i < qsizetype(std::size(names)); ++i) {
        const QString path = u"E:\\ok\\"_s + di3::platform::hostText(QByteArray(names[i] + ".mp3"));
        t.hostFile(path, QByteArray(i + 1, 'x'));
        sizes.insert(path, u"(  "_s + QString::number(i + 1) + u" bajtov)"_s);
    }
    const CliRun list = cli(t, {u"list"_s, u"E:\\ok"_s});
    ASSERT_EQ(list.exitCode, 0) << list.err.toStdString();
    EXPECT_TRUE(list.out.contains("\"path\":\"E:\\\\ok\\\\a\\udce9.mp3\"")) << list.out.toStdString();
    for (const char* key : {"path", "key"}) {
        const QStringList values = column(list, key);
        EXPECT_EQ(QSet<QString>(values.cbegin(), values.cend()).size(), 7) << key;
    }
    const CliRun scan = cli(t, {u"scan"_s, u"E:\\ok"_s});
    QStringList scanned = column(scan, "key");
    scanned.removeLast(); // the count
    scanned.sort();
    // Both sides are in the same order: the map sorts its keys as it stores them, and the scanned
    // keys were sorted just above.
    EXPECT_EQ(scanned, sizes.keys());
    EXPECT_TRUE(column(scan, "text").contains(u"a\uFFFD.mp3"_s)); // the text as the window shows it
    // Each path read from the output names its own file when passed back, as a drive path or a host path.
    for (const QString& path : column(list, "path")) {
        ASSERT_TRUE(sizes.contains(path)) << path.toStdString();
        // "E:\ok\" is six characters long, so mid(6) leaves the file name, which is then put
        // behind the host folder. Both spellings must lead to the same drive path in the answer.
        for (const QString& arg : QStringList{path, t.root(u'E') + u"/ok/"_s + path.mid(6)}) {
            const CliRun info = cli(t, {u"info"_s, arg});
            ASSERT_EQ(info.exitCode, 0) << info.err.toStdString();
            ASSERT_EQ(info.lines.size(), 1);
            EXPECT_EQ(info.lines[0].value(u"lblPath"_s).toString(), path);
            EXPECT_TRUE(info.lines[0].value(u"lblvelkosť"_s).toString().endsWith(sizes.value(path)));
        }
    }
}

// A playlist in UTF-8 can carry such a name as its raw bytes, after a byte-order mark. An encoding
// that has no way to hold the byte makes the save fail as a whole, so no altered name is ever
// written.
TEST(Cli, SaveWritesNamesThatAreNotUtf8AsTheirBytesOrRefuses) {
    TempDrives t({"E:lists/"}, "E");
    const QString cafe = u"E:\\"_s + di3::platform::hostText("caf\xe9");
    t.hostFile(cafe + u"\\x.mp3"_s);
    t.hostFile(cafe + u"\\ž.mp3"_s);
    t.hostFile(cafe + u"\\l.m3u"_s, "x.mp3\r\nž.mp3\r\n");
    const CliRun saved = cli(t, {u"save"_s, cafe + u"\\l.m3u"_s, u"E:\\lists\\out.m3u"_s});
    ASSERT_EQ(saved.exitCode, 0) << saved.err.toStdString();
    // The literal is split after the mark because a hex escape takes every hex digit that follows:
    // joined, the E of "E:" would be read as part of \xBF.
    EXPECT_EQ(t.read(u"E:\\lists\\out.m3u"_s), QByteArray("\xEF\xBB\xBF"
                                                          "E:\\caf\xe9\\x.mp3\r\nE:\\caf\xe9\\\xC5\xBE.mp3\r\n"));
    // Read again, both entries name their files.
    const CliRun back = cli(t, {u"playlist"_s, u"E:\\lists\\out.m3u"_s, u"--reader"_s, u"editor"_s});
    EXPECT_EQ(column(back, "path"), (QStringList{cafe + u"\\x.mp3"_s, cafe + u"\\ž.mp3"_s}));
    EXPECT_TRUE(back.out.contains("\"text\":\"E:\\\\caf\\udce9\\\\x.mp3\"")) << back.out.toStdString();
    // The name as the window shows it, with a replacement mark.
    t.hostFile(u"E:\\lists\\"_s + di3::platform::hostText("s\xff.mp3"));
    t.file(u"E:\\lists\\s.m3u"_s, "\xEF\xBB\xBF"
                                  "s\xff.mp3\r\n");
    for (const char* reader : {"explorer", "editor"}) {
        const CliRun named = cli(t, {u"playlist"_s, u"E:\\lists\\s.m3u"_s, u"--reader"_s, QString::fromUtf8(reader)});
        // The name field is for display and holds the replacement mark, while the path field
        // checked next still holds the byte and can find the file.
        EXPECT_EQ(column(named, "name"), QStringList{u"s\uFFFD.mp3"_s}) << reader;
        EXPECT_EQ(column(named, "path"), QStringList{u"E:\\lists\\"_s + di3::platform::hostText("s\xff.mp3")})
            << reader;
    }

    // windows-1250 cannot hold the byte: nothing is written, and the message names the entry.
    const QString ini = t.root() + u"/di3.ini"_s;
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[text]\nplaylistEncoding=windows-1250\n");
    f.close();
    // One target exists and one does not, to show that a refusal neither damages the old file nor
    // creates a new one.
    for (const char* target : {"E:\\lists\\out.m3u", "E:\\lists\\new.pls"}) {
        const CliRun refused = cli(t, {u"save"_s, cafe + u"\\l.m3u"_s, QString::fromUtf8(target)}, true, ini);
        EXPECT_EQ(refused.exitCode, 1);
        EXPECT_TRUE(refused.out.isEmpty());
        // The three bytes are U+FFFD in UTF-8: the message shows the replacement mark, since the
        // raw byte would make the error text itself invalid.
        EXPECT_TRUE(refused.err.contains("E:\\caf\xEF\xBF\xBD\\x.mp3")) << refused.err.toStdString();
    }
    EXPECT_FALSE(t.exists(u"E:\\lists\\new.pls"_s));
    // The byte-order mark is still there from the earlier save in UTF-8, so the refused save did
    // not touch the file.
    EXPECT_EQ(t.read(u"E:\\lists\\out.m3u"_s).left(3), QByteArray("\xEF\xBB\xBF"));
}

// The format written depends on the target's extension. An .m3u8 gets a header, host paths and
// plain newlines; an .m3u gets drive-style links with CRLF and no header. The missing gone.mp3 is
// counted as not found and left out.
TEST(Cli, ConvertOnePlaylistForOtherPlayersAndBack) {
    TempDrives t({"E:Rock/Blue Night.mp3", "E:Rock/b.wav",
                  "E:lists/win.m3u=E:\\Rock\\Blue Night.mp3\r\n..\\Rock\\b.wav\r\n"
                  "gone.mp3\r\n"},
                 "E");
    const QString e = t.root(u'E');
    // The source is given as a host path and the target as a drive path; the command takes either.
    const CliRun m3u8 = cli(t, {u"convert"_s, e + u"/lists/win.m3u"_s, u"E:\\lists\\mix.m3u8"_s});
    ASSERT_EQ(m3u8.exitCode, 0) << m3u8.err.constData();
    ASSERT_EQ(m3u8.lines.size(), 1);
    EXPECT_EQ(m3u8.lines[0].value(u"written"_s).toInt(), 2);
    EXPECT_EQ(m3u8.lines[0].value(u"notFound"_s).toInt(), 1);
    EXPECT_EQ(t.read(u"E:\\lists\\mix.m3u8"_s),
              QByteArray("#EXTM3U\n" + e.toUtf8() + "/Rock/Blue Night.mp3\n" + e.toUtf8() + "/Rock/b.wav\n"));
    // Relative links with either separator; XSPF links are URIs and take only "/".
    ASSERT_EQ(cli(t, {u"convert"_s, u"E:\\lists\\mix.m3u8"_s, u"E:\\lists\\back.m3u"_s, u"--relative"_s}).exitCode, 0);
    EXPECT_EQ(t.read(u"E:\\lists\\back.m3u"_s), QByteArray("..\\Rock\\Blue Night.mp3\r\n..\\Rock\\b.wav\r\n"));
    ASSERT_EQ(cli(t, {u"convert"_s, u"E:\\lists\\win.m3u"_s, u"E:\\lists\\slash.m3u"_s, u"--relative"_s,
                      u"--separator"_s, u"/"_s})
                  .exitCode,
              0);
    EXPECT_EQ(t.read(u"E:\\lists\\slash.m3u"_s), QByteArray("../Rock/Blue Night.mp3\r\n../Rock/b.wav\r\n"));
    const CliRun xspf =
        cli(t, {u"convert"_s, u"E:\\lists\\win.m3u"_s, u"E:\\lists\\x.xspf"_s, u"--separator"_s, u"\\"_s}, false);
    // A backslash separator contradicts the XSPF format, so this is status 2, wrong arguments, and
    // no file may appear.
    EXPECT_EQ(xspf.exitCode, 2);
    EXPECT_FALSE(t.exists(u"E:\\lists\\x.xspf"_s));
    EXPECT_EQ(cli(t, {u"convert"_s, u"E:\\lists\\win.m3u"_s}, false).exitCode, 2);
    // An unknown type after --to is also a matter of wrong arguments, found before any playlist is
    // converted.
    EXPECT_EQ(cli(t, {u"convert"_s, u"--folder"_s, u"E:\\"_s, u"--to"_s, u"wpl"_s, u"E:\\x"_s}, false).exitCode, 2);
}

TEST(Cli, ConvertAFolderTreeSkippingWhatCannotBeRead) {
    TempDrives t({"E:Rock/a.mp3", "E:Rock/b.mp3", "E:lists/one.m3u=..\\Rock\\a.mp3\r\nmissing.mp3\r\n",
                  "E:lists/old/two.PLS=[playlist]\r\nFile1=E:\\Rock\\b.mp3\r\nNumberOfEntries=1\r\n",
                  "E:lists/old/cut.xspf=<?xml version=\"1.0\"?><playlist><trackList><track><location>a.mp3",
                  "E:lists/old/one.m3u=..\\..\\Rock\\a.mp3\r\n", "E:lists/notes.txt=..\\Rock\\a.mp3\r\n",
                  "E:lists/clash.m3u=..\\Rock\\a.mp3\r\n", "E:lists/clash.pls=[playlist]\r\n",
                  "E:lists/broken/only.xspf=<playlist><trackList>"},
                 "E");
    // A playlist too large to read.
    QFile large(t.host(u"E:\\lists\\large.m3u"_s));
    // 65 MiB, above the size that a reader accepts, so this playlist has to be reported as skipped
    // while the run goes on.
    ASSERT_TRUE(large.open(QIODevice::WriteOnly) && large.resize(qint64(65) * 1024 * 1024));
    large.close();
    t.file(u"E:\\lists\\m3u8\\stale.m3u8"_s, "old"); // the output folder, inside the tree: not converted itself
    // A link back up the tree: each playlist is converted once.
    ASSERT_TRUE(QFile::link(t.host(u"E:\\lists"_s), t.host(u"E:\\lists\\old\\loop"_s)));
    const CliRun run =
        cli(t, {u"convert"_s, u"--folder"_s, u"E:\\lists"_s, u"--to"_s, u"m3u8"_s, u"E:\\lists\\m3u8"_s}, true);
    EXPECT_EQ(run.exitCode, 1) << "a playlist was skipped";
    QMap<QString, QJsonObject> bySource;
    // The last line is the summary and has no source, so the loop stops one before the end.
    for (qsizetype i = 0; i + 1 < run.lines.size(); ++i)
        bySource.insert(run.lines[i].value(u"source"_s).toString(), run.lines[i]);
    // Eight sources in the sorted order of the map. Missing from it, as they must be, are
    // notes.txt, the old file in the output folder, and anything reached a second time through the
    // loop link.
    EXPECT_EQ(bySource.keys(),
              (QStringList{u"E:\\lists\\broken\\only.xspf"_s, u"E:\\lists\\clash.m3u"_s, u"E:\\lists\\clash.pls"_s,
                           u"E:\\lists\\large.m3u"_s, u"E:\\lists\\old\\cut.xspf"_s, u"E:\\lists\\old\\one.m3u"_s,
                           u"E:\\lists\\old\\two.PLS"_s, u"E:\\lists\\one.m3u"_s}));
    const QJsonObject one = bySource.value(u"E:\\lists\\one.m3u"_s);
    EXPECT_EQ(one.value(u"target"_s).toString(), u"E:\\lists\\m3u8\\one.m3u8"_s);
    EXPECT_EQ(one.value(u"written"_s).toInt(), 1);
    EXPECT_EQ(one.value(u"notFound"_s).toInt(), 1);
    EXPECT_EQ(bySource.value(u"E:\\lists\\old\\two.PLS"_s).value(u"target"_s).toString(),
              u"E:\\lists\\m3u8\\old\\two.m3u8"_s);
    EXPECT_TRUE(bySource.value(u"E:\\lists\\large.m3u"_s).contains(u"error"_s));
    EXPECT_EQ(bySource.value(u"E:\\lists\\old\\cut.xspf"_s).value(u"error"_s).toString(),
              u"not a well-formed XSPF playlist"_s);
    // Of two playlists with one base name, the first (in the listing's order) gets the plain name, the second
    // one that keeps its own type.
    const QStringList clashTargets{bySource.value(u"E:\\lists\\clash.m3u"_s).value(u"target"_s).toString(),
                                   bySource.value(u"E:\\lists\\clash.pls"_s).value(u"target"_s).toString()};
    EXPECT_TRUE(clashTargets == (QStringList{u"E:\\lists\\m3u8\\clash.m3u8"_s, u"E:\\lists\\m3u8\\clash.pls.m3u8"_s}) ||
                clashTargets == (QStringList{u"E:\\lists\\m3u8\\clash.m3u.m3u8"_s, u"E:\\lists\\m3u8\\clash.m3u8"_s}))
        << clashTargets.join(u' ').toStdString();
    for (const QString& target : clashTargets)
        EXPECT_TRUE(t.exists(target)) << target.toStdString();
    const QJsonObject summary = run.lines.last();
    // The eight split into five converted (one, old\one, two and both clash lists) and three
    // skipped (large, cut and only).
    EXPECT_EQ(summary.value(u"playlists"_s).toInt(), 8);
    EXPECT_EQ(summary.value(u"converted"_s).toInt(), 5);
    EXPECT_EQ(summary.value(u"skipped"_s).toInt(), 3);
    const QByteArray a = t.root(u'E').toUtf8() + "/Rock/a.mp3\n";
    EXPECT_EQ(t.read(u"E:\\lists\\m3u8\\one.m3u8"_s), "#EXTM3U\n" + a);
    EXPECT_EQ(t.read(u"E:\\lists\\m3u8\\old\\one.m3u8"_s), "#EXTM3U\n" + a);
    EXPECT_FALSE(t.exists(u"E:\\lists\\m3u8\\old\\cut.m3u8"_s));
    EXPECT_FALSE(t.exists(u"E:\\lists\\m3u8\\broken"_s)) << "no place for a folder with nothing converted";
    EXPECT_FALSE(t.exists(u"E:\\lists\\m3u8\\large.m3u8"_s));
    EXPECT_FALSE(t.exists(u"E:\\lists\\m3u8\\notes.m3u8"_s));
    EXPECT_EQ(t.read(u"E:\\lists\\m3u8\\stale.m3u8"_s), QByteArray("old"));
}

// Writing a converted playlist over one that is still to be read would lose it. The test tries the
// ways in which source and target can coincide: other spellings of the folder, nested folders, and
// a link.
TEST(Cli, ConvertAFolderNeverWritesOverItsSources) {
    TempDrives t({"E:Rock/a.mp3", "E:lists/mix.m3u=..\\Rock\\a.mp3\r\n",
                  "E:lists/mix.m3u8=#EXTM3U\n../Rock/a.mp3\ngone.mp3\n", "E:a/b/x.m3u8=#EXTM3U\n../../Rock/a.mp3\n",
                  "E:a/b/b/x.m3u8=#EXTM3U\n../../../Rock/a.mp3\n"},
                 "E");
    // With C: on the root of the host, each file of drive E can also be reached through C:, so
    // comparing the path texts is not enough to see that two are the same.
    t.mapDrive(u'C', u"/"_s); // as the default drive table maps C:
    const QString e = t.root(u'E');
    ASSERT_TRUE(QFile::link(e + u"/lists"_s, e + u"/alias"_s));
    // Turns the host path of drive E into its spelling on C:, for example /tmp/x/E into
    // C:\tmp\x\E.
    const QString onC = u"C:"_s + QString(e).replace(u'/', u'\\');
    const QByteArray mix = t.read(u"E:\\lists\\mix.m3u8"_s);
    const auto convert = [&](const QString& folder, const QString& out) {
        return cli(t, {u"convert"_s, u"--folder"_s, folder, u"--to"_s, u"m3u8"_s, out});
    };
    // OUTFOLDER that is FOLDER under any name: an error, and nothing written.
    for (const QString& out :
         QStringList{onC + u"\\lists"_s, u"E:\\alias"_s, u"E:\\LISTS\\"_s, u"E:\\lists\\x\\.."_s, e + u"/lists"_s}) {
        const CliRun r = convert(u"E:\\lists"_s, out);
        EXPECT_EQ(r.exitCode, 1) << out.toStdString();
        EXPECT_TRUE(r.err.contains("is the folder converted")) << out.toStdString() << ": " << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
        EXPECT_EQ(t.read(u"E:\\lists\\mix.m3u8"_s), mix) << out.toStdString();
    }
    // OUTFOLDER inside FOLDER under another name is left out of the walk.
    t.file(u"E:\\lists\\m3u8\\stale.m3u8"_s, "#EXTM3U\n");
    const CliRun inside = convert(u"E:\\alias"_s, onC + u"\\lists\\m3u8"_s);
    ASSERT_FALSE(inside.lines.isEmpty()) << inside.err.toStdString();
    // Only mix.m3u and mix.m3u8 are counted; stale.m3u8 lies in the output folder, which must be
    // recognised although the source was named through a link and the target through C:.
    EXPECT_EQ(inside.lines.last().value(u"playlists"_s).toInt(), 2) << inside.out.toStdString();
    EXPECT_FALSE(t.exists(u"E:\\lists\\m3u8\\m3u8"_s));
    EXPECT_EQ(t.read(u"E:\\lists\\mix.m3u8"_s), mix);
    // FOLDER inside OUTFOLDER: the target that is a playlist of the run is left alone, and so is one that a
    // target's name reaches through a link.
    const QByteArray inner = t.read(u"E:\\a\\b\\x.m3u8"_s);
    // b\x.m3u8 goes to E:\a\x.m3u8, which is free. b\b\x.m3u8 would go to E:\a\b\x.m3u8, which is
    // itself a source of this run, so that one is reported as an error and the other is still
    // converted.
    const CliRun over = convert(u"E:\\a\\b"_s, u"E:\\a"_s);
    EXPECT_EQ(over.exitCode, 1);
    EXPECT_TRUE(over.out.contains("\"source\":\"E:\\\\a\\\\b\\\\b\\\\x.m3u8\",\"target\":\"E:\\\\a\\\\b\\\\x.m3u8\","
                                  "\"error\":\"the target is a playlist of this conversion\""))
        << over.out.toStdString();
    EXPECT_EQ(t.read(u"E:\\a\\b\\x.m3u8"_s), inner);
    EXPECT_EQ(t.read(u"E:\\a\\x.m3u8"_s), "#EXTM3U\n" + e.toUtf8() + "/Rock/a.mp3\n");
    t.folder(u"E:\\out"_s);
    ASSERT_TRUE(QFile::link(e + u"/lists/mix.m3u8"_s, e + u"/out/mix.m3u8"_s));
    EXPECT_EQ(convert(u"E:\\lists"_s, u"E:\\out"_s).exitCode, 1);
    EXPECT_EQ(t.read(u"E:\\lists\\mix.m3u8"_s), mix);
    // The link must still be a link: replacing it by a new file would also have left the source
    // unharmed, but it is not what is asked for.
    EXPECT_TRUE(QFileInfo(e + u"/out/mix.m3u8"_s).isSymLink());
}

TEST(Cli, ConvertAFolderTellsTheFoldersItCannotRead) {
    TempDrives t(
        {"E:Rock/a.mp3", "E:lists/one.m3u=..\\Rock\\a.mp3\r\n", "E:lists/private/two.m3u=..\\..\\Rock\\a.mp3\r\n"},
        "E");
    // With no permission bits at all the folder can be seen in its parent but not read.
    t.setMode(u"E:\\lists\\private"_s, 0);
    // The companion without the permission overrides of a root process.
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"DI3_DRIVES"_s, u"E="_s + t.root(u'E'));
    env.insert(u"DI3_CONFIG"_s, t.root() + u"/no-settings.ini"_s);
    p.setProcessEnvironment(env);
    // Runs in the child between fork and exec. With this bit set, a process of user 0 gains no
    // capabilities at exec and is held to the permission bits like others. Under an ordinary user
    // the call has no effect, and none is needed.
    p.setChildProcessModifier([] { ::prctl(PR_SET_SECUREBITS, SECBIT_NOROOT); });
    p.start(QStringLiteral(DI3_CLI_PATH),
            {u"convert"_s, u"--folder"_s, u"E:\\lists"_s, u"--to"_s, u"m3u8"_s, u"E:\\out"_s});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 1);
    const QByteArray err = p.readAllStandardError();
    EXPECT_TRUE(err.contains("cannot read E:\\lists\\private: ")) << err.toStdString();
    // The unreadable folder is no skipped playlist: what it holds is unknown, so it shows only in
    // the message and in the exit status.
    EXPECT_TRUE(p.readAllStandardOutput().contains("\"playlists\":1,\"converted\":1,\"skipped\":0"));
    EXPECT_TRUE(t.exists(u"E:\\out\\one.m3u8"_s));
    // The permissions are given back so that the temporary tree can be removed.
    t.setMode(u"E:\\lists\\private"_s, 0755);
}

// A relink result must go to another file. The same playlist is offered as the target under its
// own name, in other letter case, through drive C: and as a hard link, and each must be refused
// with the file unchanged.
TEST(Cli, RelinkNeverWritesThePlaylistItself) {
    TempDrives t({"E:new/a.mp3", "E:lists/l.m3u=E:\\old\\a.mp3\r\n"}, "E");
    t.mapDrive(u'C', u"/"_s);
    const QString e = t.root(u'E');
    // A hard link is a second name for the same file. Resolving links in the path cannot reveal
    // it, so the files themselves have to be compared.
    ASSERT_EQ(::link(QFile::encodeName(e + u"/lists/l.m3u"_s).constData(),
                     QFile::encodeName(e + u"/lists/hard.m3u"_s).constData()),
              0);
    const QByteArray before = t.read(u"E:\\lists\\l.m3u"_s);
    for (const QString& target :
         QStringList{u"E:\\lists\\l.m3u"_s, u"E:\\LISTS\\L.M3U"_s,
                     u"C:"_s + QString(e).replace(u'/', u'\\') + u"\\lists\\l.m3u"_s, u"E:\\lists\\hard.m3u"_s}) {
        const CliRun r =
            cli(t, {u"relink"_s, u"E:\\lists\\l.m3u"_s, u"--in"_s, u"E:\\new"_s, u"--write"_s, target}, false);
        EXPECT_EQ(r.exitCode, 1) << target.toStdString();
        EXPECT_TRUE(r.err.contains("is the playlist E:\\lists\\l.m3u itself")) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
        EXPECT_EQ(t.read(u"E:\\lists\\l.m3u"_s), before) << target.toStdString();
    }
}

// A link inside a drive may point to a place that no drive covers. Each of the three writing
// commands must refuse to write there and must leave both the file and the link as they are.
TEST(Cli, WritesThroughALinkOffTheDrivesAreRefused) {
    TempDrives t({"E:Rock/a.mp3", "E:lists/l.m3u=..\\Rock\\a.mp3\r\n"}, "E");
    const QString outside = t.root() + u"/outside.m3u"_s; // on no drive
    QFile f(outside);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write("mine") == 4);
    f.close();
    const QString link = t.root(u'E') + u"/lists/out.m3u"_s;
    ASSERT_TRUE(QFile::link(outside, link));
    const QStringList commands[] = {
        {u"save"_s, u"E:\\lists\\l.m3u"_s, u"E:\\lists\\out.m3u"_s},
        {u"convert"_s, u"E:\\lists\\l.m3u"_s, u"E:\\lists\\out.m3u"_s},
        {u"relink"_s, u"E:\\lists\\l.m3u"_s, u"--in"_s, u"E:\\Rock"_s, u"--write"_s, u"E:\\lists\\out.m3u"_s},
    };
    for (const QStringList& args : commands) {
        const CliRun r = cli(t, args, false);
        EXPECT_EQ(r.exitCode, 1) << args.join(u' ').toStdString();
        EXPECT_TRUE(r.err.contains(u"Prístup bol odmietnutý."_s.toUtf8())) << r.err.toStdString();
        // Read through the link, so this shows the content of the outside file.
        EXPECT_EQ(t.read(u"E:\\lists\\out.m3u"_s), "mine");
        EXPECT_TRUE(QFileInfo(link).isSymLink());
    }
}

// A FIFO or a socket can have a music file's name, but there is nothing in it to play, and opening
// a FIFO for reading would block until someone writes to it. All commands therefore treat such
// names as missing files, also when a link leads to one.
TEST(Cli, FifosAndSocketsAreNoMusicFiles) {
    TempDrives t(
        {"E:new/a.mp3", "E:lists/moved.m3u=E:\\old\\fifo.mp3\r\nE:\\old\\sock.mp3\r\nE:\\old\\a.mp3\r\n",
         "E:lists/here.m3u=..\\new\\fifo.mp3\r\n..\\new\\sock.mp3\r\n..\\new\\tofifo.mp3\r\n..\\new\\a.mp3\r\n"},
        "E");
    const QString folder = t.root(u'E') + u"/new/"_s;
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder + u"fifo.mp3"_s).constData(), 0644), 0);
    ASSERT_TRUE(QFile::link(folder + u"fifo.mp3"_s, folder + u"tofifo.mp3"_s));
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(sock, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray sockPath = QFile::encodeName(folder + u"sock.mp3"_s);
    // Strictly less, so that at least one byte of the zeroed address is left to end the path. A
    // temporary folder with a long name stops the test here instead of overrunning the array.
    ASSERT_LT(size_t(sockPath.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, sockPath.constData(), size_t(sockPath.size()));
    // bind creates the socket's name in the file system, and the name stays there after the
    // descriptor is closed, which is all the test needs.
    ASSERT_EQ(::bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(sock);
    // relink finds only the file.
    const CliRun relink = cli(
        t, {u"relink"_s, u"E:\\lists\\moved.m3u"_s, u"--in"_s, u"E:\\new"_s, u"--write"_s, u"E:\\lists\\found.m3u"_s});
    ASSERT_EQ(relink.exitCode, 0) << relink.err.toStdString();
    // The last, empty element belongs to the summary line, which has no "how".
    EXPECT_EQ(column(relink, "how"), (QStringList{u"none"_s, u"none"_s, u"name"_s, QString()}));
    EXPECT_EQ(t.read(u"E:\\lists\\found.m3u"_s), "E:\\new\\a.mp3\r\n");
    // Every reader shows them red.
    for (const QString& reader : {u"explorer"_s, u"editor"_s, u"import"_s}) {
        const CliRun r = cli(t, {u"playlist"_s, u"E:\\lists\\here.m3u"_s, u"--reader"_s, reader});
        QList<bool> found;
        // An entry that was not found has an empty path, which stands here for the red colour of
        // the windows.
        for (const QString& path : column(r, "path"))
            found.append(!path.isEmpty());
        EXPECT_EQ(found, (QList<bool>{false, false, false, true})) << reader.toStdString();
    }
    // Every format of convert counts them not found.
    for (const char* to : {"m3u", "pls", "m3u8", "xspf"}) {
        const QString target = u"E:\\lists\\out."_s + QString::fromUtf8(to);
        const CliRun r = cli(t, {u"convert"_s, u"E:\\lists\\here.m3u"_s, target});
        ASSERT_EQ(r.lines.size(), 1) << to << r.err.toStdString();
        EXPECT_EQ(r.lines[0].value(u"written"_s).toInt(), 1) << to;
        EXPECT_EQ(r.lines[0].value(u"notFound"_s).toInt(), 3) << to;
    }
    // The explorer's list leaves them out.
    EXPECT_EQ(column(cli(t, {u"list"_s, u"E:\\new"_s}), "key"), QStringList{u"a.mp3"_s});
}

// A disk that fails or is full as a written playlist is flushed or put in place: the command says so, and
// the playlist it would replace stays as it was, with no temporary file beside it.
TEST(Cli, APlaylistThatCannotBeWrittenKeepsTheOldOne) {
    TempDrives t({"E:Rock/a.mp3", "E:lists/win.m3u=..\\Rock\\a.mp3\r\n", "E:lists/out/win.m3u8=old"}, "E");
    // Every way of writing a playlist is tried with the same existing target,
    // E:\lists\out\win.m3u8, so one set of checks fits them all.
    const QList<QStringList> runs{
        {u"convert"_s, u"E:\\lists\\win.m3u"_s, u"E:\\lists\\out\\win.m3u8"_s},
        {u"convert"_s, u"--folder"_s, u"E:\\lists"_s, u"--to"_s, u"m3u8"_s, u"E:\\lists\\out"_s},
        {u"save"_s, u"E:\\lists\\win.m3u"_s, u"E:\\lists\\out\\win.m3u8"_s},
        {u"relink"_s, u"E:\\lists\\win.m3u"_s, u"--in"_s, u"E:\\Rock"_s, u"--write"_s, u"E:\\lists\\out\\win.m3u8"_s},
    };
    // Keeps the children from leaving core files behind.
    const struct rlimit noCore { 0, 0 };
    for (const QStringList& args : runs)
        for (const Trapped call : {Trapped::Fsync, Trapped::Rename})
            for (const int err : {EIO, ENOSPC}) {
                const std::string what =
                    args.join(u' ').toStdString() + " " + std::to_string(int(call)) + " " + std::to_string(err);
                // The failing call is set up in a child process, so the test process itself goes
                // on with working calls. The di3-cli started from that child meets the failure.
                const int code = runInChild([&] {
                    ::setrlimit(RLIMIT_CORE, &noCore);
                    return failAt(call, err) ? cli(t, args).exitCode : 255;
                });
                // 255 is the child's sign that the failure could not be set up. It is none of the
                // statuses that di3-cli is documented to use, so it cannot hide a real result.
                if (code == 255)
                    GTEST_SKIP() << "no system call filters here";
                EXPECT_EQ(code, 1) << what;
                EXPECT_EQ(t.read(u"E:\\lists\\out\\win.m3u8"_s), "old") << what;
                // Hidden entries are included, because a temporary file left over might have a
                // name that starts with a dot.
                EXPECT_EQ(
                    QDir(t.host(u"E:\\lists\\out"_s)).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                    QStringList{u"win.m3u8"_s})
                    << what;
            }
}

// Output of more than one buffer's worth (64 KiB, a megabyte for a playlist) comes out whole, each line once.
TEST(Cli, LongOutputComesOutWholeLineByLine) {
    TempDrives t({}, "E");
    const QString filler(200, u'x');
    QByteArray moved, twice;
    for (int i = 0; i < 1000; ++i) {
        // Four digits and 200 filler characters with the extension make names of 208 characters,
        // so 1000 of them give more than 200,000 bytes of output, well over the 64 KiB checked
        // below.
        const QString name = QString::number(i).rightJustified(4, u'0') + filler + u".mp3"_s;
        t.file(u"E:\\new\\"_s + name);
        moved += "E:\\old\\" + name.toUtf8() + "\r\n";
        // Each file is entered twice in a row, giving 2000 entries. Their lines differ only by
        // their number, which the check for repeated lines relies on.
        twice += "..\\new\\" + name.toUtf8() + "\r\n..\\new\\" + name.toUtf8() + "\r\n";
    }
    t.file(u"E:\\lists\\moved.m3u"_s, moved);
    t.file(u"E:\\lists\\twice.m3u"_s, twice);
    struct Case {
        QStringList args;
        qsizetype lines;
        const char* numbered; // the key that numbers the lines from 1, if any (a summary has none)
    };
    // relink and scan end with a summary, hence 1001 lines for 1000 files; playlist and list have
    // none.
    const QList<Case> cases{
        {{u"relink"_s, u"E:\\lists\\moved.m3u"_s, u"--in"_s, u"E:\\new"_s}, 1001, "n"},
        {{u"playlist"_s, u"E:\\lists\\twice.m3u"_s, u"--reader"_s, u"editor"_s}, 2000, "n"},
        {{u"scan"_s, u"E:\\new"_s}, 1001, nullptr},
        {{u"list"_s, u"E:\\new\\"_s}, 1000, nullptr},
    };
    for (const Case& c : cases) {
        const CliRun r = cli(t, c.args);
        const std::string what = c.args.join(u' ').toStdString();
        ASSERT_EQ(r.exitCode, 0) << what << r.err.toStdString();
        EXPECT_GT(r.out.size(), 64 * 1024) << what;
        ASSERT_EQ(r.lines.size(), c.lines) << what;
        QSet<QString> seen;
        for (qsizetype i = 0; i < r.lines.size(); ++i) {
            // The summary has no such key and is passed over. For the others, a lost, repeated or
            // misplaced line would break the numbering.
            if (c.numbered && r.lines[i].contains(QLatin1StringView(c.numbered))) {
                EXPECT_EQ(r.lines[i].value(QLatin1StringView(c.numbered)).toInt(), i + 1) << what;
            }
            const QString line = QString::fromUtf8(QJsonDocument(r.lines[i]).toJson());
            EXPECT_FALSE(seen.contains(line)) << what << " " << i;
            seen.insert(line);
        }
    }
}

// Shows how a lost entry is matched. A name found once is taken; among several files of one name,
// the one whose parent folders agree best with the old path wins; failing that, the same name with
// another music extension, or the folder where other entries of the same old folder were found. An
// undecided tie is reported and not written.
TEST(Cli, RelinkFindsMovedFiles) {
    TempDrives t({"E:new/x/solo.mp3", "E:new/QUIET SONG.mp3", "E:new/conv.mp3", "E:new/Album Renamed/01.mp3",
                  "E:new/Album Renamed/02.mp3", "E:new/Album Renamed/Intro Unique.mp3", "E:new/Other/01.mp3",
                  "E:new/Other/02.mp3", "E:new/Rock/Live/t.mp3", "E:new/Live/t.mp3", "E:misc/t.mp3", "E:new/a/tie.mp3",
                  "E:new/b/tie.mp3", "E:lists/here.mp3", "E:new/BLUES/slow/z.mp3", "E:new/blues/z.mp3",
                  "E:new/Slow/z.mp3",
                  "E:lists/moves.m3u=E:\\old\\solo.mp3\r\nE:\\old\\Quiet Song.mp3\r\nE:\\old\\conv.wma\r\n"
                  "E:\\old\\Album\\01.mp3\r\nE:\\old\\Album\\02.mp3\r\nE:\\old\\Album\\Intro Unique.mp3\r\n"
                  "here.mp3\r\nold\\Rock\\Live\\t.mp3\r\nE:\\old\\tie.mp3\r\nE:\\old\\gone.mp3\r\n"
                  "E:\\old\\Blues\\Slow\\z.mp3\r\n"},
                 "E");
    const CliRun r = cli(t, {u"relink"_s, u"E:\\lists\\moves.m3u"_s, u"--in"_s, u"E:\\"_s, u"--write"_s,
                             u"E:\\lists\\out.m3u"_s, u"--relative"_s});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    struct Case {
        int n;
        const char16_t* found; // nullptr: none
        const char* how;
        QStringList candidates;
    };
    // Entry 7 is missing because here.mp3 exists and needs no search. Entries 4 and 5 each have
    // two equal candidates, and entry 6, found only in Album Renamed, decides for that folder. For
    // entry 8, Rock\Live agrees in two folders, Live in one and misc in none, which also gives the
    // order of the candidates.
    const QList<Case> cases = {
        {1, u"E:\\new\\x\\solo.mp3", "name", {u"E:\\new\\x\\solo.mp3"_s}},
        {2, u"E:\\new\\QUIET SONG.mp3", "name", {u"E:\\new\\QUIET SONG.mp3"_s}},
        {3, u"E:\\new\\conv.mp3", "extension", {u"E:\\new\\conv.mp3"_s}},
        {4,
         u"E:\\new\\Album Renamed\\01.mp3",
         "folder",
         {u"E:\\new\\Album Renamed\\01.mp3"_s, u"E:\\new\\Other\\01.mp3"_s}},
        {5,
         u"E:\\new\\Album Renamed\\02.mp3",
         "folder",
         {u"E:\\new\\Album Renamed\\02.mp3"_s, u"E:\\new\\Other\\02.mp3"_s}},
        {6, u"E:\\new\\Album Renamed\\Intro Unique.mp3", "name", {u"E:\\new\\Album Renamed\\Intro Unique.mp3"_s}},
        {8,
         u"E:\\new\\Rock\\Live\\t.mp3",
         "name",
         {u"E:\\new\\Rock\\Live\\t.mp3"_s, u"E:\\new\\Live\\t.mp3"_s, u"E:\\misc\\t.mp3"_s}},
        {9, nullptr, "ambiguous", {u"E:\\new\\a\\tie.mp3"_s, u"E:\\new\\b\\tie.mp3"_s}},
        {10, nullptr, "none", {}},
        // Folders that differ only in letter case match.
        {11,
         u"E:\\new\\BLUES\\slow\\z.mp3",
         "name",
         {u"E:\\new\\BLUES\\slow\\z.mp3"_s, u"E:\\new\\Slow\\z.mp3"_s, u"E:\\new\\blues\\z.mp3"_s}},
    };
    // One line for each red entry and one for the summary: 10 + 1.
    ASSERT_EQ(r.lines.size(), cases.size() + 1) << r.out.toStdString();
    for (qsizetype i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const QJsonObject& o = r.lines[i];
        EXPECT_EQ(o.value(u"n"_s).toInt(), c.n);
        if (c.found)
            EXPECT_EQ(o.value(u"found"_s).toString(), QString::fromUtf16(c.found)) << c.n;
        else
            EXPECT_TRUE(o.value(u"found"_s).isNull()) << c.n;
        EXPECT_EQ(o.value(u"how"_s).toString(), QLatin1StringView(c.how)) << c.n;
        QStringList candidates;
        for (const QJsonValue& v : o.value(u"candidates"_s).toArray())
            candidates.append(v.toString());
        if (std::string_view(c.how) == "ambiguous")
            candidates.sort(); // a tie has no order
        EXPECT_EQ(candidates, c.candidates) << c.n;
    }
    EXPECT_EQ(r.lines[3].value(u"entry"_s).toString(), u"E:\\old\\Album\\01.mp3"_s);
    const QJsonObject summary = r.lines.last();
    // The numbers fit together: 10 red entries are 5 by name, 1 by extension, 2 by folder, 1
    // ambiguous and 1 without a match. The 9 written are the valid entry and the 8 found. The 18
    // files are the 17 music files and the playlist itself.
    EXPECT_EQ(summary.value(u"entries"_s).toInt(), 11);
    EXPECT_EQ(summary.value(u"red"_s).toInt(), 10);
    EXPECT_EQ(summary.value(u"name"_s).toInt(), 5);
    EXPECT_EQ(summary.value(u"extension"_s).toInt(), 1);
    EXPECT_EQ(summary.value(u"folder"_s).toInt(), 2);
    EXPECT_EQ(summary.value(u"ambiguous"_s).toInt(), 1);
    EXPECT_EQ(summary.value(u"none"_s).toInt(), 1);
    EXPECT_EQ(summary.value(u"files"_s).toInt(), 18);
    EXPECT_EQ(summary.value(u"written"_s).toInt(), 9);
    // The written playlist: the valid entry and the eight found ones, relative to its folder.
    EXPECT_EQ(t.read(u"E:\\lists\\out.m3u"_s),
              QByteArray("..\\new\\x\\solo.mp3\r\n..\\new\\QUIET SONG.mp3\r\n..\\new\\conv.mp3\r\n"
                         "..\\new\\Album Renamed\\01.mp3\r\n..\\new\\Album Renamed\\02.mp3\r\n"
                         "..\\new\\Album Renamed\\Intro Unique.mp3\r\nhere.mp3\r\n..\\new\\Rock\\Live\\t.mp3\r\n"
                         "..\\new\\BLUES\\slow\\z.mp3\r\n"));
    const CliRun back = cli(t, {u"playlist"_s, u"E:\\lists\\out.m3u"_s, u"--reader"_s, u"editor"_s});
    ASSERT_EQ(back.lines.size(), 9);
    for (const QJsonObject& o : back.lines)
        EXPECT_FALSE(o.value(u"path"_s).toString().isEmpty()) << o.value(u"text"_s).toString().toStdString();
    // Without --write nothing is written; the playlist itself is never touched.
    const QByteArray before = t.read(u"E:\\lists\\moves.m3u"_s);
    // Also shows that the folder may be joined to its option with an equals sign.
    EXPECT_EQ(cli(t, {u"relink"_s, u"E:\\lists\\moves.m3u"_s, u"--in=E:\\new"_s}).exitCode, 0);
    EXPECT_EQ(t.read(u"E:\\lists\\moves.m3u"_s), before);
}

// The readers take only lower-case music extensions: a file found only as THREE.MP3 is reported, and
// every line written reads back.
TEST(Cli, RelinkWritesOnlyNamesTheReadersTake) {
    TempDrives t({"E:New/CD1/one.mp3", "E:New/CD1/two.mp3", "E:New/CD1/THREE.MP3", "E:New/CD1/four.mp3",
                  "E:New/CD1/five.mp3", "E:New/CD1/six.mp3",
                  "E:lists/l.m3u=E:\\Old\\Disk1\\one.mp3\r\nE:\\Old\\Disk1\\two.mp3\r\nE:\\Old\\Disk1\\three.mp3\r\n"
                  "E:\\Old\\Disk1\\four.mp3\r\nE:\\Old\\Disk1\\five.mp3\r\nE:\\Old\\Disk1\\six.mp3\r\n"},
                 "E");
    // The three formats have different writers, so each must keep the dropped file out by itself.
    for (const char16_t* target : {u"E:\\lists\\out.m3u", u"E:\\lists\\out.pls", u"E:\\lists\\out.xspf"}) {
        const QString out = QString::fromUtf16(target);
        const CliRun r = cli(t, {u"relink"_s, u"E:\\lists\\l.m3u"_s, u"--in"_s, u"E:\\"_s, u"--write"_s, out});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        ASSERT_EQ(r.lines.size(), 7) << r.out.toStdString();
        const QJsonObject three = r.lines[2];
        // A file found but not usable has its own word, with no "found" and the file still named
        // among the candidates, so the user can rename it.
        EXPECT_EQ(three.value(u"how"_s).toString(), u"dropped"_s);
        EXPECT_TRUE(three.value(u"found"_s).isNull());
        EXPECT_EQ(three.value(u"candidates"_s).toArray(), QJsonArray{u"E:\\New\\CD1\\THREE.MP3"_s});
        const QJsonObject summary = r.lines.last();
        EXPECT_EQ(summary.value(u"name"_s).toInt(), 5);
        EXPECT_EQ(summary.value(u"dropped"_s).toInt(), 1);
        // Six entries, less the dropped one. The runs below read back five with both readers, so
        // nothing that was written is lost in reading.
        EXPECT_EQ(summary.value(u"written"_s).toInt(), 5);
        for (const char* reader : {"editor", "explorer"}) {
            const CliRun back = cli(t, {u"playlist"_s, out, u"--reader"_s, QString::fromLatin1(reader)});
            EXPECT_EQ(back.lines.size(), 5) << out.toStdString() << " " << reader;
            for (const QJsonObject& o : back.lines)
                EXPECT_FALSE(o.value(u"path"_s).toString().isEmpty()) << o.value(u"text"_s).toString().toStdString();
        }
    }
}

// A folder that is missing, is a file, lies on no drive or cannot be read would make every entry
// look lost, and a playlist written after that would be empty. The command therefore stops with no
// output and no written file.
TEST(Cli, RelinkRefusesFoldersItCannotWalk) {
    TempDrives t({"E:list.m3u=E:\\old\\a.mp3\r\n", "E:new/a.mp3", "E:file.txt"}, "E");
    struct Case {
        QStringList args;
        int exit;
        const char* message;
    };
    // Status 2 goes with the usage text, for a missing --in or for --relative without --write; the
    // others are well-formed commands that fail with 1.
    const QList<Case> cases = {
        {{u"relink"_s, u"E:\\list.m3u"_s, u"--in"_s, u"E:\\none"_s, u"--write"_s, u"E:\\out.m3u"_s},
         1,
         "no folder E:\\none"},
        {{u"relink"_s, u"E:\\list.m3u"_s, u"--in"_s, u"E:\\file.txt"_s, u"--write"_s, u"E:\\out.m3u"_s},
         1,
         "no folder"},
        {{u"relink"_s, u"E:\\none.m3u"_s, u"--in"_s, u"E:\\new"_s}, 1, "no file E:\\none.m3u"},
        {{u"relink"_s, u"E:\\list.m3u"_s}, 2, "usage: di3-cli relink"},
        {{u"relink"_s, u"E:\\list.m3u"_s, u"--in"_s, u"E:\\new"_s, u"--relative"_s}, 2, "usage: di3-cli relink"},
        {{u"relink"_s, u"E:\\list.m3u"_s, u"--in"_s, u"/nowhere"_s}, 1, "no drive holds /nowhere"},
    };
    for (const Case& c : cases) {
        const CliRun r = cli(t, c.args, false);
        EXPECT_EQ(r.exitCode, c.exit) << c.args.join(u' ').toStdString();
        EXPECT_TRUE(r.err.contains(c.message)) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
        EXPECT_FALSE(t.exists(u"E:\\out.m3u"_s));
    }
    // A folder that cannot be read: the companion without the permission overrides of a root process.
    t.setMode(u"E:\\new"_s, 0);
    QStringList drives{u"E="_s + t.root(u'E')};
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"DI3_DRIVES"_s, drives.join(u';'));
    env.insert(u"DI3_CONFIG"_s, t.root() + u"/no-settings.ini"_s);
    p.setProcessEnvironment(env);
    // As in the folder conversion, the mode set above would not hold back a process that has
    // root's capabilities.
    p.setChildProcessModifier([] { ::prctl(PR_SET_SECUREBITS, SECBIT_NOROOT); });
    p.start(QStringLiteral(DI3_CLI_PATH),
            {u"relink"_s, u"E:\\list.m3u"_s, u"--in"_s, u"E:\\new"_s, u"--write"_s, u"E:\\out.m3u"_s});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_TRUE(p.readAllStandardError().contains("cannot read E:\\new: "));
    EXPECT_TRUE(p.readAllStandardOutput().isEmpty());
    EXPECT_FALSE(t.exists(u"E:\\out.m3u"_s));
    // Permissions are restored for the removal of the temporary tree.
    t.setMode(u"E:\\new"_s, 0755);
}

TEST(Cli, RelinkFindsFilesInFoldersNamedInOtherBytes) {
    TempDrives t({"E:lists/l.m3u=E:\\old\\song.mp3\r\n"}, "E");
    // The folder is made with host calls from raw bytes, so that its name ends in a lone E9
    // whatever the drive fixture would do with it.
    const QByteArray folder = QFile::encodeName(t.root(u'E')) + "/caf\xe9";
    ASSERT_EQ(::mkdir(folder.constData(), 0755), 0);
    const int fd = ::open(QByteArray(folder + "/song.mp3").constData(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    ::close(fd);
    const CliRun r =
        cli(t, {u"relink"_s, u"E:\\lists\\l.m3u"_s, u"--in"_s, u"E:\\"_s, u"--write"_s, u"E:\\lists\\out.m3u"_s});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    ASSERT_EQ(r.lines.size(), 2);
    // The raw output is checked for the escape, and the parsed value below for the same text that
    // hostText gives, so both the written form and its meaning are fixed.
    EXPECT_TRUE(r.out.contains("\"found\":\"E:\\\\caf\\udce9\\\\song.mp3\"")) << r.out.toStdString();
    EXPECT_EQ(r.lines[0].value(u"found"_s).toString(),
              u"E:\\caf"_s + di3::platform::hostText("\xe9") + u"\\song.mp3"_s);
    // The name's own bytes (after the byte-order mark the writer puts before such names), read back as the file.
    EXPECT_EQ(t.read(u"E:\\lists\\out.m3u"_s), QByteArray("\xEF\xBB\xBF"
                                                          "E:\\caf\xe9\\song.mp3\r\n"));
    const CliRun back = cli(t, {u"playlist"_s, u"E:\\lists\\out.m3u"_s, u"--reader"_s, u"editor"_s});
    ASSERT_EQ(back.lines.size(), 1);
    EXPECT_EQ(back.lines[0].value(u"path"_s).toString(), r.lines[0].value(u"found"_s).toString());
}

// An entry longer than any path is written a piece at a time, never whole: its line carries the very text,
// name and key a short entry's would, a character past U+FFFF kept whole where a piece ends.
TEST(Cli, PlaylistWritesALongEntryAsAShortOnesLine) {
    TempDrives t({"D:lists/"}, "D");
    // "D:\music\" has 9 characters, so with the filler the text so far has 262,143, one less than
    // 256 * 1024. The next character takes two UTF-16 units and therefore lies across that limit.
    QString text = u"D:\\music\\"_s + QString(256 * 1024 - 10, u'x');
    text += u"\U0001F3B5\u010Ealeko"_s + QString(300 * 1024, u'y') + u".mp3"_s;
    // The second, short entry serves as the model from which the form of the explorer's key is
    // taken below.
    t.file(u"D:\\lists\\long.m3u"_s, text.toUtf8() + "\r\nD:\\music\\b.mp3\r\n");
    for (const char* reader : {"editor", "explorer"}) {
        const CliRun r = cli(t, {u"playlist"_s, u"D:\\lists\\long.m3u"_s, u"--reader"_s, QString::fromUtf8(reader)});
        ASSERT_EQ(r.exitCode, 0) << reader << r.err.toStdString();
        ASSERT_EQ(r.lines.size(), 2) << reader;
        // U+1F3B5 ends the first piece of the text: its UTF-8 bytes, not the escapes of two halves.
        EXPECT_EQ(r.out.count("\xF0\x9F\x8E\xB5"), 3) << reader; // text, name and key
        const QJsonObject& o = r.lines[0];
        const QString name = text.mid(text.lastIndexOf(u'\\') + 1);
        EXPECT_EQ(o.value(u"n"_s).toInt(), 1) << reader;
        // Compared inside EXPECT_TRUE so that a failure does not print two texts of more than half
        // a million characters.
        EXPECT_TRUE(o.value(u"text"_s).toString() == text) << reader;
        EXPECT_TRUE(o.value(u"name"_s).toString() == name) << reader;
        EXPECT_EQ(o.value(u"path"_s).toString(), QString()) << reader;
        // The explorer's key holds the playlist's short name, as the short entry's key shows it.
        const QString shortKey = r.lines[1].value(u"key"_s).toString();
        // The short key has the form pl=NAME002id=link. Cutting from position 3 up to "002id="
        // leaves NAME, which goes with entry number 1 into the key expected for the long entry.
        const QString key = reader == std::string_view("editor")
                                ? di3::core::itemKey(1, text)
                                : di3::core::entryNodeKey(shortKey.mid(3, shortKey.indexOf(u"002id=") - 3), 1, text);
        EXPECT_TRUE(o.value(u"key"_s).toString() == key) << reader;
    }
}

// The companion reads `[media] types=` from the same settings file as the windows: its list, scan, convert
// and relink take the types it adds, and a name that is no music type is told on standard error.
TEST(Cli, TheSettingsMusicTypesAreTakenAsTheWindowsTakeThem) {
    TempDrives t({"E:m/a.flac", "E:m/b.mp3", "E:m/c.opus", "E:m/list.m3u=a.flac\r\nb.mp3\r\nc.opus\r\n",
                  "E:m/old.m3u=E:\\gone\\a.mp3\r\n", "E:out/"},
                 "E");
    const QString ini = t.root() + u"/di3.ini"_s;
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Against the standard types this adds flac, and it includes mp4, which is not known. opus is
    // not listed, so c.opus stays out in both runs.
    f.write("[media]\ntypes = mp3 wav wma flac mp4\n");
    f.close();
    struct Run {
        QStringList listed, scanned;
        int converted = -1;
        QString relinked;
        QByteArray err;
    };
    // Runs the four commands with one settings file and gathers what each made of the music types,
    // so the standard and the extended setting can be compared field by field.
    const auto run = [&](const QString& config) {
        Run r;
        const CliRun list = cli(t, {u"list"_s, u"E:\\m"_s}, true, config);
        for (const QJsonObject& o : list.lines)
            r.listed.append(o.value(u"text"_s).toString() + u'|' + o.value(u"icon"_s).toString());
        const CliRun scan = cli(t, {u"scan"_s, u"E:\\m"_s}, true, config);
        // The count line has no key and is left out.
        for (const QJsonObject& o : scan.lines)
            if (o.contains(u"key"_s))
                r.scanned.append(o.value(u"text"_s).toString());
        const CliRun convert = cli(t, {u"convert"_s, u"E:\\m\\list.m3u"_s, u"E:\\out\\list.m3u8"_s}, true, config);
        // -1 when the command printed no line, which cannot be mistaken for a count of 0.
        r.converted = convert.lines.value(0).value(u"written"_s).toInt(-1);
        const CliRun relink = cli(t, {u"relink"_s, u"E:\\m\\old.m3u"_s, u"--in"_s, u"E:\\m"_s}, true, config);
        r.relinked = relink.lines.value(0).value(u"how"_s).toString();
        r.err = list.err + scan.err + convert.err + relink.err;
        return r;
    };

    const Run standard = run({});
    EXPECT_EQ(standard.listed.filter(u"a.flac"_s), QStringList{});
    EXPECT_EQ(standard.scanned, (QStringList{u"b.mp3"_s, u"list.m3u"_s, u"old.m3u"_s}));
    EXPECT_EQ(standard.converted, 1);
    EXPECT_EQ(standard.relinked, u"none"_s);
    EXPECT_TRUE(standard.err.isEmpty()) << standard.err.constData();

    const Run added = run(ini);
    // a.flac appears twice: once as a file in the folder and once as an entry of list.m3u.
    EXPECT_EQ(added.listed.filter(u"a.flac"_s), (QStringList{u"a.flac|music_flac"_s, u"a.flac|music_flac"_s}));
    EXPECT_EQ(added.listed.filter(u"opus"_s), QStringList{});
    EXPECT_EQ(added.scanned, (QStringList{u"a.flac"_s, u"b.mp3"_s, u"list.m3u"_s, u"old.m3u"_s}));
    // a.flac and b.mp3, against b.mp3 alone under the standard types.
    EXPECT_EQ(added.converted, 2);
    // The playlist asks for a.mp3, which is gone; once flac counts as music, a.flac is the same
    // name with another extension.
    EXPECT_EQ(added.relinked, u"extension"_s);
    // Once for each of the four commands run, so the warning is neither lost nor repeated within a
    // command.
    EXPECT_EQ(added.err.count("di3-cli: unknown music type 'mp4' in [media] types= left out\n"), 4)
        << added.err.constData();
}
