/*
 * Sorts a list of tree items in place by the text of their first column, moving only the pointers.
 */
#include "explorer/nodes.h"

#include "explorer/rozne_api.h"

#include <algorithm>
#include <utility>

namespace di3::explorer {

void zorad_podla_textu(QList<QTreeWidgetItem*>& uzly) {
    // Each text's collation key is made once, not at every comparison.
    const QCollator porovnanie = porovnanie_textov();
    QList<std::pair<QCollatorSortKey, QTreeWidgetItem*>> kluce;
    kluce.reserve(uzly.size());
    for (QTreeWidgetItem* u : uzly)
        kluce.append({porovnanie.sortKey(u->text(0)), u});
    // Stable, so items whose texts compare equal keep the order they came in; only the keys are
    // compared, never the pointers.
    std::stable_sort(kluce.begin(), kluce.end(),
                     [](const auto& a, const auto& b) { return a.first.compare(b.first) < 0; });
    for (qsizetype i = 0; i < uzly.size(); ++i)
        uzly[i] = kluce[i].second;
}

} // namespace di3::explorer
