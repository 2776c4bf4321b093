// Calculate on typical inputs and on the finest inputs the calculation accepts.
#include "calc/pattern_list.h"

#include <benchmark/benchmark.h>

namespace korvane {
namespace {

void Calculate(benchmark::State& state, long double palletLength, long double palletWidth,
               long double unitLength, long double unitWidth) {
    TPatternList list;
    list.UseUnitblock = list.UseMultiblock = list.UsePinwheel = list.UseIrregular = true;
    list.PalletLength = palletLength;
    list.PalletWidth = palletWidth;
    list.UnitLength = unitLength;
    list.UnitWidth = unitWidth;
    list.MaxHeight = 50;
    list.MaxWeight = 2500;
    list.UnitHeight = 1;
    list.UnitWeight = 1;
    for (auto _ : state) {
        list.Clear();
        list.Calculate();
        benchmark::DoNotOptimize(list.Count());
    }
    state.counters["patterns"] = list.Count();
    state.counters["record_bytes"] = static_cast<double>(list.Count()) * sizeof(TPatternRec);
}

// The program's defaults: 25 patterns.
BENCHMARK_CAPTURE(Calculate, defaults_48x40_case_12_5x10, 48, 40, 12.5, 10)
    ->Unit(benchmark::kMicrosecond);
// A metric pallet with a common case.
BENCHMARK_CAPTURE(Calculate, pallet_1200x1000_case_200x150, 1200, 1000, 200, 150)
    ->Unit(benchmark::kMicrosecond);
// The finest inputs the cap accepts: a square unit, MaxCasesAlongSide along both sides.
// (A square unit on a square pallet gives the most patterns of all accepted inputs.)
BENCHMARK_CAPTURE(Calculate, largest_200x200_case_1x1, MaxCasesAlongSide, MaxCasesAlongSide, 1, 1)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace korvane
