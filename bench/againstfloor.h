#pragma once

#include <benchmark/benchmark.h>

#include <QByteArray>

#include <chrono>
#include <functional>
#include <vector>

#include <sys/stat.h>

// The floor most benchmarks compare with: one plain stat() of each host path.
inline void statEach(const std::vector<QByteArray>& hostPaths) {
    struct stat st;
    for (const QByteArray& p : hostPaths)
        benchmark::DoNotOptimize(::stat(p.constData(), &st));
}

// Times `layer` against its `floor` in alternation, so that a busy machine slows both alike. The iteration
// time is the layer's (register the benchmark with UseManualTime()); the counters give both per pass and
// their ratio. `untimed` runs before each pass, outside both clocks.
template <class Floor, class Layer>
void timeAgainstFloor(benchmark::State& state, Floor floor, Layer layer, const std::function<void()>& untimed = {}) {
    using Clock = std::chrono::steady_clock;
    double floorNs = 0;
    double layerNs = 0;
    for (auto _ : state) {
        if (untimed)
            untimed();
        const auto a = Clock::now();
        floor();
        const auto b = Clock::now();
        layer();
        const auto c = Clock::now();
        floorNs += std::chrono::duration<double, std::nano>(b - a).count();
        layerNs += std::chrono::duration<double, std::nano>(c - b).count();
        state.SetIterationTime(std::chrono::duration<double>(c - b).count());
    }
    const double n = double(state.iterations());
    state.counters["floor_ms"] = floorNs / n / 1e6;
    state.counters["layer_ms"] = layerNs / n / 1e6;
    state.counters["ratio"] = layerNs / floorNs;
}
