#pragma once

#include <QMetaObject>
#include <QObject>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <stop_token>
#include <thread>
#include <utility>

namespace di3::core {

// One job at a time on a thread of its own. The job is given the thread's stop_token and hands its
// results to the thread of `context` as queued calls through its Deliver. A call runs there only while
// its job is still the current one: after stop(), a new start() or the end of the Worker (or of
// `context`), nothing the old job handed over arrives, so no result reaches a window or node that is
// gone. start(), stop(), join() and the destructor belong to the context's thread.
class Worker {
public:
    // Queues calls to the context's thread on behalf of one job; any thread may use it.
    class Deliver {
    public:
        template <typename F> void operator()(F&& call) const {
            QMetaObject::invokeMethod(
                context_,
                [current = current_, job = job_, call = std::forward<F>(call)]() mutable {
                    if (*current == job)
                        call();
                },
                Qt::QueuedConnection);
        }

    private:
        friend class Worker;
        Deliver(QObject* context, std::shared_ptr<const std::uint64_t> current, std::uint64_t job)
            : context_(context)
            , current_(std::move(current))
            , job_(job) {}

        QObject* context_;
        std::shared_ptr<const std::uint64_t> current_;
        std::uint64_t job_;
    };

    using Job = std::function<void(std::stop_token stop, const Deliver& deliver)>;

    explicit Worker(QObject* context);
    // Stops the job and waits for its thread.
    ~Worker();
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    // Runs `job` on a new thread, after stopping the one before and waiting for its thread.
    void start(Job job);
    // Asks the running job to stop and drops what it hands over from now on; does not wait.
    void stop();
    // Waits until the thread of the last job has ended.
    void join();
    // True from start() until the job has returned.
    bool running() const { return running_; }

private:
    QObject* context_;
    std::shared_ptr<std::uint64_t> current_ = std::make_shared<std::uint64_t>(0);
    std::atomic_bool running_ = false;
    std::jthread thread_; // last: it ends first, before the fields its job uses
};

} // namespace di3::core
