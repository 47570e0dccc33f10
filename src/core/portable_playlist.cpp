#include "core/portable_playlist.h"

#include "core/file_types.h"
#include "core/text_codec.h"
#include "platform/filesystem.h"
#include "platform/hostpaths.h"
#include "platform/tags.h"
#include "platform/winpath.h"

#include <algorithm>
#include <utility>

namespace di3::core {

namespace {

constexpr qsizetype tagSize = 128;

// An ID3v1 field as players show it: up to its first NUL, without the padding spaces; decoded byte for byte
// in the code page as the information window decodes it (ASCII, the common case, at once).
QString tagText(QByteArrayView field, const QByteArray& codePage) {
    const qsizetype nul = field.indexOf('\0');
    if (nul >= 0)
        field = field.first(nul);
    const bool ascii = std::all_of(field.begin(), field.end(), [](char c) { return uchar(c) < 0x80; });
    return (ascii ? QString::fromLatin1(field) : decode8Bit(field.toByteArray(), codePage)).trimmed();
}

// XML 1.0 holds no control characters but tab and line ends, nor U+FFFE, U+FFFF or lone surrogates.
bool xmlAllows(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x20)
        return u == 0x9 || u == 0xA || u == 0xD;
    return u != 0xFFFE && u != 0xFFFF && !c.isSurrogate();
}

QString xmlEscaped(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out += c;
            out += text[++i];
            continue;
        }
        switch (c.unicode()) {
        case u'&':
            out += u"&amp;";
            break;
        case u'<':
            out += u"&lt;";
            break;
        case u'>':
            out += u"&gt;";
            break;
        case u'"':
            out += u"&quot;";
            break;
        case u'\'':
            out += u"&apos;";
            break;
        default:
            if (xmlAllows(c))
                out += c;
        }
    }
    return out;
}

QString extinfName(const PortableEntry& e) {
    if (e.artist.isEmpty() || e.title.isEmpty())
        return e.artist + e.title;
    return e.artist + u" - " + e.title;
}

// The path from the host folder base (absolute, clean) to the host file path, in "/" form: "a.mp3",
// "rock/a.mp3", "../../music/a.mp3".
QString relativeHostPath(QStringView base, QStringView path) {
    while (base.endsWith(u'/'))
        base.chop(1);
    // The longest common run of whole folders.
    qsizetype common = 0;
    for (qsizetype i = 0; i <= base.size() && i < path.size(); ++i) {
        const bool end = i == base.size() || base[i] == u'/';
        if (end && path[i] == u'/')
            common = i;
        if (i == base.size() || base[i] != path[i])
            break;
    }
    if (common + 1 >= path.size())
        return path.toString();
    const qsizetype levels = base.sliced(common).count(u'/');
    QString link;
    link.reserve(levels * 3 + path.size() - common);
    for (qsizetype i = 0; i < levels; ++i)
        link += u"../";
    link += path.sliced(common + 1);
    return link;
}

} // namespace

namespace {

const QString m3u8Head = QStringLiteral("#EXTM3U\n");
const QString xspfHead = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                        "<playlist version=\"1\" xmlns=\"http://xspf.org/ns/0/\">\n"
                                        "  <trackList>\n");
const QString xspfEnd = QStringLiteral("  </trackList>\n</playlist>\n");

void addM3u8(QString& out, const PortableEntry& e) {
    const QString name = extinfName(e);
    // A line end in a tag would start a line of its own.
    if (!name.isEmpty())
        out += u"#EXTINF:-1," + QString(name).replace(u'\r', u' ').replace(u'\n', u' ') + u'\n';
    out += playerLine(e.link, e.host) + u'\n';
}

void addXspf(QString& out, const PortableEntry& e) {
    out += u"    <track>\n      <location>" + locationUri(e.link) + u"</location>\n";
    if (!e.title.isEmpty())
        out += u"      <title>" + xmlEscaped(e.title) + u"</title>\n";
    if (!e.artist.isEmpty())
        out += u"      <creator>" + xmlEscaped(e.artist) + u"</creator>\n";
    out += u"    </track>\n";
}

} // namespace

QString m3u8Form(const QList<PortableEntry>& entries) {
    QString out = m3u8Head;
    for (const PortableEntry& e : entries)
        addM3u8(out, e);
    return out;
}

bool misreadableLink(QStringView link) {
    if (link.startsWith(u'#') || link.startsWith(u' ') || link.endsWith(u' '))
        return true;
    for (const QChar c : link)
        if (c == u'#' || c == u'%' || c == u'\n' || c == u'\r')
            return true;
    return platform::undecodableByteAt(link) >= 0;
}

QString playerLine(const QString& link, const QString& host) {
    if (!misreadableLink(link))
        return link;
    // "./" keeps a relative link relative where the start was its only fault ("./#a.mp3" is still a fragment).
    if (link.startsWith(u' ')) {
        const QString dotted = u"./" + link;
        if (!misreadableLink(dotted))
            return dotted;
    }
    return locationUri(host);
}

QString locationUri(const QString& link) {
    const QByteArray encoded = platform::hostBytes(link).toPercentEncoding("/");
    return (link.startsWith(u'/') ? QStringLiteral("file://") : QString()) + QString::fromLatin1(encoded);
}

QString xspfForm(const QList<PortableEntry>& entries) {
    QString out = xspfHead;
    for (const PortableEntry& e : entries)
        addXspf(out, e);
    out += xspfEnd;
    return out;
}

bool forEachPortableEntry(const platform::FileSystem& fs, qsizetype count,
                          const std::function<QString(qsizetype)>& pathAt, const QString& target, bool relative,
                          const QByteArray& codePage, QChar separator, qsizetype* missing,
                          const std::function<void(PortableEntry&&)>& take, std::stop_token stop) {
    const std::unique_ptr<platform::PathLookup> lookup = fs.lookup();
    const QString drive = winpath::drive(target);
    const std::optional<QString> folder = relative ? lookup->hostPath(winpath::parentFolder(target)) : std::nullopt;
    QByteArray tail;
    for (qsizetype i = 0; i < count; ++i) {
        if (stop.stop_requested())
            return false;
        const QString path = pathAt(i);
        if (path.isEmpty())
            continue; // an invalid link
        // One open of the file serves its ID3v1 tag and its other tags; a file there as written is found by
        // that open alone, another through the look-up.
        std::optional<QString> host;
        std::optional<platform::HostTagFile> file;
        if (const std::optional<QByteArray> written = lookup->writtenHostPath(path)) {
            file.emplace(*written);
            if (file->error().ok())
                host = platform::hostText(*written);
            else
                file.reset();
        }
        if (!file && (host = lookup->hostPath(path)))
            file.emplace(*host);
        if (file && file->readTail(tagSize, tail).ok()) {
            PortableEntry e{*host, *host, {}, {}};
            if (folder && winpath::drive(path).compare(drive, Qt::CaseInsensitive) == 0) {
                e.link = relativeHostPath(*folder, *host);
                if (separator != u'/')
                    e.link.replace(u'/', separator);
            }
            if (tail.size() == tagSize && tail.startsWith("TAG")) {
                e.title = tagText(QByteArrayView(tail).sliced(3, 30), codePage);
                e.artist = tagText(QByteArrayView(tail).sliced(33, 30), codePage);
            }
            // Where ID3v1 names nothing, the file's other tags (ID3v2, Vorbis comments, MP4, ...) do.
            if (e.title.isEmpty() && e.artist.isEmpty()) {
                const platform::FileTags other = file->otherTitleAndArtist();
                e.title = other.title;
                e.artist = other.artist;
            }
            take(std::move(e));
        } else if (missing) {
            ++*missing;
        }
    }
    return true;
}

QList<PortableEntry> portableEntries(const platform::FileSystem& fs, const QStringList& paths, const QString& target,
                                     bool relative, const QByteArray& codePage, QChar separator, qsizetype* missing) {
    QList<PortableEntry> out;
    out.reserve(paths.size());
    forEachPortableEntry(
        fs, paths.size(), [&](qsizetype i) { return paths[i]; }, target, relative, codePage, separator, missing,
        [&](PortableEntry&& e) { out.append(std::move(e)); });
    return out;
}

QString portableForm(const QString& target, const QList<PortableEntry>& entries) {
    return playlistWriter(target, Qt::CaseInsensitive) == PlaylistWriter::Xspf ? xspfForm(entries) : m3u8Form(entries);
}

PortableText::PortableText(const QString& target)
    : xspf_(playlistWriter(target, Qt::CaseInsensitive) == PlaylistWriter::Xspf)
    , text_(xspf_ ? xspfHead : m3u8Head) {}

void PortableText::add(const PortableEntry& e) {
    ++count_;
    if (xspf_)
        addXspf(text_, e);
    else
        addM3u8(text_, e);
    if (text_.size() >= 64 * 1024)
        encodePiece();
}

// Whole entries at a time, so no character is cut: each piece's bytes are those of the whole text's.
void PortableText::encodePiece() {
    if (platform::undecodableByteAt(text_) >= 0) {
        pieces_.append(platform::hostBytes(text_));
        hostBytes_ = true;
    } else {
        pieces_.append(text_.toUtf8());
    }
    pieces_.last().squeeze(); // toUtf8 allocates for three bytes a character
    text_.clear();
}

QList<QByteArray> PortableText::takePieces() {
    if (xspf_)
        text_ += xspfEnd;
    encodePiece();
    text_ = QString();
    // As encodePlaylist marks such a file, so that it reads back as written.
    if (hostBytes_)
        pieces_.prepend(QByteArrayLiteral("\xEF\xBB\xBF"));
    return std::move(pieces_);
}

} // namespace di3::core
