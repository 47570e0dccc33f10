#include "core/playlist_formats.h"

#include "core/file_types.h"
#include "platform/hostpaths.h"

#include <QBuffer>
#include <QUrl>
#include <QXmlStreamReader>

namespace di3::core {

namespace {

// The length of a URI's scheme with its colon ("file:" gives 5); 0 when the text has none. One letter
// before the colon is a drive ("E:/Music"), not a scheme.
qsizetype schemeLength(QStringView link) {
    qsizetype i = 0;
    while (i < link.size() && (link[i].isLetterOrNumber() || link[i] == u'+' || link[i] == u'-' || link[i] == u'.') &&
           link[i].unicode() < 0x80)
        ++i;
    return i >= 2 && i < link.size() && link[i] == u':' && link[0].isLetter() ? i + 1 : 0;
}

QString percentDecoded(QStringView text) {
    if (!text.contains(u'%'))
        return text.toString();
    return platform::hostText(QByteArray::fromPercentEncoding(platform::hostBytes(text)));
}

} // namespace

PlaylistFormat playlistFormat(const QString& path) {
    for (const PlaylistType& t : playlistTypes)
        if (t.reader != PlaylistFormat::Windows && endsWithExtension(path, t.extension, Qt::CaseInsensitive))
            return t.reader;
    return PlaylistFormat::Windows;
}

std::optional<QString> crossPlatformEntry(QStringView text, const DriveOfHost& toDrive) {
    if (!text.contains(u'/'))
        return std::nullopt;
    if (text.startsWith(u'/'))
        return toDrive ? toDrive(text.toString()) : std::nullopt;
    if (text.contains(u"://"))
        return std::nullopt;
    QString windows = text.toString();
    windows.replace(u'/', u'\\');
    return windows;
}

std::optional<QString> fileUriPath(QStringView text) {
    const qsizetype scheme = schemeLength(text);
    if (scheme == 0 || text.first(scheme).compare(u"file:", Qt::CaseInsensitive) != 0)
        return std::nullopt;
    QStringView rest = text.sliced(scheme);
    if (rest.startsWith(u"//")) {
        // The authority: empty or "localhost" for this machine.
        rest = rest.sliced(2);
        const qsizetype slash = rest.indexOf(u'/');
        const QStringView authority = slash < 0 ? rest : rest.first(slash);
        if (!authority.isEmpty() && authority.compare(u"localhost", Qt::CaseInsensitive) != 0)
            return std::nullopt;
        rest = slash < 0 ? QStringView() : rest.sliced(slash);
    }
    QString path = percentDecoded(rest);
    // A Windows file URI ("file:///E:/Music/a.mp3") names the drive path.
    if (path.size() >= 3 && path[0] == u'/' && path[1].isLetter() && path[2] == u':')
        path.remove(0, 1);
    return path;
}

QString linkPath(QStringView link, bool percentDecoding) {
    if (schemeLength(link) == 0)
        return percentDecoding ? percentDecoded(link) : link.toString();
    return fileUriPath(link).value_or(link.toString());
}

bool readsFileUris(PlaylistFormat format) {
    return format != PlaylistFormat::Xspf; // XSPF's locations are URIs decoded with the XML
}

namespace {

constexpr QLatin1StringView xmlNamespace("http://www.w3.org/XML/1998/namespace");

// A relative reference that a base URI applies to: no scheme, no absolute or drive path.
bool isRelativeReference(const QString& text) {
    if (text.isEmpty() || text.startsWith(u'/') || text.startsWith(u'\\') || text.startsWith(u'#'))
        return false;
    if (text.size() >= 2 && text[0].isLetter() && text[1] == u':')
        return false;
    return schemeLength(text) == 0;
}

// XML's own encodings; a file that declares another is not read as that encoding, which could give text that
// no name holds (UTF-7's lone surrogates), but taken for one that is not well-formed.
bool xmlEncoding(QStringView declared) {
    return declared.isEmpty() || declared.compare(u"UTF-8", Qt::CaseInsensitive) == 0 ||
           declared.compare(u"UTF-16", Qt::CaseInsensitive) == 0;
}

// A lone surrogate (UTF-16 that is not well-formed) as U+FFFD: never taken for a host name's undecodable byte.
QString wellFormedText(QString text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate())
            text[i] = QChar::ReplacementCharacter;
    }
    return text;
}

// The text of the <location> whose start was just read, up to and with its end; nullopt when it holds an
// element (a URI is text only: the text around markup could name another file than the one meant) or ends
// early.
std::optional<QString> locationText(QXmlStreamReader& xml) {
    QString text;
    bool element = false;
    for (int depth = 0; !xml.atEnd();) {
        switch (xml.readNext()) {
        case QXmlStreamReader::Characters:
            text += xml.text();
            break;
        case QXmlStreamReader::StartElement:
            element = true;
            ++depth;
            break;
        case QXmlStreamReader::EndElement:
            if (depth-- == 0)
                return element ? std::nullopt : std::optional<QString>(std::move(text));
            break;
        default:
            break;
        }
    }
    return std::nullopt;
}

} // namespace

QStringList xspfLocations(const QByteArray& bytes, bool* wellFormed) {
    QStringList out;
    const bool ok = forEachXspfLocation(bytes, [&](QString&& location) { out.append(std::move(location)); });
    if (wellFormed)
        *wellFormed = ok;
    return out;
}

bool forEachXspfLocation(const QByteArray& bytes, const std::function<void(QString&&)>& take) {
    // Read through a device, the reader decodes a block at a time; handed the bytes, it decodes them whole.
    QBuffer device;
    device.setData(bytes);
    device.open(QIODevice::ReadOnly);
    QXmlStreamReader xml(&device);
    int trackDepth = -1;
    int depth = 0;
    bool located = false; // the track's first location that names something is its link; later ones are alternatives
    bool ownEncoding = true;
    QList<QUrl> bases; // the xml:base in effect at each open element, outer bases applied
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartDocument && !xmlEncoding(xml.documentEncoding())) {
            ownEncoding = false;
            break;
        }
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            QUrl base = bases.isEmpty() ? QUrl() : bases.last();
            if (const QStringView attribute = xml.attributes().value(xmlNamespace, QLatin1StringView("base"));
                !attribute.isNull()) {
                const QUrl own(attribute.trimmed().toString());
                base = base.isEmpty() ? own : base.resolved(own);
            }
            bases.append(base);
            if (xml.name() == u"track" && trackDepth < 0) {
                trackDepth = depth;
                located = false;
            } else if (xml.name() == u"location" && trackDepth == depth - 1 && !located) {
                std::optional<QString> text = locationText(xml);
                --depth; // the end element has been read
                if (text) {
                    *text = wellFormedText(text->trimmed());
                    if (!bases.last().isEmpty() && isRelativeReference(*text))
                        *text = bases.last().resolved(QUrl(*text)).toString(QUrl::FullyEncoded);
                }
                bases.removeLast();
                // A location that names nothing ("", "file://") is no entry.
                if (QString path = text ? linkPath(*text, true) : QString(); !path.isEmpty()) {
                    take(std::move(path));
                    located = true;
                }
            }
        } else if (token == QXmlStreamReader::EndElement) {
            if (depth == trackDepth)
                trackDepth = -1;
            --depth;
            bases.removeLast();
        }
    }
    return ownEncoding && !xml.hasError();
}

} // namespace di3::core
