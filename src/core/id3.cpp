/*
 * Reads the fixed-width tag at a file's end and cuts its fields for display. citaj_id3() fetches
 * the tail and parseId3() slices it; shownField() is applied separately, so the record keeps its
 * padding.
 */
#include "core/id3.h"

#include "core/text_codec.h"
#include "platform/filesystem.h"

namespace di3::core {

namespace {
constexpr qsizetype tagSize = 128;
}

Id3Tag parseId3(const QByteArray& last128, const QByteArray& codePage) {
    Id3Tag tag;
    if (last128.size() != tagSize || !last128.startsWith("TAG"))
        return tag;
    // Offsets count from the "TAG" mark; the last byte, 127, belongs to no field read here.
    const auto field = [&](qsizetype from, qsizetype width) { return decode8Bit(last128.mid(from, width), codePage); };
    tag.titul = field(3, 30);
    tag.autor = field(33, 30);
    tag.album = field(63, 30);
    tag.rok = field(93, 4);
    tag.poznamka = field(97, 30);
    return tag;
}

Id3Tag citaj_id3(const platform::FileSystem& fs, const QString& path, const QByteArray& codePage) {
    if (path.isEmpty() || !fs.normalFileExists(path))
        return {};
    QByteArray tail;
    if (!fs.readTail(path, tagSize, tail).ok())
        return {};
    return parseId3(tail, codePage);
}

QString shownField(const QString& field) {
    // Without a NUL indexOf() gives -1, and left() then returns the whole text.
    return field.left(field.indexOf(QChar(0)));
}

} // namespace di3::core
