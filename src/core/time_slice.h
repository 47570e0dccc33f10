#pragma once

#include <QElapsedTimer>

namespace di3::core {

// The time budget of one slice of long work: a loop looks at expired() after every item and, once it holds,
// returns to its caller (the event loop, for work a window runs in slices), so a loop over many small items
// does not pay for a return per item. restart() begins the next slice.
class TimeSlice {
public:
    static constexpr qint64 defaultSliceMs = 10;

    explicit TimeSlice(qint64 sliceMs = defaultSliceMs);
    bool expired() const;
    void restart();

private:
    qint64 sliceMs_;
    QElapsedTimer since_;
};

} // namespace di3::core
