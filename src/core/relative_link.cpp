/*
 * Turns a file's path into the text that a playlist in a given folder records for it, by comparing
 * the two paths as strings.
 */
#include "core/relative_link.h"

#include "platform/winpath.h"

namespace di3::core {

QString relativeLink(const QString& path, const QString& base) {
    if (base.isEmpty())
        return path;
    const QString name = winpath::fileName(path);
    QString folder = winpath::parentFolder(path);
    if (folder == base)
        return name;
    // With a backslash ending both folders, only whole folder names match: a base of "C:\list" is
    // not found in "C:\lists\".
    folder = winpath::withBackslash(folder);
    const QString b = winpath::withBackslash(base);
    const qsizetype inside = folder.indexOf(b);
    if (inside >= 0)
        return folder.mid(inside + b.size()) + name;
    const QString drive = winpath::drive(folder);
    if (drive != winpath::drive(b))
        return folder + name;
    // Levels of B below its root: the backslashes after the drive's own one ("C:\lists\old\" has 2).
    const qsizetype levels = QStringView(b).mid(drive.size() + 1).count(u'\\');
    QString up;
    for (qsizetype i = 0; i < levels; ++i)
        up += i == 0 ? QStringLiteral("..") : QStringLiteral("\\..");
    // The rest of folder starts with the root's backslash, which joins it to the dots: "..\.." +
    // "\music\" + "a.mp3".
    return up + folder.mid(drive.size()) + name;
}

} // namespace di3::core
