/*
 * Looks the explorer up by its tag on every call and keeps no pointer, so callers need not track
 * whether it is loaded.
 */
#include "ui/command_channel.h"

#include "ui/hidden_field.h"
#include "ui/okna.h"

namespace di3::ui {

HiddenField* explorerField(const QString& name) {
    QWidget* prieskumnik = windowWithTag(explorerTag);
    return prieskumnik ? prieskumnik->findChild<HiddenField*>(name) : nullptr;
}

void sendToExplorer(const QString& command) {
    if (HiddenField* odkaz = explorerField(field_name::txtodkaz))
        odkaz->setText(command);
}

} // namespace di3::ui
