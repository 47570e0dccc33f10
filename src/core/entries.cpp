#include "core/entries.h"

#include "core/wildcard.h"
#include "platform/filesystem.h"
#include "platform/winpath.h"

namespace di3::core {

namespace {

bool isLineBlank(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\r';
}

} // namespace

QStringView extractAsxReference(QStringView line) {
    // Indentation is not part of what an XML line says: the match is made without it.
    QStringView body = line;
    while (!body.isEmpty() && isLineBlank(body.front()))
        body = body.sliced(1);
    while (!body.isEmpty() && isLineBlank(body.back()))
        body.chop(1);
    // The pattern's ends are "<" and ">", which lower-casing leaves alone: most lines fail there at once.
    if (!body.startsWith(u'<') || !body.endsWith(u'>') || !matches(body.toString().toLower(), u"<*ref*href*=*>"))
        return line;
    const qsizetype first = body.indexOf(u'"');
    const qsizetype second = first < 0 ? -1 : body.indexOf(u'"', first + 1);
    if (second < 0)
        return body.first(0);
    return body.mid(first + 1, second - first - 1);
}

QStringView removePlsPrefix(QStringView text, QStringView prefixPattern, bool lowerCaseFirst) {
    // Most entries differ from the pattern's first literal at once; settle those without a lower-cased copy.
    if (!prefixPattern.isEmpty() && prefixPattern[0] != u'*' && prefixPattern[0] != u'[') {
        if (text.isEmpty() || (lowerCaseFirst ? text[0].toLower() : text[0]) != prefixPattern[0])
            return text;
    }
    const qsizetype equals = text.indexOf(u'=');
    if (equals < 0 && prefixPattern.contains(u'='))
        return text;
    // What follows the first "=" cannot change whether a pattern ending in "=*" matches: only the head is
    // lower-cased, not a long entry's whole text.
    const QStringView tested = prefixPattern.endsWith(u"=*") ? text.first(equals + 1) : text;
    const bool hit =
        lowerCaseFirst ? matches(tested.toString().toLower(), prefixPattern) : matches(tested, prefixPattern);
    return hit ? text.mid(equals + 1) : text;
}

QString folderResolution(const QString& text, const QString& folder) {
    if (text.contains(u":\\")) // the pattern "*:\*", without the general matcher on every entry
        return text;
    if (text.startsWith(u'\\'))
        return winpath::drive(folder) + text;
    return folder + text;
}

QString existingPath(platform::AnyLookup lookup, const QString& path) {
    return !path.isEmpty() && lookup.get().fileExists(path) ? path : QString();
}

QString existingPathAsOnDisk(platform::PathLookup& lookup, const QString& path) {
    if (existingPath(lookup, path).isEmpty())
        return {};
    const std::optional<QString> host = lookup.hostPath(path);
    if (!host)
        return path;
    return path.left(path.lastIndexOf(u'\\') + 1) + host->mid(host->lastIndexOf(u'/') + 1);
}

QString nazov_suboru(const QString& text) {
    return text.mid(text.lastIndexOf(u'\\') + 1);
}

} // namespace di3::core
