/*
 * Numbers the jobs through a shared counter, which each queued call compares with its own job's
 * number.
 */
#include "core/worker.h"

namespace di3::core {

Worker::Worker(QObject* context)
    : context_(context) {}

Worker::~Worker() {
    stop();
}

void Worker::start(Job job) {
    stop();
    // The old job clears running_ as it ends, so it must finish before the flag is set.
    join();
    running_ = true;
    thread_ = std::jthread(
        [this, job = std::move(job), deliver = Deliver(context_, current_, *current_)](std::stop_token token) {
            job(std::move(token), deliver);
            running_ = false;
        });
}

void Worker::stop() {
    ++*current_;
    thread_.request_stop();
}

void Worker::join() {
    if (thread_.joinable())
        thread_.join();
}

} // namespace di3::core
