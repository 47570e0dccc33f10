// The command channel: the explorer's receiver. A command is written into the hidden field txtodkaz and
// carried out inside that assignment; the explorer sends its own commands to the windows it opens
// (ui::openWindow).
#include "explorer/frmprieskumnik.h"

#include "explorer/nodes.h"
#include "platform/filesystem.h"
#include "ui/command_channel.h"
#include "ui/hidden_field.h"

#include <QTreeWidget>

namespace di3::explorer {

void frmPrieskumnik::connectCommandField() {
    connect(txtodkaz, &ui::HiddenField::zmena, this, &frmPrieskumnik::txtodkaz_Change);
}

void frmPrieskumnik::txtodkaz_Change() {
    const QString prikaz = txtodkaz->text();
    if (prikaz.isEmpty())
        return;
    if (prikaz == ui::command::obnovit) {
        // Without a selected folder, the folder the list shows is listed again.
        const QTreeWidgetItem* uzol = strom->currentItem();
        zobraz_subory(uzol ? nodeKey(uzol) : txtPath->text());
    }
    if (prikaz.startsWith(ui::command::hraj)) {
        const QString subor = prikaz.mid(ui::command::hraj.size());
        if (fs_.fileExists(subor))
            Q_EMIT prehrajSubor(subor);
    }
    // Cleared after every command, so the same command sent twice is carried out twice.
    txtodkaz->setText(QString());
}

} // namespace di3::explorer
