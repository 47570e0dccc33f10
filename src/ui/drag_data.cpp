#include "ui/drag_data.h"

#include "platform/filesystem.h"
#include "platform/hostpaths.h"
#include "ui/frmbox.h"

#include <QMimeData>
#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace di3::ui {

namespace {

// A file URI of host bytes: every byte that is not a plain character percent-encoded, so names that are
// not UTF-8 keep their bytes.
QUrl fileUri(const QByteArray& host) {
    return QUrl::fromEncoded("file://" + host.toPercentEncoding("/"), QUrl::StrictMode);
}

bool isFileUriText(const QString& text) {
    return text.startsWith(u"file:"_s, Qt::CaseInsensitive);
}

// What the windows' own drags carry: "X:" and a path.
bool isDrivePathText(const QString& text) {
    return text.size() >= 2 && text[1] == u':' && text[0].isLetter() && text[0].unicode() < 0x80;
}

bool isHostText(const QString& text) {
    return text.startsWith(u'/') || isFileUriText(text);
}

// A file URI as its host path's bytes turned into text; "" when it names no local file. The percent-encoded
// bytes are taken as they are, not read as UTF-8.
QString hostPathOfUri(const QUrl& uri) {
    if (!uri.isValid() || !uri.isLocalFile() || !(uri.host().isEmpty() || uri.host() == u"localhost"))
        return {};
    return platform::hostText(QByteArray::fromPercentEncoding(uri.path(QUrl::FullyEncoded).toLatin1()));
}

DroppedFile fromHost(const QString& host, const QString& shown, const platform::FileSystem& fs) {
    DroppedFile f;
    f.shown = shown;
    if (const auto path = host.isEmpty() ? std::nullopt : fs.drivePath(host))
        f.path = *path;
    else
        f.outside = true;
    return f;
}

DroppedFile fromUri(const QUrl& uri, const platform::FileSystem& fs) {
    const QString host = hostPathOfUri(uri);
    return fromHost(host, host.isEmpty() ? uri.toDisplayString() : host, fs);
}

} // namespace

QMimeData* fileDragData(const QString& drivePath, const platform::FileSystem& fs) {
    auto* data = new QMimeData;
    data->setText(drivePath);
    if (const auto host = fs.hostPath(drivePath))
        data->setUrls({fileUri(platform::hostBytes(*host))});
    return data;
}

QList<DroppedFile> droppedFiles(const QMimeData* data, const platform::FileSystem& fs) {
    QList<DroppedFile> files;
    if (!data)
        return files;
    // hasText() holds for URIs alone too: the formats themselves tell.
    const bool plain = data->hasFormat(u"text/plain"_s);
    const bool uris = data->hasFormat(u"text/uri-list"_s);
    const QString text = plain ? data->text() : QString();
    if (plain && !isHostText(text) && (!uris || isDrivePathText(text))) {
        files.append(DroppedFile{text, false, text});
        return files;
    }
    if (uris) {
        for (const QUrl& uri : data->urls())
            files.append(fromUri(uri, fs));
        return files;
    }
    for (const QString& line : text.split(u'\n', Qt::SkipEmptyParts)) {
        const QString l = line.endsWith(u'\r') ? line.chopped(1) : line;
        if (l.isEmpty())
            continue;
        if (isFileUriText(l))
            files.append(fromUri(QUrl::fromEncoded(l.toUtf8()), fs));
        else if (l.startsWith(u'/'))
            files.append(fromHost(l, l, fs));
        else
            files.append(DroppedFile{QString(), true, l});
    }
    return files;
}

bool carriesFiles(const QMimeData* data) {
    return data && (data->hasText() || data->hasUrls());
}

void showOutsideDrives(QWidget* owner, const DroppedFile& file) {
    frmBox::ukaz(owner, u"CHYBA"_s, u"Súbor '"_s + platform::displayText(file.shown) + u"' nie je na žiadnom disku."_s,
                 u"Rozumiem !"_s);
}

} // namespace di3::ui
