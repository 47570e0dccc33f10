/*
 * Cuts Windows path text into folder, drive, name and extension, and rebuilds drive paths in one
 * standard form. The cutting functions look for backslashes alone, so text with forward slashes
 * needs normalized first, which accepts both separators but rewrites only paths that begin with a
 * drive letter.
 */
#include "platform/winpath.h"

#include <QStringList>

namespace di3::winpath {

namespace {
bool isSeparator(QChar c) { return c == u'\\' || c == u'/'; }
} // namespace

QString parentFolder(const QString& path) {
    const qsizetype slash = path.lastIndexOf(u'\\');
    if (slash < 0)
        return {};
    // In "C:\x.m3u" the slash is at 2; cutting there would leave "C:", which Windows reads as the
    // drive's current folder.
    if (slash == 2 && path.at(1) == u':')
        return path.left(3); // the drive root keeps its backslash
    return path.left(slash);
}

QString drive(const QString& path) {
    if (path.size() >= 2 && path.at(1) == u':' && path.at(0).isLetter())
        return path.left(2);
    return {};
}

QString fileName(const QString& path) { return path.mid(path.lastIndexOf(u'\\') + 1); }

QString extension(const QString& path) {
    const QString name = fileName(path);
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot + 1);
}

QString withBackslash(const QString& path) { return path.endsWith(u'\\') ? path : path + u'\\'; }

QString normalized(const QString& path) {
    const QString drv = drive(path);
    if (drv.isEmpty())
        return path;
    QStringList parts;
    const QStringView rest = QStringView(path).mid(2);
    qsizetype start = 0;
    // One step past the end counts as a separator, so the last part is closed too.
    for (qsizetype i = 0; i <= rest.size(); ++i) {
        if (i < rest.size() && !isSeparator(rest.at(i)))
            continue;
        const QStringView part = rest.mid(start, i - start);
        start = i + 1;
        if (part.isEmpty() || part == u".")
            continue;
        if (part == u"..") {
            if (!parts.isEmpty())
                parts.removeLast(); // ".." at the root stays at the root
            continue;
        }
        parts.append(part.toString());
    }
    // With no parts left the root's backslash is already there: "E:\a\..\" gives "E:\", not
    // "E:\\".
    const bool folder = !rest.isEmpty() && isSeparator(rest.back()) && !parts.isEmpty();
    QString out = drv.toUpper() + u'\\' + parts.join(u'\\');
    if (folder)
        out += u'\\';
    return out;
}

bool isDriveRoot(const QString& path) {
    return path.size() == 3 && !drive(path).isEmpty() && isSeparator(path.at(2));
}

} // namespace di3::winpath
