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
        const QList<PlaylistEntry> entries = parsePlaylist(bytes, *form, "windows-1250");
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
        // What the editor writes from these texts reads back as the same texts.
        if (form == &importReader) {
            QStringList clean;
            for (const QString& t : texts)
                if (!t.contains(u'\r') && !t.contains(u'\n'))
                    clean.append(t);
            const QList<PlaylistEntry> back = parsePlaylist(listForm(clean), editorReader);
            if (back.size() != clean.size())
                std::abort();
            for (qsizetype i = 0; i < clean.size(); ++i)
                if (back[i].text != clean[i])
                    std::abort();
        }
    }
    return 0;
}
