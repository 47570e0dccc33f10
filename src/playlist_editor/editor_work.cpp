#include "playlist_editor/editor_work.h"

#include <QMetaObject>

namespace di3::playlist_editor {

namespace {

constexpr qint64 slice_ms = 5; // the window's events wait at most this long for a slice

} // namespace

EditorWork::EditorWork(QObject* owner)
    : QObject(owner) {
    timer_.setSingleShot(true);
    timer_.setInterval(0);
    connect(&timer_, &QTimer::timeout, this, &EditorWork::next_slice);
}

EditorWork::~EditorWork() {
    cancel();
}

void EditorWork::cancel() {
    ++job_;
    running_ = false;
    timer_.stop();
    slice_ = {};
    done_ = {};
    if (worker_.joinable()) {
        worker_.request_stop();
        worker_.join();
    }
}

void EditorWork::slices(std::function<bool(const core::TimeSlice&)> slice, std::function<void()> done) {
    cancel();
    running_ = true;
    slice_ = std::move(slice);
    done_ = std::move(done);
    timer_.start();
}

void EditorWork::next_slice() {
    const quint64 job = job_;
    const std::function<bool(const core::TimeSlice&)> slice = slice_; // a slice may cancel this work
    const core::TimeSlice budget(slice_ms);
    if (!slice(budget)) {
        if (job == job_)
            timer_.start();
        return;
    }
    if (job != job_)
        return;
    // Finished: `done` may show a message box or start other work, so the work has ended before it runs.
    const std::function<void()> done = std::move(done_);
    slice_ = {};
    done_ = {};
    running_ = false;
    done();
}

void EditorWork::start_worker(std::function<std::function<void()>(std::stop_token)> work) {
    cancel();
    running_ = true;
    const quint64 job = job_;
    worker_ = std::jthread([this, job, work = std::move(work)](std::stop_token stop) {
        std::function<void()> done = work(stop);
        if (stop.stop_requested())
            return;
        // A queued call to an object that is gone is never made; cancel() and the destructor wait for this thread.
        QMetaObject::invokeMethod(
            this,
            [this, job, done = std::move(done)] {
                if (job != job_)
                    return;
                worker_.join();
                running_ = false;
                done();
            },
            Qt::QueuedConnection);
    });
}

} // namespace di3::playlist_editor
