#pragma once

#include "ui/save_dialog.h"

#include <QDialog>
#include <QString>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace di3::platform {
class FileSystem;
} // namespace di3::platform

namespace di3::ui {

class ImageControl;
class PathLabel;
class Zahlavie;

// The skinned save dialog: the drives of the drive table and their folders, read when first unfolded, the
// chosen folder's files of the chosen type with their sizes, a name field and the types. Everything is shown
// in drive paths and in Slovak, as the rest of the program speaks. Saving asks before it replaces a file of
// the same name; a name typed without an extension gets the type's extension when the setup gives one.
class SaveDialog : public QDialog {
    Q_OBJECT
public:
    SaveDialog(QWidget* owner, const platform::FileSystem& fs, const SaveDialogSetup& setup);

    // The folder shown, "X:\...\"; "" before one is chosen.
    QString folder() const { return folder_; }
    // Shows `path` (a drive path), or the nearest folder above it that exists.
    void setFolder(const QString& path);
    QString name() const;
    QStringList filters() const { return setup_.filters; }
    int filter() const;
    // The file chosen, a drive path; valid once the dialog is accepted.
    QString chosen() const { return chosen_; }
    // Whether a file of exactly the chosen name (letter case too) was there when it was chosen.
    bool replacesSameName() const { return replacesSameName_; }

    Zahlavie* PicZahlavie;
    ImageControl* IZavri;
    PathLabel* lblpriecinok;
    QTreeWidget* stromadresarov;
    QTreeWidget* zoznam;
    QLineEdit* txtnazov;
    QComboBox* cmbtyp;
    ImageControl* Iulozit;
    ImageControl* Izrusit;

private:
    QTreeWidgetItem* newNode(const QString& key, const QString& text) const;
    void unfold(QTreeWidgetItem* node);
    void folderChosen();
    void typeChosen(int index);
    void listFiles();
    void Iulozit_Click();

    const platform::FileSystem& fs_;
    const SaveDialogSetup setup_;
    QString folder_;
    QString chosen_;
    int shownType_ = 0; // the type whose extension the name was given
    bool replacesSameName_ = false;
};

} // namespace di3::ui
