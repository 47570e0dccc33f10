/*
 * Builds a dialog whose height follows its prompt: the label is laid out first, and the field, the
 * buttons and the frame take their positions from its height. The caller's text goes in selected,
 * so typing replaces it. ask() runs the whole exchange on a box that lives only for that call.
 */
#include "ui/input_box.h"

#include "ui/chooser_frame.h"
#include "ui/colors.h"
#include "ui/controls.h"
#include "ui/fonts.h"

#include <QLabel>
#include <QLineEdit>

#include <tuple>

namespace di3::ui {

namespace {

constexpr int boxWidth = 300;

} // namespace

InputBox::InputBox(QWidget* owner, const QString& title, const QString& prompt, const QString& text)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint) {
    lblotazka = makeLabel(this, QStringLiteral("lblotazka"), QPoint(4, 20), arial(px8p25));
    lblotazka->setWordWrap(true);
    lblotazka->setText(prompt);
    // The width is fixed before adjustSize() so that the height is that of the prompt wrapped at
    // 292 pixels. A label 13 high puts the field at 20 + 13 + 4 = 37 and the buttons at 37 + 19 +
    // 6 = 62.
    lblotazka->setFixedWidth(boxWidth - 8);
    lblotazka->adjustSize();
    const int fieldTop = lblotazka->y() + lblotazka->height() + 4;
    const int buttonsTop = fieldTop + 19 + 6;

    std::tie(PicZahlavie, IZavri) = makeChooserFrame(this, QStringLiteral("InputBox"), boxWidth, buttonsTop);
    txtvstup = makeControl<QLineEdit>(this, QStringLiteral("txtvstup"), QRect(4, fieldTop, boxWidth - 8, 19));
    txtvstup->setFont(arial(px8p25));
    setListColours(txtvstup);
    txtvstup->setText(text);
    txtvstup->selectAll();
    lblotazka->setBuddy(txtvstup);
    std::tie(Iok, Izrusit) =
        addChooserButtons(this, buttonsTop, {QStringLiteral("Iok"), QStringLiteral("OK"), [this] { accept(); }},
                          {QStringLiteral("Izrusit"), QStringLiteral("Zrušiť"), [this] { reject(); }});
    connect(txtvstup, &QLineEdit::returnPressed, this, &QDialog::accept);
    finishChooser(this, PicZahlavie, u' ' + title, IZavri, owner);
    txtvstup->setFocus();
}

QString InputBox::prompt() const {
    return lblotazka->text();
}

QString InputBox::text() const {
    return txtvstup->text();
}

QString InputBox::ask(QWidget* owner, const QString& title, const QString& prompt, const QString& text) {
    InputBox box(owner, title, prompt, text);
    return box.exec() == QDialog::Accepted ? box.text() : QString();
}

} // namespace di3::ui
