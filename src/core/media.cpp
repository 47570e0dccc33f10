/*
 * Classifies names, paths and lines by their endings and picks their icons. The tests hold no
 * state, while the icon lookup reads one shared table. inicializacia() has to fill that table
 * first: until then iconFor() finds only the m3u8 and xspf icons, which are constants.
 */
#include "core/media.h"

#include "core/palette.h"
#include "core/wildcard.h"

namespace di3::core {

namespace {

IconTable& table() {
    // Built on the first call, so it is ready even for a caller that runs during static
    // initialization.
    static IconTable t;
    return t;
}

bool matchesAny(QStringView text, std::initializer_list<QStringView> patterns) {
    for (QStringView p : patterns)
        if (matches(text, p))
            return true;
    return false;
}

} // namespace

bool je_hudba(QStringView text) {
    if (text.size() < 3)
        return false;
    const QStringView end = text.right(3);
    for (QStringView ext : musicExtensions)
        if (end == ext)
            return true;
    return false;
}

bool isListedPlaylistName(const QString& lowerName) {
    return matchesAny(lowerName, {u"*.pls", u"*.m3u", u"*.asx", u"*.m3u8", u"*.xspf"});
}

bool isPlaylistPath(const QString& path) {
    return matchesAny(path, {u"*.pls", u"*.m3u", u"*.asx", u"*.m3u8", u"*.xspf"});
}

bool isEditorEntry(QStringView line) { return matchesAny(line, {u"*.wav", u"*.mp3", u"*.wma"}); }

void IconTable::add(const QString& extension, const QString& key) {
    entries_.append({extension, key});
}

QString IconTable::value(QStringView extension) const {
    // The first match wins, so adding an extension a second time would not change its icon.
    for (const auto& [ext, key] : entries_)
        if (ext == extension)
            return key;
    return {};
}

const IconTable& ikony() { return table(); }

QString iconFor(const QString& text) {
    // The four-letter endings go first, since their last three characters, "3u8" and "spf", have
    // no entry in the table.
    if (text.endsWith(u".m3u8"))
        return m3u8Icon.toString();
    if (text.endsWith(u".xspf"))
        return xspfIcon.toString();
    return ikony().value(QStringView(text).right(3));
}

void inicializacia() {
    IconTable& t = table();
    // add() does not look for duplicates, so this check keeps a second run from appending
    // everything again.
    if (t.isEmpty()) {
        t.add(QStringLiteral("mp3"), QStringLiteral("winamp1"));
        t.add(QStringLiteral("wav"), QStringLiteral("winamp5"));
        t.add(QStringLiteral("m3u"), QStringLiteral("winamp6"));
        t.add(QStringLiteral("pls"), QStringLiteral("winamp10"));
        t.add(QStringLiteral("wma"), QStringLiteral("winamp4"));
        t.add(QStringLiteral("asx"), QStringLiteral("winamp12"));
    }
    // Outside the check, so the palette is reset on every run.
    nastav_paletu();
}

} // namespace di3::core
