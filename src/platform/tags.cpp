#include "platform/tags.h"

#include "platform/hostio.h"
#include "platform/hostpaths.h"
#include "platform/plain_id3v2.h"

#include <taglib/fileref.h>
#include <taglib/infotag.h>
#include <taglib/tag.h>
#include <taglib/tiostream.h>
#include <taglib/wavfile.h>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace di3::platform {

// A read-only stream over a host file that serves the reads a tag reader makes at the start and the end of
// the file from one read each: TagLib's own stream seeks and stats for each one, which costs several
// times the tag's reading.
class HostStream : public TagLib::IOStream {
public:
    // The start holds an ID3v2 tag or a format's header; the end an ID3v1 tag and an APE tag's footer.
    static constexpr qint64 headSize = 4096;
    static constexpr qint64 tailSize = 512;

    explicit HostStream(const QByteArray& path)
        : name_(path) {
        // O_NONBLOCK: a FIFO must not hold the reader; only regular files are read.
        fd_ = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
        if (fd_ < 0) {
            error_ =
                errno == ENOENT || errno == ENOTDIR ? FsError::make(fserr::FileNotFound) : FsError::fromErrno(errno);
            return;
        }
        struct stat st {};
        const bool stated = ::fstat(fd_, &st) == 0;
        if (!stated || !S_ISREG(st.st_mode)) {
            error_ = stated ? FsError::make(fserr::FileNotFound) : FsError::fromErrno(errno);
            ::close(fd_);
            fd_ = -1;
            return;
        }
        size_ = st.st_size;
    }
    ~HostStream() override {
        if (fd_ >= 0)
            ::close(fd_);
    }
    HostStream(const HostStream&) = delete;
    HostStream& operator=(const HostStream&) = delete;

    const FsError& error() const { return error_; }
    const QByteArray& path() const { return name_; }
    int fd() const { return fd_; }
    // The first failed read of a block, ok() without one.
    const FsError& readError() const { return readError_; }
    qint64 size() const { return size_; }
    // The first 4 kB and the last 512 bytes (the whole file when it is shorter), each read once.
    const QByteArray& head() { return loaded(head_, 0, headSize); }
    const QByteArray& tailBlock() { return size_ <= headSize ? head() : loaded(tail_, tailStart(), tailSize); }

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
        if (!cached(head(), 0, count, out) && !cached(tailBlock(), size_ <= headSize ? 0 : tailStart(), count, out)) {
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
    qint64 tailStart() const { return std::max<qint64>(0, size_ - tailSize); }

    const QByteArray& loaded(QByteArray& cache, qint64 start, qint64 length) {
        if (cache.isNull() && fd_ >= 0) {
            cache.resize(std::min(length, size_ - start));
            qint64 done = 0;
            while (done < cache.size()) {
                const ssize_t n = ::pread(fd_, cache.data() + done, size_t(cache.size() - done), start + done);
                if (n < 0 && errno == EINTR)
                    continue;
                if (n <= 0) {
                    if (n < 0 && readError_.ok())
                        readError_ = FsError::fromErrno(errno);
                    break;
                }
                done += n;
            }
            cache.resize(done);
        }
        return cache;
    }

    // Serves [position_, position_ + count) from the block read at start.
    bool cached(const QByteArray& cache, qint64 start, qint64 count, TagLib::ByteVector& out) const {
        if (position_ < start || position_ + count > start + cache.size())
            return false;
        out.setData(cache.constData() + (position_ - start), static_cast<unsigned int>(count));
        return true;
    }

    QByteArray name_;
    int fd_ = -1;
    FsError error_;
    FsError readError_;
    qint64 size_ = 0;
    qint64 position_ = 0;
    QByteArray head_;
    QByteArray tail_;
};

namespace {

QString text(const TagLib::String& s) {
    return QString::fromStdWString(s.toWString()).trimmed();
}

// The decoding of the INFO texts that the tag being read asks for, on this thread.
thread_local const EightBitText* infoText = nullptr;

class InfoTextHandler : public TagLib::RIFF::Info::StringHandler {
public:
    TagLib::String parse(const TagLib::ByteVector& data) const override {
        if (!infoText || !*infoText)
            return StringHandler::parse(data);
        QByteArray bytes(data.data(), qsizetype(data.size()));
        if (const qsizetype nul = bytes.indexOf('\0'); nul >= 0)
            bytes.truncate(nul);
        return TagLib::String((*infoText)(bytes).toStdString(), TagLib::String::UTF8);
    }
};

FileTags fields(const TagLib::Tag& tag) {
    FileTags out;
    out.title = text(tag.title());
    out.artist = text(tag.artist());
    out.album = text(tag.album());
    if (tag.year() != 0)
        out.year = QString::number(tag.year());
    out.comment = text(tag.comment());
    return out;
}

bool endsWithMp3(const QByteArray& name) {
    return name.right(4).toLower() == ".mp3";
}

} // namespace

HostTagFile::HostTagFile(const QString& hostPath)
    : HostTagFile(hostBytes(hostPath)) {}

HostTagFile::HostTagFile(const QByteArray& hostBytes)
    : stream_(std::make_unique<HostStream>(hostBytes))
    , error_(stream_->error()) {}

HostTagFile::~HostTagFile() = default;

FsError HostTagFile::readTail(qint64 count, QByteArray& out) {
    out.clear();
    if (!error_.ok())
        return error_;
    const QByteArray& tail = stream_->tailBlock();
    if (!stream_->readError().ok())
        return stream_->readError();
    const qint64 want = qBound<qint64>(0, count, stream_->size());
    if (want > tail.size())
        return hostio::readTail(stream_->fd(), stream_->size(), count, out);
    out = tail.right(want);
    return {};
}

// Whether TagLib could find a tag in the file: for an MP3 file (TagLib takes the type from the name) that
// starts with an MPEG frame and has no ID3v2 tag in its first bytes, and neither an ID3v1 nor an APE tag at
// its end, it finds none.
bool HostTagFile::mayHoldTags() {
    if (!endsWithMp3(stream_->path()) || tagsAtEnd())
        return true;
    const QByteArray& head = stream_->head();
    return head.size() < 2 || uchar(head[0]) != 0xFF || (uchar(head[1]) & 0xE0) != 0xE0 || head.contains("ID3");
}

bool HostTagFile::tagsAtEnd() {
    const QByteArray& tail = stream_->tailBlock();
    return tail.contains("APETAGEX") || (tail.size() >= 128 && QByteArrayView(tail).last(128).startsWith("TAG"));
}

FileTags HostTagFile::otherTags(const EightBitText& eightBit) {
    if (!error_.ok() || !mayHoldTags())
        return {};
    // TagLib's handler is one for the process; what it decodes with is the caller's, for this read.
    static const InfoTextHandler handler;
    static const bool installed = (TagLib::RIFF::Info::Tag::setStringHandler(&handler), true);
    (void)installed;
    infoText = &eightBit;
    const TagLib::FileRef ref(stream_.get(), false);
    infoText = nullptr;
    if (ref.isNull() || !ref.file()->isValid() || !ref.tag())
        return {};
    FileTags out = fields(*ref.tag());
    // A WAV file's tag is its ID3v2 chunk; its INFO chunk, which players show, fills what that leaves empty.
    if (const auto* wav = dynamic_cast<const TagLib::RIFF::WAV::File*>(ref.file()); wav && wav->hasInfoTag()) {
        const FileTags info = fields(*wav->InfoTag());
        for (auto [field, from] : {std::pair{&out.title, &info.title},
                                   {&out.artist, &info.artist},
                                   {&out.album, &info.album},
                                   {&out.year, &info.year},
                                   {&out.comment, &info.comment}})
            if (field->isEmpty())
                *field = *from;
    }
    return out;
}

FileTags HostTagFile::otherTitleAndArtist() {
    if (!error_.ok())
        return {};
    // With neither an APE nor an ID3v1 tag at the end, TagLib's MP3 tag is its ID3v2 tag alone.
    if (endsWithMp3(stream_->path()) && !tagsAtEnd()) {
        if (const std::optional<TitleAndArtist> plain = plainId3v2TitleAndArtist(stream_->head()))
            return FileTags{plain->title, plain->artist, {}, {}, {}};
    }
    FileTags all = otherTags();
    return FileTags{std::move(all.title), std::move(all.artist), {}, {}, {}};
}

FileTags readHostTags(const QString& hostPath, const EightBitText& eightBit) {
    return HostTagFile(hostPath).otherTags(eightBit);
}

} // namespace di3::platform
