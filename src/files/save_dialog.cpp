/*
 * Builds the Qt save dialog for one suggested file name and hands it back unshown, with the places
 * and the start folder, given as a drive path, set as host folders.
 */
#include "files/save_dialog.h"

#include "platform/filesystem.h"
#include "platform/winpath.h"

#include <QFileDialog>
#include <QUrl>

namespace di3::files {

std::unique_ptr<QFileDialog> Cdialog(QWidget* vlastnik, const platform::FileSystem& fs, const QString& priecinok,
                                     const QString& nazov) {
    // Its Qt parent would delete it too, so the result must be destroyed before vlastnik.
    auto d = std::make_unique<QFileDialog>(vlastnik, QStringLiteral("Uložiť súbor ako ..."));
    d->setObjectName(QStringLiteral("Cdialog"));
    d->setOption(QFileDialog::DontUseNativeDialog);
    d->setAcceptMode(QFileDialog::AcceptSave);
    d->setFileMode(QFileDialog::AnyFile);
    QList<QUrl> miesta;
    for (const platform::DriveInfo& disk : fs.drives())
        miesta << QUrl::fromLocalFile(disk.hostRoot);
    d->setSidebarUrls(miesta);
    // Without a host path the dialog keeps its own start folder.
    if (const auto host = fs.hostPath(priecinok))
        d->setDirectory(*host);
    // The list shows only files with an extension; a name without one would get every file.
    const QString pripona = winpath::extension(nazov);
    d->setNameFilter(pripona.isEmpty() ? QStringLiteral("súbory (*)") : pripona + u" súbory (*." + pripona + u')');
    d->selectFile(nazov);
    return d;
}

} // namespace di3::files
