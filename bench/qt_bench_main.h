// The main function of the benchmark programs that draw: the benchmarks run inside a Qt
// application of type App, on the offscreen platform unless QT_QPA_PLATFORM names another.
#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <benchmark/benchmark.h>

namespace korvane {

// atEnd runs after the benchmarks while the application still lives: a printer set for
// them must go before it does.
template <class App> int RunQtBenchmarks(int argc, char** argv, void (*atEnd)() = nullptr) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    App app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (atEnd)
        atEnd();
    return 0;
}

} // namespace korvane
