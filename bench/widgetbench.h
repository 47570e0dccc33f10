#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>

#include <functional>

// main() of a benchmark that needs real widgets: the offscreen platform unless another is chosen, one
// QApplication for all runs, and `cleanUp` while it still exists (widgets kept between runs die there).
inline int runWidgetBenchmarks(int argc, char** argv, const std::function<void()>& cleanUp = {}) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (cleanUp)
        cleanUp();
    return 0;
}
