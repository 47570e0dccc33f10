#include "core/playlist_writer.h"

#include "core/text_codec.h"
#include "platform/filesystem.h"
#include "platform/hostpaths.h"

namespace di3::core {

namespace {
constexpr QStringView crlf = u"\r\n";
}

QString listForm(const QStringList& paths) {
    QString out;
    for (const QString& p : paths)
        out += p + crlf;
    return out;
}

QString plsForm(const QStringList& paths) {
    QString out = QStringLiteral("[playlist]") + crlf;
    for (qsizetype i = 0; i < paths.size(); ++i)
        out += u"File" + QString::number(i + 1) + u'=' + paths[i] + crlf;
    out += u"NumberOfEntries=" + QString::number(paths.size()) + crlf;
    return out;
}

platform::FsError writePlaylistText(platform::FileSystem& fs, const QString& path, const QString& text,
                                    const QByteArray& encoding, platform::FileSystem::ReadOnly readOnly) {
    const std::optional<QByteArray> bytes = encodePlaylist(text, encoding);
    if (bytes)
        return fs.writeFile(path, *bytes, readOnly);
    // Never a different name in its place: the save is refused, naming the line that cannot be written.
    const qsizetype at = platform::undecodableByteAt(text);
    qsizetype start = at, end = at;
    while (start > 0 && text[start - 1] != u'\n' && text[start - 1] != u'\r')
        --start;
    while (end < text.size() && text[end] != u'\n' && text[end] != u'\r')
        ++end;
    const QString line = platform::displayText(text.mid(start, end - start));
    return {platform::fserr::BadFileName, u"názov v položke '" + line + u"' obsahuje bajty, ktoré sa v kódovaní " +
                                              QString::fromLatin1(encoding) + u" nedajú zapísať"};
}

} // namespace di3::core
