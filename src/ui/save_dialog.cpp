#include "ui/save_dialog.h"

#include "platform/filesystem.h"
#include "ui/frmbox.h"
#include "ui/save_dialog_window.h"

namespace di3::ui {

QString ask_save_path(QWidget* owner, const platform::FileSystem& fs, const SaveDialogSetup& setup) {
    SaveDialog dialog(owner, fs, setup);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QString path = dialog.chosen();
    // The drive's look-ups take a name that differs only in letter case for the same file.
    if (!dialog.replaces_same_name() && fs.fileExists(path) &&
        frmBox::ukaz(owner, setup.title,
                     u"Súbor '" + path +
                         u"' už existuje pod názvom, ktorý sa líši len veľkosťou písmen. Chceš ho nahradiť ?",
                     QStringLiteral("ÁNO;NIE")) != 1)
        return {};
    return path;
}

} // namespace di3::ui
