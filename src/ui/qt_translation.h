#pragma once

#include <QString>

namespace di3::ui {

// Installs Qt's own Slovak translation, qtbase_sk.qm, whatever the user's locale, so that the toolkit's
// dialogs (file dialogs, the folder browser, the input box) speak the language of the rest of the
// interface. Call once the application object exists. Without the file the dialogs stay in English: one
// warning, and false.
bool installQtTranslation(const QString& folder);
// The same from Qt's translations folder, once per process: later calls give the first call's answer.
bool installQtTranslation();

} // namespace di3::ui
