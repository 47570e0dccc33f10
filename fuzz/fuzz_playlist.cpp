// Any bytes as a playlist file, through every reader, then each entry through its reader's resolution and
// the relative link, and the written forms read back.
#include "core/entries.h"
#include "core/playlist_reader.h"
#include "core/playlist_writer.h"
#include "core/relative_link.h"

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
    return 0;
}
