/*
 * Runs the dialog to its end and returns the accepted path, or an empty one.
 */
#include "ui/save_dialog.h"

#include "platform/filesystem.h"
#include "ui/case_question.h"
#include "ui/save_dialog_window.h"

namespace di3::ui {

QString ask_save_path(QWidget* owner, const platform::FileSystem& fs, const SaveDialogSetup& setup) {
    SaveDialog dialog(owner, fs, setup);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QString path = dialog.chosen();
    // An exact match was confirmed inside the dialog, so the short circuit spares the user a
    // second question.
    if (!dialog.replaces_same_name() && !may_replace_other_case(owner, fs, path, setup.title))
        return {};
    return path;
}

} // namespace di3::ui
