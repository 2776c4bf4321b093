// The exact step as an integer program: a binary variable for each case lying either
// way at each pair of positions, and for each point of the position grid at most one
// case covering it. Positions are reduced raster points: a layout pushed to the right
// and then every coordinate rounded down to a conic combination stays a layout, so a
// case of extent w starts at the largest conic combination not above side - w - t for
// some conic combination t, which leaves far fewer positions than every conic combination.
// The rows are the cliques of the overlap graph, so the linear relaxation alone gives a
// bound that is seldom above the optimum; COIN-OR CBC solves the program with the count
// to reach as a cutoff, so an infeasible program proves that count impossible.
#pragma once

#include "instance.h"
#include "program_solver.h"
#include "search_control.h"
#include "verdict.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace korvane::layer {

// The positions where a case of extent `w` may start along `side` without losing any
// layout: the largest conic combination not above side - w - t, t a conic combination.
std::vector<Length> ReducedRaster(Length side, Length w, Length a, Length b);

// Most non-zero entries of a program the search builds: the solver's time grows with
// them, and its work between two checks of the stop request with it (at 32,000, as on
// pallet 86 x 52 with case 9 x 5, the linear program alone takes seconds and each of the
// few solves the branch and cut still starts after a stop some 10 ms).
inline constexpr std::int64_t MaxIpEntries = 100'000;
// From InteriorEntries to MaxInteriorEntries non-zeros the interior point method takes
// the linear relaxation: below, the simplex is as fast; above, the whole solve takes
// longer than the default budget, and one of its iterations, which cannot be stopped
// halfway, a tenth of a second and more (on a busy machine: 35 ms at 23,000, 75 to
// 120 ms at 32,000, up to 0.7 s at 87,000), which a cancel would wait for. The simplex
// stops between its iterations.
inline constexpr std::int64_t InteriorEntries = 3'000;
inline constexpr std::int64_t MaxInteriorEntries = 25'000;

class PackingProgram {
public:
    explicit PackingProgram(const Instance& instance);
    ~PackingProgram();
    PackingProgram(const PackingProgram&) = delete;
    PackingProgram& operator=(const PackingProgram&) = delete;

    bool TooLarge() const { return m_.entries > MaxIpEntries; }
    std::int64_t Entries() const { return m_.entries; }

    // The floor of the linear relaxation, from a dual solution checked here (so rounding
    // in the solver cannot make it too small); -1 when stopped or too large. The middling
    // programs are solved by the interior point method, several times faster than the
    // simplex on them, which ends as soon as its duals give a bound of `enough` or less.
    std::int64_t Bound(SearchControl& control, std::int64_t enough = -1);

    // A layout of `target` cases, or the proof that none exists. The solver checks the
    // stop request between its simplex iterations and its nodes. Both are solved in the
    // solver's module (program_solver.h); without it, the bound is -1 and the program
    // too large.
    SearchResult Solve(std::int64_t target, SearchControl& control);

private:
    Instance in_;
    PackingMatrix m_;
};

// One-shot form of PackingProgram::Solve.
SearchResult IpSearch(const Instance& instance, std::int64_t target, SearchControl& control);

} // namespace korvane::layer
