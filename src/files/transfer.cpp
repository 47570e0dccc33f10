/*
 * Runs one copy or move on a worker thread: progress comes back through two atomics, the result
 * through deliver and finished(), and a stop request makes the progress callback return false.
 */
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
    done_ = 0;
    total_ = 0;
    worker_.start([this, move, from, to](std::stop_token stop, const core::Worker::Deliver& deliver) {
        const platform::CopyProgress progress = [this, &stop](qint64 done, qint64 total) {
            done_ = done;
            total_ = total;
            return !stop.stop_requested();
        };
        constexpr auto replace = platform::FileSystem::ReadOnly::Replace;
        platform::FsError result =
            move ? fs_.moveFile(from, to, progress, replace) : fs_.copyFile(from, to, progress, replace);
        deliver([this, result = std::move(result)] {
            running_ = false;
            Q_EMIT finished(result);
        });
    });
}

void Transfer::stop() {
    if (!running_)
        return;
    worker_.stop();
    // Until the join returns, the thread may still use fs_ and the counters.
    worker_.join();
    running_ = false;
}

int Transfer::percent() const {
    // Read once, so the zero test and the division use one value; 50 of 200 bytes give 25.
    const qint64 total = total_;
    return total > 0 ? int(done_ * 100 / total) : 0;
}

} // namespace di3::files
