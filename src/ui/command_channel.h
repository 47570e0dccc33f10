#pragma once

#include <QString>

namespace di3::ui {

class HiddenField;

// The command channel: the windows talk by writing text commands into each other's hidden field txtodkaz,
// which carries a command out as it is written. The windows' names, the explorer's fields, the commands
// and the way to the explorer are named here once, so a misspelt one does not compile.

// The windows' names: their objectName, and the names they are opened by (ui::openWindow).
namespace window_name {
inline const QString frmprieskumnik = QStringLiteral("frmprieskumnik");
inline const QString frmhladanie = QStringLiteral("frmhladanie");
inline const QString frmplejlist = QStringLiteral("frmplejlist");
inline const QString frminfo = QStringLiteral("frminfo");
} // namespace window_name

// The explorer's identification tag (ui/okna.h), by which the other windows find it.
inline const QString explorerTag = QStringLiteral("vrbalinformprieskumnik");

// The hidden fields of the explorer (and txtodkaz of every window).
namespace field_name {
inline const QString txtodkaz = QStringLiteral("txtodkaz");             // the command field
inline const QString txtPath = QStringLiteral("txtPath");               // the folder the file list shows
inline const QString txtsubor = QStringLiteral("txtsubor");             // the copy-or-cut mark
inline const QString txtPrehladavaj = QStringLiteral("txtPrehladavaj"); // the folder to search
} // namespace field_name

// The commands.
namespace command {
inline const QString obnovit = QStringLiteral("obnoviť");             // explorer: list its folder again
inline const QString hraj = QStringLiteral("hraj:");                  // explorer: play the file at the path after it
inline const QString chyba = QStringLiteral("chyba");                 // information window: the file is gone
inline const QString novy_playlist = QStringLiteral("nový playlist"); // editor: start an empty playlist
} // namespace command

// The copy-or-cut mark in the explorer's txtsubor: one of these followed by the file's path.
namespace mark {
inline const QString copy = QStringLiteral("copy:");
inline const QString cut = QStringLiteral("cut:");
} // namespace mark

// The explorer's hidden field `name` (field_name), nullptr while no explorer is loaded.
HiddenField* explorerField(const QString& name);

// Writes `command` into the explorer's txtodkaz; nothing happens while no explorer is loaded.
void sendToExplorer(const QString& command);

} // namespace di3::ui
