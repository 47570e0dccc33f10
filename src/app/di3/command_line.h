#pragma once

#include <QString>
#include <QStringList>

namespace di3::explorer {
class frmPrieskumnik;
} // namespace di3::explorer

namespace di3::platform {
class FileSystem;
} // namespace di3::platform

namespace di3::app {

// The program's command line: di3 [--edit PLAYLIST]... [--] [PATH]...
struct CommandLine {
    enum class Action { Open, Help, Version, Wrong };
    Action action = Action::Open;
    QStringList paths;     // to open in the explorer, as written, in their order
    QStringList playlists; // to open in playlist editors (--edit), as written
    bool quitAfterStartup = false;
    QString wrong; // what is wrong with the line, for Action::Wrong
};

// The arguments after the program's name. `--` ends the options: every argument after it is a path.
CommandLine parseCommandLine(const QStringList& args);

// The texts of --help and --version.
QString helpText();
QString versionText();

// The drive path an argument names: a drive path as it is (made absolute as Windows does), a host path
// (relative ones against `workingFolder`) as the drive path that holds it; "" when no drive holds it.
QString drivePathOfArgument(const QString& argument, const platform::FileSystem& fs, const QString& workingFolder);

// Carries out the paths and playlists of the line in the explorer, in their order: each path is shown as
// frmPrieskumnik::showPath shows it, each playlist opens in a new playlist editor. A path outside every
// drive or naming nothing, and a playlist that is missing, get the error box, one after another.
void openCommandLine(const CommandLine& line, explorer::frmPrieskumnik& explorer, const platform::FileSystem& fs,
                     const QString& workingFolder);

} // namespace di3::app
