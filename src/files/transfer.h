#pragma once

#include "core/worker.h"
#include "platform/fserror.h"

#include <QObject>
#include <QString>

#include <atomic>

namespace di3::platform {
class FileSystem;
} // namespace di3::platform

namespace di3::files {

// One copy or move at a time on a worker thread, so that the window keeps painting and answering while a
// big file is copied. The result comes back on the thread that started it.
class Transfer : public QObject {
    Q_OBJECT
public:
    explicit Transfer(platform::FileSystem& fs, QObject* parent = nullptr);
    ~Transfer() override; // stops a running copy and waits for it

    // Copies (or moves) `from` to `to`; finished() follows. Only while nothing runs. A read-only destination
    // is replaced too, and keeps its attribute when the copy fails.
    void start(bool move, const QString& from, const QString& to);
    bool running() const { return running_; }
    // Stops a running copy and waits until it has ended: the destination is as it was, no partial file is
    // left, and finished() does not follow.
    void stop();
    // How much of the running copy is done, 0 to 100.
    int percent() const;

Q_SIGNALS:
    void finished(const platform::FsError& result);

private:
    platform::FileSystem& fs_;
    std::atomic<qint64> done_{0};
    std::atomic<qint64> total_{0};
    bool running_ = false;
    core::Worker worker_{this}; // last: its thread ends before the fields it uses go
};

} // namespace di3::files
