/*
 * Builds a chooser dialog out of the shared title bar, button and skin helpers. makeChooserFrame
 * comes first and returns the title bar and close image that finishChooser takes at the end. The
 * caller adds its list and buttons in between, so that the skin reaches the button captions too.
 * Closing from the title bar goes through reject(), while the buttons run the caller's callbacks.
 */
#include "ui/chooser_frame.h"

#include "ui/chrome.h"
#include "ui/colors.h"
#include "ui/controls.h"
#include "ui/fonts.h"
#include "ui/image_control.h"
#include "ui/styl.h"

#include <QAbstractItemView>
#include <QDialog>
#include <QShortcut>

namespace di3::ui {

std::pair<Zahlavie*, ImageControl*> makeChooserFrame(QDialog* dialog, const QString& name, int width, int buttonsTop) {
    dialog->setObjectName(name);
    dialog->setModal(true);
    // The buttons are 21 high and 4 pixels stay free below them: with buttonsTop 300 the dialog is
    // 325 high.
    dialog->setFixedSize(width, buttonsTop + 21 + 4);
    return makeTitleBar(dialog, QStringLiteral("PicZahlavie"), QStringLiteral("IZavri"), width, Tlacidla::len_lave,
                          Tlacidla::len_lave, [dialog] { dialog->reject(); });
}

void skinChooserList(QAbstractItemView* list) {
    list->setFont(arial(px8p25));
    list->setFrameShape(QFrame::Box);
    setListColours(list);
    skinScrollBars(list);
}

std::pair<ImageControl*, ImageControl*> addChooserButtons(QDialog* dialog, int top, ChooserButton left,
                                                          ChooserButton right) {
    ImageControl* l = makeButton(dialog, left.name, left.text, 4, top);
    // The right button follows the left one's real width: a left button 48 wide puts it at 4 + 48
    // + 6 = 58.
    ImageControl* r = makeButton(dialog, right.name, right.text, l->x() + l->width() + 6, top);
    // Enter presses the left button, the one that takes the selection, as in any dialog.
    for (const QKeySequence& key : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)})
        QObject::connect(new QShortcut(key, dialog), &QShortcut::activated, dialog, left.click);
    // The callbacks are moved from here on, so this has to follow the shortcuts, which copy
    // left.click.
    for (auto [button, click] : {std::pair{l, std::move(left.click)}, std::pair{r, std::move(right.click)}}) {
        QObject::connect(button, &ImageControl::released, dialog, [click](Qt::MouseButton t) {
            if (t == Qt::LeftButton)
                click();
        });
    }
    return {l, r};
}

void finishChooser(QDialog* dialog, Zahlavie* titleBar, const QString& title, ImageControl* close, QWidget* owner) {
    aplikuj_vzhlad(dialog, titleBar, title, close, nullptr, false);
    if (owner)
        centerOn(dialog, owner);
}

} // namespace di3::ui
