#pragma once

#include <QString>
#include <QTreeWidgetItem>

namespace di3::explorer {

// Every node of the folder tree and of the file list carries its key (a path, or derived from one) in
// this role of column 0; the text shown is separate.
inline constexpr int rola_kluca = Qt::UserRole;

inline QString kluc_uzla(const QTreeWidgetItem* uzol) {
    return uzol ? uzol->data(0, rola_kluca).toString() : QString();
}

} // namespace di3::explorer
