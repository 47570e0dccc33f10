// Shutdown: closing the explorer closes every other window of the program.
#include "explorer/frmprieskumnik.h"

#include "core/wildcard.h"
#include "ui/okna.h"

#include <QCloseEvent>
#include <QPointer>

namespace di3::explorer {

void frmPrieskumnik::closeEvent(QCloseEvent* e) {
    // A question asked during the shutdown lets events run; a second close meanwhile is not a new one.
    if (closing_ || !Form_Unload()) {
        e->ignore();
        return;
    }
    e->accept();
    Q_EMIT closing();
}

bool frmPrieskumnik::Form_Unload() {
    closing_ = true;
    QList<QPointer<QWidget>> okna;
    for (QWidget* w : ui::loadedWindows())
        if (core::matches(ui::windowTag(w), u"vrbalinfrm*"))
            okna << w;
    // A window that refuses (the user cancels an editor's "save changes?") keeps the explorer open with
    // it, so nothing is left running without its main window; the windows already closed stay closed.
    bool vsetky = true;
    for (const QPointer<QWidget>& w : okna)
        if (w && !w->close())
            vsetky = false;
    closing_ = false;
    return vsetky;
}

} // namespace di3::explorer
