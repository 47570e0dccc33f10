#include "core/playlist_reader.h"

#include "core/entries.h"
#include "core/media.h"
#include "core/text_codec.h"
#include "platform/filesystem.h"
#include "platform/winpath.h"

namespace di3::core {

using Form = ReaderForm;

const ReaderForm explorerReader{Form::EntryTest::Listing, true, u"file*=*", true, Form::PrefixRemoval::AtResolution,
                                Form::Resolution::Folder};
const ReaderForm editorReader{Form::EntryTest::Editor, false, u"File*=*", false, Form::PrefixRemoval::AtResolution,
                              Form::Resolution::Folder};
const ReaderForm importReader{Form::EntryTest::Editor, false, u"file*=*", true, Form::PrefixRemoval::AtOnce,
                              Form::Resolution::Import};

QStringList splitLines(const QString& text) {
    QStringList lines;
    const qsizetype n = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != u'\n' && c != u'\r')
            continue;
        lines.append(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

QList<PlaylistEntry> parsePlaylist(const QString& text, const ReaderForm& form) {
    QList<PlaylistEntry> entries;
    int number = 0;
    for (QString line : splitLines(text)) {
        if (form.asxExtraction)
            line = extractAsxReference(line);
        const bool entry = form.entryTest == Form::EntryTest::Listing ? je_hudba(line) : isEditorEntry(line);
        if (!entry)
            continue;
        // Removing a prefix keeps the line's end, so it cannot change the outcome of the entry test.
        if (form.prefixRemoval == Form::PrefixRemoval::AtOnce)
            line = removePlsPrefix(line, form.prefixPattern, form.prefixLowerCase);
        entries.append({++number, line});
    }
    return entries;
}

QList<PlaylistEntry> parsePlaylist(const QByteArray& bytes, const ReaderForm& form, const QByteArray& codePage) {
    return parsePlaylist(decodePlaylist(bytes, codePage), form);
}

PlaylistRead readPlaylist(const platform::FileSystem& fs, const QString& path, const ReaderForm& form,
                          const QByteArray& codePage) {
    PlaylistRead result;
    if (const std::optional<platform::FileInfo> info = fs.info(path); info && info->size > maxPlaylistBytes) {
        result.error = platform::FsError::make(platform::fserr::OutOfMemory);
        return result;
    }
    QByteArray bytes;
    result.error = fs.readFile(path, bytes);
    if (result.error.ok())
        result.entries = parsePlaylist(bytes, form, codePage);
    return result;
}

QString playlistFolder(const QString& playlistPath) {
    return winpath::withBackslash(winpath::parentFolder(playlistPath));
}

QString resolveEntry(const QString& entryText, const QString& folder, const ReaderForm& form) {
    QString text = entryText;
    if (form.prefixRemoval == Form::PrefixRemoval::AtResolution)
        text = removePlsPrefix(text, form.prefixPattern, form.prefixLowerCase);
    return form.resolution == Form::Resolution::Import ? importResolution(text, folder)
                                                        : folderResolution(text, folder);
}

QString resolvedPath(const platform::FileSystem& fs, const QString& entryText, const QString& folder,
                     const ReaderForm& form) {
    return resolvedPath(*fs.lookup(), entryText, folder, form);
}

QString resolvedPath(platform::PathLookup& lookup, const QString& entryText, const QString& folder,
                     const ReaderForm& form) {
    return existingPath(lookup, resolveEntry(entryText, folder, form));
}

} // namespace di3::core
