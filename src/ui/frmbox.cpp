/*
 * Shows a modal question with a row of buttons and returns the number of the one chosen. The texts
 * and the answer travel through shared variables, not members: ukaz() fills the texts, the
 * constructor builds the fixed parts and Form_Load() measures and places the rest. The texts must
 * therefore be set before a box is constructed. Releasing a button stores its number and closes
 * the box, which ends exec() and lets ukaz() return the answer.
 */
#include "ui/frmbox.h"

#include "ui/chrome.h"
#include "ui/controls.h"
#include "ui/focus_frame.h"
#include "ui/image_control.h"
#include "ui/message_box_values.h"
#include "ui/okna.h"
#include "ui/rounding.h"
#include "ui/zahlavie.h"

#include <QKeyEvent>
#include <QLabel>

#include <tuple>

namespace di3::ui {

namespace {

// Leading and trailing blanks only; other white space belongs to the title.
QString withoutOuterSpaces(const QString& s) {
    qsizetype a = 0, b = s.size();
    while (a < b && s[a] == u' ')
        ++a;
    while (b > a && s[b - 1] == u' ')
        --b;
    return s.mid(a, b - a);
}

// Carriage returns start new lines; the labels break lines on line feeds.
QString riadky(const QString& s) {
    QString out = s;
    // Pairs go first; otherwise the "\r" of each "\r\n" would become a second line feed and leave
    // an empty line.
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(u'\r', u'\n');
    return out;
}

} // namespace

frmBox::frmBox(QWidget* vlastnik)
    : QDialog(vlastnik, Qt::Dialog) {
    setObjectName(QStringLiteral("frmBox"));
    registerWindow(this, QStringLiteral("vrbalinfrmbox"));
    setModal(true);
    setFixedWidth(innerWidth);

    std::tie(PicZahlavie, IZavri) =
        makeTitleBar(this, QStringLiteral("PicZahlavie"), QStringLiteral("IZavri"), innerWidth,
                       Tlacidla::len_lave, Tlacidla::len_lave, [this] { close(); });

    lblotazka = makeLabel(this, QStringLiteral("lblotazka"));
    lblotazka->setWordWrap(true);
    lblotazka->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblotazka->setGeometry(4, 20, 215, 13);
    // Never shown: it has no word wrap, so its adjusted size gives the unwrapped width and height
    // of a text.
    lblpokus = makeLabel(this, QStringLiteral("lblpokus"));
    lblpokus->hide();

    // The hidden template takes index 0, so the real buttons count from 1 and 0 is free to mean
    // "no button".
    auto* sablona = makeControl<ImageControl>(this, QStringLiteral("Itlačítko0"), QRect(4, 0, 40, buttonHeight));
    sablona->hide();
    Itlačítko << sablona;
    auto* sablona_popisku = makeLabel(this, QStringLiteral("lblnadpis0"));
    sablona_popisku->hide();
    lblnadpis << sablona_popisku;

    Form_Load();
}

// Estimates the wrapped lines from the unwrapped width: 100 pixels in 226 give 1.44, so 1 line;
// 300 give 2.33, so 2.
int frmBox::lineCount(double sirka_textu, double vnutorna) {
    return roundToInt(sirka_textu / vnutorna + 1);
}

// "Ano;Nie" gives two captions, "A;;B" gives three with an empty one in the middle, "Ano;" gives
// the single caption "Ano;", and an empty string gives none.
QStringList frmBox::splitButtons(const QString& tlacidla) {
    QStringList out;
    QString caption;
    for (qsizetype i = 0; i < tlacidla.size(); ++i) {
        const QChar c = tlacidla[i];
        if (i == tlacidla.size() - 1) {
            // The last character always belongs to the caption, even a ";".
            out << caption + c;
        } else if (c == u';') {
            out << caption;
            caption.clear();
        } else {
            caption += c;
        }
    }
    return out;
}

void frmBox::Form_Load() {
    aplikuj_vzhlad(this, PicZahlavie, u' ' + withoutOuterSpaces(box_nadpis), IZavri);
    Itlačítko[0]->setImage(QStringLiteral("buton1"));

    const QString otazka = riadky(box_otazka);
    lblotazka->setText(otazka);
    lblpokus->setText(otazka);
    lblpokus->adjustSize();
    const int riadkov = lineCount(lblpokus->width(), width());
    // The measured height already counts the text's own line feeds; the factor adds room for
    // wrapping.
    lblotazka->resize(lblotazka->width(), lblpokus->height() * riadkov);

    const int vrch = roundToInt(lblotazka->y() + lblotazka->height() + 4);
    double x = 4;
    const QStringList popisky = splitButtons(box_tlacidla);
    for (const QString& text : popisky) {
        lblpokus->setText(text);
        lblpokus->adjustSize();
        // The list's size before appending is the new button's position in it and also the answer
        // it will give.
        const int index = int(Itlačítko.size());

        // The button is 8 pixels wider than its caption, which leaves 4 on either side of the
        // label placed below.
        auto* b = makeControl<ImageControl>(this, u"Itlačítko" + QString::number(index),
                                             QRect(roundToInt(x), vrch, lblpokus->width() + 8, buttonHeight));
        b->setImage(Itlačítko[0]->imageKey());
        b->makePushButton(text);
        Itlačítko << b;
        x = roundToInt(x + b->width() + 6);

        QLabel* l = makeLabel(this, u"lblnadpis" + QString::number(index));
        l->setText(text);
        l->adjustSize();
        l->move(b->x() + 4, roundToInt(b->y() + b->height() / 2.0 - l->height() / 2.0));
        // A press on the caption is a press on its button.
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        l->raise();
        lblnadpis << l;

        connect(b, &ImageControl::pressed, this, [this, index](Qt::MouseButton t) { Itlacitko_MouseDown(index, t); });
        connect(b, &ImageControl::released, this, [this, index](Qt::MouseButton t) { Itlacitko_MouseUp(index, t); });
    }
    colourLabels(this);

    if (Itlačítko.size() > 1) {
        const ImageControl* posledne = Itlačítko.last();
        const int vpravo = posledne->x() + posledne->width();
        // Captions 30 and 20 pixels wide make buttons of 38 and 28 at x 4 and 48, ending at 76;
        // the shift is (226 - 76) / 2 = 75.
        const int posun = roundToInt((width() - vpravo) / 2.0);
        for (qsizetype i = 1; i < Itlačítko.size(); ++i) {
            Itlačítko[i]->move(Itlačítko[i]->pos() + QPoint(posun, 0));
            lblnadpis[i]->move(lblnadpis[i]->pos() + QPoint(posun, 0));
            Itlačítko[i]->show();
            lblnadpis[i]->show();
        }
    }
    // Without captions there is no button; the box keeps the height a row would need.
    setFixedHeight(vrch + buttonHeight + 3);
    setAccessibleDescription(otazka);
    // Runs after the buttons have reached their final places, because the Tab order is taken from
    // positions.
    setUpKeyboardFocus(this);
    // Preset so that closing the box without a button answers 0.
    box_volba = 0;
}

void frmBox::Itlacitko_MouseDown(int index, Qt::MouseButton tlacidlo) {
    if (tlacidlo == Qt::LeftButton)
        Itlačítko[index]->setImage(QStringLiteral("buton2"));
}

// Answers without checking where the pointer is; a key press on the button arrives here as a left
// release too.
void frmBox::Itlacitko_MouseUp(int index, Qt::MouseButton tlacidlo) {
    if (tlacidlo != Qt::LeftButton)
        return;
    Itlačítko[index]->setImage(QStringLiteral("buton1"));
    box_volba = qint16(index);
    close();
}

// Not calling QDialog's handler is what keeps Escape from rejecting the box. A focused button
// handles Space and Enter itself before they would get here.
void frmBox::keyPressEvent(QKeyEvent* e) {
    // Enter and Escape do not answer the box: only its buttons and its close image do.
    e->accept();
}

qint16 frmBox::ukaz(QWidget* vlastnik) {
    frmBox box(vlastnik);
    centerOn(&box, vlastnik);
    // Blocks until the box closes; box_volba outlives the local box, so it can be read afterwards.
    box.exec();
    return box_volba;
}

qint16 frmBox::ukaz(QWidget* vlastnik, const QString& nadpis, const QString& otazka, const QString& tlacidla) {
    box_nadpis = nadpis;
    box_otazka = otazka;
    box_tlacidla = tlacidla;
    return ukaz(vlastnik);
}

} // namespace di3::ui
