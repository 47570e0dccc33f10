/*
 * Shows the details of one file in a small frameless modal window that is driven through a hidden
 * text field. The constructor builds the captions and the value labels, then Form_Load applies the
 * look and the colours. Each change signalled by the field runs txtodkaz_Change: the error command
 * starts a blinking warning, empty text does nothing, and other text is handed to
 * core::fileInfoTexts as the request. zobraz spreads the result over the labels, after which the
 * field is emptied.
 */
#include "info/frminfo.h"

#include "core/file_info_texts.h"
#include "core/palette.h"
#include "platform/hostpaths.h"
#include "ui/chrome.h"
#include "ui/colors.h"
#include "ui/command_channel.h"
#include "ui/controls.h"
#include "ui/hidden_field.h"
#include "ui/okna.h"
#include "ui/path_label.h"

#include <QFrame>
#include <QLabel>
#include <QTimer>

#include <tuple>

namespace di3::info {

using core::FarbaPalety;

namespace {

struct Popis {
    const char* text;
    QPoint kde;
};

// The order matters: the constructor numbers the entries from 1 for the object names, so "Autor:"
// becomes caption1 and "Otvorený:" caption10.
const Popis popisy[] = {
    {"Autor:", {4, 20}},    {"Album:", {4, 32}},        {"Titul:", {4, 44}},    {"Rok:", {19, 56}},
    {"Poznámka:", {4, 72}}, {"Umiestnenie:", {4, 100}}, {"Veľkosť:", {6, 140}}, {"Vytvorený:", {6, 154}},
    {"Zmenený:", {6, 168}}, {"Otvorený:", {6, 182}},
};

// Labels of a fixed size show their text from the top-left corner.
void fixSize(QLabel* l, QRect kde) {
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setGeometry(kde);
}

// Changes one role in a copy of the widget's palette, so its other colours stay as they are.
void setColour(QWidget* w, QPalette::ColorRole rola, FarbaPalety farba) {
    QPalette pal = w->palette();
    pal.setColor(rola, ui::qcolor(farba));
    w->setPalette(pal);
}

} // namespace

frminfo::frminfo(QWidget* vlastnik, const platform::FileSystem& fs, QByteArray codePage)
    : QDialog(vlastnik, Qt::Dialog | Qt::FramelessWindowHint)
    , fs_(fs)
    , codePage_(std::move(codePage)) {
    setObjectName(ui::window_name::frminfo);
    ui::registerWindow(this, QStringLiteral("vrbalinfrminfo"));
    setModal(true);
    setFixedSize(251, 198);

    // Both pointers must be set before Form_Load, which passes them to ui::aplikuj_vzhlad.
    std::tie(Pic, Tlacitko) = ui::makeTitleBar(this, QStringLiteral("Pic"), QStringLiteral("Tlacitko"), width(),
                                                 ui::Tlacidla::lubovolne, ui::Tlacidla::lubovolne, [this] { close(); });

    int cislo = 0;
    for (const Popis& p : popisy) {
        QLabel* l = ui::makeLabel(this, QStringLiteral("caption%1").arg(++cislo), p.kde);
        l->setText(QString::fromUtf8(p.text));
        l->adjustSize();
    }

    lblautor = hodnota("lblautor", {48, 20});
    lblalbum = hodnota("lblalbum", {48, 32});
    lbltitul = hodnota("lbltitul", {48, 44});
    lblrok = hodnota("lblrok", {48, 56});
    lblpoznamka = hodnota("lblpoznamka", {4, 84});
    // A fixed box replaces the size hodnota gave, so a long note is cut off at 245 by 13 pixels
    // instead of growing over the path below.
    fixSize(lblpoznamka, {4, 84, 245, 13});
    lblvelkosť = hodnota("lblvelkosť", {72, 140});
    lbldatvyt = hodnota("lbldatvyt", {72, 155});
    lbldatzmena = hodnota("lbldatzmena", {72, 168});
    lbldatotvor = hodnota("lbldatotvor", {72, 181});
    lblznak = hodnota("lblznak", {164, 156});
    fixSize(lblznak, {164, 156, 83, 42});

    lblPath = ui::makeControl<ui::PathLabel>(this, QStringLiteral("lblPath"), {4, 112, 246, 26});
    lblPath->setFont(ui::arial(ui::px8p25));

    // A line from (4, 100) to (244, 100), its end point not drawn.
    Line1 = ui::makeControl<QFrame>(this, QStringLiteral("Line1"), {4, 100, 240, 1});
    // The line is the frame's background: without the fill, the Window colour set in Form_Load
    // would not be painted.
    Line1->setAutoFillBackground(true);

    lblvystraha = ui::makeLabel(this, QStringLiteral("lblvystraha"), {}, ui::arial(ui::px21p75, true));
    // Lies over the note and the top of the path: it spans y 84 to 117, and the path starts at
    // 112.
    fixSize(lblvystraha, {8, 84, 235, 34});
    lblvystraha->setText(QStringLiteral("Súbor neexistuje"));
    lblvystraha->hide();

    txtodkaz = new ui::HiddenField(ui::field_name::txtodkaz, this);
    connect(txtodkaz, &ui::HiddenField::zmena, this, &frminfo::txtodkaz_Change);

    // No interval until a warning has to blink.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(0);
    connect(Timer1, &QTimer::timeout, this, &frminfo::Timer1_Timer);

    // Comes after all the controls, since it colours Line1 and lblvystraha through their pointers.
    Form_Load();
    ui::centerOn(this, vlastnik);
}

QLabel* frminfo::hodnota(const char* meno, QPoint kde) {
    QLabel* l = ui::makeLabel(this, QString::fromUtf8(meno), kde, ui::arial(ui::px8p25));
    l->adjustSize();
    return l;
}

void frminfo::Form_Load() {
    ui::aplikuj_vzhlad(this, Pic, QStringLiteral(" Informácie o súbore"), Tlacitko, nullptr, false);
    setColour(Line1, QPalette::Window, FarbaPalety::farba_textu);
    setColour(lblvystraha, QPalette::WindowText, FarbaPalety::farba_varovania);
}

void frminfo::txtodkaz_Change() {
    const QString prikaz = txtodkaz->text();
    if (prikaz == ui::command::chyba) {
        // Only the warning, blinking; the request stays in the field.
        lblvystraha->show();
        // The warning changes state every 300 ms, so a full blink takes 600 ms.
        Timer1->setInterval(300);
        Timer1->start();
        return;
    }
    // Emptying the field at the end of a request is itself a change and must not count as a new
    // request.
    if (prikaz.isEmpty())
        return;
    zobraz(core::fileInfoTexts(fs_, prikaz, codePage_));
    txtodkaz->setText(QString());
}

void frminfo::zobraz(const core::FileInfoTexts& info) {
    lblPath->setText(platform::displayText(info.lblPath));
    lblznak->setText(info.lblznak);
    lblpoznamka->setText(core::shownField(info.tag.poznamka));
    // The other values size themselves to their text.
    const auto nastav = [](QLabel* l, const QString& text) {
        l->setText(text);
        l->adjustSize();
    };
    nastav(lblvelkosť, info.lblvelkosť);
    nastav(lbldatvyt, info.lbldatvyt);
    nastav(lbldatzmena, info.lbldatzmena);
    nastav(lbldatotvor, info.lbldatotvor);
    nastav(lblrok, core::shownField(info.tag.rok));
    nastav(lblautor, core::shownField(info.tag.autor));
    nastav(lblalbum, core::shownField(info.tag.album));
    nastav(lbltitul, core::shownField(info.tag.titul));
}

void frminfo::Timer1_Timer() {
    // isHidden tells the label's own state even while the window is not shown; isVisible would be
    // false then and the label would never be switched off.
    lblvystraha->setVisible(lblvystraha->isHidden());
}

} // namespace di3::info
