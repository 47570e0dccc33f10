// Shutdown: closing the explorer closes every other window of the program.
#include "explorer/frmprieskumnik.h"

#include "core/wildcard.h"
#include "ui/okna.h"

#include <QCloseEvent>
#include <QPointer>

namespace di3::explorer {

void frmPrieskumnik::closeEvent(QCloseEvent* e) {
    // A question asked during the shutdown lets events run; a second close meanwhile is not a new one.
    if (zatvara_sa_ || !Form_Unload()) {
        e->ignore();
        return;
    }
    e->accept();
    Q_EMIT zatvara_sa();
}

bool frmPrieskumnik::Form_Unload() {
    zatvara_sa_ = true;
    QList<QPointer<QWidget>> okna;
    for (QWidget* w : ui::nacitane_okna())
        if (core::matches(ui::tag_okna(w), u"vrbalinfrm*"))
            okna << w;
    // A window that refuses (the user cancels an editor's "save changes?") keeps the explorer open with
    // it, so nothing is left running without its main window; the windows already closed stay closed.
    bool vsetky = true;
    for (const QPointer<QWidget>& w : okna)
        if (w && !w->close())
            vsetky = false;
    zatvara_sa_ = false;
    return vsetky;
}

} // namespace di3::explorer
