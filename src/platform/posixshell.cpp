/*
 * Answers registry look-ups, finds the applications for a file and starts programs on a
 * freedesktop.org desktop. Both registryValue and hostProgram fall back on standIn, which picks an
 * installed player from the ranked names in standIns. Association look-ups go through
 * applications, which turns desktop entries into Application values with a resolved host program.
 * start does not translate drive paths, so those have to pass through hostProgram first.
 */
#include "platform/posixshell.h"

#include "platform/platform.h"
#include "platform/winpath.h"
#include "platform/playerkeys.h"
#include "platform/xdgapps.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

using namespace Qt::Literals::StringLiterals;

namespace di3::platform {

namespace {

QString str(const char16_t* s) { return QString::fromUtf16(s); }

bool isProgramFile(const QString& host) {
    const QFileInfo fi(host);
    return fi.isFile() && fi.isExecutable();
}

// The text after the last separator of either kind.
QString lastName(const QString& path) {
    return path.mid(std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/')) + 1);
}

// The user's terminal emulator, "" when there is none.
QString terminalEmulator() {
    return QStandardPaths::findExecutable(u"x-terminal-emulator"_s);
}

// Returns the player number standIns expects, so index 0 of playerKeys gives 1; 0 means no match.
int playerOfExe(const QString& name) {
    for (int i = 0; i < 3; ++i)
        if (name.compare(str(playerKeys[i].exe), Qt::CaseInsensitive) == 0)
            return i + 1;
    return 0;
}

// The arguments of a desktop entry's command after the program, with its field codes made concrete.
QStringList entryArguments(const xdg::DesktopEntry& e) {
    QStringList out;
    bool file = false;
    for (qsizetype i = 1; i < e.exec.size(); ++i) {
        const QString& a = e.exec.at(i);
        if (a == u"%f" || a == u"%F" || a == u"%u" || a == u"%U") {
            // Only the first file code is kept, since argumentsFor puts the file in place of each
            // "%f": "%U" followed by "%f" would otherwise pass it twice.
            if (!file)
                out << u"%f"_s;
            file = true;
        } else if (a == u"%i") {
            if (!e.icon.isEmpty())
                out << u"--icon"_s << e.icon;
        } else if (a == u"%c") {
            out << e.name;
        } else if (a.size() == 2 && a.startsWith(u'%')) {
            continue; // %k and the deprecated codes
        } else {
            // replace() changes the string in place, so it works on a copy. "100%%" becomes
            // "100%".
            QString arg = a;
            out << arg.replace(u"%%"_s, u"%"_s);
        }
    }
    return out;
}

} // namespace

PosixShell::PosixShell(const Settings& settings, const FileSystem& fs) : settings_(settings), fs_(fs) {}

QStringList PosixShell::standIns(int player) {
    switch (player) {
    case 1:
        return {u"audacious"_s, u"qmmp"_s, u"deadbeef"_s, u"strawberry"_s, u"clementine"_s};
    case 2:
        return {u"vlc"_s, u"totem"_s, u"celluloid"_s, u"smplayer"_s, u"parole"_s};
    case 3:
        return {u"mpv"_s, u"mplayer"_s, u"ffplay"_s};
    default:
        return {};
    }
}

// The preferred folder outranks the order of the names: with qmmp in that folder and audacious
// elsewhere on PATH, player 1 gets qmmp. Without a match there, the first name found on PATH wins;
// "" means that none was found.
QString PosixShell::standIn(int player, const QString& preferredFolder) const {
    const QStringList names = standIns(player);
    if (!preferredFolder.isEmpty())
        for (const QString& n : names)
            if (isProgramFile(preferredFolder + u'/' + n))
                return preferredFolder + u'/' + n;
    for (const QString& n : names) {
        const QString found = QStandardPaths::findExecutable(n);
        if (!found.isEmpty())
            return found;
    }
    return {};
}

QString PosixShell::registryValue(const QString& root, const QString& key, const QString& name) const {
    // Stored keys keep the case they were written in, so the hash is scanned without regard to
    // case instead of looked up. An entry found there ends the search even when its value is
    // empty, so it also overrides a player's default.
    const QString wanted = Settings::registryKey(root, key, name);
    // Whoever edits the settings file here writes host paths; the rest of the program works on drive paths.
    for (auto it = settings_.registry.cbegin(); it != settings_.registry.cend(); ++it)
        if (it.key().compare(wanted, Qt::CaseInsensitive) == 0)
            return fs_.userPath(it.value()).value_or(it.value());
    for (int i = 0; i < 3; ++i) {
        const PlayerKey& p = playerKeys[i];
        if (Settings::registryKey(str(p.root), str(p.key), str(p.value)).compare(wanted, Qt::CaseInsensitive) != 0)
            continue;
        const QString program = standIn(i + 1);
        if (program.isEmpty())
            return {};
        // A value that names a folder gets the program's folder, /usr/bin for /usr/bin/audacious.
        // When no drive path exists for it, the host path is returned as it is.
        const QString host = p.valueIsFolder ? QFileInfo(program).absolutePath() : program;
        return fs_.drivePath(host).value_or(host);
    }
    return {};
}

QString PosixShell::hostProgram(const QString& program) const {
    if (program.isEmpty())
        return {};
    QString host = program;
    if (!winpath::drive(program).isEmpty())
        host = fs_.hostPath(program).value_or(QString());
    else if (!program.contains(u'/') && !program.contains(u'\\'))
        host = QStandardPaths::findExecutable(program);
    if (!host.isEmpty() && isProgramFile(host))
        return host;
    // A player's Windows program still leads to something that can run. If the path translates to
    // /usr/bin/winamp.exe and no such program exists, standIn searches /usr/bin before PATH; with
    // no host path it goes straight to PATH.
    if (const int player = playerOfExe(lastName(program))) {
        const QString folder = host.isEmpty() ? QString() : QFileInfo(host).absolutePath();
        return standIn(player, folder);
    }
    return {};
}

QList<Application> PosixShell::applications(const QString& path, bool othersToo) const {
    const QList<xdg::DesktopEntry> installed = xdg::applications();
    // The map points into installed, which therefore has to stay unchanged until the last add().
    QHash<QString, const xdg::DesktopEntry*> byId;
    for (const xdg::DesktopEntry& e : installed)
        byId.insert(e.id, &e);

    QList<Application> result;
    QStringList taken;
    const auto add = [&](const xdg::DesktopEntry& e) {
        if (taken.contains(e.id))
            return;
        // The id is marked before the checks, so an entry that fails them is not tried again under
        // another type or in the audio list.
        taken << e.id;
        if (!e.tryExec.isEmpty() && hostProgram(e.tryExec).isEmpty())
            return;
        const QString program = hostProgram(e.exec.first());
        // Without a terminal emulator a terminal program would run with no screen: the next one is taken.
        if (program.isEmpty() || (e.terminal && terminalEmulator().isEmpty()))
            return;
        result.append(Application{e.name, program, e.icon, entryArguments(e), e.terminal});
    };
    // Associated entries come first, in the order mimeFamily and applicationsForType give. Each id
    // has to come from installed, because the pointer looked up for it is dereferenced at once.
    for (const QString& type : xdg::mimeFamily(xdg::mimeTypeForName(lastName(path))))
        for (const QString& id : xdg::applicationsForType(type, installed))
            add(*byId.value(id));
    if (othersToo) {
        // Then every other application for sound, by name.
        QList<const xdg::DesktopEntry*> audio;
        for (const xdg::DesktopEntry& e : installed) {
            const bool handlesAudio = std::any_of(e.mimeTypes.cbegin(), e.mimeTypes.cend(),
                                                  [](const QString& t) { return t.startsWith(u"audio/"); });
            if (!e.noDisplay && (handlesAudio || e.categories.contains(u"Audio"_s)))
                audio << &e;
        }
        std::stable_sort(audio.begin(), audio.end(), [](auto* a, auto* b) {
            return a->name.compare(b->name, Qt::CaseInsensitive) < 0;
        });
        for (const xdg::DesktopEntry* e : audio)
            add(*e);
    }
    return result;
}

std::optional<Application> PosixShell::associatedApplication(const QString& path) const {
    const QList<Application> apps = applications(path, false);
    return apps.isEmpty() ? std::nullopt : std::optional(apps.first());
}

QList<Application> PosixShell::applicationsFor(const QString& path) const { return applications(path, true); }

FsError PosixShell::start(const QString& program, const QStringList& args, WindowMode mode) {
    const QString resolved =
        program.contains(u'/') ? program : QStandardPaths::findExecutable(program);
    const QFileInfo fi(resolved);
    if (resolved.isEmpty() || !fi.isFile())
        return FsError::make(fserr::FileNotFound);
    if (!fi.isExecutable())
        return FsError::make(fserr::AccessDenied);
    QStringList all = args;
    if (mode == WindowMode::Minimized) {
        const QString name = fi.fileName();
        if (name == u"mpv")
            all.prepend(u"--window-minimized=yes"_s);
        else if (name == u"vlc")
            all.prepend(u"--qt-start-minimized"_s);
    }
    QString started = resolved;
    // The program was checked above, so a missing one gives an error instead of a terminal with
    // nothing to run. For /usr/bin/mplayer and a.mp3 the terminal receives "-e",
    // "/usr/bin/mplayer", "a.mp3".
    if (mode == WindowMode::Terminal) {
        started = terminalEmulator();
        if (started.isEmpty())
            return FsError::make(fserr::FileNotFound);
        all = QStringList{u"-e"_s, resolved} + all;
    }
    if (!QProcess::startDetached(started, all))
        return FsError::make(fserr::PathFileAccess);
    return {};
}

std::unique_ptr<Shell> makeShell(const Settings& settings, const FileSystem& fs) {
    return std::make_unique<PosixShell>(settings, fs);
}

} // namespace di3::platform
