#pragma once

#include "core/folder_scan.h"
#include "core/worker.h"

#include <QString>

#include <atomic>
#include <functional>

class QObject;

namespace di3::platform {
class FileSystem;
}

namespace di3::search {

// The walk and the filter of one search, on a thread of their own so that the window's events, the stop
// button's above all, are answered at once in every phase. What it reports reaches the thread of `context`
// (the window) as queued calls: `phase` (2 once the walk is done and the filter starts) and `done` with the
// outcome. A stop is looked at after every folder and every file; the destructor stops the scan and waits
// for its thread, and nothing it reported after that arrives, so nothing of it outlives its window.
class BackgroundScan {
public:
    using PhaseCallback = std::function<void(int phase)>;
    using DoneCallback = std::function<void(core::ScanOutcome outcome)>;

    BackgroundScan(const platform::FileSystem& fs, const QString& folder, PhaseCallback phase, DoneCallback done,
                   QObject* context);
    ~BackgroundScan();

    // The stop button: the phase running when the scan next looks stops. A stop that comes after the last
    // look of a phase stops the next one; one that comes after the filter's last look is left for the
    // listing, which stopRequested() then tells. Never forgotten.
    void stop() { prerusit_ = true; }
    // A stop that no phase of this scan has acted on.
    bool stopRequested() const { return prerusit_; }

private:
    void run(const platform::FileSystem& fs, const QString& folder, const std::stop_token& end,
             const core::Worker::Deliver& deliver);

    PhaseCallback phase_;
    DoneCallback done_;
    std::atomic_bool prerusit_ = false;
    core::Worker worker_; // last: its thread ends before the fields it uses go
};

} // namespace di3::search
