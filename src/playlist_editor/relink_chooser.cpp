/*
 * Lets the user pick one candidate and reports it as an index into the list the caller passed, not
 * as a row of the list shown. pathOrder() sorts indices instead of paths, the constructor stores
 * each index on its list item, and Ivybrat_Click() reads it back before accepting. Skipping leaves
 * the stored choice at -1, so the result of exec() has to be looked at first.
 */
#include "playlist_editor/relink_chooser.h"

#include "core/text_order.h"
#include "platform/hostpaths.h"
#include "ui/chooser_frame.h"
#include "ui/controls.h"
#include "ui/image_control.h"

#include <QLabel>
#include <QListWidget>

#include <algorithm>
#include <numeric>
#include <tuple>

namespace di3::playlist_editor {

namespace {

constexpr int sirka = 320;
constexpr int buttonsTop = 200;
constexpr int poradieRole = Qt::UserRole; // the candidate's place in the list given

// The candidates' places in the order the folder tree shows them: folder by folder, each name in the
// program's name order.
QList<int> pathOrder(const QStringList& cesty) {
    const QCollator porovnanie = core::textCollator();
    // Each path is split once here, so the comparisons of the sort need not split it again.
    QList<QStringList> casti;
    for (const QString& c : cesty)
        casti.append(c.split(u'\\'));
    QList<int> poradie(cesty.size());
    std::iota(poradie.begin(), poradie.end(), 0);
    // Comparing part by part keeps a folder's files together: "X:\a\z" and "X:\a b\c" are decided
    // by "a" against "a b", and the file names no longer count. Paths that compare equal keep the
    // order given.
    std::stable_sort(poradie.begin(), poradie.end(), [&](int a, int b) {
        const QStringList &x = casti[a], &y = casti[b];
        for (qsizetype i = 0; i < std::min(x.size(), y.size()); ++i)
            if (const int r = porovnanie.compare(x[i], y[i]); r != 0)
                return r < 0;
        // With all shared parts equal the shorter path goes first, "X:\a" before "X:\a\b".
        return x.size() < y.size();
    });
    return poradie;
}

} // namespace

RelinkChooser::RelinkChooser(QWidget* vlastnik, const QString& polozka, const QStringList& kandidati)
    : QDialog(vlastnik, Qt::Dialog | Qt::FramelessWindowHint) {
    std::tie(PicZahlavie, IZavri) = ui::makeChooserFrame(this, QStringLiteral("RelinkChooser"), sirka, buttonsTop);

    lblpolozka = ui::makeLabel(this, QStringLiteral("lblpolozka"));
    lblpolozka->setGeometry(4, 20, sirka - 8, 26);
    lblpolozka->setWordWrap(true);
    lblpolozka->setText(u"Kam sa presunul súbor '" + platform::displayText(polozka) + u"' ?");

    lstsubory =
        ui::makeControl<QListWidget>(this, QStringLiteral("lstsubory"), QRect(4, 48, sirka - 8, buttonsTop - 52));
    ui::skinChooserList(lstsubory);
    for (const int i : pathOrder(kandidati)) {
        auto* p = new QListWidgetItem(platform::displayText(kandidati[i]));
        // Rows and given places differ after sorting: for "X:\b", "X:\a" row 0 shows "X:\a" and
        // carries 1.
        p->setData(poradieRole, i);
        lstsubory->addItem(p);
    }
    if (lstsubory->count() > 0)
        lstsubory->setCurrentRow(0);
    connect(lstsubory, &QListWidget::itemDoubleClicked, this, &RelinkChooser::Ivybrat_Click);

    std::tie(Ivybrat, Ipreskocit) = ui::addChooserButtons(
        this, buttonsTop, {QStringLiteral("Ivybrat"), QStringLiteral("Vybrať"), [this] { Ivybrat_Click(); }},
        {QStringLiteral("Ipreskocit"), QStringLiteral("Preskočiť"), [this] { reject(); }});
    Ipreskocit_vsetky = ui::makeButton(this, QStringLiteral("Ipreskocit_vsetky"), QStringLiteral("Preskočiť všetky"),
                                        Ipreskocit->x() + Ipreskocit->width() + 6, buttonsTop);
    connect(Ipreskocit_vsetky, &ui::ImageControl::released, this, [this](Qt::MouseButton t) {
        if (t == Qt::LeftButton)
            done(SkipAll);
    });

    ui::finishChooser(this, PicZahlavie, QStringLiteral(" Presunutý súbor"), IZavri, vlastnik);
}

void RelinkChooser::Ivybrat_Click() {
    // Without a current row, as in an empty list, the dialog stays open.
    const QListWidgetItem* p = lstsubory->currentItem();
    if (!p)
        return;
    vybrany_ = p->data(poradieRole).toInt();
    accept();
}

} // namespace di3::playlist_editor
