#include "search/background_scan.h"

#include <QMetaObject>

namespace di3::search {

namespace {

constexpr qint64 stop_check_ms = 5; // how often the phases look at the stop request

} // namespace

BackgroundScan::BackgroundScan(const platform::FileSystem& fs, const QString& folder, PhaseCallback phase,
                               DoneCallback done, QObject* parent)
    : QObject(parent)
    , phase_(std::move(phase))
    , done_(std::move(done)) {
    thread_ = std::thread([this, &fs, folder] { run(fs, folder); });
}

BackgroundScan::~BackgroundScan() {
    stop();
    thread_.join();
}

void BackgroundScan::run(const platform::FileSystem& fs, QString folder) {
    core::ScanControl control;
    control.sliceMs = stop_check_ms;
    // The core's flag is this thread's own; the stop request reaches it at every time slice.
    control.yield = [&] {
        if (prerusit_)
            control.prerusit = true;
    };
    core::ScanOutcome outcome = core::scanFolder(fs, folder, control, [&](int phase) {
        if (phase == 1)
            return;
        prerusit_ = false;
        QMetaObject::invokeMethod(
            this, [this, phase] { phase_(phase); }, Qt::QueuedConnection);
    });
    QMetaObject::invokeMethod(
        this, [this, out = std::move(outcome)]() mutable { done_(std::move(out)); }, Qt::QueuedConnection);
}

} // namespace di3::search
