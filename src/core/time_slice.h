#pragma once

#include <QElapsedTimer>

#include <functional>

namespace di3::core {

// Lets pending window events run from a long loop: tick() after every item runs the yield once a time
// slice has passed since the last one, so a loop over many small items does not pay a yield per item.
class TimeSlice {
public:
    static constexpr qint64 defaultSliceMs = 10;

    explicit TimeSlice(std::function<void()> yield, qint64 sliceMs = defaultSliceMs);
    void tick();
    // Runs the yield now, whatever time has passed.
    void now();

private:
    std::function<void()> yield_;
    qint64 sliceMs_;
    QElapsedTimer since_;
};

} // namespace di3::core
