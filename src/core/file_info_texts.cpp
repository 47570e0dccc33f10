/*
 * Gathers what is shown about one file as ready texts: its path, then size, dates and attribute
 * lines from a single info() call, then its tag. The attribute and tag helpers can also be called
 * alone, and nothing is kept between calls.
 */
#include "core/file_info_texts.h"

#include "core/formats.h"
#include "core/text_codec.h"
#include "platform/filesystem.h"
#include "platform/tags.h"

namespace di3::core {

QString attributeLines(const platform::FileInfo& info) {
    QString out;
    if (info.readOnly)
        out = QStringLiteral("len na čítanie\r\n");
    if (info.system)
        out += QStringLiteral("systémový súbor\r\n");
    if (info.hidden)
        out += QStringLiteral("skrytý súbor\r\n");
    return out;
}

Id3Tag shownTag(const platform::FileSystem& fs, const QString& path, const QByteArray& codePage) {
    const Id3Tag tag = citaj_id3(fs, path, codePage);
    // Without an ID3v1 tag the same fields show the file's other tags; nothing is written to the file.
    if (tag != Id3Tag{} || !fs.normalFileExists(path))
        return tag;
    // The other tags are read through the host's own path, so a drive path that has none keeps the
    // empty ID3v1 result.
    const std::optional<QString> host = fs.hostPath(path);
    if (!host)
        return tag;
    const platform::FileTags other =
        platform::readHostTags(*host, [&codePage](const QByteArray& bytes) { return decodeTagText(bytes, codePage); });
    if (other.empty())
        return tag;
    return Id3Tag{other.title, other.artist, other.album, other.year, other.comment};
}

FileInfoTexts fileInfoTexts(const platform::FileSystem& fs, const QString& path, const QByteArray& codePage) {
    FileInfoTexts out;
    out.lblPath = path;
    if (fs.fileExists(path)) {
        // info() can still come back empty after fileExists, and a folder counts as no file here:
        // either way the size, dates and attributes stay empty.
        if (const std::optional<platform::FileInfo> info = fs.info(path); info && !info->folder) {
            out.lblvelkosť = sizeText(info->size);
            out.lbldatvyt = dateText(info->created);
            out.lbldatzmena = dateText(info->modified);
            out.lbldatotvor = dateText(info->accessed);
            out.lblznak = attributeLines(*info);
        }
    }
    out.tag = shownTag(fs, path, codePage);
    return out;
}

} // namespace di3::core
