/*
 * Keeps a table from window names to maker functions and opens windows through it. openWindow
 * finds or makes the window, hands it the command, then shows it.
 */
#include "ui/window_makers.h"

#include "ui/command_channel.h"
#include "ui/hidden_field.h"
#include "ui/okna.h"

#include <QDialog>
#include <QHash>

namespace di3::ui {

namespace {

QHash<QString, WindowMaker>& makers() {
    // Built on first use, so a maker can be registered even during static initialisation.
    static QHash<QString, WindowMaker> m;
    return m;
}

QWidget* makeWindow(const QString& name, QWidget* owner) {
    const auto it = makers().constFind(name);
    // An empty function stored under the name counts as no maker, since calling it would throw.
    if (it == makers().cend() || !*it) {
        qWarning("No window maker is registered for %s", qUtf8Printable(name));
        return nullptr;
    }
    QWidget* window = (*it)(owner);
    if (window)
        window->setAttribute(Qt::WA_DeleteOnClose);
    return window;
}

void sendCommand(QWidget* window, const QString& command) {
    if (command.isEmpty())
        return;
    // A window without this field simply gets no command.
    if (auto* field = window->findChild<HiddenField*>(field_name::txtodkaz))
        field->setText(command);
}

} // namespace

void registerWindowMaker(const QString& name, WindowMaker maker) {
    // A second registration under the same name replaces the first.
    makers().insert(name, std::move(maker));
}

void unregisterWindowMaker(const QString& name) {
    makers().remove(name);
}

bool hasWindowMaker(const QString& name) {
    return static_cast<bool>(makers().value(name));
}

bool openWindow(const QString& name, QWidget* owner, const QString& command, Opening opening) {
    // A window found here is reused with its present owner; `owner` matters only for a new one.
    QWidget* window = opening == Opening::single ? findWindow(name) : nullptr;
    if (!window)
        window = makeWindow(name, owner);
    if (!window)
        return false;
    sendCommand(window, command);
    switch (opening) {
    case Opening::modeless:
        window->show();
        break;
    case Opening::modal:
        if (auto* dialog = qobject_cast<QDialog*>(window)) {
            // exec() returns after closing, and WA_DeleteOnClose then deletes the dialog, so
            // `window` must not be used afterwards.
            dialog->exec();
            break;
        }
        window->setWindowModality(Qt::ApplicationModal);
        window->show();
        break;
    case Opening::single:
        window->show();
        window->raise();
        window->activateWindow();
        break;
    }
    return true;
}

} // namespace di3::ui
