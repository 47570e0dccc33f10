/*
 * Builds one Settings value from INI text, environment variables and the host's mounts. load picks
 * the INI file, loadFile reads it and parse fills the fields; DI3_DRIVES then replaces the whole
 * drive table, and defaultDrives supplies one only when the table is still empty. Drive entries
 * from both text forms pass through driveLetter and hostFolder, so their keys are upper-case
 * letters and their folders cleaned paths.
 */
#include "platform/settings.h"

#include "platform/mounttable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace di3::platform {

namespace {

QString unquoted(QString value) {
    value = value.trimmed();
    // The size check keeps a lone quote as it is, since it both starts and ends the text. Spaces
    // inside the quotes survive.
    if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
        value = value.mid(1, value.size() - 2);
    return value;
}

QString hostFolder(QString folder, const QString& baseFolder) {
    folder = folder.trimmed();
    if (folder.isEmpty())
        return {};
    // "~/Music" keeps "/Music" behind the home folder. "~name" is not expanded and counts as a
    // relative folder.
    if (folder == u"~" || folder.startsWith(u"~/"))
        folder = QDir::homePath() + folder.mid(1);
    else if (!folder.startsWith(u'/'))
        folder = (baseFolder.isEmpty() ? QDir::currentPath() : baseFolder) + u'/' + folder;
    return QDir::cleanPath(folder);
}

// "C", "c" or "C:" -> 'C'; a null QChar for anything else.
QChar driveLetter(QString key) {
    key = key.trimmed();
    if (key.endsWith(u':'))
        key.chop(1);
    if (key.size() != 1)
        return {};
    const char16_t c = key.at(0).toUpper().unicode();
    // The range check runs after upper-casing, so "e" passes as 'E' while digits and accented
    // letters give a null QChar.
    return c >= u'A' && c <= u'Z' ? QChar(c) : QChar();
}

QString canonicalRoot(const QString& root) {
    const QString upper = root.trimmed().toUpper();
    if (upper == u"HKCU")
        return u"HKEY_CURRENT_USER"_s;
    if (upper == u"HKLM")
        return u"HKEY_LOCAL_MACHINE"_s;
    return upper;
}

} // namespace

// Brings spellings of one key together: "hkcu", "/Software//winamp/" and "" give
// "HKEY_CURRENT_USER\Software\winamp|". Only the root changes case; the path and the value name
// must match as written.
QString Settings::registryKey(const QString& root, const QString& key, const QString& name) {
    QString path = key;
    path.replace(u'/', u'\\');
    // One pass only halves a run: four backslashes become two, so it repeats until single ones
    // remain.
    while (path.contains(u"\\\\"_s))
        path.replace(u"\\\\"_s, u"\\"_s);
    while (path.startsWith(u'\\'))
        path.remove(0, 1);
    while (path.endsWith(u'\\'))
        path.chop(1);
    return canonicalRoot(root) + u'\\' + path + u'|' + name;
}

QString Settings::configFile() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u"/di3/di3.ini"_s;
}

Settings Settings::parse(const QByteArray& ini, const QString& baseFolder) {
    Settings s;
    QString section;
    for (QByteArray rawLine : ini.split('\n')) {
        const QString line = QString::fromUtf8(rawLine).trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            section = line.mid(1, line.size() - 2).trimmed().toLower();
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        // Skips a line with no "=" or nothing before it. The split is at the first "=", so a value
        // may contain more of them.
        if (eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed();
        const QString value = unquoted(line.mid(eq + 1));
        const QString lowerKey = key.toLower();
        if (section == u"drives") {
            const QChar letter = driveLetter(key);
            const QString folder = hostFolder(value, baseFolder);
            // A repeated letter takes the last folder given; an entry with a bad letter or an
            // empty folder leaves the table alone.
            if (!letter.isNull() && !folder.isEmpty())
                s.drives.insert(letter, folder);
        } else if (section == u"labels") {
            const QChar letter = driveLetter(key);
            if (!letter.isNull())
                s.labels.insert(letter, value);
        } else if (section == u"registry") {
            const qsizetype bar = key.indexOf(u'|');
            const QString path = bar < 0 ? key : key.left(bar);
            const QString name = bar < 0 ? QString() : key.mid(bar + 1).trimmed();
            const qsizetype slash = path.indexOf(u'\\');
            // A registry line needs a root before its first backslash, otherwise there is nothing
            // to build the key from.
            if (slash <= 0)
                continue;
            s.registry.insert(registryKey(path.left(slash), path.mid(slash + 1).trimmed(), name), value);
        } else if (section == u"text") {
            if (lowerKey == u"codepage")
                s.codePage = value.toUtf8();
            else if (lowerKey == u"playlistencoding")
                s.playlistEncoding = value.toUtf8();
        } else if (section == u"audio") {
            if (lowerKey == u"output")
                s.audioOutput = value;
            else if (lowerKey == u"library")
                s.playerLibrary = value;
        } else if (section == u"media") {
            // A run of separators counts as one, so "mp3, wav;wma" gives three names. A later
            // types line replaces the list.
            if (lowerKey == u"types")
                s.mediaTypes = value.split(QRegularExpression(u"[\\s,;]+"_s), Qt::SkipEmptyParts);
        } else if (section == u"about") {
            if (lowerKey == u"web")
                s.makerWeb = value;
            else if (lowerKey == u"mail")
                s.makerMail = value;
        }
    }
    return s;
}

Settings Settings::loadFile(const QString& path) {
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return Settings{};
    // The file's own folder is the base, so relative drive folders do not depend on where the
    // program was started.
    return parse(file.readAll(), QFileInfo(path).absolutePath());
}

QMap<QChar, QString> Settings::parseDriveList(const QString& text) {
    QMap<QChar, QString> drives;
    for (const QString& entry : text.split(u';', Qt::SkipEmptyParts)) {
        const qsizetype eq = entry.indexOf(u'=');
        if (eq <= 0)
            continue;
        const QChar letter = driveLetter(entry.left(eq));
        const QString folder = hostFolder(entry.mid(eq + 1), {});
        if (!letter.isNull() && !folder.isEmpty())
            drives.insert(letter, folder);
    }
    return drives;
}

QMap<QChar, QString> Settings::defaultDrives() {
    QMap<QChar, QString> drives;
    drives.insert(u'C', u"/"_s);
    const QString music = QStandardPaths::writableLocation(QStandardPaths::MusicLocation);
    drives.insert(u'E', !music.isEmpty() && QFileInfo(music).isDir() ? QDir::cleanPath(music) : QDir::homePath());

    // C and E are already taken, so volumes get D, then F, G and on to Z; after that nextFree
    // returns a null QChar.
    char16_t next = u'D';
    const auto nextFree = [&]() -> QChar {
        while (next <= u'Z' && drives.contains(QChar(next)))
            ++next;
        return next <= u'Z' ? QChar(next++) : QChar();
    };
    for (const Mount& m : readMounts()) {
        const DriveType type = driveTypeOf(m);
        if (type != DriveType::Removable && type != DriveType::CdRom && type != DriveType::Network)
            continue;
        // A mount point that already has a letter, such as a music folder on its own volume, does
        // not use up a second one.
        if (std::find(drives.cbegin(), drives.cend(), m.mountPoint) != drives.cend())
            continue;
        const QChar letter = nextFree();
        if (letter.isNull())
            break;
        drives.insert(letter, m.mountPoint);
    }
    return drives;
}

Settings Settings::load() {
    const QString configured = qEnvironmentVariable("DI3_CONFIG");
    Settings s = loadFile(configured.isEmpty() ? configFile() : configured);
    const QString override = qEnvironmentVariable("DI3_DRIVES");
    // A blank DI3_DRIVES keeps the file's drives. One with no valid entry empties the table, so
    // the defaults below apply instead of the file's drives.
    if (!override.trimmed().isEmpty())
        s.drives = parseDriveList(override);
    if (s.drives.isEmpty())
        s.drives = defaultDrives();
    return s;
}

} // namespace di3::platform
