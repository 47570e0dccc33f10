#include "core/playlist_writer.h"

#include "core/text_codec.h"
#include "platform/filesystem.h"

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
    if (utf8_ && text_.size() >= 64 * 1024) {
        bytes_ += encodePlaylist(text_, encoding_);
        text_.clear();
    }
}

void PlaylistText::end() {
    if (pls_)
        text_.append(u"NumberOfEntries=").append(QString::number(count_)).append(crlf);
}

QString PlaylistText::takeText() {
    end();
    return std::move(text_);
}

QByteArray PlaylistText::takeBytes() {
    end();
    bytes_ += encodePlaylist(std::exchange(text_, QString()), encoding_);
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
    return fs.writeFile(path, encodePlaylist(text, encoding), readOnly);
}

} // namespace di3::core
