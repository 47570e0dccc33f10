/*
 * Measures elapsed time from construction or the last restart; a zero budget expires at once.
 */
#include "core/time_slice.h"

namespace di3::core {

TimeSlice::TimeSlice(qint64 sliceMs)
    : sliceMs_(sliceMs) {
    since_.start();
}

bool TimeSlice::expired() const {
    return since_.elapsed() >= sliceMs_;
}

void TimeSlice::restart() {
    since_.restart();
}

} // namespace di3::core
