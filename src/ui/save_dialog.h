#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace di3::platform {
class FileSystem;
}

namespace di3::ui {

// What a save dialog shows when it opens.
struct SaveDialogSetup {
    QString objectName; // the tests find the dialog by it
    QString title;
    QString folder;      // a drive path
    QString name;        // the file name offered, "" for none
    QStringList filters; // "name (*.ext)"
    int filter = 0;      // the filter chosen at the start
    // Per filter, the extension given to a name typed without one; empty: the name stays as typed.
    QStringList suffixes;
};

// The save dialog, modal over `owner`: the program's own skinned dialog (SaveDialog), in drive paths,
// asking itself before it replaces a file. The answer is the chosen file as a drive path, "" when the user
// cancelled. A file that exists under a name differing only in letter case, which the drive's look-ups take
// for the same file, is replaced only after a question.
QString askSavePath(QWidget* owner, const platform::FileSystem& fs, const SaveDialogSetup& setup);

} // namespace di3::ui
