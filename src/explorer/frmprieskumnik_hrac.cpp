// The built-in player on the explorer's strip: it plays the selected file-list entry, answers the command
// "hraj:" and carries out the play menu's entries.
#include "explorer/frmprieskumnik.h"

#include "explorer/nodes.h"
#include "playback/builtinplayer.h"

#include <QTreeWidget>

namespace di3::explorer {

void frmPrieskumnik::make_player() {
    const auto vybrana_polozka = [this]() -> std::optional<QString> {
        const QTreeWidgetItem* uzol = Tview->currentItem();
        if (!uzol)
            return std::nullopt;
        return cesta_polozky(nodeKey(uzol));
    };
    prehravac = new playback::BuiltInPlayer(this, play_menu, vybrana_polozka, fs_, nastavenia_, this);
    connect(this, &frmPrieskumnik::prehrajVybrany, prehravac, &playback::BuiltInPlayer::prehraj_vybrany);
    connect(this, &frmPrieskumnik::prehrajSubor, prehravac, &playback::BuiltInPlayer::prehraj_subor);
}

} // namespace di3::explorer
