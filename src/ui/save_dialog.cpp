#include "ui/save_dialog.h"

#include "platform/filesystem.h"
#include "ui/case_question.h"
#include "ui/file_dialog.h"
#include "ui/frmbox.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QUrl>

namespace di3::ui {

QString ask_save_path(QWidget* owner, const platform::FileSystem& fs, const SaveDialogSetup& setup) {
    QFileDialog dialog(owner, setup.title, fs.hostPath(setup.folder).value_or(QString()));
    dialog.setObjectName(setup.objectName);
    prepare_file_dialog(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    QList<QUrl> places;
    for (const platform::DriveInfo& drive : fs.drives())
        places << QUrl::fromLocalFile(drive.hostRoot);
    dialog.setSidebarUrls(places);
    dialog.setNameFilters(setup.filters);
    if (setup.filter < setup.filters.size())
        dialog.selectNameFilter(setup.filters[setup.filter]);
    if (!setup.suffixes.isEmpty()) {
        dialog.setDefaultSuffix(setup.suffixes.value(setup.filter));
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, &setup](const QString& f) {
            dialog.setDefaultSuffix(setup.suffixes.value(setup.filters.indexOf(f)));
        });
    }
    if (!setup.name.isEmpty())
        dialog.selectFile(setup.name);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const QString host = dialog.selectedFiles().constFirst();
    const std::optional<QString> path = fs.drivePath(host);
    if (!path) {
        frmBox::ukaz(owner, QStringLiteral("CHYBA"),
                     u"Priečinok súboru '" + host + u"' nepatrí k žiadnemu disku programu, súbor sa do neho uložiť nedá.",
                     QStringLiteral("No čo už ..."));
        return {};
    }
    if (!QFileInfo::exists(host) && !may_replace_other_case(owner, fs, *path, setup.title))
        return {};
    return *path;
}

} // namespace di3::ui
