// The command channel: the explorer's receiver, and its senders to a new playlist editor and to the file
// information window. A command is written into the receiver's hidden field txtodkaz and carried out
// inside that assignment.
#include "explorer/frmprieskumnik.h"

#include "explorer/ine_okna.h"
#include "explorer/uzly.h"
#include "platform/filesystem.h"
#include "ui/skrytepole.h"

#include <QDialog>
#include <QTreeWidget>

namespace di3::explorer {

namespace {

void posli(QWidget* okno, const QString& prikaz) {
    if (auto* pole = okno->findChild<ui::SkrytePole*>(QStringLiteral("txtodkaz")))
        pole->setText(prikaz);
}

} // namespace

void frmPrieskumnik::txtodkaz_Change() {
    const QString prikaz = txtodkaz->text();
    if (prikaz.isEmpty())
        return;
    if (prikaz == u"obnoviť") {
        // Without a selected folder, the folder the list shows is listed again.
        const QTreeWidgetItem* uzol = strom->currentItem();
        zobraz_subory(uzol ? kluc_uzla(uzol) : txtPath->text());
    }
    if (prikaz.startsWith(u"hraj:")) {
        const QString subor = prikaz.mid(5);
        if (fs_.fileExists(subor))
            Q_EMIT prehrajSubor(subor);
    }
    // Cleared after every command, so the same command sent twice is carried out twice.
    txtodkaz->setText(QString());
}

// Every request opens one more editor: made, given its command, then shown, not modal.
void frmPrieskumnik::otvor_editor(const QString& prikaz) {
    QWidget* okno = vyrob_okno(QStringLiteral("frmplejlist"), this);
    if (!okno)
        return;
    okno->setAttribute(Qt::WA_DeleteOnClose);
    posli(okno, prikaz);
    okno->show();
}

// The information window: made, given the path or "chyba", then shown modally over the explorer.
void frmPrieskumnik::otvor_info(const QString& prikaz) {
    QWidget* okno = vyrob_okno(QStringLiteral("frminfo"), this);
    if (!okno)
        return;
    okno->setAttribute(Qt::WA_DeleteOnClose);
    posli(okno, prikaz);
    if (auto* dialog = qobject_cast<QDialog*>(okno)) {
        dialog->exec();
        return;
    }
    okno->setWindowModality(Qt::ApplicationModal);
    okno->show();
}

} // namespace di3::explorer
