// The built-in player on the explorer's strip: it plays the selected file-list entry, answers the command
// "hraj:" and carries out the play menu's entries.
#include "explorer/frmprieskumnik.h"

#include "explorer/nodes.h"
#include "playback/builtinplayer.h"

#include <QTreeWidget>

namespace di3::explorer {

void frmPrieskumnik::makePlayer() {
    const auto selectedItem = [this]() -> std::optional<QString> {
        const QTreeWidgetItem* uzol = Tview->currentItem();
        if (!uzol)
            return std::nullopt;
        return cesta_polozky(nodeKey(uzol));
    };
    player = new playback::BuiltInPlayer(this, playMenu_, selectedItem, fs_, nastavenia_, this);
    connect(this, &frmPrieskumnik::prehrajVybrany, player, &playback::BuiltInPlayer::prehraj_vybrany);
    connect(this, &frmPrieskumnik::prehrajSubor, player, &playback::BuiltInPlayer::playFile);
}

} // namespace di3::explorer
