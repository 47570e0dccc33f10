#pragma once

#include <QList>
#include <QString>

class QMimeData;
class QWidget;

namespace di3::platform {
class FileSystem;
} // namespace di3::platform

namespace di3::ui {

// What a drag between the lists, and to and from file managers, carries.
//
// Out: the file's drive path as plain text, first, which is what the program's windows take from each
// other; beside it the host file as a file URI (text/uri-list) for file managers.
QMimeData* fileDragData(const QString& drivePath, const platform::FileSystem& fs);

// In: one file a drop names, in the order the drop names them. A drive path as text is taken as it is, as
// the program's windows send it, and so is any other text that is neither a host path nor a file URI when
// no file URIs come with it; otherwise the file URIs of text/uri-list, or host paths and file URIs one a
// line of the text, each turned into the drive path that holds it. `outside` marks one that no drive holds or that is
// not a file URI; `shown` is what names it in the error box.
struct DroppedFile {
    QString path;
    bool outside = false;
    QString shown;
};
QList<DroppedFile> droppedFiles(const QMimeData* data, const platform::FileSystem& fs);

// True when a drop can name files: it holds text or file URIs.
bool carriesFiles(const QMimeData* data);

// The error box for a dropped file that no drive holds.
void showOutsideDrives(QWidget* owner, const DroppedFile& file);

} // namespace di3::ui
