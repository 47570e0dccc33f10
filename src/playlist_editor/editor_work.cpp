#include "playlist_editor/editor_work.h"

namespace di3::playlist_editor {

namespace {

constexpr qint64 sliceMs = 5; // the window's events wait at most this long for a slice

} // namespace

EditorWork::EditorWork(QObject* owner)
    : QObject(owner) {
    timer_.setSingleShot(true);
    timer_.setInterval(0);
    connect(&timer_, &QTimer::timeout, this, &EditorWork::nextSlice);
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
    worker_.stop();
    worker_.join();
}

void EditorWork::slices(std::function<bool(const core::TimeSlice&)> slice, std::function<void()> done) {
    cancel();
    running_ = true;
    slice_ = std::move(slice);
    done_ = std::move(done);
    timer_.start();
}

void EditorWork::nextSlice() {
    const quint64 job = job_;
    const std::function<bool(const core::TimeSlice&)> slice = slice_; // a slice may cancel this work
    const core::TimeSlice budget(sliceMs);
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

} // namespace di3::playlist_editor
