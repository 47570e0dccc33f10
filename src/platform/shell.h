#pragma once

#include "platform/fserror.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace di3::platform {

enum class WindowMode { Normal, Minimized };

struct Application {
    QString name;    // shown to the user
    QString program; // host path or name on PATH
    QString icon;    // icon name or path, may be empty
};

// Programs, associations and the read-only registry look-ups.
class Shell {
public:
    virtual ~Shell() = default;

    // Registry value (root "HKEY_CURRENT_USER" or "HKEY_LOCAL_MACHINE", key path, value name; "" is the
    // key's default value). "" when missing.
    virtual QString registryValue(const QString& root, const QString& key, const QString& name) const = 0;
    // The program associated with the file's type, "" when there is none.
    virtual QString associatedProgram(const QString& path) const = 0;
    // Installed applications that can open the file, best first.
    virtual QList<Application> applicationsFor(const QString& path) const = 0;
    // Starts program with args as one argument each, never through a shell. program and args are passed
    // as given: callers translate drive paths to host paths first.
    virtual FsError start(const QString& program, const QStringList& args, WindowMode mode) = 0;
};

} // namespace di3::platform
