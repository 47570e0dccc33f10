#include "core/editor_items.h"

#include "core/playlist_reader.h"
#include "platform/filesystem.h"

namespace di3::core {

namespace {
constexpr QStringView itemPrefix = u"položka:";
constexpr QStringView fileMark = u"súbor=";

// Where fileMark first starts in text, or -1: found through its '=', which a vector search finds fast, where a
// search for the whole mark costs as much as the rest of an entry's reading.
qsizetype fileMarkAt(QStringView text) {
    constexpr qsizetype before = fileMark.size() - 1;
    for (qsizetype eq = text.indexOf(u'=', before); eq >= 0; eq = text.indexOf(u'=', eq + 1))
        if (text.sliced(eq - before, before) == fileMark.first(before))
            return eq - before;
    return -1;
}

QString afterFileMark(const QString& key) {
    const qsizetype at = fileMarkAt(key);
    return at < 0 ? QString() : key.mid(at + fileMark.size());
}
} // namespace

QString itemKey(int number, const QString& entryText) {
    return itemPrefix + QString::number(number) + fileMark + entryText;
}

int itemNumber(const QString& key) {
    if (!key.startsWith(itemPrefix))
        return 0;
    const qsizetype end = fileMarkAt(key);
    if (end < 0)
        return 0;
    bool ok = false;
    const int n = QStringView(key).mid(itemPrefix.size(), end - itemPrefix.size()).toInt(&ok);
    return ok ? n : 0;
}

QString editorFolder(const QString& playlistPath) {
    return playlistFolder(playlistPath);
}

QString cesta_odkazu(platform::AnyLookup lookup, const QString& key, const QString& folder) {
    const qsizetype at = fileMarkAt(key);
    if (at >= 0 && pathTooLong(QStringView(key).sliced(at + fileMark.size()), editorReader))
        return {}; // settled without copying a long text
    return resolvedPath(lookup.get(), afterFileMark(key), folder, editorReader);
}

QString itemEntryPath(const QString& key, const QString& folder) {
    return resolveEntry(afterFileMark(key), folder, editorReader);
}

QString itemLookupPath(const QString& key, const QString& folder) {
    return entryLookupPath(afterFileMark(key), folder, editorReader);
}

QString nazov_polozky(const QString& text) {
    return nazov_polozky(QStringView(text)).toString();
}

QStringView nazov_polozky(QStringView text) {
    const qsizetype mark = fileMarkAt(text); // the pattern "*súbor=*"
    const QStringView t = mark >= 0 ? text.sliced(mark + fileMark.size()) : text;
    return t.sliced(t.lastIndexOf(u'\\') + 1);
}

} // namespace di3::core
