#pragma once

#include "platform/fserror.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace di3::platform {

// Terminal: in the user's terminal emulator, for a program that needs one.
enum class WindowMode { Normal, Minimized, Terminal };

struct Application {
    QString name;    // shown to the user
    QString program; // host path or name on PATH
    QString icon;    // icon name or path, may be empty
    QStringList args; // the application's own arguments; "%f" marks the file's place (the end when absent)
    bool terminal = false; // it runs in a terminal: started with WindowMode::Terminal

    // The arguments to start program with for one host file.
    QStringList argumentsFor(const QString& hostFile) const {
        QStringList out;
        bool placed = false;
        for (const QString& a : args) {
            if (a == QStringLiteral("%f")) {
                out << hostFile;
                placed = true;
            } else {
                out << a;
            }
        }
        if (!placed)
            out << hostFile;
        return out;
    }
};

// Programs, associations and the read-only registry look-ups.
class Shell {
public:
    virtual ~Shell() = default;

    // Registry value (root "HKEY_CURRENT_USER" or "HKEY_LOCAL_MACHINE", key path, value name; "" is the
    // key's default value). "" when missing.
    virtual QString registryValue(const QString& root, const QString& key, const QString& name) const = 0;
    // The application associated with the file's type, nullopt when there is none.
    virtual std::optional<Application> associatedApplication(const QString& path) const = 0;
    // Installed applications that can open the file, best first. An application that needs a terminal is
    // left out where there is no terminal emulator to run it in.
    virtual QList<Application> applicationsFor(const QString& path) const = 0;
    // Starts program with args as one argument each, never through a shell. program and args are passed
    // as given: callers translate drive paths to host paths first.
    // Minimized is a request the started program may ignore: there is no window-manager-neutral way to ask
    // for it, so the programs known to have a switch for it (mpv, vlc) get that switch. A program that is
    // not found gives 53. Terminal starts the terminal emulator (x-terminal-emulator on PATH, as Debian's
    // desktops do) with "-e", the program and its arguments; 53 when there is none.
    virtual FsError start(const QString& program, const QStringList& args, WindowMode mode) = 0;

    // The host program to hand to start() for a program as the rest of the program names it: a drive path
    // is translated ("C:\usr\bin\vlc" -> "/usr/bin/vlc"); a player's Windows program that does not exist
    // here ("...\winamp.exe", "wmplayer.exe", "mplayer2.exe") becomes the program that stands in for that
    // player (the registry's defaults point to those); a bare name is looked up on PATH. "" when nothing
    // can be started for it. The default keeps the text unchanged.
    virtual QString hostProgram(const QString& program) const { return program; }
};

} // namespace di3::platform
