#pragma once

#include <QCollatorSortKey>
#include <QString>
#include <QTreeWidgetItem>

#include <optional>

namespace di3::playlist_editor {

// One entry of the editor's list: its key ("položka:" + n + "súbor=" + entry text) in column 0's user
// role, its display name as text, red when it was an invalid link when it was made. Sorted lists order
// items by their text as a Slovak reader expects, letter case aside.
class EditorItem : public QTreeWidgetItem {
public:
    EditorItem(const QString& key, bool invalid);

    bool operator<(const QTreeWidgetItem& other) const override;
    // A new key (and with it the name shown), red or not.
    void setKey(const QString& key, bool invalid);

private:
    const QCollatorSortKey& sortKey() const;

    mutable std::optional<QCollatorSortKey> sortKey_; // made on the first comparison
};

// The key of an item; "" for the line of an empty list and for none.
QString listItemKey(const QTreeWidgetItem* polozka);

// True when the item is drawn as an invalid link.
bool isRed(const QTreeWidgetItem* polozka);

} // namespace di3::playlist_editor
