#include "core/playlist_reader.h"

#include "core/entries.h"
#include "core/media.h"
#include "core/text_codec.h"
#include "platform/filesystem.h"
#include "platform/winpath.h"

#include <climits>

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

void PlaylistEntries::append(Span s) {
    if ((size_ & (blockSize - 1)) == 0) {
        blocks_.append(QList<Span>());
        if (size_ > 0) // a small playlist's one block grows as it needs
            blocks_.last().reserve(blockSize);
    }
    blocks_.last().append(s);
    ++size_;
}

PlaylistEntries parsePlaylist(const QString& text, const ReaderForm& form) {
    PlaylistEntries entries;
    entries.text_ = text;
    const QStringView all(text);
    const qsizetype n = all.size();
    qsizetype start = 0;
    while (start < n) {
        qsizetype end = start;
        while (end < n && all[end] != u'\n' && all[end] != u'\r')
            ++end;
        QStringView line = all.mid(start, end - start);
        start = end + (end + 1 < n && all[end] == u'\r' && all[end + 1] == u'\n' ? 2 : 1);
        if (line.isEmpty())
            continue; // never an entry, in any reader
        if (form.asxExtraction)
            line = extractAsxReference(line);
        const bool entry = form.entryTest == Form::EntryTest::Listing ? je_hudba(line) : isEditorEntry(line);
        if (!entry)
            continue;
        // Removing a prefix keeps the line's end, so it cannot change the outcome of the entry test.
        if (form.prefixRemoval == Form::PrefixRemoval::AtOnce)
            line = removePlsPrefix(line, form.prefixPattern, form.prefixLowerCase);
        entries.append({quint32(line.data() - all.data()), quint32(line.size())});
    }
    return entries;
}

PlaylistEntries parsePlaylist(const QByteArray& bytes, const ReaderForm& form, const QByteArray& codePage) {
    return parsePlaylist(decodePlaylist(bytes, codePage), form);
}

PlaylistRead readPlaylist(const platform::FileSystem& fs, const QString& path, const ReaderForm& form,
                          const QByteArray& codePage) {
    PlaylistRead result;
    QByteArray bytes;
    result.error = fs.readFile(path, bytes, maxPlaylistBytes);
    if (!result.error.ok())
        return result;
    QString text = decodePlaylist(bytes, codePage);
    bytes = QByteArray(); // the bytes go before the entries are made
    result.entries = parsePlaylist(text, form);
    return result;
}

QString playlistFolder(const QString& playlistPath) {
    return winpath::withBackslash(winpath::parentFolder(playlistPath));
}

QString resolveEntry(const QString& entryText, const QString& folder, const ReaderForm& form) {
    QString text = entryText;
    if (form.prefixRemoval == Form::PrefixRemoval::AtResolution)
        text = removePlsPrefix(text, form.prefixPattern, form.prefixLowerCase).toString();
    return form.resolution == Form::Resolution::Import ? importResolution(text, folder)
                                                        : folderResolution(text, folder);
}

QString resolvedPath(const platform::FileSystem& fs, const QString& entryText, const QString& folder,
                     const ReaderForm& form) {
    return resolvedPath(*fs.lookup(), entryText, folder, form);
}

bool pathTooLong(QStringView entryText, const ReaderForm& form) {
    if (entryText.size() < PATH_MAX)
        return false;
    return form.prefixRemoval != Form::PrefixRemoval::AtResolution ||
           removePlsPrefix(entryText, form.prefixPattern, form.prefixLowerCase).size() >= PATH_MAX;
}

QString resolvedPath(platform::PathLookup& lookup, const QString& entryText, const QString& folder,
                     const ReaderForm& form) {
    if (pathTooLong(entryText, form))
        return {};
    return existingPath(lookup, resolveEntry(entryText, folder, form));
}

} // namespace di3::core
