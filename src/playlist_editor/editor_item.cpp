/*
 * Implements list rows that carry a hidden key beside the name shown, and sorts them by that name.
 * The name is derived from the key, and the collation key used for sorting is derived from the
 * name on first use and then cached. Changing a row's key must therefore go through setKey, which
 * renews the name and drops the cached value.
 */
#include "playlist_editor/editor_item.h"

#include "core/editor_items.h"
#include "core/text_order.h"
#include "platform/hostpaths.h"
#include "ui/colors.h"

namespace di3::playlist_editor {

namespace {

constexpr int keyRole = Qt::UserRole;

const QCollator& porovnanie() {
    // Built once on first use and shared by all rows, as collation keys compare properly only when
    // they come from the same collator settings.
    static const QCollator c = core::textCollator();
    return c;
}

QColor cervena() {
    return ui::qcolor(core::FarbaPalety::farba_neplatneho);
}

} // namespace

EditorItem::EditorItem(const QString& key, bool invalid)
    : QTreeWidgetItem(QStringList{platform::displayText(core::nazov_polozky(key))}) {
    setData(0, keyRole, key);
    if (invalid)
        setForeground(0, cervena());
}

void EditorItem::setKey(const QString& key, bool invalid) {
    sortKey_.reset();
    setText(0, platform::displayText(core::nazov_polozky(key)));
    setData(0, keyRole, key);
    // An empty QVariant removes the colour, so a row that was red returns to the view's normal
    // text colour.
    setData(0, Qt::ForegroundRole, invalid ? QVariant(QBrush(cervena())) : QVariant());
}

bool EditorItem::operator<(const QTreeWidgetItem& other) const {
    if (const auto* o = dynamic_cast<const EditorItem*>(&other))
        return sortKey().compare(o->sortKey()) < 0;
    // Rows of another class have no cached key, so Qt's own comparison decides.
    return QTreeWidgetItem::operator<(other);
}

const QCollatorSortKey& EditorItem::sortKey() const {
    if (!sortKey_)
        sortKey_ = porovnanie().sortKey(text(0));
    return *sortKey_;
}

QString listItemKey(const QTreeWidgetItem* polozka) {
    return polozka ? polozka->data(0, keyRole).toString() : QString();
}

bool isRed(const QTreeWidgetItem* polozka) {
    // The colour itself is the record of an invalid link; there is no separate flag, so
    // recolouring a row changes this answer.
    return polozka && polozka->foreground(0).color() == cervena();
}

} // namespace di3::playlist_editor
