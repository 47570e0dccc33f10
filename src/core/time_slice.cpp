#include "core/time_slice.h"

namespace di3::core {

TimeSlice::TimeSlice(std::function<void()> yield, qint64 sliceMs)
    : yield_(std::move(yield))
    , sliceMs_(sliceMs) {
    since_.start();
}

void TimeSlice::tick() {
    if (since_.elapsed() >= sliceMs_)
        now();
}

void TimeSlice::now() {
    if (yield_)
        yield_();
    since_.restart();
}

} // namespace di3::core
