// Paste of the copy-or-cut mark through the save dialog, and rename through the input box.
#include "files_fixture.h"

#include "ui/frmbox.h"
#include "ui/message_box_values.h"
#include "ui/save_dialog_window.h"

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {

// What the dialog showed before the test typed its own name. The answer writes here through a
// reference, so a test declares this object before the answer and it is destroyed after it.
struct SaveDialogSeen {
    QString title, folder, name, filter;
};

// Answers the save dialog with the file `name` in the folder it shows ("" cancels); `then` runs before
// the answer (the dialog asks its own question about an existing file inside it).
std::unique_ptr<ModalnaOdpoved> answer_save_dialog(SaveDialogSeen& seen, const QString& name,
                                                   std::function<void()> then = {}) {
    // `name` and `then` are captured by value because the window is handled after this function
    // has returned; only `seen` refers to the caller's object.
    return std::make_unique<ModalnaOdpoved>([&seen, name, then](QWidget* w) {
        auto* d = qobject_cast<di3::ui::SaveDialog*>(w);
        // A failed ASSERT here leaves only this lambda. The test itself goes on and still checks
        // its own expectations.
        ASSERT_NE(d, nullptr) << "not the save dialog";
        seen.title = d->windowTitle();
        seen.folder = d->folder();
        seen.name = d->name();
        // value() gives an empty text for a filter that is not in the list, so a wrong choice
        // shows up as a failed comparison in the test.
        seen.filter = d->filters().value(d->filter());
        // The cancel path returns before `then`, so a cancelled dialog prepares no answer to a
        // further question.
        if (name.isEmpty()) {
            ::klikni(d, u"Izrusit"_s);
            return;
        }
        // The name goes in first, then `then` sets up the answer to the replace question, and the
        // save click comes last because that click is what raises the question.
        d->txtnazov->setText(name);
        if (then)
            then();
        ::klikni(d, u"Iulozit"_s);
    });
}

// Answers yes: the captions are "ÁNO;NIE" and the first button is clicked. `path` must be spelled
// as the question quotes it, since the whole sentence is compared.
std::unique_ptr<ModalnaOdpoved> answer_replace_question_yes(bool& asked, const QString& path = u"E:\\Rock\\new.mp3"_s) {
    return std::make_unique<ModalnaOdpoved>([&asked, path](QWidget* w) {
        ASSERT_NE(qobject_cast<di3::ui::frmBox*>(w), nullptr) << "not the replace question";
        EXPECT_EQ(di3::ui::box_otazka, u"Súbor '" + path + u"' už existuje. Chceš ho nahradiť ?");
        EXPECT_EQ(di3::ui::box_tlacidla, u"ÁNO;NIE"_s);
        // Set only after the window proved to be a frmBox, so any other window leaves it false and
        // the test's own check on it fails.
        asked = true;
        ::klikni(w, u"Itlačítko1"_s);
    });
}

} // namespace

TEST_F(FilesTest, ACopyMarkPastedThroughTheTreeCopiesAndClearsTheMark) {
    spusti({"Music/a.mp3=AAA", "Rock/"});
    chosenFile(u"E:\\Music\\"_s, u"a.mp3"_s);
    triggerEntry("kopirovat_subor");
    otvor(u"E:\\Rock\\"_s);
    SaveDialogSeen seen;
    // The answer has to be in place before the menu entry is triggered, as the dialog is answered
    // while that call is still running.
    auto dialog = answer_save_dialog(seen, u"a.mp3"_s);
    z_ponuky_stromu("strom_vloz_subor");

    EXPECT_EQ(seen.title, u"Uložiť súbor ako ..."_s);
    EXPECT_EQ(seen.folder, u"E:\\Rock\\"_s);
    EXPECT_EQ(seen.name, u"a.mp3"_s);
    EXPECT_EQ(seen.filter, u"mp3 súbory (*.mp3)"_s);
    EXPECT_EQ(disky->read(u"E:\\Rock\\a.mp3"_s), "AAA");
    // The source is still there with its content, which is what tells a copy from a cut.
    EXPECT_EQ(disky->read(u"E:\\Music\\a.mp3"_s), "AAA");
    // A copy uses its mark up too: pasting a second time needs the file marked again.
    EXPECT_TRUE(znacka().isEmpty());
    // The open folder's list takes in the pasted file without the folder being opened again.
    EXPECT_EQ(horne_texty(Tview()), QStringList{u"a.mp3"_s});
    // Nothing is marked now, so both paste entries are off when their menus open.
    klikni(strom(), uzol(strom(), u"E:\\Rock\\"_s), Qt::RightButton);
    EXPECT_FALSE(polozka("strom_vloz_subor")->isEnabled());
    najdi<QMenu>(u"menuprestrom"_s)->close();
    klikni(Tview(), uzol(Tview(), u"a.mp3"_s), Qt::RightButton);
    EXPECT_FALSE(polozka("vlozit_subor")->isEnabled());
    najdi<QMenu>(u"prehrat"_s)->close();
}

TEST_F(FilesTest, ACutMarkPastedUnderAnotherNameMovesAndReplacesAfterTheDialogsQuestion) {
    spusti({"Music/b.mp3=BBB", "Rock/new.mp3=old"});
    chosenFile(u"E:\\Music\\"_s, u"b.mp3"_s);
    triggerEntry("vystrihnut_subo");
    otvor(u"E:\\Rock\\"_s);
    // The list's paste entry is on once something is marked, as its menu opens.
    ASSERT_NE(uzol(Tview(), u"new.mp3"_s), nullptr);
    klikni(Tview(), uzol(Tview(), u"new.mp3"_s), Qt::RightButton);
    EXPECT_TRUE(polozka("vlozit_subor")->isEnabled());
    najdi<QMenu>(u"prehrat"_s)->close();
    SaveDialogSeen seen;
    bool asked = false;
    std::unique_ptr<ModalnaOdpoved> question;
    // The answer to the question is made inside the save dialog's answer, so it cannot take the
    // save dialog for its own window. It is kept in the outer `question` so that it outlives this
    // lambda and is still there when the question opens.
    auto dialog = answer_save_dialog(seen, u"new.mp3"_s, [&] { question = answer_replace_question_yes(asked); });
    triggerEntry("vlozit_subor");

    EXPECT_EQ(seen.name, u"b.mp3"_s);
    EXPECT_EQ(seen.filter, u"mp3 súbory (*.mp3)"_s);
    EXPECT_TRUE(asked);
    // The old content "old" has given way to the cut file's "BBB", and the source checked below is
    // gone.
    EXPECT_EQ(disky->read(u"E:\\Rock\\new.mp3"_s), "BBB");
    EXPECT_FALSE(disky->exists(u"E:\\Music\\b.mp3"_s));
    EXPECT_TRUE(znacka().isEmpty());
}

// A name typed without an extension gets the filter's, so the pasted file stays in the list; a file of
// that name is replaced only after the dialog's question.
TEST_F(FilesTest, ANamePastedWithoutAnExtensionGetsTheFiltersOne) {
    spusti({"Music/b.mp3=BBB", "Music/c.mp3=CCC", "Rock/"});
    // Both files are pasted as "moved". In the first round moved.mp3 does not exist and no
    // question is prepared; in the second it holds "BBB" from the first round and is replaced by
    // "CCC".
    for (const char* subor : {"b.mp3", "c.mp3"}) {
        chosenFile(u"E:\\Music\\"_s, QString::fromUtf8(subor));
        triggerEntry("vystrihnut_subo");
        otvor(u"E:\\Rock\\"_s);
        SaveDialogSeen seen;
        bool asked = false;
        std::unique_ptr<ModalnaOdpoved> question;
        auto dialog = answer_save_dialog(seen, u"moved"_s, [&] {
            // Looked up while the dialog is open, because the first round creates the file that
            // the second one runs into.
            if (disky->exists(u"E:\\Rock\\moved.mp3"_s))
                question = answer_replace_question_yes(asked, u"E:\\Rock\\moved.mp3"_s);
        });
        z_ponuky_stromu("strom_vloz_subor");
        ASSERT_TRUE(dialog->odpovedane());
        // Round one compares false with false, round two true with true: a question comes exactly
        // when the full name with its extension was taken.
        EXPECT_EQ(asked, question != nullptr) << subor;
    }
    EXPECT_EQ(disky->read(u"E:\\Rock\\moved.mp3"_s), "CCC");
    EXPECT_FALSE(disky->exists(u"E:\\Rock\\moved"_s));
    EXPECT_EQ(horne_texty(Tview()), QStringList{u"moved.mp3"_s});
}

TEST_F(FilesTest, APasteOntoANameInOtherLettersIsAskedAboutOnceInTheDialog) {
    spusti({"Music/a.mp3=AAA", "Rock/A.MP3=other"});
    chosenFile(u"E:\\Music\\"_s, u"a.mp3"_s);
    triggerEntry("kopirovat_subor");
    otvor(u"E:\\Rock\\"_s);
    SaveDialogSeen seen;
    // Any window that shows after the dialog's own question is a second question: closed, as a no.
    bool druha = false;
    // Polls every 10 ms, but is started only from the callback given with the first question's
    // answer, so that question is not counted as the second. It is declared after `druha`, which
    // its handler writes to, and so is destroyed first.
    QTimer strazca;
    strazca.setInterval(10);
    QObject::connect(&strazca, &QTimer::timeout, [&] {
        if (QWidget* w = QApplication::activeModalWidget(); w && w->isVisible()) {
            druha = true;
            // Closing the window also lets the modal call return, so a second question fails the
            // test instead of hanging it.
            w->close();
        }
    });
    std::unique_ptr<ModalnaOdpoved> question;
    auto dialog = answer_save_dialog(seen, u"a.mp3"_s, [&] {
        question = odpovedz_a_potom(1, [&] {
            otazka = di3::ui::box_otazka;
            strazca.start();
        });
    });
    z_ponuky_stromu("strom_vloz_subor");
    ASSERT_TRUE(question && question->odpovedane());
    EXPECT_FALSE(druha);
    EXPECT_EQ(otazka, u"Súbor 'E:\\Rock\\A.MP3' už existuje pod názvom, ktorý sa líši len veľkosťou písmen. "
                      u"Chceš ho nahradiť ?"_s);
    // Read from the host folder itself: one file under its old spelling, with no a.mp3 beside it.
    // The content below shows that it was overwritten.
    EXPECT_EQ(QDir(disky->host(u"E:\\Rock"_s)).entryList(QDir::Files), QStringList{u"A.MP3"_s});
    EXPECT_EQ(disky->read(u"E:\\Rock\\A.MP3"_s), "AAA");
}

TEST_F(FilesTest, ACancelledPasteChangesNothingAndKeepsTheMark) {
    spusti({"Music/a.mp3=AAA", "Rock/"});
    chosenFile(u"E:\\Music\\"_s, u"a.mp3"_s);
    triggerEntry("vystrihnut_subo");
    otvor(u"E:\\Rock\\"_s);
    SaveDialogSeen seen;
    // An empty name makes the answer cancel the dialog.
    auto dialog = answer_save_dialog(seen, {});
    z_ponuky_stromu("strom_vloz_subor");
    EXPECT_TRUE(dialog->odpovedane());
    // The mark keeps its kind and full path, so the same cut can still be pasted afterwards.
    EXPECT_EQ(znacka(), u"cut:E:\\Music\\a.mp3"_s);
    EXPECT_TRUE(disky->exists(u"E:\\Music\\a.mp3"_s));
    EXPECT_FALSE(disky->exists(u"E:\\Rock\\a.mp3"_s));
}

// One row of the table. A row with an empty `file_afterwards` expects a refusal and must carry the
// start of its message.
struct Rename {
    const char* typed;
    const char* file_afterwards; // "" when nothing may change
    const char* message;         // "" when there is none
    const char* old = "track.mp3";
};

class RenameTable : public FilesTest, public ::testing::WithParamInterface<Rename> {};

TEST_P(RenameTable, TheTypedNameIsCleanedAndCheckedBeforeTheRename) {
    const Rename r = GetParam();
    const QString old = QString::fromUtf8(r.old);
    const std::string file = "Music/" + std::string(r.old) + "=T";
    spusti({file, "Music/other.mp3=O"});
    chosenFile(u"E:\\Music\\"_s, old);
    // Held across the rename so that the entry found under the new name can be compared with it by
    // address.
    QTreeWidgetItem* entry = uzol(Tview(), old);
    std::unique_ptr<ModalnaOdpoved> box;
    auto input = std::make_unique<ModalnaOdpoved>([&](QWidget* w) {
        // Prepared only once the input box is up, so that it answers the error message and not the
        // input box. Rows that succeed prepare nothing.
        if (!*r.file_afterwards)
            box = odpovedz(1);
        answerInputBox(w, QString::fromUtf8(r.typed));
    });
    triggerEntry("premenovat_subor");

    EXPECT_EQ(vstup_nadpis, u"Premenovať súbor"_s);
    EXPECT_EQ(vstup_otazka, u"Napíš nový názov súboru \n"_s + old);
    EXPECT_EQ(vstup_text, old);
    const QString afterwards = QString::fromUtf8(r.file_afterwards);
    if (afterwards.isEmpty()) {
        // The error box may be answered after the menu call has returned, hence the wait of up to
        // 5 seconds before its texts are read.
        ASSERT_TRUE(QTest::qWaitFor([&] { return box->odpovedane(); }, 5000));
        EXPECT_EQ(nadpis, u"CHYBA"_s);
        // Only the start is compared, because the message for the overlong name goes on with the
        // whole name.
        EXPECT_TRUE(otazka.startsWith(QString::fromUtf8(r.message))) << otazka.toStdString();
        EXPECT_EQ(disky->read(u"E:\\Music\\"_s + old), "T");
        EXPECT_EQ(disky->read(u"E:\\Music\\other.mp3"_s), "O");
        EXPECT_EQ(entry->text(0), old);
        return;
    }
    EXPECT_FALSE(disky->exists(u"E:\\Music\\"_s + old));
    EXPECT_EQ(disky->read(u"E:\\Music\\"_s + afterwards), "T");
    // The same entry, renamed in place: the list was not read again.
    ASSERT_EQ(uzol(Tview(), afterwards), entry);
    EXPECT_EQ(entry->text(0), afterwards);
    // The path looked up by the new name must follow as well, not just the text in the list.
    EXPECT_EQ(okno->cesta_polozky(afterwards), u"E:\\Music\\"_s + afterwards);
}

INSTANTIATE_TEST_SUITE_P(
    Renames, RenameTable,
    ::testing::Values(
        Rename{"song", "song.mp3", ""}, Rename{"song.MP3", "song.MP3.mp3", ""}, Rename{"a:b?c", "a_b_c.mp3", ""},
        Rename{"x*y\\z/w;v", "x_y_z_w_v.mp3", ""}, Rename{"track", "", "Názov súbor sa zhoduje s pôvodným názvom !"},
        Rename{"track.mp3", "", "Názov súbor sa zhoduje s pôvodným názvom !"},
        Rename{"Track", "", "Tento názov súboru sa už používa !"},
        Rename{"other", "", "Tento názov súboru sa už používa !"},
        Rename{"OTHER", "", "Tento názov súboru sa už používa !"},
        // A music file without a dot has no extension to keep: nothing is appended, not even a dot.
        Rename{"tune", "tune", "", "songmp3"}, Rename{"tune.wav", "tune.wav", "", "songmp3"},
        Rename{"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"
               "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"
               "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx",
               "", "Súbor sa nepodarilo premenovať na 'xxx"}));

TEST_F(FilesTest, ACancelledRenameChangesNothing) {
    spusti({"Music/track.mp3=T"});
    chosenFile(u"E:\\Music\\"_s, u"track.mp3"_s);
    auto input = odpovedz_vstup({});
    triggerEntry("premenovat_subor");
    // Without this check the test would also pass if the input box had never opened.
    EXPECT_TRUE(input->odpovedane());
    EXPECT_EQ(disky->read(u"E:\\Music\\track.mp3"_s), "T");
    EXPECT_EQ(horne_texty(Tview()), QStringList{u"track.mp3"_s});
}
