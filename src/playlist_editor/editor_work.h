#pragma once

#include "core/time_slice.h"
#include "core/worker.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>
#include <stop_token>

namespace di3::playlist_editor {

// The long work of one editor window, without a nested event loop: either slices run from the event loop
// (a zero-delay timer), each doing items until its time slice has expired, or a pure function run on a
// core::Worker whose result comes back as a queued call. One piece of work at a time: new work, cancel()
// and the end of the owner stop the work in flight, and nothing of it runs afterwards.
class EditorWork : public QObject {
public:
    explicit EditorWork(QObject* owner);
    ~EditorWork() override;

    // Calls `slice` from the event loop until it returns true (finished), then `done`.
    void slices(std::function<bool(const core::TimeSlice&)> slice, std::function<void()> done);

    // Runs `work` on the worker, then `done` with its result on this object's thread. The work looks at its
    // stop token after every item; a stopped work's result is dropped.
    template <typename Result>
    void background(std::function<Result(std::stop_token)> work, std::function<void(Result)> done) {
        cancel();
        running_ = true;
        worker_.start([this, work = std::move(work), done = std::move(done)](std::stop_token stop,
                                                                             const core::Worker::Deliver& deliver) {
            auto result = std::make_shared<Result>(work(stop));
            if (stop.stop_requested())
                return;
            deliver([this, done, result] {
                // The work has ended before `done` runs: it may show a message box or start other work.
                running_ = false;
                done(std::move(*result));
            });
        });
    }

    // Stops the work in flight; the worker is waited for (it stops after its current item).
    void cancel();
    bool running() const { return running_; }

private:
    void nextSlice();

    bool running_ = false;
    quint64 job_ = 0; // counts the slice works started and cancelled: a late slice of an old one is dropped
    QTimer timer_;
    std::function<bool(const core::TimeSlice&)> slice_;
    std::function<void()> done_;
    core::Worker worker_{this}; // last: its thread ends before the fields its work uses go
};

} // namespace di3::playlist_editor
