#include "core/playlist_writer.h"

#include "core/text_codec.h"
#include "platform/filesystem.h"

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
    return fs.writeFile(path, encodePlaylist(text, encoding), readOnly);
}

} // namespace di3::core
