#include "ui/save_dialog.h"

#include "platform/filesystem.h"

#include <QFileDialog>

namespace di3::ui {

QString ask_save_path(QWidget* owner, const platform::FileSystem& fs, const QString& title, const QString& drive_folder,
                      const QStringList& filters) {
    QFileDialog dialog(owner, title, fs.hostPath(drive_folder).value_or(QString()));
    dialog.setObjectName(QStringLiteral("Dialog1"));
    // The toolkit's own dialog: the same on every desktop, and one the tests can answer.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return fs.drivePath(dialog.selectedFiles().first()).value_or(QString());
}

} // namespace di3::ui
