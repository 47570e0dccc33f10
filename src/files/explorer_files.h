#pragma once

#include <QList>
#include <QObject>
#include <QPersistentModelIndex>
#include <QString>
#include <QVariant>

class QDragMoveEvent;
class QDropEvent;
class QTreeWidgetItem;
class QWidget;

namespace di3::platform {
class FileSystem;
} // namespace di3::platform

namespace di3::explorer {
class frmPrieskumnik;
} // namespace di3::explorer

namespace di3::ui {
struct DroppedFile;
} // namespace di3::ui

namespace di3::files {

class FSOakcie;

// The explorer's file management: the entries of its menu "operácie so súborom" and the tree's paste
// entry, the Delete key (through the entry "zmazať súbor"), rename, paste, and drag and drop on the file
// list and the folder tree. It lives as long as its explorer.
class ExplorerFiles : public QObject {
    Q_OBJECT
public:
    ExplorerFiles(explorer::frmPrieskumnik& okno, platform::FileSystem& fs);

    // The part the program attaches to every explorer (explorer/parts.h).
    static void attach(explorer::frmPrieskumnik& okno, platform::FileSystem& fs);

protected:
    bool eventFilter(QObject* objekt, QEvent* udalost) override;

private:
    // The path of the selected file-list entry's file, "" when there is none.
    QString selectedFile() const;

    // Paste and rename (paste_rename.cpp)
    void vlozit_subor_Click();
    void premenovat_subor_Click();
    void pasteMarkedFile();
    void renameSelectedFile();

    // Drag and drop (drag_drop.cpp)
    bool Tview_Event(QEvent* udalost);
    bool strom_Event(QEvent* udalost);
    void Tview_OLEStartDrag();
    void Tview_OLECompleteDrag();
    void Tview_OLEDragDrop(QDropEvent* e);
    void strom_OLEDragOver(QDragMoveEvent* e);
    void strom_OLEDragDrop(QDropEvent* e);
    void zvyrazni(QTreeWidgetItem* uzol); // the tree's drop highlight; nullptr removes it
    // A dropped file to copy into `folder` once `question` is answered yes (drag_drop.cpp).
    struct DropStep;
    void afterDrop(const QList<DropStep>& kroky);

    explorer::frmPrieskumnik& okno_;
    platform::FileSystem& fs_;
    FSOakcie* akcie_;
    QWidget* zoznam_; // the viewports of the file list and of the tree, whose events come here
    QWidget* strom_;
    QPersistentModelIndex zvyrazneny_; // the tree's node under the drop highlight
    QVariant pozadie_, popredie_;      // the highlighted node's own colours
};

} // namespace di3::files
