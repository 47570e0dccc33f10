#include "files/transfer.h"

#include "platform/filesystem.h"

namespace di3::files {

Transfer::Transfer(platform::FileSystem& fs, QObject* parent)
    : QObject(parent)
    , fs_(fs) {}

Transfer::~Transfer() {
    stop();
}

void Transfer::start(bool move, const QString& from, const QString& to) {
    if (running_)
        return;
    running_ = true;
    stop_ = false;
    done_ = 0;
    total_ = 0;
    worker_ = std::thread([this, move, from, to] {
        const platform::CopyProgress progress = [this](qint64 done, qint64 total) {
            done_ = done;
            total_ = total;
            return !stop_;
        };
        constexpr auto replace = platform::FileSystem::ReadOnly::Replace;
        result_ = move ? fs_.moveFile(from, to, progress, replace) : fs_.copyFile(from, to, progress, replace);
        QMetaObject::invokeMethod(this, &Transfer::end, Qt::QueuedConnection);
    });
}

void Transfer::end() {
    if (!running_)
        return; // stopped meanwhile
    worker_.join();
    running_ = false;
    Q_EMIT finished(result_);
}

void Transfer::stop() {
    if (!running_)
        return;
    stop_ = true;
    worker_.join();
    running_ = false;
}

int Transfer::percent() const {
    const qint64 total = total_;
    return total > 0 ? int(done_ * 100 / total) : 0;
}

} // namespace di3::files
