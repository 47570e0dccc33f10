#include "core/time_slice.h"

namespace di3::core {

TimeSlice::TimeSlice(std::function<void()> yield, qint64 sliceMs) : m_yield(std::move(yield)), m_sliceMs(sliceMs) {
    m_since.start();
}

void TimeSlice::tick() {
    if (m_since.elapsed() >= m_sliceMs)
        now();
}

void TimeSlice::now() {
    if (m_yield)
        m_yield();
    m_since.restart();
}

} // namespace di3::core
