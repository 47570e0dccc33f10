/*
 * Gives a window its skin: palette colours, title bar, captions, bar images and keyboard focus.
 * aplikuj_vzhlad runs the steps in sequence, and some rest on earlier ones: the bar must have its
 * width before its images are placed against its right edge, and the window must have its text
 * colour before the labels copy it. makeTitleBar comes before that, building the bar and its close
 * image and connecting the mouse rules.
 */
#include "ui/chrome.h"

#include "ui/colors.h"
#include "ui/command_channel.h"
#include "ui/controls.h"
#include "ui/focus_frame.h"
#include "ui/image_control.h"
#include "ui/okna.h"
#include "ui/rounding.h"
#include "ui/zahlavie.h"

#include <QLabel>

namespace di3::ui {

using core::FarbaPalety;

void nastav_ramcek(QWidget* okno, bool ramcek) {
    // Place and visibility are read before the flag changes, since the change loses them; a window
    // that was hidden stays hidden.
    const QRect poloha = okno->geometry();
    const bool viditelne = okno->isVisible();
    // Changing the flags of a shown window hides it: show it again where it was.
    okno->setWindowFlag(Qt::FramelessWindowHint, !ramcek);
    okno->setGeometry(poloha);
    if (viditelne)
        okno->show();
    okno->raise();
}

void setWindowColours(QWidget* okno) {
    QPalette pal = okno->palette();
    pal.setColor(QPalette::Window, qcolor(FarbaPalety::farba_okna));
    pal.setColor(QPalette::WindowText, qcolor(FarbaPalety::farba_textu));
    okno->setPalette(pal);
    okno->setAutoFillBackground(true);
}

void setTitleBar(Zahlavie* zahlavie, const QString& titulok) {
    QPalette pal = zahlavie->palette();
    pal.setColor(QPalette::Window, qcolor(FarbaPalety::farba_zahlavia));
    pal.setColor(QPalette::WindowText, qcolor(FarbaPalety::farba_nadpisu));
    zahlavie->setPalette(pal);
    zahlavie->setCaption(titulok);
    // The bar takes its parent's present width, so it must have a parent, and a window resized
    // later needs this again. The height stays as it was.
    zahlavie->setGeometry(0, 0, zahlavie->parentWidget()->width(), zahlavie->height());
}

void placeTitleBarImages(Zahlavie* zahlavie, ImageControl* zavri, ImageControl* minimalizuj) {
    zavri->setImage(QStringLiteral("zavri1"));
    // Positions count from the right with one pixel between: on a bar 300 wide with images 15
    // wide, close lands at 300 - 15 - 1 = 284 and minimize at 284 - 15 - 1 = 268.
    zavri->move(zahlavie->width() - zavri->width() - 1, 1);
    if (minimalizuj) {
        minimalizuj->setImage(QStringLiteral("minimize1"));
        minimalizuj->move(zavri->x() - minimalizuj->width() - 1, 1);
    }
}

void colourLabels(QWidget* okno) {
    // Taken from the window's own palette, so setWindowColours has to run first or the labels get
    // the old colour.
    const QColor text = okno->palette().color(QPalette::WindowText);
    for (QLabel* l : okno->findChildren<QLabel*>()) {
        // findChildren also descends into dialogs whose parent is this window; their labels belong
        // to another window and keep their colours.
        if (l->window() != okno)
            continue;
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, text);
        l->setPalette(pal);
    }
}

void aplikuj_vzhlad(QWidget* okno, Zahlavie* zahlavie, const QString& titulok, ImageControl* zavri,
                    ImageControl* minimalizuj, bool odstran_ramcek) {
    if (odstran_ramcek)
        nastav_ramcek(okno, false);
    setWindowColours(okno);
    setTitleBar(zahlavie, titulok);
    okno->setWindowTitle(titulok.trimmed()); // what task bars and window lists show for the borderless window
    placeTitleBarImages(zahlavie, zavri, minimalizuj);
    colourLabels(okno);
    zahlavie->setAccessibleName(titulok.trimmed());
    setUpKeyboardFocus(okno);
}

void centerOnExplorer(QWidget* okno) {
    const QWidget* prieskumnik = windowWithTag(explorerTag);
    if (!prieskumnik)
        return;
    const QRect p = prieskumnik->geometry();
    // Dividing by 2.0 keeps the half pixel of an odd difference until roundToInt decides it. An
    // explorer at x 100, 800 wide, puts a window 300 wide at 100 + 250 = 350.
    okno->move(roundToInt(p.x() + (p.width() - okno->width()) / 2.0),
               roundToInt(p.y() + (p.height() - okno->height()) / 2.0));
}

void connectTitleBarImage(ImageControl* obrazok, const QString& normalny, const QString& stlaceny,
                            Tlacidla obrazky_pre, Tlacidla akcia_pre, std::function<void()> akcia) {
    // lubovolne accepts whatever button was used, len_lave the left one alone. Pictures and action
    // are tested separately, so a button may change the picture without running the action.
    const auto plati = [](Tlacidla pre, Qt::MouseButton b) {
        return pre == Tlacidla::lubovolne || b == Qt::LeftButton;
    };
    QObject::connect(obrazok, &ImageControl::pressed, obrazok, [=](Qt::MouseButton b) {
        if (plati(obrazky_pre, b))
            obrazok->setImage(stlaceny);
    });
    // The normal picture is put back before the action runs, so the image is not touched after an
    // action that may close its window.
    QObject::connect(obrazok, &ImageControl::released, obrazok, [=](Qt::MouseButton b) {
        if (plati(obrazky_pre, b))
            obrazok->setImage(normalny);
        if (plati(akcia_pre, b))
            akcia();
    });
}

std::pair<Zahlavie*, ImageControl*> makeTitleBar(QWidget* window, const QString& bar_name, const QString& close_name,
                                                   int width, Tlacidla pictures_for, Tlacidla action_for,
                                                   std::function<void()> on_close) {
    auto* bar = makeControl<Zahlavie>(window, bar_name, QRect(0, 0, width, 17));
    // The close image is a child of the bar, so its coordinates count from the bar, and it is
    // destroyed with it.
    auto* close = makeControl<ImageControl>(bar, close_name, QRect(0, 1, 15, 15));
    close->makePushButton(QStringLiteral("Zavrieť"));
    connectTitleBarImage(close, QStringLiteral("zavri1"), QStringLiteral("zavri2"), pictures_for, action_for,
                           std::move(on_close));
    return {bar, close};
}

} // namespace di3::ui
