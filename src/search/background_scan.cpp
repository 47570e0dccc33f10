#include "search/background_scan.h"

namespace di3::search {

BackgroundScan::BackgroundScan(const platform::FileSystem& fs, const QString& folder, PhaseCallback phase,
                               DoneCallback done, QObject* context)
    : phase_(std::move(phase))
    , done_(std::move(done))
    , worker_(context) {
    worker_.start([this, &fs, folder](std::stop_token end, const core::Worker::Deliver& deliver) {
        run(fs, folder, end, deliver);
    });
}

BackgroundScan::~BackgroundScan() = default;

void BackgroundScan::run(const platform::FileSystem& fs, const QString& folder, const std::stop_token& end,
                         const core::Worker::Deliver& deliver) {
    core::ScanControl control;
    // Looked at after every folder and every file (a load and a branch: no time slice is needed). The
    // core's flag is this thread's own; a stop request is used up by the phase that acts on it, and the end
    // of the scan stops every phase.
    control.sliceMs = 0;
    control.yield = [&] {
        if (end.stop_requested() || (prerusit_.load(std::memory_order_relaxed) && prerusit_.exchange(false)))
            control.prerusit = true;
    };
    // The names are ranked as they are found: a stop leaves only the last batch of them to sort.
    core::NameRanker ranker(true);
    core::ScanOutcome outcome = core::scanFolder(
        fs, folder, control,
        [&](int phase) {
            if (phase != 1)
                deliver([report = phase_, phase] { report(phase); });
        },
        &ranker);
    core::NameRanks ranks = ranker.finish(outcome.matches);
    // The window may end the scan from its report: the report is a copy, not the scan's own.
    deliver([report = done_, out = std::move(outcome), ranks = std::move(ranks)]() mutable {
        report(std::move(out), std::move(ranks));
    });
}

} // namespace di3::search
