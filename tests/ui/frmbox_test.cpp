/*
 * Checks the program's own message box: how it splits captions, counts lines, lays itself out and
 * answers. Layout tests fill the box_ globals, build a box, which reads them, and compare its
 * child widgets with sizes measured on separate labels in the same font, so the results don't
 * depend on the machine's font. Answer tests go through the modal ukaz call, so their clicks are
 * prepared beforehand and run while the box is open.
 */
#include "support/modal.h"

#include "core/media.h"
#include "ui/frmbox.h"
#include "ui/image_control.h"
#include "ui/message_box_values.h"
#include "ui/zahlavie.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTest>

#include <cmath>

using namespace di3::ui;

namespace {

class FrmBox : public ::testing::Test {
protected:
    void SetUp() override { di3::core::inicializacia(); }

    // Must run before a box is built, because the constructor takes its title, text and captions
    // from these globals.
    static void napln(const QString& nadpis, const QString& otazka, const QString& tlacidla) {
        box_nadpis = nadpis;
        box_otazka = otazka;
        box_tlacidla = tlacidla;
    }
    // Finds a button by its number, counted from 1; null when the box has no such button, which a
    // test uses to prove that no third one exists.
    static ImageControl* tlacidlo(frmBox& b, int i) {
        return b.findChild<ImageControl*>(u"Itlačítko" + QString::number(i));
    }
    static QLabel* popisok(frmBox& b, int i) { return b.findChild<QLabel*>(u"lblnadpis" + QString::number(i)); }
    // Measures as a label sizes itself, without wrapping, so any margin of the label is included
    // as it is in the box.
    static int sirka_textu(const QString& text) {
        QLabel l;
        l.setFont(tlacidlo_font());
        l.setText(text);
        l.adjustSize();
        return l.width();
    }
    // The row is laid out from x = 4 and then moved by half of what is left of the box's width, halves to
    // even; so it sits 2 pixels right of the exact centre.
    static int ocakavany_zaciatok_radu(int sirka_radu) {
        // A row 100 wide starts at 4 + (226 - 104) / 2 = 65, where the exact centre would be 63.
        // For a row of 101, 60.5 rounds to 60 and the start is 64.
        return 4 + int(std::nearbyint((226.0 - (4 + sirka_radu)) / 2));
    }
    // The font is read from a throwaway box, built from whatever the globals hold at that moment.
    static QFont tlacidlo_font() {
        frmBox b;
        return b.findChild<QLabel*>(QStringLiteral("lblpokus"))->font();
    }
};

TEST_F(FrmBox, LineCountRoundsHalvesToEven) {
    struct Pripad {
        double podiel;
        int riadkov;
    };
    // The expected counts equal the share plus one, rounded half to even: 0.5 gives 1.5 and so 2,
    // 1.5 gives 2.5 and also 2, 2.5 gives 3.5 and so 4.
    for (const Pripad& p : {Pripad{0.0, 1}, {0.4, 1}, {0.5, 2}, {0.6, 2}, {1.5, 2}, {1.6, 3}, {2.5, 4}})
        EXPECT_EQ(frmBox::lineCount(p.podiel * frmBox::innerWidth, frmBox::innerWidth), p.riadkov)
            << p.podiel;
}

TEST_F(FrmBox, CaptionsAreSplitAtSemicolonsKeepingBlanks) {
    struct Pripad {
        QString text;
        QStringList popisky;
    };
    // A semicolon separates only when something follows it: "a;" and ";" stay whole as one
    // caption, while "a;;b" yields an empty caption in the middle. An empty text gives no captions
    // at all.
    const QList<Pripad> pripady = {
        {QStringLiteral("ÁNO;NIE"), {QStringLiteral("ÁNO"), QStringLiteral("NIE")}},
        {QStringLiteral(" ÁNO ;Zrušiť"), {QStringLiteral(" ÁNO "), QStringLiteral("Zrušiť")}},
        {QStringLiteral("ÁNO;NIE;STORNO"), {QStringLiteral("ÁNO"), QStringLiteral("NIE"), QStringLiteral("STORNO")}},
        {QStringLiteral("No čo už ..."), {QStringLiteral("No čo už ...")}},
        {QStringLiteral("a;;b"), {QStringLiteral("a"), QString(), QStringLiteral("b")}},
        {QStringLiteral("a;"), {QStringLiteral("a;")}},
        {QStringLiteral(";"), {QStringLiteral(";")}},
        {QString(), {}},
    };
    for (const Pripad& p : pripady)
        EXPECT_EQ(frmBox::splitButtons(p.text), p.popisky) << p.text.toStdString();
}

TEST_F(FrmBox, LaysOutTitleTextAndCentredButtonRow) {
    napln(QStringLiteral("  CHYBA  "), QStringLiteral("Krátka správa"), QStringLiteral("ÁNO;NIE"));
    // A leftover answer from an earlier box: building a new one must reset it to 0, the value that
    // means closed without a button.
    box_volba = 7;
    frmBox b;
    EXPECT_EQ(box_volba, 0);
    EXPECT_EQ(b.width(), 226);
    EXPECT_TRUE(b.windowFlags() & Qt::FramelessWindowHint);
    // The blanks around the title are trimmed, then the title bar puts one in front; the window
    // title gets none.
    EXPECT_EQ(b.findChild<Zahlavie*>(QStringLiteral("PicZahlavie"))->text(), QStringLiteral(" CHYBA"));
    EXPECT_EQ(b.windowTitle(), QStringLiteral("CHYBA"));
    EXPECT_EQ(b.findChild<QLabel*>(QStringLiteral("lblotazka"))->text(), QStringLiteral("Krátka správa"));
    auto* zavri = b.findChild<ImageControl*>(QStringLiteral("IZavri"));
    EXPECT_EQ(zavri->imageKey(), QStringLiteral("zavri1"));
    EXPECT_EQ(zavri->x(), 226 - zavri->width() - 1);

    auto* otazka = b.findChild<QLabel*>(QStringLiteral("lblotazka"));
    auto* pokus = b.findChild<QLabel*>(QStringLiteral("lblpokus"));
    // One unwrapped line in the box's font gives the width for the line count and the height that
    // the count multiplies.
    QLabel jeden_riadok;
    jeden_riadok.setFont(pokus->font());
    jeden_riadok.setText(QStringLiteral("Krátka správa"));
    jeden_riadok.adjustSize();
    const int riadkov = frmBox::lineCount(jeden_riadok.width(), 226);
    EXPECT_EQ(otazka->height(), jeden_riadok.height() * riadkov);

    ImageControl* ano = tlacidlo(b, 1);
    ImageControl* nie = tlacidlo(b, 2);
    ASSERT_TRUE(ano && nie);
    EXPECT_EQ(tlacidlo(b, 3), nullptr);
    EXPECT_EQ(ano->y(), otazka->y() + otazka->height() + 4);
    EXPECT_EQ(nie->y(), ano->y());
    EXPECT_EQ(ano->height(), 21);
    // Each button is its caption's width plus 4 pixels on either side, which is why the caption
    // starts 4 to the right of its button.
    EXPECT_EQ(ano->width(), sirka_textu(QStringLiteral("ÁNO")) + 8);
    EXPECT_EQ(nie->width(), sirka_textu(QStringLiteral("NIE")) + 8);
    EXPECT_EQ(nie->x(), ano->x() + ano->width() + 6);
    EXPECT_EQ(ano->imageKey(), QStringLiteral("buton1"));
    // The row's width runs from the first button's left edge to the last one's right edge, gaps
    // included.
    EXPECT_EQ(ano->x(), ocakavany_zaciatok_radu(nie->x() + nie->width() - ano->x()));
    EXPECT_EQ(popisok(b, 1)->x(), ano->x() + 4);
    EXPECT_EQ(popisok(b, 2)->text(), QStringLiteral("NIE"));
    // The box ends 3 pixels below the 21-pixel buttons, so its height follows the text's height.
    EXPECT_EQ(b.height(), ano->y() + 21 + 3);
}

TEST_F(FrmBox, BlanksInACaptionWidenItsButton) {
    napln(QStringLiteral("Otázka"), QStringLiteral("Zmazať ?"), QStringLiteral(" ÁNO ;Zrušiť"));
    frmBox s_medzerami;
    // The first box has already taken its captions, so the globals can be refilled for the second.
    // The button Zrušiť is the same in both and serves as the control.
    napln(QStringLiteral("Otázka"), QStringLiteral("Zmazať ?"), QStringLiteral("ÁNO;Zrušiť"));
    frmBox bez_medzier;
    EXPECT_EQ(popisok(s_medzerami, 1)->text(), QStringLiteral(" ÁNO "));
    EXPECT_GT(tlacidlo(s_medzerami, 1)->width(), tlacidlo(bez_medzier, 1)->width());
    EXPECT_EQ(tlacidlo(s_medzerami, 2)->width(), tlacidlo(bez_medzier, 2)->width());
}

TEST_F(FrmBox, CarriageReturnsAddLinesThatTheLineCountMultiplies) {
    QLabel jeden;
    jeden.setFont(tlacidlo_font());
    jeden.setText(QStringLiteral("prvý"));
    jeden.adjustSize();

    // Short lines: one line by the count, times the three lines the carriage returns make.
    napln(QStringLiteral("CHYBA"), QStringLiteral("prvý\rdruhý\rtretí"), QStringLiteral("O.K."));
    frmBox kratke;
    auto* otazka = kratke.findChild<QLabel*>(QStringLiteral("lblotazka"));
    EXPECT_EQ(otazka->text(), QStringLiteral("prvý\ndruhý\ntretí"));
    EXPECT_EQ(otazka->height(), 3 * jeden.height());

    // A first line as wide as the box counts two lines, so the label is six lines high.
    QString siroky = QStringLiteral("prvý");
    // Grows word by word and stops just past 226, where the share is 1 or a little more and the
    // count is 2. The next assertion guards this, as a much wider line would count more.
    while (sirka_textu(siroky) < 226)
        siroky += QStringLiteral(" prvý");
    ASSERT_EQ(frmBox::lineCount(sirka_textu(siroky), 226), 2);
    napln(QStringLiteral("CHYBA"), siroky + QStringLiteral("\rdruhý\rtretí"), QStringLiteral("O.K."));
    frmBox dlhe;
    EXPECT_EQ(dlhe.findChild<QLabel*>(QStringLiteral("lblotazka"))->height(), 6 * jeden.height());
}

TEST_F(FrmBox, LongTextGrowsTheBoxByWholeLines) {
    const QString kratka = QStringLiteral("Krátka");
    napln(QStringLiteral("x"), kratka, QStringLiteral("O.K."));
    frmBox maly;
    // Only the text differs between the two boxes, and the short one takes one line, so the
    // difference in height is the extra lines alone.
    const QString dlha = QString(kratka + u' ').repeated(12);
    napln(QStringLiteral("x"), dlha, QStringLiteral("O.K."));
    frmBox velky;
    auto* pokus = velky.findChild<QLabel*>(QStringLiteral("lblpokus"));
    QLabel miera;
    miera.setFont(pokus->font());
    miera.setText(dlha);
    miera.adjustSize();
    const int riadkov = frmBox::lineCount(miera.width(), 226);
    ASSERT_GE(riadkov, 3);
    EXPECT_EQ(velky.height() - maly.height(), (riadkov - 1) * miera.height());
}

TEST_F(FrmBox, ARowWiderThanTheBoxStartsLeftOfItsEdge) {
    napln(QStringLiteral("x"), QStringLiteral("?"),
          QStringLiteral("Beriem na vedomie;Jasnačka ...;Rozumiem ...;Oukej ..."));
    frmBox b;
    ImageControl* prve = tlacidlo(b, 1);
    ImageControl* posledne = tlacidlo(b, 4);
    ASSERT_TRUE(prve && posledne);
    const int sirka_radu = posledne->x() + posledne->width() - prve->x();
    // A row just over 226 would not be enough for the next check: 227 still starts at 4 - 2 = 2,
    // and the start falls below 0 only from 232 on.
    ASSERT_GT(sirka_radu, 226);
    EXPECT_LT(prve->x(), 0);
    EXPECT_EQ(prve->x(), ocakavany_zaciatok_radu(sirka_radu));
}

TEST_F(FrmBox, AnswersWithTheButtonNumberOrZeroWhenClosed) {
    struct Pripad {
        QString tlacidla;
        QString klik;
        qint16 odpoved;
    };
    const QList<Pripad> pripady = {
        {QStringLiteral("ÁNO;NIE"), QStringLiteral("Itlačítko1"), 1},
        {QStringLiteral("ÁNO;NIE"), QStringLiteral("Itlačítko2"), 2},
        {QStringLiteral("ÁNO;NIE;STORNO"), QStringLiteral("Itlačítko3"), 3},
        {QStringLiteral("ÁNO;NIE"), QStringLiteral("IZavri"), 0},
        // A click on a caption is a click on its button.
        {QStringLiteral("ÁNO;NIE"), QStringLiteral("lblnadpis2"), 2},
    };
    for (const Pripad& p : pripady) {
        bool najdene = false;
        // Must exist before ukaz is called, since that call returns only once the box is closed;
        // the click is made from inside it.
        ModalnaOdpoved odpoved([&](QWidget* w) {
            auto* ciel = w->findChild<QWidget*>(p.klik);
            najdene = ciel != nullptr;
            if (ciel) {
                // Labels pass the mouse to the button under them, so click through the window.
                const QPoint kde = ciel->mapTo(w, ciel->rect().center());
                QWidget* pod = w->childAt(kde);
                // The widget under the point gets the click, in its own coordinates, so a
                // caption's click lands where the mouse would really send it.
                QTest::mouseClick(pod, Qt::LeftButton, {}, pod->mapFrom(w, kde));
            }
        });
        EXPECT_EQ(frmBox::ukaz(nullptr, QStringLiteral("Otázka"), QStringLiteral("Ďalej ?"), p.tlacidla), p.odpoved)
            << p.klik.toStdString();
        // Shows that the prepared answer did run, so an expected 0 can't come from a box that was
        // never handled.
        EXPECT_TRUE(odpoved.odpovedane());
        EXPECT_TRUE(najdene) << p.klik.toStdString();
    }
}

TEST_F(FrmBox, OnlyTheLeftButtonAnswersAndKeysDoNothing) {
    // The pressed image is noted here while the box is open, because the box is gone when ukaz
    // returns.
    QString pocas_stlacenia;
    ModalnaOdpoved odpoved([&](QWidget* w) {
        auto* ano = w->findChild<ImageControl*>(QStringLiteral("Itlačítko1"));
        auto* zavri = w->findChild<ImageControl*>(QStringLiteral("IZavri"));
        QTest::mouseClick(ano, Qt::RightButton);
        QTest::mouseClick(zavri, Qt::RightButton);
        QTest::keyClick(w, Qt::Key_Escape);
        QTest::keyClick(w, Qt::Key_Return);
        // Still open after two right clicks, Escape and Return, so the answer 1 can only come from
        // the left press that follows.
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(zavri->imageKey(), QStringLiteral("zavri1"));
        QTest::mousePress(ano, Qt::LeftButton);
        pocas_stlacenia = ano->imageKey();
        // Released elsewhere, the press still answers.
        QTest::mouseRelease(ano, Qt::LeftButton, {}, QPoint(-50, -50));
    });
    EXPECT_EQ(frmBox::ukaz(nullptr, QStringLiteral("Otázka"), QStringLiteral("Ďalej ?"), QStringLiteral("ÁNO;NIE")), 1);
    EXPECT_EQ(pocas_stlacenia, QStringLiteral("buton2"));
}

TEST_F(FrmBox, IsModalOverItsOwnerAndCentredOnIt) {
    QWidget vlastnik;
    vlastnik.setGeometry(100, 120, 400, 300);
    vlastnik.show();
    // Parent and centre are copied out while the box is open, for checking after it has closed.
    QWidget* rodic = nullptr;
    QPoint stred;
    ModalnaOdpoved odpoved([&](QWidget* w) {
        rodic = w->parentWidget();
        stred = w->frameGeometry().center();
        klikni(w, QStringLiteral("Itlačítko1"));
    });
    frmBox::ukaz(&vlastnik, QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("O.K."));
    EXPECT_EQ(rodic, &vlastnik);
    // Centres are whole pixels, so odd and even sizes can't match exactly; one pixel off in each
    // direction still passes.
    EXPECT_LE((stred - vlastnik.frameGeometry().center()).manhattanLength(), 2);
}

} // namespace
