// What must hold for any bytes read as a playlist: through every reader, then each entry through its reader's
// resolution and the relative link, and the written forms read back; then the same bytes as XSPF. The
// playlist fuzzer aborts where it does not; the core tests run the inputs it kept through it again.
#pragma once

#include "core/entries.h"
#include "core/playlist_formats.h"
#include "core/playlist_reader.h"
#include "core/playlist_writer.h"
#include "core/portable_playlist.h"
#include "core/relative_link.h"
#include "core/text_codec.h"
#include "platform/hostpaths.h"

#include <QByteArray>

namespace di3::fuzz {

inline bool playlistChecksHold(const QByteArray& bytes) {
    using namespace di3::core;
    for (const ReaderForm* form : {&explorerReader, &editorReader, &importReader}) {
        const PlaylistEntries entries = parsePlaylist(bytes, *form, "windows-1250");
        QStringList texts;
        int expected = 0;
        for (const PlaylistEntry& e : entries) {
            if (e.number != ++expected)
                return false;
            texts.append(e.text);
            const QString path = resolveEntry(e.text, QStringLiteral("D:\\lists\\old\\"), *form);
            (void)relativeLink(path, QStringLiteral("D:\\lists"));
            (void)nazov_suboru(e.text);
        }
        // The same text as M3U8, whose "file:" lines each reader reads as the path they name.
        expected = 0;
        for (const PlaylistEntry& e : parsePlaylist(decodePlaylist(bytes, "windows-1250"), *form, PlaylistFormat::M3u8))
            if (e.number != ++expected)
                return false;
        // Host names' undecodable bytes (a file with a byte-order mark that is not valid UTF-8) are written in
        // UTF-8 as the very bytes, and read back as the same text.
        const QString written = listForm(texts);
        if (di3::platform::undecodableByteAt(written) >= 0) {
            const std::optional<QByteArray> out = encodePlaylist(written, "UTF-8");
            if (!out || decodePlaylist(*out, "windows-1250") != written || encodePlaylist(written, "windows-1250"))
                return false;
        }
        // What the editor writes from these texts reads back as the same texts (no line end survives in one).
        if (form == &importReader) {
            const PlaylistEntries back = parsePlaylist(listForm(texts), editorReader);
            if (back.size() != texts.size())
                return false;
            for (qsizetype i = 0; i < texts.size(); ++i)
                if (back[i].text != texts[i])
                    return false;
        }
    }
    // The same bytes as XSPF: its locations written as XSPF read back as the same paths.
    const QStringList locations = xspfLocations(bytes);
    QList<PortableEntry> written;
    for (const QString& l : locations) {
        (void)crossPlatformEntry(l, [](const QString& host) { return std::optional<QString>(host); });
        written.append({l, l, l, l});
    }
    bool wellFormed = false;
    return xspfLocations(xspfForm(written).toUtf8(), &wellFormed) == locations && wellFormed;
}

} // namespace di3::fuzz
