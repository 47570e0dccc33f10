#pragma once

#include "platform/filesystem.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QTreeWidgetItem>

namespace di3::ui {

// The nodes of the folder trees (the explorer's and the folder chooser's) and of the file list.

// Every node carries its key (a path, or derived from one) in this role of column 0; the text shown is
// separate.
inline constexpr int keyRole = Qt::UserRole;

inline QString nodeKey(const QTreeWidgetItem* uzol) {
    return uzol ? uzol->data(0, keyRole).toString() : QString();
}

// The order in which texts are shown in the trees and the list (core::textCollator): indexes into
// `texty`; equal texts keep their order.
QList<qsizetype> displayOrder(const QStringList& texty);

// Orders nodes by their text in that order.
void sortByText(QList<QTreeWidgetItem*>& uzly);

// The key of the child node for subfolder `name` of the folder node `key`: key + name + a backslash.
QString subfolderKey(const QString& key, const QString& name);

// The placeholder that gives an unread folder its expand button, and the test that recognises it: a key
// ending in "_", "*", "." or "?", which no folder key does (folder keys end with a backslash).
QString placeholderKey(const QString& folderKey);
inline constexpr QStringView placeholderText = u"podzložky";
bool isPlaceholder(const QString& key);

// The image-list key of a drive's icon by its type ("disk", "cdrom", "disketa", "siet", "ramdisk", "neviem").
QString driveIcon(platform::DriveType typ);

} // namespace di3::ui
