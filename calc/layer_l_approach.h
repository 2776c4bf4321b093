// Lower bound beyond the five-block heuristic: recursive partitioning of L-shaped pieces.
// A piece is a rectangle X x Y with the corner [x, X] x [y, Y] taken away (a rectangle
// when nothing is taken). It is divided in two smaller pieces, each an L or a rectangle,
// along a straight cut, a cut from its inner corner, or a cut with one bend; rectangles
// also by a corner cut. Pieces are solved recursively in a canonical position (turned so
// the missing corner is at the top right, and of a piece and its transpose the one with
// the smaller key), memoised with the deepest search finished on each, and pruned where
// a part cannot beat what is already known; rectangles start from the five-block value.
#pragma once

#include "calc/layer_five_block.h"
#include "calc/layer_frame.h"

#include <cstdint>
#include <unordered_map>

namespace korvane::layer {

class LApproach {
public:
    // `target`: stop once the whole pallet holds this many. `maxStates` caps the memo.
    LApproach(const Instance& instance, FiveBlock& rectangles, LocalControl& control,
              std::int64_t target, std::size_t maxStates);

    // Deepens the nesting of divisions one level at a time until the target is met, the
    // search is stopped, or `maxDepth` is done; each level starts from the memo of the last.
    std::int32_t Value(std::int32_t maxDepth);
    void Append(Layout& out);
    bool Exhausted() const { return exhausted_; }

private:
    struct Piece {
        Length X, Y, x, y; // rectangle when x == X and y == Y
    };
    struct Part {
        Piece piece;
        Frame frame; // the part's local coordinates in the divided piece's
    };
    struct Division {
        Part first, second;
    };
    struct Entry {
        std::int32_t value = -1;
        std::int32_t bound = 0;
        std::int8_t depth = -1;  // deepest search finished on the piece
        bool transposed = false; // the division applies to the transposed piece
        std::int8_t kind = -1;   // -1: the five-block value of a rectangle
        std::int32_t p[3] = {0, 0, 0};
    };

    Piece Normal(Piece p) const;
    // The canonical position of a piece: its key and whether it is turned.
    std::uint64_t Key(const Piece& p) const;
    bool Canonical(Piece& p, std::uint64_t& key) const;
    std::int32_t Bound(const Piece& p) const;
    std::int32_t Solve(const Piece& raw, std::int32_t depth);
    std::int32_t SolveCanonical(const Piece& p, std::uint64_t key, std::int32_t depth);
    void Build(const Piece& raw, std::int32_t depth, const Frame& frame, Layout& out);
    // Division `kind` of the piece (already oriented) with its parameters.
    Division Divide(const Piece& p, std::int8_t kind, const std::int32_t* q) const;
    // Tries one division; true when the entry improved.
    bool Try(const Piece& p, std::uint64_t key, std::int32_t depth, bool transposed,
             std::int8_t kind, std::int32_t q0, std::int32_t q1, std::int32_t q2);
    Entry& At(std::uint64_t key) { return memo_[key]; }

    Instance in_;
    FiveBlock& rects_;
    LocalControl& control_;
    std::int64_t target_;
    std::size_t maxStates_;
    Raster raster_;
    bool exhausted_ = false;
    std::int32_t topDepth_ = 0;    // depth of the best value of the whole pallet
    std::int32_t searchDepth_ = 0; // depth being searched
    std::int32_t nesting_ = 0;     // pieces being solved, one inside the other
    static constexpr std::int32_t MaxNesting = 3000;
    std::unordered_map<std::uint64_t, Entry> memo_;
};

} // namespace korvane::layer
