#pragma once

#include <QtGlobal>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace di3::platform {

// Calls job(i) for every i below count on up to `threads` threads at once and returns when all are done:
// for calls that wait on round trips to a share rather than on the processor. The jobs must not share
// anything unguarded; each writes its own result slot.
template <typename Job> void inParallel(qsizetype count, int threads, const Job& job) {
    std::atomic<qsizetype> next = 0;
    const auto run = [&] {
        for (qsizetype i = next++; i < count; i = next++)
            job(i);
    };
    std::vector<std::jthread> pool;
    const qsizetype extra = std::min<qsizetype>(threads, count) - 1;
    for (qsizetype t = 0; t < extra; ++t)
        pool.emplace_back(run);
    run();
}

} // namespace di3::platform
