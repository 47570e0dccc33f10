#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

class QLabel;

namespace di3::ui {

class ImageControl;
class Zahlavie;

// The program's message box. It lays itself out from box_nadpis, box_otazka and box_tlacidla when it is
// created, and answers in box_volba: the button chosen, counted from 1, or 0 when closed by its close image.
class frmBox : public QDialog {
    Q_OBJECT
public:
    // Modal over `vlastnik` and centred on it; without an owner, centred on the screen.
    explicit frmBox(QWidget* vlastnik = nullptr);

    // Shows a box from the current shared values, waits for it and returns box_volba.
    static qint16 ukaz(QWidget* vlastnik);
    // Fills the three shared texts, then shows the box as above.
    static qint16 ukaz(QWidget* vlastnik, const QString& nadpis, const QString& otazka, const QString& tlacidla);

    // The layout rules, on their own.
    static int lineCount(double sirka_textu, double innerWidth);
    static QStringList splitButtons(const QString& tlacidla);

    static constexpr int innerWidth = 226;
    static constexpr int buttonHeight = 21;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void Form_Load();
    void Itlacitko_MouseDown(int index, Qt::MouseButton tlacidlo);
    void Itlacitko_MouseUp(int index, Qt::MouseButton tlacidlo);

    Zahlavie* PicZahlavie;
    ImageControl* IZavri;
    QLabel* lblotazka;
    QLabel* lblpokus;
    QList<ImageControl*> Itlačítko; // element 0 is the hidden template
    QList<QLabel*> lblnadpis;  // element i is the caption drawn on button i
};

} // namespace di3::ui
