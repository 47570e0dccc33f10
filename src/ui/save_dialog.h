#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace di3::platform {
class FileSystem;
}

namespace di3::ui {

// The save dialog (objectName "Dialog1"), modal over `owner`, on host paths: it opens in the host folder
// of `drive_folder` with the first of `filters` ("name (*.ext)") chosen, asks before replacing a file,
// and adds no extension. The answer is the chosen file as a drive path; "" when the user cancelled or
// chose a file that lies on no drive.
QString ask_save_path(QWidget* owner, const platform::FileSystem& fs, const QString& title, const QString& drive_folder,
                      const QStringList& filters);

} // namespace di3::ui
