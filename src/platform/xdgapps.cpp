/*
 * Finds the MIME type of a file name, the types related to it and the installed applications that
 * open it, by parsing text files under the XDG folders. dataDirs and configDirs put the folders in
 * order of importance, and the readers walk them in that order, so the first definition of an
 * alias or a desktop id wins. applicationsForType works on the list that applications builds and
 * adds the preferences from the mimeapps files. Nothing is cached, and a file that cannot be
 * opened counts as empty.
 */
#include "platform/xdgapps.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSet>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace di3::platform::xdg {

namespace {

// An empty variable counts as unset. The home folder comes first and a repeated folder keeps its
// first place: "/usr/share::/usr/share" adds /usr/share once. homeDefault is glued to the home
// path, so it must begin with a slash.
QStringList envDirs(const char* homeVar, const QString& homeDefault, const char* dirsVar, const QString& dirsDefault) {
    QStringList dirs;
    const QString home = qEnvironmentVariable(homeVar);
    dirs << (home.isEmpty() ? QDir::homePath() + homeDefault : home);
    QString list = qEnvironmentVariable(dirsVar);
    if (list.isEmpty())
        list = dirsDefault;
    for (const QString& d : list.split(u':', Qt::SkipEmptyParts))
        if (!dirs.contains(d))
            dirs << d;
    return dirs;
}

// A failed open gives the same empty result as an empty file; callers rely on this to pass over
// folders that lack the file.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QList<QByteArray> lines(const QString& path) { return readAll(path).split('\n'); }

// "key=value" lines of one [group] of an INI-like freedesktop file; keys with a locale ("Name[sk]") skipped.
QHash<QString, QString> group(const QByteArray& text, const QString& wanted) {
    QHash<QString, QString> values;
    bool inGroup = false;
    for (const QByteArray& raw : text.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            // Another header ends the group, so the Exec of a "[Desktop Action ...]" section is
            // not taken for the application's own.
            inGroup = line == u'[' + wanted + u']';
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (!inGroup || eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed();
        // The first value of a repeated key stays, even if the group's header appears twice.
        if (!key.contains(u'[') && !values.contains(key))
            values.insert(key, line.mid(eq + 1).trimmed());
    }
    return values;
}

// These lists usually end with a semicolon; skipping empty parts makes "audio/mpeg;audio/flac;"
// two items and a missing key an empty list.
QStringList semicolonList(const QString& value) { return value.split(u';', Qt::SkipEmptyParts); }

// Escapes of desktop entry string values (\s \n \t \r \\).
QString unescapeValue(const QString& value) {
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        // A backslash at the very end has nothing to escape and is copied as it is. An unlisted
        // escape yields the character after the backslash.
        if (value.at(i) == u'\\' && i + 1 < value.size()) {
            const QChar c = value.at(++i);
            out += c == u's' ? QChar(u' ') : c == u'n' ? QChar(u'\n') : c == u't' ? QChar(u'\t') : c == u'r' ? QChar(u'\r') : c;
        } else {
            out += value.at(i);
        }
    }
    return out;
}

// The order of this list is the order of preference in applicationsForType. With
// XDG_CURRENT_DESKTOP "ubuntu:GNOME" each folder gives ubuntu-mimeapps.list, gnome-mimeapps.list,
// then mimeapps.list. Config folders precede data folders, and the defaults.list files close the
// list. Files are named here without checking that they exist.
QStringList mimeAppsFiles() {
    // The current desktop's own list comes before the common one in each folder.
    QStringList desktops;
    for (const QString& d : qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(u':', Qt::SkipEmptyParts))
        desktops << d.toLower();
    QStringList files;
    const auto addFolder = [&](const QString& folder) {
        for (const QString& d : desktops)
            files << folder + u'/' + d + u"-mimeapps.list"_s;
        files << folder + u"/mimeapps.list"_s;
    };
    for (const QString& d : configDirs())
        addFolder(d);
    const QStringList data = dataDirs();
    for (const QString& d : data)
        addFolder(d + u"/applications"_s);
    for (const QString& d : data)
        files << d + u"/applications/defaults.list"_s; // the older name of the defaults list
    return files;
}

} // namespace

QStringList dataDirs() {
    return envDirs("XDG_DATA_HOME", u"/.local/share"_s, "XDG_DATA_DIRS", u"/usr/local/share:/usr/share"_s);
}

QStringList configDirs() { return envDirs("XDG_CONFIG_HOME", u"/.config"_s, "XDG_CONFIG_DIRS", u"/etc/xdg"_s); }

QString mimeTypeForName(const QString& fileName) {
    const QString lower = fileName.toLower();
    QString best;
    // Starts below zero so that a glob of weight 0 can still win over no match.
    int bestWeight = -1;
    qsizetype bestLength = -1;
    for (const QString& dir : dataDirs()) {
        for (const QByteArray& raw : lines(dir + u"/mime/globs2"_s)) {
            if (raw.isEmpty() || raw.startsWith('#'))
                continue;
            const QStringList f = QString::fromUtf8(raw).split(u':');
            if (f.size() < 3)
                continue;
            const int weight = f.at(0).toInt();
            const QString& type = f.at(1);
            const QString& glob = f.at(2);
            const bool caseSensitive = f.size() > 3 && f.at(3).split(u',').contains(u"cs"_s);
            // A glob flagged "cs" is compared with the name as given; otherwise both sides are
            // lower-cased, so "*.mp3" matches "a.MP3".
            const QString& name = caseSensitive ? fileName : lower;
            const QString pattern = caseSensitive ? glob : glob.toLower();
            bool match = false;
            // Two kinds of glob are understood: "*.ext", tested as a suffix with its dot, and a
            // literal whole name such as "makefile". Patterns with a star elsewhere or a bracket
            // never match.
            if (pattern.startsWith(u"*.") && !pattern.mid(1).contains(u'*') && !pattern.contains(u'['))
                match = name.endsWith(pattern.mid(1));
            else if (!pattern.contains(u'*') && !pattern.contains(u'['))
                match = name == pattern;
            // Longer patterns are more specific at equal weight ("*.tar.gz" over "*.gz").
            if (match && (weight > bestWeight || (weight == bestWeight && glob.size() > bestLength))) {
                // A tie in both weight and length keeps the earlier match, and so the more
                // important data folder.
                best = type;
                bestWeight = weight;
                bestLength = glob.size();
            }
        }
    }
    return best;
}

QStringList mimeFamily(const QString& type) {
    if (type.isEmpty())
        return {};
    QHash<QString, QString> aliasOf; // alias -> canonical
    QMultiHash<QString, QString> parents;
    for (const QString& dir : dataDirs()) {
        for (const QByteArray& raw : lines(dir + u"/mime/aliases"_s)) {
            const QStringList f = QString::fromUtf8(raw).split(u' ', Qt::SkipEmptyParts);
            // The first folder to define an alias decides what it stands for; a later one cannot
            // redirect it.
            if (f.size() == 2 && !aliasOf.contains(f.at(0)))
                aliasOf.insert(f.at(0), f.at(1));
        }
        for (const QByteArray& raw : lines(dir + u"/mime/subclasses"_s)) {
            const QStringList f = QString::fromUtf8(raw).split(u' ', Qt::SkipEmptyParts);
            if (f.size() == 2)
                parents.insert(f.at(0), f.at(1));
        }
    }
    // One step only: a name that is not an alias stands for itself, and the result is not looked
    // up again.
    const auto canonical = [&](const QString& t) { return aliasOf.value(t, t); };
    const auto withAliases = [&](const QString& t, QStringList& out) {
        const QString c = canonical(t);
        if (!out.contains(c))
            out << c;
        // The hash has no fixed order, so the aliases of one type may come in a different order;
        // only their place after the canonical name is certain.
        for (auto it = aliasOf.cbegin(); it != aliasOf.cend(); ++it)
            if (it.value() == c && !out.contains(it.key()))
                out << it.key();
    };
    QStringList family;
    // When asked by an alias, that name leads: if audio/x-mp3 is an alias of audio/mpeg, the
    // family starts audio/x-mp3, audio/mpeg, then the other aliases.
    if (type != canonical(type))
        family << type;
    withAliases(type, family);
    // Breadth first through the types it is a kind of.
    QStringList queue{canonical(type)};
    // Holds canonical names, so a parent reached by two routes, or listed in two data folders, is
    // added once and a cycle in the subclasses files ends.
    QSet<QString> seen{canonical(type)};
    while (!queue.isEmpty()) {
        const QString t = queue.takeFirst();
        QStringList ps = parents.values(t);
        std::reverse(ps.begin(), ps.end()); // QMultiHash gives the last inserted first
        for (const QString& p : ps) {
            const QString c = canonical(p);
            if (seen.contains(c))
                continue;
            seen.insert(c);
            withAliases(c, family);
            queue << c;
        }
    }
    return family;
}

// Quotes may open in the middle of an argument and the pieces join: a"b c"d becomes the single
// argument ab cd. Field codes such as %U pass through as ordinary text.
QStringList splitExec(const QString& exec) {
    QStringList args;
    QString cur;
    bool inQuotes = false;
    bool any = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec.at(i);
        if (inQuotes) {
            // Inside quotes a backslash makes the next character literal, so \" does not close the
            // quotes. Outside them it is an ordinary character.
            if (c == u'\\' && i + 1 < exec.size()) {
                cur += exec.at(++i);
            } else if (c == u'"') {
                inQuotes = false;
            } else {
                cur += c;
            }
        } else if (c == u'"') {
            inQuotes = true;
            // Remembers that quotes were seen, so that "" yields an empty argument instead of
            // vanishing like a run of blanks.
            any = true;
        } else if (c == u' ' || c == u'\t') {
            if (any || !cur.isEmpty())
                args << cur;
            cur.clear();
            any = false;
        } else {
            cur += c;
        }
    }
    // The last argument has no blank after it to push it out.
    if (any || !cur.isEmpty())
        args << cur;
    return args;
}

DesktopEntry parseDesktopEntry(const QByteArray& text, const QString& id) {
    const QHash<QString, QString> g = group(text, u"Desktop Entry"_s);
    DesktopEntry e;
    if (g.value(u"Type"_s) != u"Application" || g.value(u"Hidden"_s) == u"true" || !g.contains(u"Exec"_s))
        return e;
    e.id = id;
    e.name = unescapeValue(g.value(u"Name"_s));
    e.icon = unescapeValue(g.value(u"Icon"_s));
    // Two layers of escaping are undone, the string value's first and then the quoting: four
    // backslashes inside quotes become two here and one in the argument.
    e.exec = splitExec(unescapeValue(g.value(u"Exec"_s)));
    e.tryExec = unescapeValue(g.value(u"TryExec"_s));
    e.mimeTypes = semicolonList(g.value(u"MimeType"_s));
    e.categories = semicolonList(g.value(u"Categories"_s));
    e.noDisplay = g.value(u"NoDisplay"_s) == u"true";
    e.terminal = g.value(u"Terminal"_s) == u"true";
    // A blank Exec gives no arguments. Clearing the id marks the entry unusable, so an entry with
    // an id has at least one argument.
    if (e.exec.isEmpty())
        e.id.clear();
    return e;
}

QList<DesktopEntry> applications() {
    QList<DesktopEntry> list;
    QSet<QString> seen;
    for (const QString& dir : dataDirs()) {
        const QString base = dir + u"/applications/"_s;
        QDirIterator it(base, {u"*.desktop"_s}, QDir::Files, QDirIterator::Subdirectories);
        QStringList files;
        while (it.hasNext())
            files << it.next();
        files.sort(); // the same answer whatever order the folder lists them in
        for (const QString& file : files) {
            // base ends with a slash, so exactly the path below applications/ remains. If
            // kde-foo.desktop and kde/foo.desktop are in one folder they share an id, and the sort
            // puts the first of them ahead.
            QString id = file.mid(base.size());
            id.replace(u'/', u'-');
            if (seen.contains(id))
                continue;
            seen.insert(id); // an earlier folder's entry, even a hidden one, hides later ones
            DesktopEntry e = parseDesktopEntry(readAll(file), id);
            if (!e.id.isEmpty())
                list << e;
        }
    }
    return list;
}

// Looks up this one type literally. Aliases and parent types are not followed; a caller that wants
// them asks for each name from mimeFamily.
QStringList applicationsForType(const QString& type, const QList<DesktopEntry>& installed) {
    QSet<QString> ids;
    // The mimeapps files may name programs that are no longer installed; this set filters them out
    // of the result.
    for (const DesktopEntry& e : installed)
        ids.insert(e.id);
    QStringList defaults, added;
    QSet<QString> removed;
    for (const QString& file : mimeAppsFiles()) {
        const QByteArray text = readAll(file);
        if (text.isEmpty())
            continue;
        // A removal applies to the lists of the same and less important files.
        for (const QString& id : semicolonList(group(text, u"Removed Associations"_s).value(type)))
            removed.insert(id);
        for (const QString& id : semicolonList(group(text, u"Default Applications"_s).value(type)))
            if (!removed.contains(id) && !defaults.contains(id))
                defaults << id;
        for (const QString& id : semicolonList(group(text, u"Added Associations"_s).value(type)))
            if (!removed.contains(id) && !added.contains(id))
                added << id;
    }
    // Filled in three passes, from strongest to weakest preference. An id that appears in several
    // of them keeps its earliest place.
    QStringList result;
    const auto take = [&](const QString& id) {
        if (ids.contains(id) && !removed.contains(id) && !result.contains(id))
            result << id;
    };
    for (const QString& id : defaults)
        take(id);
    for (const QString& id : added)
        take(id);
    for (const DesktopEntry& e : installed)
        if (e.mimeTypes.contains(type))
            take(e.id);
    return result;
}

} // namespace di3::platform::xdg
