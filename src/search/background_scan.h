#pragma once

#include "core/folder_scan.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <thread>

namespace di3::platform {
class FileSystem;
}

namespace di3::search {

// The walk and the filter of one search, on a thread of their own so that the window's events, the stop
// button's above all, are answered at once in every phase. What it reports reaches the GUI thread as
// queued calls on this object: `phase` (2 once the walk is done and the filter starts) and `done` with
// the outcome. A stop is looked at after every folder and every file; the destructor stops the scan and waits
// for its thread, so nothing of it outlives its window.
class BackgroundScan : public QObject {
    Q_OBJECT
public:
    using PhaseCallback = std::function<void(int phase)>;
    using DoneCallback = std::function<void(core::ScanOutcome outcome)>;

    BackgroundScan(const platform::FileSystem& fs, const QString& folder, PhaseCallback phase, DoneCallback done,
                   QObject* parent = nullptr);
    ~BackgroundScan() override;

    // Asks the running phase to stop; any thread. The filter starts with the request cleared, as the
    // walk's stop stops only the walk.
    void stop() { prerusit_ = true; }

private:
    void run(const platform::FileSystem& fs, QString folder);

    PhaseCallback phase_;
    DoneCallback done_;
    std::atomic<bool> prerusit_ = false;
    std::thread thread_;
};

} // namespace di3::search
