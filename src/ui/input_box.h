#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;

namespace di3::ui {

class ImageControl;
class Zahlavie;

// The program's input box, in the skin of its other windows: a title bar with its close image, the prompt,
// a one-line text field and the buttons "OK" and "Zrušiť". Enter in the field answers as "OK"; Escape, the
// close image and "Zrušiť" cancel.
class InputBox : public QDialog {
    Q_OBJECT
public:
    InputBox(QWidget* owner, const QString& title, const QString& prompt, const QString& text);

    QString prompt() const;
    QString text() const;

    // Asks modally over `owner`; the text typed, "" when the user cancelled.
    static QString ask(QWidget* owner, const QString& title, const QString& prompt, const QString& text);

    Zahlavie* PicZahlavie;
    ImageControl* IZavri;
    QLabel* lblotazka;
    QLineEdit* txtvstup;
    ImageControl* Iok;
    ImageControl* Izrusit;
};

} // namespace di3::ui
