// Calculate on typical inputs and on the finest inputs the calculation accepts.
#include "calc/pattern_list.h"
#include "tests/support/calc_fixture.h"

#include <benchmark/benchmark.h>

namespace korvane {
namespace {

void Calculate(benchmark::State& state, long double palletLength, long double palletWidth,
               long double unitLength, long double unitWidth) {
    test::Inputs in;
    in.PalletLength = palletLength;
    in.PalletWidth = palletWidth;
    in.UnitLength = unitLength;
    in.UnitWidth = unitWidth;
    in.UnitHeight = 1;
    in.UnitWeight = 1;
    std::int32_t count = 0;
    // A fresh list each time, as on the program's first run: a list that has been filled
    // before keeps its storage and would hide the cost of growing it.
    for (auto _ : state) {
        TPatternList list;
        test::Assign(list, in);
        list.Calculate();
        count = list.Count();
        benchmark::DoNotOptimize(count);
    }
    state.counters["patterns"] = count;
    state.counters["record_bytes"] = static_cast<double>(count) * sizeof(TPatternRec);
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

// The window sorts every new list by number before it shows it, and again when a column's
// header is clicked: the largest list as calculated (already in number order), and by
// area used, descending.
void SortLargest(benchmark::State& state, std::int32_t column, bool ascending) {
    test::Inputs in;
    in.PalletLength = in.PalletWidth = MaxCasesAlongSide;
    in.UnitLength = in.UnitWidth = in.UnitHeight = in.UnitWeight = 1;
    TPatternList calculated;
    test::Assign(calculated, in);
    calculated.Calculate();
    for (auto _ : state) {
        state.PauseTiming();
        TPatternList list = calculated;
        state.ResumeTiming();
        list.Sort(column, ascending);
        benchmark::DoNotOptimize(list.Items(0));
    }
}
BENCHMARK_CAPTURE(SortLargest, by_number, 0, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SortLargest, by_area_used_descending, 5, false)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace korvane
