// The best-layer search on single small cases of real sizes, as the window and
// korvane-cli best run it (two threads, a budget of 2 s): the time until the count is
// proven, or the budget ends. The whole catalogue of such cases, with the share proven:
// korvane-bench-best-layer small.
#include "layer/best_layer.h"

#include <benchmark/benchmark.h>

namespace korvane {
namespace {

void Search(benchmark::State& state, long double palletLength, long double palletWidth,
            long double unitLength, long double unitWidth) {
    TBestLayer best;
    for (auto _ : state) {
        best = SearchBestLayer({palletLength, palletWidth, unitLength, unitWidth});
        benchmark::DoNotOptimize(best.Count);
    }
    state.counters["count"] = best.Count;
    state.counters["bound"] = best.Bound;
    state.counters["proven"] = best.Proven ? 1 : 0;
}

// 223 cases, where the instance's own area and Barnes bounds allow 224: the bounds of a
// smaller instance with the same layouts (7 x 4 on 72 x 87) say 223.
BENCHMARK_CAPTURE(Search, iso_1200x1000_case_96x55, 1200, 1000, 96, 55)
    ->Unit(benchmark::kMillisecond);
// 230, the bounds: guillotine cuts hold fewer, a pinwheel of blocks holds 230.
BENCHMARK_CAPTURE(Search, eur_1200x800_case_81x51, 1200, 800, 81, 51)
    ->Unit(benchmark::kMillisecond);
// 50 against bounds of 51 (a class of Cover II): the linear relaxation proves it.
BENCHMARK_CAPTURE(Search, cover2_68x34_case_9x5, 68, 34, 9, 5)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace korvane
