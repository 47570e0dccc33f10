#pragma once

#include <QList>
#include <QStringList>
#include <QString>
#include <QTreeWidgetItem>

namespace di3::explorer {

// Every node of the folder tree and of the file list carries its key (a path, or derived from one) in
// this role of column 0; the text shown is separate.
inline constexpr int rola_kluca = Qt::UserRole;

inline QString kluc_uzla(const QTreeWidgetItem* uzol) {
    return uzol ? uzol->data(0, rola_kluca).toString() : QString();
}

// The order in which texts are shown in the tree and the list (porovnanie_textov): indexes into `texty`;
// equal texts keep their order.
QList<qsizetype> poradie_textov(const QStringList& texty);

// Orders nodes by their text in that order.
void zorad_podla_textu(QList<QTreeWidgetItem*>& uzly);

} // namespace di3::explorer
