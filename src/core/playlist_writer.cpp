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
    if (!utf8_) {
        if (!encoding_.isEmpty())
            encoder_ = QStringEncoder(encoding_.constData(), QStringConverter::Flag::Stateless);
        utf8_ = !encoder_.isValid(); // as encodePlaylist writes an encoding this system does not know
    }
    if (pls_)
        text_ = QStringLiteral("[playlist]") + crlf;
}

void PlaylistText::add(QStringView path) {
    ++count_;
    if (pls_)
        text_.append(u"File").append(QString::number(count_)).append(u'=');
    text_.append(path).append(crlf);
    if (!encoding_.isEmpty() && text_.size() >= 64 * 1024) {
        encodePiece();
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

// The code page's bytes so far, each piece of which reads back as the text it came from, as UTF-8.
void PlaylistText::turnToUtf8() {
    QStringDecoder page(encoding_.constData(), QStringConverter::Flag::Stateless);
    bytes_ = QString(page.decode(std::exchange(bytes_, QByteArray()))).toUtf8();
    utf8_ = true;
}

// Encodes text_ (whole lines) onto bytes_ as encodePlaylist would encode it within the whole text.
void PlaylistText::encodePiece() {
    if (refused_)
        return;
    // A code page cannot hold a host name's own bytes, even once the text has turned to UTF-8.
    if (encoder_.isValid() && platform::undecodableByteAt(text_) >= 0) {
        refusal_ = unwritableName(text_, encoding_);
        refused_ = true;
        bytes_ = QByteArray();
        return;
    }
    if (utf8_)
        return appendUtf8();
    QByteArray piece = encoder_.encode(text_);
    QStringDecoder page(encoding_.constData(), QStringConverter::Flag::Stateless);
    if (encoder_.hasError() || page.decode(piece) != text_) {
        turnToUtf8();
        return appendUtf8();
    }
    const QString asUtf8 = utf8Check_.decode(piece); // only its errors count
    bytes_ += piece;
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
    encodePiece();
    text_ = QString();
    if (refused_)
        return std::nullopt;
    if (utf8_) {
        // As encodePlaylist marks such a file, so that it reads back as written.
        if (hostBytes_)
            bytes_.prepend("\xEF\xBB\xBF");
        return std::move(bytes_);
    }
    // Bytes a reader would take for UTF-8 are written as UTF-8, as encodePlaylist decides for the whole text.
    if (bytes_.startsWith("\xEF\xBB\xBF") || !utf8Check_.hasError()) {
        QStringDecoder page(encoding_.constData(), QStringConverter::Flag::Stateless);
        const QString text = page.decode(bytes_);
        if (decodePlaylist(bytes_, encoding_) != text)
            return text.toUtf8();
    }
    return std::move(bytes_);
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
