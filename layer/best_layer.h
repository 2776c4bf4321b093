// The best layer: the most cases of one size that fit in one tier of a pallet, turned
// either way, with one layout that holds them and an upper bound that proves it best
// when the two meet. Beyond the four pattern families of the calculation, which are
// fast and familiar but leave a case or two on the table for some sizes.
//
// Flow: the figures are scaled to whole numbers without loss and the pallet's sides
// shrunk to what cases can fill; the area and Barnes bounds cap the count; a recursive
// five-block heuristic finds a layout, guillotine cuts first; where it stays below the
// bound, the area and Barnes bounds of other instances that hold the same layouts (the
// same partitions of both sides) may cap the count lower; then two threads run side by
// side: one looks for more cases (a branch and bound, then a recursive partitioning of
// L-shaped pieces, then restarts of the branch and bound), the other lowers the bound
// (the linear relaxation of a position-indexed integer program) and either finds more
// cases or proves there are none (the integer program, the branch and bound). The exact
// searches run on the smallest instance of the same layouts. Every layout is checked
// before it is returned. The search keeps to a time budget, laying out and checking
// included, can be cancelled from another thread and reports its progress.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <stop_token>
#include <string>
#include <vector>

namespace korvane {

struct TBestLayerRequest {
    long double PalletLength = 0; // down
    long double PalletWidth = 0;  // across
    long double UnitLength = 0;
    long double UnitWidth = 0;
};

enum class TBestLayerPhase { Bounds, FiveBlock, Searching, Done };
// "Bounds", "Five-block", "Searching", "Done".
const char* PhaseName(TBestLayerPhase phase);

struct TBestLayerProgress {
    double Fraction = 0; // of the time budget used, 0 to 1
    TBestLayerPhase Phase = TBestLayerPhase::Bounds;
    std::int32_t Count = 0;
    std::int32_t Bound = 0;
};

struct TBestLayerOptions {
    double TimeLimitSeconds = 2.0;
    std::stop_token Cancel;
    // Called on the caller's thread, a few times a second while the search runs.
    std::function<void(const TBestLayerProgress&)> Progress;
    std::int32_t Threads = 2; // 1 runs every phase on the caller's thread
    // With a limit, the search ends after that much work instead of at the time limit,
    // on one thread: the same request then gives the same count, bound and layout on any
    // machine, however busy (TBestLayer::Work says how much it took).
    std::uint64_t WorkLimit = 0;
};

// One case, in units of 10^-Decimals of the user's unit: corner at (X, Y) from the
// pallet's top-left corner, X across the width, Y down the length.
struct TPlacedCase {
    std::int64_t X = 0, Y = 0, Across = 0, Down = 0;
    friend bool operator==(const TPlacedCase&, const TPlacedCase&) = default;
};

enum class TBestLayerEnd { Finished, TimeLimit, WorkLimit, Cancelled };

// What found a layout: whole blocks (a pallet no case fits), the five-block heuristic,
// the L-pieces, or one of the two exact searches.
enum class TBestLayerMethod { Block, FiveBlock, LPieces, BranchAndBound, IntegerProgram };
// "block", "five-block", "L-pieces", "branch and bound", "integer program".
const char* MethodName(TBestLayerMethod method);

struct TBestLayer {
    std::int32_t Count = 0;
    // The best upper bound known: the area and Barnes bounds, or Count once the exact
    // search has shown that Count + 1 cases do not fit.
    std::int32_t Bound = 0;
    bool Proven = false; // Count == Bound
    double Seconds = 0;
    std::uint64_t Work = 0; // the units of work the search used, as WorkLimit counts them
    TBestLayerEnd End = TBestLayerEnd::Finished;
    std::int32_t Decimals = 0; // the layout's figures are in 10^-Decimals of the unit
    std::vector<TPlacedCase> Layout;
    // A layout of more cases than Count that the search found but could not order and
    // check within the time limit (a million cases take longer than a short limit), so
    // it is not the result; 0 when there was none.
    std::int32_t Unbuilt = 0;
    std::int32_t AreaBound = 0;
    std::int32_t BarnesBound = 0;
    TBestLayerMethod Method = TBestLayerMethod::Block;
};

// An input the search cannot take; the text says why.
class EBestLayerRefused : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// A layout that failed the check: a fault of the search, never shown as a result.
class EBestLayerFault : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

TBestLayer SearchBestLayer(const TBestLayerRequest& request, const TBestLayerOptions& options = {});

// A figure of a layout in the user's unit.
long double InUnits(std::int64_t scaled, std::int32_t decimals);

} // namespace korvane
