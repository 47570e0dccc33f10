// The built-in player on the explorer's strip: it plays the selected file-list entry, answers the command
// "hraj:" and carries out the play menu's entries.
#include "explorer/frmprieskumnik.h"

#include "explorer/uzly.h"
#include "playback/builtinplayer.h"

#include <QTreeWidget>

namespace di3::explorer {

void frmPrieskumnik::zapoj_hraca() {
    const playback::PlayerStrip pas{
        .okno = this,
        .Image1 = Image1,
        .Image2 = Image2,
        .Image3 = Image3,
        .Image4 = Image4,
        .Image5 = Image5,
        .PicHlas = PicHlas,
        .PicProgres = PicProgres,
        .lblnapis = lblnapis,
        .lblušielčas = lblušielčas,
        .lblčas = lblčas,
        .Timer1 = Timer1,
        .prehrava = prehrava,
        .posuva = posuva,
        .vybrana_polozka = [this]() -> std::optional<QString> {
            const QTreeWidgetItem* uzol = Tview->currentItem();
            if (!uzol)
                return std::nullopt;
            return cesta_polozky(kluc_uzla(uzol));
        },
    };
    const playback::PlayMenu ponuka{prehraťtu,        prehraťvprog, prehrat_v_programe,
                                    prehratvoWinampe, prehraťvowmp, prehraťvmp2};
    prehravac = new playback::BuiltInPlayer(pas, ponuka, fs_, nastavenia_, this);
    connect(this, &frmPrieskumnik::prehrajVybrany, prehravac, &playback::BuiltInPlayer::prehraj_vybrany);
    connect(this, &frmPrieskumnik::prehrajSubor, prehravac, &playback::BuiltInPlayer::prehraj_subor);
}

} // namespace di3::explorer
