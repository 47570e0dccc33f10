#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace di3::platform {
class FileSystem;
} // namespace di3::platform

namespace di3::ui {

class ImageControl;
class Zahlavie;

// The skinned folder browser: the drives of the drive table, shown with their texts as the explorer's
// drive list shows them, and their folders, read when first unfolded. Only folders of a drive can be
// chosen, so the answer is always a drive path with a final backslash. The file actions and the playlist
// editor ask with it.
class FolderChooser : public QDialog {
    Q_OBJECT
public:
    // `nadpis` is the prompt above the tree; `zaciatok`, when it is a folder of a drive, is unfolded and
    // selected to start with.
    FolderChooser(QWidget* vlastnik, const platform::FileSystem& fs, const QString& nadpis, const QString& zaciatok);

    // The chosen folder ("X:\...\"); valid once the dialog is accepted.
    QString vybrany() const { return vybrany_; }

private:
    QTreeWidgetItem* newTreeNode(const QString& kluc, const QString& text) const;
    void rozbal(QTreeWidgetItem* uzol);
    void vyber(const QString& zaciatok);
    void stromadresarov_Change();
    void Iok_Click();

    const platform::FileSystem& fs_;
    Zahlavie* PicZahlavie;
    ImageControl* IZavri;
    QLabel* lblnadpis;
    QTreeWidget* stromadresarov;
    ImageControl* Iok;
    ImageControl* Izrusit;
    QString vybrany_;
};

} // namespace di3::ui
