#pragma once

#include <QString>

class QWidget;

namespace di3::platform {
class FileSystem;
}

namespace di3::ui {

// Whether a file may be written under the drive path `path`. Yes when no file answers to it, or one with
// exactly this name. A file whose name differs only in letter case is another file on a disk that tells
// letter cases apart, though the drive's look-ups take it for this one: it is replaced only when the user
// answers yes to the question asked under `title` (modal over `owner`, or without an owner), which names
// the file that is there by its own name.
bool mayReplaceOtherCase(QWidget* owner, const platform::FileSystem& fs, const QString& path,
                            const QString& title);

} // namespace di3::ui
