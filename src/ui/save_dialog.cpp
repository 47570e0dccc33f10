/*
 * Runs the dialog modally and returns the accepted path, or an empty string after a cancel or a
 * refused replacement.
 */
#include "ui/save_dialog.h"

#include "platform/filesystem.h"
#include "ui/case_question.h"
#include "ui/save_dialog_window.h"

namespace di3::ui {

QString askSavePath(QWidget* owner, const platform::FileSystem& fs, const SaveDialogSetup& setup) {
    SaveDialog dialog(owner, fs, setup);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QString path = dialog.chosen();
    // An exact match was already confirmed inside the dialog, so this second question is skipped
    // for it.
    if (!dialog.replacesSameName() && !mayReplaceOtherCase(owner, fs, path, setup.title))
        return {};
    return path;
}

} // namespace di3::ui
