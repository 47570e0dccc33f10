#include "playlist_editor/relink_chooser.h"

#include "platform/hostpaths.h"
#include "ui/chrome.h"
#include "ui/colors.h"
#include "ui/controls.h"
#include "ui/fonts.h"
#include "ui/image_control.h"
#include "ui/styl.h"

#include <QLabel>
#include <QListWidget>

#include <tuple>

namespace di3::playlist_editor {

namespace {

constexpr int sirka = 320;
constexpr int vrch_tlacidiel = 200;

} // namespace

RelinkChooser::RelinkChooser(QWidget* vlastnik, const QString& polozka, const QStringList& kandidati)
    : QDialog(vlastnik, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("RelinkChooser"));
    setModal(true);
    setFixedSize(sirka, vrch_tlacidiel + 21 + 4);

    std::tie(PicZahlavie, IZavri) =
        ui::make_title_bar(this, QStringLiteral("PicZahlavie"), QStringLiteral("IZavri"), sirka, ui::Tlacidla::len_lave,
                           ui::Tlacidla::len_lave, [this] { reject(); });

    lblpolozka = ui::make_label(this, QStringLiteral("lblpolozka"));
    lblpolozka->setGeometry(4, 20, sirka - 8, 26);
    lblpolozka->setWordWrap(true);
    lblpolozka->setText(u"Kam sa presunul súbor '" + platform::displayText(polozka) + u"' ?");

    lstsubory =
        ui::make_control<QListWidget>(this, QStringLiteral("lstsubory"), QRect(4, 48, sirka - 8, vrch_tlacidiel - 52));
    lstsubory->setFont(ui::arial(ui::px_8_25));
    lstsubory->setFrameShape(QFrame::Box);
    ui::set_list_colours(lstsubory);
    ui::skinuj_posuvniky(lstsubory);
    for (const QString& k : kandidati)
        lstsubory->addItem(platform::displayText(k));
    if (lstsubory->count() > 0)
        lstsubory->setCurrentRow(0);
    connect(lstsubory, &QListWidget::itemDoubleClicked, this, &RelinkChooser::vybrat_Click);

    Ivybrat = ui::make_button(this, QStringLiteral("Ivybrat"), QStringLiteral("Vybrať"), 4, vrch_tlacidiel);
    Ipreskocit = ui::make_button(this, QStringLiteral("Ipreskocit"), QStringLiteral("Preskočiť"),
                                 Ivybrat->x() + Ivybrat->width() + 6, vrch_tlacidiel);
    connect(Ivybrat, &ui::ImageControl::uvolnene, this, [this](Qt::MouseButton t) {
        if (t == Qt::LeftButton)
            vybrat_Click();
    });
    connect(Ipreskocit, &ui::ImageControl::uvolnene, this, [this](Qt::MouseButton t) {
        if (t == Qt::LeftButton)
            reject();
    });

    ui::aplikuj_vzhlad(this, PicZahlavie, QStringLiteral(" Presunutý súbor"), IZavri, nullptr, false);
    if (vlastnik)
        ui::center_on(this, vlastnik);
}

void RelinkChooser::vybrat_Click() {
    const int riadok = lstsubory->currentRow();
    if (riadok < 0)
        return;
    vybrany_ = riadok;
    accept();
}

} // namespace di3::playlist_editor
