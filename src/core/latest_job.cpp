#include "core/latest_job.h"

namespace di3::core {

void LatestJob::start(Worker::Job job) {
    stop();
    pending_ = true;
    workers_.emplace_back(context_).start(std::move(job));
}

void LatestJob::stop() {
    pending_ = false;
    if (!workers_.empty())
        workers_.back().stop();
    clearEnded();
}

void LatestJob::finished() {
    pending_ = false;
    clearEnded();
}

void LatestJob::clearEnded() {
    // The current worker stays while its job may still hand something over.
    const Worker* current = pending_ ? &workers_.back() : nullptr;
    workers_.remove_if([current](const Worker& w) { return &w != current && !w.running(); });
}

} // namespace di3::core
