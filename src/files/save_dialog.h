#pragma once

#include <QString>

#include <memory>

class QFileDialog;
class QWidget;

namespace di3::platform {
class FileSystem;
} // namespace di3::platform

namespace di3::files {

// The explorer's save dialog for a paste: the toolkit's own dialog (the same on every desktop), titled
// "Uložiť súbor ako ...", open at the drive folder `priecinok` with the file name `nazov` and the filter of
// its extension ("mp3 súbory (*.mp3)"), the drives' folders as its places; it asks itself before an
// existing file is replaced. It shows host folders: turn its answer back into a drive path.
std::unique_ptr<QFileDialog> Cdialog(QWidget* vlastnik, const platform::FileSystem& fs, const QString& priecinok,
                                     const QString& nazov);

} // namespace di3::files
