// Any bytes as a playlist file, through every reader, then each entry through its reader's resolution and
// the relative link, and the written forms read back; then the same bytes as XSPF.
#include "core/entries.h"
#include "core/playlist_formats.h"
#include "core/playlist_reader.h"
#include "core/playlist_writer.h"
#include "core/portable_playlist.h"
#include "core/relative_link.h"
#include "core/text_codec.h"
#include "platform/hostpaths.h"

#include <cstdint>
#include <cstdlib>

using namespace di3::core;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const ReaderForm* form : {&explorerReader, &editorReader, &importReader}) {
        const PlaylistEntries entries = parsePlaylist(bytes, *form, "windows-1250");
        QStringList texts;
        int expected = 0;
        for (const PlaylistEntry& e : entries) {
            if (e.number != ++expected)
                std::abort();
            texts.append(e.text);
            const QString path = resolveEntry(e.text, QStringLiteral("D:\\lists\\old\\"), *form);
            (void)relativeLink(path, QStringLiteral("D:\\lists"));
            (void)nazov_suboru(e.text);
        }
        // Host names' undecodable bytes (a file with a byte-order mark that is not valid UTF-8) are written in
        // UTF-8 as the very bytes, and read back as the same text.
        const QString written = listForm(texts);
        if (di3::platform::undecodableByteAt(written) >= 0) {
            const std::optional<QByteArray> out = encodePlaylist(written, "UTF-8");
            if (!out || decodePlaylist(*out, "windows-1250") != written || encodePlaylist(written, "windows-1250"))
                std::abort();
        }
        // What the editor writes from these texts reads back as the same texts (no line end survives in one).
        if (form == &importReader) {
            const PlaylistEntries back = parsePlaylist(listForm(texts), editorReader);
            if (back.size() != texts.size())
                std::abort();
            for (qsizetype i = 0; i < texts.size(); ++i)
                if (back[i].text != texts[i])
                    std::abort();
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
    if (xspfLocations(xspfForm(written).toUtf8(), &wellFormed) != locations || !wellFormed)
        std::abort();
    return 0;
}
