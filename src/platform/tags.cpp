#include "platform/tags.h"

#include <QFile>

#include <taglib/fileref.h>
#include <taglib/tag.h>
#include <taglib/tiostream.h>

#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace di3::platform {

namespace {

// A read-only stream over a host file that serves the reads a tag reader makes at the start and the end of
// the file from one 4 kB read each: TagLib's own stream seeks and stats for each one, which costs several
// times the tag's reading.
class HostStream : public TagLib::IOStream {
public:
    explicit HostStream(const QByteArray& path)
        : name_(path) {
        // O_NONBLOCK: a FIFO must not hold the reader; only regular files are read.
        fd_ = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
        struct stat st {};
        if (fd_ >= 0 && (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode))) {
            ::close(fd_);
            fd_ = -1;
        }
        size_ = fd_ >= 0 ? st.st_size : 0;
    }
    ~HostStream() override {
        if (fd_ >= 0)
            ::close(fd_);
    }
    HostStream(const HostStream&) = delete;
    HostStream& operator=(const HostStream&) = delete;

    TagLib::FileName name() const override { return name_.constData(); }
    bool readOnly() const override { return true; }
    bool isOpen() const override { return fd_ >= 0; }
    long tell() const override { return long(position_); }
    long length() override { return long(size_); }
    void seek(long offset, Position p) override {
        const qint64 from = p == Beginning ? 0 : p == Current ? position_ : size_;
        position_ = std::max<qint64>(0, from + offset);
    }
    TagLib::ByteVector readBlock(unsigned long length) override {
        if (fd_ < 0 || position_ >= size_)
            return {};
        const qint64 count = std::min<qint64>(qint64(length), size_ - position_);
        TagLib::ByteVector out;
        if (!cached(head_, 0, count, out) && !cached(tail_, std::max<qint64>(0, size_ - block), count, out)) {
            out.resize(static_cast<unsigned int>(count));
            const ssize_t got = ::pread(fd_, out.data(), size_t(count), position_);
            out.resize(static_cast<unsigned int>(std::max<ssize_t>(0, got)));
        }
        position_ += out.size();
        return out;
    }
    // Nothing is ever written to a file whose tags are read.
    void writeBlock(const TagLib::ByteVector&) override {}
    void insert(const TagLib::ByteVector&, unsigned long, unsigned long) override {}
    void removeBlock(unsigned long, unsigned long) override {}
    void truncate(long) override {}

private:
    static constexpr qint64 block = 4096;

    // Serves [position_, position_ + count) from the block at start, read once when first needed.
    bool cached(QByteArray& cache, qint64 start, qint64 count, TagLib::ByteVector& out) {
        if (position_ < start || position_ + count > std::min(start + block, size_))
            return false;
        if (cache.isNull()) {
            cache.resize(std::min(block, size_ - start));
            const ssize_t got = ::pread(fd_, cache.data(), size_t(cache.size()), start);
            cache.resize(std::max<ssize_t>(0, got));
        }
        if (position_ + count > start + cache.size())
            return false;
        out.setData(cache.constData() + (position_ - start), static_cast<unsigned int>(count));
        return true;
    }

    QByteArray name_;
    int fd_ = -1;
    qint64 size_ = 0;
    qint64 position_ = 0;
    QByteArray head_;
    QByteArray tail_;
};

QString text(const TagLib::String& s) {
    return QString::fromStdWString(s.toWString()).trimmed();
}

} // namespace

FileTags readHostTags(const QString& hostPath) {
    HostStream stream(QFile::encodeName(hostPath));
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
