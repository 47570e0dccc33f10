#include "platform/tags.h"

#include <QFile>

#include <taglib/fileref.h>
#include <taglib/tag.h>
#include <taglib/tfilestream.h>

#include <sys/stat.h>

namespace di3::platform {

namespace {

QString text(const TagLib::String& s) {
    return QString::fromStdWString(s.toWString()).trimmed();
}

} // namespace

FileTags readHostTags(const QString& hostPath) {
    const QByteArray name = QFile::encodeName(hostPath);
    // A FIFO or device would block or never end; tags live in regular files only.
    struct stat st {};
    if (::stat(name.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return {};
    // Read-only: TagLib's own stream would open the file for writing when it may.
    TagLib::FileStream stream(name.constData(), true);
    if (!stream.isOpen())
        return {};
    const TagLib::FileRef ref(&stream, false);
    if (ref.isNull() || !ref.file()->isValid() || !ref.tag())
        return {};
    const TagLib::Tag* tag = ref.tag();
    FileTags out;
    out.title = text(tag->title());
    out.artist = text(tag->artist());
    out.album = text(tag->album());
    if (tag->year() != 0)
        out.year = QString::number(tag->year());
    out.comment = text(tag->comment());
    return out;
}

} // namespace di3::platform
