// The program's command line: what it asks for, and what the explorer shows for each kind of path.
#include "app/di3/command_line.h"
#include "app/di3/windows.h"
#include "playback/wavwriter.h"
#include "support/explorer_fixture.h"
#include "ui/okna.h"

#include <QApplication>
#include <QSignalSpy>

using di3::app::CommandLine;
using di3::app::parseCommandLine;
using di3::explorer::nodeKey;

namespace {

// Decodes each literal as UTF-8, so a row can also hold the bytes of a host path made with
// toUtf8(). An empty list gives an empty QStringList, which is what rows without paths or
// playlists are compared with.
QStringList words(std::initializer_list<const char*> list) {
    QStringList out;
    for (const char* w : list)
        out << QString::fromUtf8(w);
    return out;
}

// Calls the parser alone: no drive, window or message box takes part, so a path here need not
// exist.
TEST(CommandLineParse, OptionsPathsAndTheEndOfOptions) {
    // The initializer_lists only point at arrays that live as long as `cases`. A Case must not be
    // copied to somewhere that outlives the table.
    struct Case {
        std::initializer_list<const char*> args;
        CommandLine::Action action;
        std::initializer_list<const char*> paths;
        std::initializer_list<const char*> playlists;
    };
    // "--edit" takes the next word as its playlist, or the text after "=": in the row with x.m3u
    // the word "a" is therefore left over as a path. With no next word the line is Wrong. In the
    // last row "--" is the value of "--edit" and does not end the options.
    const Case cases[] = {
        {{}, CommandLine::Action::Open, {}, {}},
        {{"E:\\Rock", "/home/a.mp3", "rel/b.m3u"},
         CommandLine::Action::Open,
         {"E:\\Rock", "/home/a.mp3", "rel/b.m3u"},
         {}},
        {{"--help"}, CommandLine::Action::Help, {}, {}},
        {{"a.mp3", "-h"}, CommandLine::Action::Help, {}, {}},
        {{"--version"}, CommandLine::Action::Version, {}, {}},
        {{"--edit", "x.m3u", "a", "--edit=y.pls"}, CommandLine::Action::Open, {"a"}, {"x.m3u", "y.pls"}},
        {{"--edit"}, CommandLine::Action::Wrong, {}, {}},
        {{"--bogus"}, CommandLine::Action::Wrong, {}, {}},
        {{"-x"}, CommandLine::Action::Wrong, {}, {}},
        // After "--" everything is a path, "--help" and "--" included; a lone "-" is a path anyway.
        {{"--", "--help", "--", "-x"}, CommandLine::Action::Open, {"--help", "--", "-x"}, {}},
        {{"-", "--edit", "--"}, CommandLine::Action::Open, {"-"}, {"--"}},
    };
    for (const Case& c : cases) {
        const CommandLine line = parseCommandLine(words(c.args));
        const QString what = words(c.args).join(u' ');
        EXPECT_EQ(line.action, c.action) << what.toStdString();
        // For Help, Version and Wrong only the action is compared. The empty lists in those rows
        // say nothing about what the parser left in `paths`, for example for "a.mp3 -h".
        if (c.action != CommandLine::Action::Open)
            continue;
        EXPECT_EQ(line.paths, words(c.paths)) << what.toStdString();
        EXPECT_EQ(line.playlists, words(c.playlists)) << what.toStdString();
    }
    // The switch counts only before "--"; after it the same word is a path and the flag stays
    // false.
    EXPECT_TRUE(parseCommandLine(words({"--quit-after-startup"})).quitAfterStartup);
    EXPECT_FALSE(parseCommandLine(words({"--", "--quit-after-startup"})).quitAfterStartup);
}

class CommandLineTest : public ExplorerTest {
protected:
    void SetUp() override {
        // Entries without a drive letter land on E:, as the paths in the tests show. The text
        // after "=" is the file's content, so Best.m3u names two songs, the number the editor test
        // waits for.
        spusti({"Rock/Intro.mp3", "Rock/b.wav", "Rock/Best.m3u=Intro.mp3\r\nb.wav\r\n", "Jazz/Deep/c.mp3", "--help",
                "C:other/d.mp3"});
        // Files the player opens play, with no error box of theirs in between.
        for (const char* f : {"E:\\Rock\\Intro.mp3", "C:\\other\\d.mp3"})
            disky->file(QString::fromUtf8(f), wavFile(60));
        di3::app::registerWindows(nastavenia, *fs);
    }
    void TearDown() override {
        // Closing them would ask about changes: they go without a question.
        for (QWidget* w : di3::ui::windowsWithTagPrefix(QStringLiteral("vrbalinfrmplejlist")))
            delete w;
    }
    // Opens the line, from `folder` as the working folder, answering every message box it shows.
    void open(std::initializer_list<const char*> args, const QString& folder = {}) {
        // `boxes` holds the questions of the latest open() only, so a test must check it before
        // opening the next line.
        boxes.clear();
        QList<Odpovede::Krok> kroky;
        // Four answers cover the three boxes that the longest line here brings up. A test that
        // expects more than four needs a higher count.
        for (int i = 0; i < 4; ++i)
            kroky << [this](QWidget* w) {
                // The text is read before the click, while the box it belongs to is still open.
                boxes << di3::ui::box_otazka;
                ::klikni(w, QStringLiteral("Itlačítko1"));
            };
        Odpovede odpovede(kroky);
        // Without `folder` the working folder is the host folder behind E:, so the relative
        // "Jazz/Deep/" means E:\Jazz\Deep\.
        di3::app::openCommandLine(parseCommandLine(words(args)), *okno, *fs, folder.isEmpty() ? host() : folder);
        // The file list may still be filling when the call above returns; the tests read its
        // current item straight after open().
        waitForFileList(*okno);
    }
    // `rest` is appended as it is and brings its own leading slash, as in host("/Rock/Best.m3u").
    QString host(const char* rest = "") const { return disky->root(u'E') + QString::fromUtf8(rest); }
    // Gives the full drive path of the list's current row, or an empty string when no row is
    // current.
    QString selectedFile() const {
        return Tview()->currentItem() ? okno->cesta_polozky(nodeKey(Tview()->currentItem())) : QString();
    }
    QStringList boxes;
};

TEST_F(CommandLineTest, EachKindOfPathOpensInTheExplorer) {
    struct Case {
        std::initializer_list<const char*> args;
        const char* folder;   // the tree's selected node and the list's folder
        const char* selected; // the list's selected file ("" for none chosen)
        bool unfolded;
        bool plays;
    };
    // These arrays own the bytes that the rows below point to through constData(). They have to
    // stay named variables that outlive `cases`; a temporary in a row would leave a dangling
    // pointer.
    const QByteArray e = host().toUtf8();
    const QByteArray intro = e + "/Rock/Intro.mp3", deep = e + "/Jazz/Deep", list = e + "/Rock/Best.m3u";
    const QByteArray help = e + "/--help";
    const Case cases[] = {
        {{"E:\\Jazz\\Deep"}, "E:\\Jazz\\Deep\\", "", false, false},
        {{deep.constData()}, "E:\\Jazz\\Deep\\", "", false, false},
        {{"Jazz/Deep/"}, "E:\\Jazz\\Deep\\", "", false, false},       // relative to the working folder
        {{"e:\\jazz\\deep\\"}, "E:\\Jazz\\Deep\\", "", false, false}, // letter case as the drive paths match it
        {{list.constData()}, "E:\\Rock\\", "E:\\Rock\\Best.m3u", true, false},
        {{"E:\\Rock\\best.M3U"}, "E:\\Rock\\", "E:\\Rock\\Best.m3u", true, false},
        {{"E:\\Rock\\Intro.mp3"}, "E:\\Rock\\", "E:\\Rock\\Intro.mp3", false, true},
        {{intro.constData()}, "E:\\Rock\\", "E:\\Rock\\Intro.mp3", false, true},
        {{"--", help.constData()}, "E:\\", "", false, false},
        {{"C:\\other\\d.mp3"}, "C:\\other\\", "C:\\other\\d.mp3", false, true},
    };
    // The rows share one explorer and nothing resets it between them, so each line opens from the
    // folder the row before has left. Moving a row changes what it starts from.
    for (const Case& c : cases) {
        const std::string what = words(c.args).join(u' ').toStdString();
        // Made anew for each row and before open(), so it catches a signal sent while the line is
        // being opened and counts none from earlier rows.
        QSignalSpy hraj(okno.get(), &di3::explorer::frmPrieskumnik::prehrajSubor);
        open(c.args);
        EXPECT_EQ(boxes, QStringList()) << what;
        ASSERT_NE(strom()->currentItem(), nullptr) << what;
        EXPECT_EQ(nodeKey(strom()->currentItem()), QString::fromUtf8(c.folder)) << what;
        EXPECT_EQ(pole("txtPath")->text(), QString::fromUtf8(c.folder)) << what;
        // Rows with "" skip both checks: for them the tree's node, the path field, the boxes and
        // the play signal are compared.
        if (*c.selected) {
            EXPECT_EQ(selectedFile(), QString::fromUtf8(c.selected)) << what;
            EXPECT_EQ(Tview()->currentItem()->isExpanded(), c.unfolded) << what;
        }
        EXPECT_EQ(hraj.count(), c.plays ? 1 : 0) << what;
        if (c.plays && hraj.count() == 1) {
            EXPECT_EQ(hraj.at(0).at(0).toString(), QString::fromUtf8(c.selected)) << what;
        }
    }
    // The file named "--help" was listed in E:'s root.
    open({"--", "E:\\--help"});
    EXPECT_EQ(boxes, QStringList());
    EXPECT_EQ(pole("txtPath")->text(), QStringLiteral("E:\\"));
}

TEST_F(CommandLineTest, AMissingPathOrOneOutsideEveryDriveGetsTheErrorBoxAndTheExplorerStays) {
    // Puts the explorer in a known folder first; the check after the failing line expects it to be
    // there still.
    open({"E:\\Jazz"});
    open({"E:\\Rock\\gone.mp3", "/surely/not/on/a/drive", "X:\\nothing"});
    // One box for each bad path, in the order of the arguments. A drive path that leads nowhere
    // "does not exist", X: included, while a host path under no drive's root gets the other
    // message.
    EXPECT_EQ(boxes, (QStringList{QStringLiteral("Súbor alebo adresár 'E:\\Rock\\gone.mp3' neexistuje."),
                                  QStringLiteral("Cesta '/surely/not/on/a/drive' nie je na žiadnom disku."),
                                  QStringLiteral("Súbor alebo adresár 'X:\\nothing' neexistuje.")}));
    EXPECT_EQ(pole("txtPath")->text(), QStringLiteral("E:\\Jazz\\"));
    EXPECT_TRUE(okno->isVisible());

    // The good ones of a line still open.
    open({"E:\\nothing", "E:\\Rock"});
    EXPECT_EQ(boxes.size(), 1);
    EXPECT_EQ(pole("txtPath")->text(), QStringLiteral("E:\\Rock\\"));
}

TEST_F(CommandLineTest, EditOpensEachPlaylistInAnEditorOfItsOwn) {
    const QByteArray list = host("/Rock/Best.m3u").toUtf8();
    // Best.m3u is given twice, once as a drive path and once as a host path, and both count: an
    // editor is not shared between them. The missing file, the song and the folder each get a box
    // in place of an editor.
    open({"--edit", "E:\\Rock\\Best.m3u", "--edit", list.constData(), "--edit", "E:\\Rock\\none.m3u", "--edit",
          "E:\\Rock\\Intro.mp3", "--edit", "E:\\Rock"});
    EXPECT_EQ(boxes, (QStringList{QStringLiteral("Súbor alebo adresár 'E:\\Rock\\none.m3u' neexistuje."),
                                  QStringLiteral("Súbor 'E:\\Rock\\Intro.mp3' nie je playlist."),
                                  QStringLiteral("Súbor 'E:\\Rock' nie je playlist.")}));
    // Editors are top-level windows of their own, so they are looked for among all the
    // application's windows by object name.
    int editors = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("frmplejlist") && w->isVisible()) {
            ++editors;
            auto* lview = w->findChild<QTreeWidget*>(QStringLiteral("Lview"));
            ASSERT_NE(lview, nullptr);
            // The entries may arrive after the window is shown, so this waits up to 5 seconds for
            // both.
            EXPECT_TRUE(QTest::qWaitFor([&] { return lview->topLevelItemCount() == 2; }, 5000));
        }
    EXPECT_EQ(editors, 2);
}

// Folders on the way whose subfolders are still being asked about, or that were made after their parent was
// read, are opened or listed all the same.
TEST_F(CommandLineTest, FoldersOfABigOrAChangedTreeOpenToo) {
    // Starts the fixture again with a new tree, in place of the one from SetUp. The way to x.mp3
    // leads through f39, the last of 40 sibling folders.
    spusti({"Big/f00/", "Big/f01/", "Big/f02/", "Big/f03/", "Big/f04/", "Big/f05/",     "Big/f06/",
            "Big/f07/", "Big/f08/", "Big/f09/", "Big/f10/", "Big/f11/", "Big/f12/",     "Big/f13/",
            "Big/f14/", "Big/f15/", "Big/f16/", "Big/f17/", "Big/f18/", "Big/f19/",     "Big/f20/",
            "Big/f21/", "Big/f22/", "Big/f23/", "Big/f24/", "Big/f25/", "Big/f26/",     "Big/f27/",
            "Big/f28/", "Big/f29/", "Big/f30/", "Big/f31/", "Big/f32/", "Big/f33/",     "Big/f34/",
            "Big/f35/", "Big/f36/", "Big/f37/", "Big/f38/", "Big/f39/", "Big/f39/Deep/"});
    disky->file(QStringLiteral("E:\\Big\\f39\\Deep\\x.mp3"), wavFile(60));
    open({"E:\\Big\\f39\\Deep\\x.mp3"});
    EXPECT_EQ(boxes, QStringList());
    ASSERT_NE(strom()->currentItem(), nullptr);
    EXPECT_EQ(nodeKey(strom()->currentItem()), QStringLiteral("E:\\Big\\f39\\Deep\\"));
    EXPECT_EQ(selectedFile(), QStringLiteral("E:\\Big\\f39\\Deep\\x.mp3"));

    disky->file(QStringLiteral("E:\\Big\\f00\\New\\y.mp3"), wavFile(60));
    open({"E:\\Big\\f00\\New\\y.mp3"});
    EXPECT_EQ(boxes, QStringList());
    // The tree's node and the open folder differ here: the tree stays on f00, the parent, while
    // the path field and the file list are already in New.
    EXPECT_EQ(nodeKey(strom()->currentItem()), QStringLiteral("E:\\Big\\f00\\"));
    EXPECT_EQ(pole("txtPath")->text(), QStringLiteral("E:\\Big\\f00\\New\\"));
    EXPECT_EQ(selectedFile(), QStringLiteral("E:\\Big\\f00\\New\\y.mp3"));
}

} // namespace
