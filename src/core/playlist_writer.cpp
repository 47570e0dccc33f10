/*
 * Builds playlist text in list or PLS form and encodes it for writing. PlaylistText takes paths
 * one by one through add() and is finished by a single takeText() or takeBytes(), which closes the
 * PLS form and moves the result out. listForm() and plsForm() use it to get plain text, which
 * writePlaylistText() encodes and saves. Text that the encoding cannot hold gives an error naming
 * the line, and no file is written.
 */
#include "core/playlist_writer.h"

#include "core/text_codec.h"
#include "platform/filesystem.h"
#include "platform/hostpaths.h"

#include <utility>

namespace di3::core {

namespace {
constexpr QStringView crlf = u"\r\n";
}

PlaylistText::PlaylistText(bool pls, const QByteArray& encoding)
    : encoding_(encoding)
    , pls_(pls)
    , utf8_(isUtf8Encoding(encoding)) {
    if (pls_)
        text_ = QStringLiteral("[playlist]") + crlf;
}

void PlaylistText::add(QStringView path) {
    ++count_;
    if (pls_)
        text_.append(u"File").append(QString::number(count_)).append(u'=');
    text_.append(path).append(crlf);
    // UTF-8 output is converted in pieces so that the wider UTF-16 text does not pile up. Pieces
    // end at a line end, so no character is split between two. Other encodings wait for
    // takeBytes(), which encodes the text as a whole.
    if (utf8_ && text_.size() >= 64 * 1024) {
        appendUtf8();
        text_.clear();
    }
}

void PlaylistText::appendUtf8() {
    if (platform::undecodableByteAt(text_) >= 0) {
        bytes_ += platform::hostBytes(text_);
        // Stays set once any piece needed host bytes, because the mark goes at the front of the
        // whole file.
        hostBytes_ = true;
    } else {
        bytes_ += text_.toUtf8();
    }
}

void PlaylistText::end() {
    // The total is known only after the last add(). A second call would write this line twice, so
    // the text is taken once.
    if (pls_)
        text_.append(u"NumberOfEntries=").append(QString::number(count_)).append(crlf);
}

QString PlaylistText::takeText() {
    end();
    return std::move(text_);
}

std::optional<QByteArray> PlaylistText::takeBytes() {
    end();
    if (utf8_) {
        appendUtf8();
        text_ = QString();
        // As encodePlaylist marks such a file, so that it reads back as written.
        if (hostBytes_)
            bytes_.prepend("\xEF\xBB\xBF");
        return std::move(bytes_);
    }
    std::optional<QByteArray> bytes = encodePlaylist(text_, encoding_);
    // Must run before text_ is cleared, since the line to name is looked up there.
    if (!bytes)
        refusal_ = unwritableName(text_, encoding_);
    text_ = QString();
    return bytes;
}

namespace {
QString form(const QStringList& paths, bool pls) {
    PlaylistText out(pls);
    for (const QString& p : paths)
        out.add(p);
    return out.takeText();
}
} // namespace

QString listForm(const QStringList& paths) {
    return form(paths, false);
}

QString plsForm(const QStringList& paths) {
    return form(paths, true);
}

platform::FsError writePlaylistText(platform::FileSystem& fs, const QString& path, const QString& text,
                                    const QByteArray& encoding, platform::FileSystem::ReadOnly readOnly) {
    const std::optional<QByteArray> bytes = encodePlaylist(text, encoding);
    if (bytes)
        return fs.writeFile(path, *bytes, readOnly);
    return unwritableName(text, encoding);
}

// Never a different name in its place: the save is refused, naming the line that cannot be written.
platform::FsError unwritableName(const QString& text, const QByteArray& encoding) {
    const qsizetype at = platform::undecodableByteAt(text);
    // Both ends move outwards from the bad character to the nearest line ends. In
    // "a.mp3\r\nbX.mp3\r\n" with X at 8, start stops at 7 and end at 13, giving "bX.mp3". A PLS
    // line keeps its "File2=" in the message.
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
