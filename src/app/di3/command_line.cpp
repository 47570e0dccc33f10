/*
 * Turns di3's arguments into a CommandLine and later carries that out in the explorer. Parsing is
 * purely textual and touches no disk, so it can run before there is a window, and again for the
 * arguments a later start hands over. Opening then resolves each argument to a drive path, checks
 * that it exists and either shows it or reports it in an error box, going on with the next one in
 * both cases.
 */
#include "app/di3/command_line.h"

#include "core/media.h"
#include "explorer/frmprieskumnik.h"
#include "platform/filesystem.h"
#include "platform/hostpaths.h"
#include "platform/winpath.h"
#include "ui/command_channel.h"
#include "ui/frmbox.h"
#include "ui/window_makers.h"

#include <QDir>

using namespace Qt::Literals::StringLiterals;

namespace di3::app {

namespace {

// "E:" and "E:\a.mp3" pass; "é:" does not, as é is a letter past ASCII. A host file named "a:b"
// also passes, so it has to be given as "./a:b" to be looked up as a host path.
bool isDrivePath(const QString& text) {
    return text.size() >= 2 && text[1] == u':' && text[0].isLetter() && text[0].unicode() < 0x80;
}

void showError(QWidget* owner, const QString& text) {
    ui::frmBox::ukaz(owner, u"CHYBA"_s, text, u"Rozumiem !"_s);
}

// The Slovak reason why `argument` cannot be opened, "" when `path` (its drive path) names a file or folder.
QString missingText(const QString& argument, const QString& path, const platform::FileSystem& fs) {
    const QString shown = platform::displayText(argument);
    // An empty path means no drive holds the argument, so it is answered before the file system is
    // asked.
    if (path.isEmpty())
        return u"Cesta '"_s + shown + u"' nie je na žiadnom disku."_s;
    if (!fs.fileExists(path) && !fs.folderExists(path))
        return u"Súbor alebo adresár '"_s + shown + u"' neexistuje."_s;
    return {};
}

} // namespace

// Help, version and the first error end the parsing at once, so the earliest of them decides:
// "--help --bad" gives Help, "--bad --help" gives Wrong. Paths and playlists collected up to then
// stay in the result.
CommandLine parseCommandLine(const QStringList& args) {
    CommandLine line;
    bool options = true;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // A lone "-" and an empty argument count as paths. After the first "--" everything does, a
        // second "--" included.
        if (!options || !a.startsWith(u'-') || a == u"-") {
            line.paths.append(a);
        } else if (a == u"--") {
            options = false;
        } else if (a == u"--help" || a == u"-h") {
            line.action = CommandLine::Action::Help;
            return line;
        } else if (a == u"--version") {
            line.action = CommandLine::Action::Version;
            return line;
        } else if (a == u"--edit") {
            // Checked before args[++i] below, which would otherwise read past the end.
            if (i + 1 == args.size()) {
                line.action = CommandLine::Action::Wrong;
                line.wrong = u"pri voľbe --edit chýba playlist"_s;
                return line;
            }
            // The next argument is taken whatever it looks like: "--edit --help" names a playlist
            // "--help".
            line.playlists.append(args[++i]);
        } else if (a.startsWith(u"--edit=")) {
            // 7 is the length of "--edit=". With nothing after it an empty name is recorded, which
            // openCommandLine reports as lying on no drive.
            line.playlists.append(a.mid(7));
        } else if (a == u"--quit-after-startup") {
            line.quitAfterStartup = true;
        } else {
            line.action = CommandLine::Action::Wrong;
            line.wrong = u"neznáma voľba "_s + platform::displayText(a);
            return line;
        }
    }
    return line;
}

QString helpText() {
    return u"Použitie: di3 [--edit PLAYLIST]... [--] [CESTA]...\n"
           "\n"
           "Hudobná zbierka: prieskumník diskov a adresárov, prehrávač a editor playlistov.\n"
           "CESTA je cesta na disku (E:\\Rock\\a.mp3) alebo cesta v systéme (/home/ja/Hudba/a.mp3, aj\n"
           "relatívna), ktorú program nájde na disku, ktorý ju obsahuje:\n"
           "  adresár   prieskumník ho ukáže,\n"
           "  playlist  prieskumník ukáže jeho adresár, playlist vyberie a rozbalí,\n"
           "  hudba     prieskumník ukáže jej adresár, súbor vyberie a prehrá.\n"
           "Ak program už beží, odovzdá mu cesty a skončí.\n"
           "\n"
           "Voľby:\n"
           "  --edit PLAYLIST  otvorí playlist v editore playlistov (voľba sa môže opakovať)\n"
           "  --help           vypíše tento text\n"
           "  --version        vypíše verziu programu\n"
           "  --               ďalšie argumenty sú cesty, aj keď začínajú pomlčkou\n"
           "\n"
           "Pozri aj di3(1) a di3-cli(1).\n"_s;
}

QString versionText() {
    // DI3_VERSION has to be a plain string literal, which takes on the u prefix of its neighbours
    // when they are joined.
    return u"di3 " DI3_VERSION u"\n"_s;
}

QString drivePathOfArgument(const QString& argument, const platform::FileSystem& fs, const QString& workingFolder) {
    if (isDrivePath(argument))
        return winpath::normalized(argument);
    // Without this an empty argument would resolve to the working folder itself.
    if (argument.isEmpty())
        return {};
    // The cleaning is done on the text alone: "../b.mp3" against "/home/me/Music" becomes
    // "/home/me/b.mp3", without following links.
    const QString host = QDir::cleanPath(argument.startsWith(u'/') ? argument : workingFolder + u'/' + argument);
    return fs.drivePath(host).value_or(QString());
}

// All paths come before all playlists, however they were mixed on the line. workingFolder is that
// of the start that gave the line, which for a handed-over line need not be this process's own.
void openCommandLine(const CommandLine& line, explorer::frmPrieskumnik& explorer, const platform::FileSystem& fs,
                     const QString& workingFolder) {
    for (const QString& a : line.paths) {
        const QString path = drivePathOfArgument(a, fs, workingFolder);
        if (const QString chyba = missingText(a, path, fs); !chyba.isEmpty())
            showError(&explorer, chyba);
        else
            explorer.showPath(path);
    }
    for (const QString& a : line.playlists) {
        const QString path = drivePathOfArgument(a, fs, workingFolder);
        QString chyba = missingText(a, path, fs);
        // missingText accepts folders too, so the file check is repeated here. The path is
        // lower-cased first, so "A.M3U" is judged like "a.m3u".
        if (chyba.isEmpty() && (!fs.fileExists(path) || !core::isPlaylistPath(platform::lowerText(path))))
            chyba = u"Súbor '"_s + platform::displayText(a) + u"' nie je playlist."_s;
        if (!chyba.isEmpty())
            showError(&explorer, chyba);
        else
            ui::openWindow(ui::window_name::frmplejlist, &explorer, path, ui::Opening::modeless);
    }
}

} // namespace di3::app
