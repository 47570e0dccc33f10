#pragma once

#include "core/worker.h"

#include <list>

namespace di3::core {

// Jobs on threads of their own where only the last one counts: a new start(), or stop(), drops the one in
// flight, which is not waited for (it may be waiting on a share's round trip) and is cleared away once it
// has ended. The destructor stops every job and waits for them. The thread of `context` owns it.
class LatestJob {
public:
    explicit LatestJob(QObject* context)
        : context_(context) {}

    // Runs job; its last call handed over must call finished() before it hands on the result.
    void start(Worker::Job job);
    // Drops the job in flight.
    void stop();
    // From start() until the job's last call has run, or until stop().
    bool pending() const { return pending_; }
    void finished();

private:
    // Destroys the dropped workers whose job has ended.
    void clearEnded();

    QObject* context_;
    bool pending_ = false;
    std::list<Worker> workers_; // the current one last
};

} // namespace di3::core
