#include "core/portable_playlist.h"

#include "core/id3.h"
#include "core/playlist_formats.h"
#include "core/time_slice.h"
#include "platform/filesystem.h"
#include "platform/hostpaths.h"
#include "platform/winpath.h"

#include <QDir>

namespace di3::core {

namespace {

// A tag field as players show it: up to its first NUL, without the padding spaces.
QString tagText(const QString& field) { return shownField(field).trimmed(); }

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
        case u'&': out += u"&amp;"; break;
        case u'<': out += u"&lt;"; break;
        case u'>': out += u"&gt;"; break;
        case u'"': out += u"&quot;"; break;
        case u'\'': out += u"&apos;"; break;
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

} // namespace

QString m3u8Form(const QList<PortableEntry>& entries) {
    QString out = QStringLiteral("#EXTM3U\n");
    for (const PortableEntry& e : entries) {
        const QString name = extinfName(e);
        // A line end in a tag would start a line of its own.
        if (!name.isEmpty())
            out += u"#EXTINF:-1," + QString(name).replace(u'\r', u' ').replace(u'\n', u' ') + u'\n';
        out += e.link + u'\n';
    }
    return out;
}

QString locationUri(const QString& link) {
    const QByteArray encoded = platform::hostBytes(link).toPercentEncoding("/");
    return (link.startsWith(u'/') ? QStringLiteral("file://") : QString()) + QString::fromLatin1(encoded);
}

QString xspfForm(const QList<PortableEntry>& entries) {
    QString out = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<playlist version=\"1\" xmlns=\"http://xspf.org/ns/0/\">\n"
                                 "  <trackList>\n");
    for (const PortableEntry& e : entries) {
        out += u"    <track>\n      <location>" + locationUri(e.link) + u"</location>\n";
        if (!e.title.isEmpty())
            out += u"      <title>" + xmlEscaped(e.title) + u"</title>\n";
        if (!e.artist.isEmpty())
            out += u"      <creator>" + xmlEscaped(e.artist) + u"</creator>\n";
        out += u"    </track>\n";
    }
    out += u"  </trackList>\n</playlist>\n";
    return out;
}

QString portableLink(platform::PathLookup& lookup, const QString& path, const QString& target, bool relative,
                     QChar separator) {
    const std::optional<QString> host = lookup.hostPath(path);
    if (!host)
        return {};
    if (!relative || winpath::drive(path).compare(winpath::drive(target), Qt::CaseInsensitive) != 0)
        return *host;
    const std::optional<QString> folder = lookup.hostPath(winpath::parentFolder(target));
    if (!folder)
        return *host;
    QString link = QDir(*folder).relativeFilePath(*host);
    if (separator != u'/')
        link.replace(u'/', separator);
    return link;
}

QList<PortableEntry> portableEntries(const platform::FileSystem& fs, const QStringList& paths, const QString& target,
                                     bool relative, const QByteArray& codePage, QChar separator,
                                     const std::function<void()>& yield) {
    TimeSlice slice(yield);
    const std::unique_ptr<platform::PathLookup> lookup = fs.lookup();
    QList<PortableEntry> out;
    out.reserve(paths.size());
    for (const QString& path : paths) {
        PortableEntry e{portableLink(*lookup, path, target, relative, separator), {}, {}};
        if (!e.link.isEmpty()) {
            const Id3Tag tag = citaj_id3(fs, path, codePage);
            e.artist = tagText(tag.autor);
            e.title = tagText(tag.titul);
            out.append(std::move(e));
        }
        slice.tick();
    }
    return out;
}

QString portableForm(const QString& target, const QList<PortableEntry>& entries) {
    return playlistFormat(target) == PlaylistFormat::Xspf ? xspfForm(entries) : m3u8Form(entries);
}

} // namespace di3::core
