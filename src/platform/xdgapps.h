#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// The desktop's own knowledge of file types and applications, read from the freedesktop.org files
// (shared-mime-info globs, aliases and subclasses; .desktop entries; mimeapps.list), all parsed here.
// Every call reads the files afresh, so changes made while the program runs are seen.
namespace di3::platform::xdg {

// $XDG_DATA_HOME (default ~/.local/share), then $XDG_DATA_DIRS (default /usr/local/share:/usr/share).
QStringList dataDirs();
// $XDG_CONFIG_HOME (default ~/.config), then $XDG_CONFIG_DIRS (default /etc/xdg).
QStringList configDirs();

// The MIME type of a file name by its glob patterns ("audio/mpeg" for "a.MP3"), "" when none matches.
QString mimeTypeForName(const QString& fileName);
// The type, the other names it is known by (aliases), then the types it is a kind of, nearest first.
QStringList mimeFamily(const QString& type);

struct DesktopEntry {
    QString id;   // "vlc.desktop", or "kde-foo.desktop" for applications/kde/foo.desktop
    QString name; // Name=
    QString icon;
    QStringList exec; // Exec= split into arguments, field codes kept ("%U")
    QString tryExec;
    QStringList mimeTypes;
    QStringList categories;
    bool noDisplay = false;
    bool terminal = false; // Terminal=true: the program runs in a terminal
};

// Parses a .desktop file's [Desktop Entry] group; nullopt-like empty id when it is not an application
// or is marked hidden.
DesktopEntry parseDesktopEntry(const QByteArray& text, const QString& id);
// Splits an Exec= value into arguments by the desktop entry quoting rules.
QStringList splitExec(const QString& exec);
// Installed applications (Type=Application, not Hidden), the first of each id in data-dir order.
QList<DesktopEntry> applications();

// Desktop ids for a MIME type in preference order: the user's and system's defaults (mimeapps.list
// [Default Applications]), then added associations, then every application that lists the type, minus
// removed associations. Only installed applications are returned.
QStringList applicationsForType(const QString& type, const QList<DesktopEntry>& installed);

} // namespace di3::platform::xdg
