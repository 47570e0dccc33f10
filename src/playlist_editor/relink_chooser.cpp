/*
 * Builds the dialog and turns the selected row into an index into kandidati. The rows are added in
 * the order given and not sorted, so row and index are the same number. The index is handed back
 * rather than the text, since the list shows paths as displayText() gives them.
 */
#include "playlist_editor/relink_chooser.h"

#include "platform/hostpaths.h"
#include "ui/chooser_frame.h"
#include "ui/controls.h"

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
    std::tie(PicZahlavie, IZavri) = ui::makeChooserFrame(this, QStringLiteral("RelinkChooser"), sirka, vrch_tlacidiel);

    lblpolozka = ui::make_label(this, QStringLiteral("lblpolozka"));
    lblpolozka->setGeometry(4, 20, sirka - 8, 26);
    lblpolozka->setWordWrap(true);
    lblpolozka->setText(u"Kam sa presunul súbor '" + platform::displayText(polozka) + u"' ?");

    lstsubory =
        ui::make_control<QListWidget>(this, QStringLiteral("lstsubory"), QRect(4, 48, sirka - 8, vrch_tlacidiel - 52));
    ui::skinChooserList(lstsubory);
    for (const QString& k : kandidati)
        lstsubory->addItem(platform::displayText(k));
    // Preselects the first candidate, so the button works at once; an empty list has no current
    // row.
    if (lstsubory->count() > 0)
        lstsubory->setCurrentRow(0);
    connect(lstsubory, &QListWidget::itemDoubleClicked, this, &RelinkChooser::vybrat_Click);

    std::tie(Ivybrat, Ipreskocit) = ui::addChooserButtons(
        this, vrch_tlacidiel, {QStringLiteral("Ivybrat"), QStringLiteral("Vybrať"), [this] { vybrat_Click(); }},
        {QStringLiteral("Ipreskocit"), QStringLiteral("Preskočiť"), [this] { reject(); }});

    ui::finishChooser(this, PicZahlavie, QStringLiteral(" Presunutý súbor"), IZavri, vlastnik);
}

void RelinkChooser::vybrat_Click() {
    const int riadok = lstsubory->currentRow();
    // With no row selected the dialog stays open and vybrany_ keeps its -1.
    if (riadok < 0)
        return;
    // Stored before accept(), which ends exec() and lets the caller read it.
    vybrany_ = riadok;
    accept();
}

} // namespace di3::playlist_editor
