// Lower bound for rectangles: the recursive five-block heuristic. A rectangle is either
// one block of cases all turned the same way, cut in two by a straight (guillotine) cut,
// or divided by a first-order non-guillotine cut into four blocks in a pinwheel around a
// centre block; each part is solved the same way. Parts are memoised on their sides,
// which are always conic combinations, so the table is indexed by raster positions.
#pragma once

#include "instance.h"
#include "search_control.h"

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace korvane::layer {

class FiveBlock {
public:
    // `depth`: how many pinwheel cuts may nest; 0 leaves guillotine cuts only.
    FiveBlock(const Instance& instance, LocalControl& control, std::int32_t depth);

    // Cases in a u x v rectangle (u <= X, v <= Y), solving what is not yet known.
    std::int32_t Value(Length u, Length v);
    // Cases in the whole pallet with pinwheels nested at most `depth` deep (no deeper than
    // the depth given at construction); the search ends once it reaches `bound`, a bound
    // on the whole pallet known beyond the rectangles' own.
    std::int32_t Whole(std::int32_t depth, std::int64_t bound);
    // Appends that rectangle's layout with its corner at (x0, y0).
    void Append(Length u, Length v, Length x0, Length y0, Layout& out) const;
    // The same, asking `stop` about every 4,096 cases: false when it said stop, with only
    // a part of the layout appended.
    bool AppendUnless(Length u, Length v, Length x0, Length y0, Layout& out,
                      const std::function<bool()>& stop) const;

private:
    enum class Kind : std::uint8_t { None, AcrossA, AcrossB, CutX, CutY, Pinwheel };
    // All bytes zero: nothing known yet. The table is made of zeroed memory, which the
    // system hands out untouched: a table of a million rectangles (a pallet of 999 x 999
    // cases) costs only the entries the search reaches, not 24 MB written before it starts.
    // 12 bytes: the pinwheels read three entries at each of their millions of cuts, and
    // the cuts that made an entry's value, read only to lay a layout out, are kept apart.
    struct Entry {
        std::int32_t value;
        std::int32_t bound;
        std::int8_t searched; // one more than the deepest search finished here; 0: none
        Kind kind;
        bool known; // value, bound and kind of the plain blocks set
    };
    // Where the cut (p[0], p[1]) or the pinwheel (x1, x2, y1, y2) of an entry lies.
    struct Cuts {
        std::int32_t p[4];
    };
    struct Free {
        void operator()(void* table) const { std::free(table); }
    };

    std::int32_t Solve(std::int32_t ix, std::int32_t iy, std::int32_t depth);
    // Solve where the memo does not answer already: the pinwheels ask it for five blocks
    // at every one of their millions of cuts, nearly always of a block known.
    std::int32_t Known(std::int32_t ix, std::int32_t iy, std::int32_t depth) {
        const Entry& e = At(ix, iy);
        return e.searched > depth ? e.value : Solve(ix, iy, depth);
    }
    void Pinwheels(std::int32_t ix, std::int32_t iy, std::int32_t depth);
    Entry& At(std::int32_t ix, std::int32_t iy) {
        return memo_.get()[static_cast<std::size_t>(ix) * ny_ + static_cast<std::size_t>(iy)];
    }
    const Entry& At(std::int32_t ix, std::int32_t iy) const {
        return memo_.get()[static_cast<std::size_t>(ix) * ny_ + static_cast<std::size_t>(iy)];
    }
    Cuts& CutsAt(std::int32_t ix, std::int32_t iy) {
        return cuts_.get()[static_cast<std::size_t>(ix) * ny_ + static_cast<std::size_t>(iy)];
    }
    const Cuts& CutsAt(std::int32_t ix, std::int32_t iy) const {
        return cuts_.get()[static_cast<std::size_t>(ix) * ny_ + static_cast<std::size_t>(iy)];
    }
    bool AppendAt(std::int32_t ix, std::int32_t iy, Length x0, Length y0, Layout& out,
                  const std::function<bool()>* stop) const;

    Instance in_;
    LocalControl& control_;
    std::int32_t depth_;
    Raster rx_, ry_;
    std::size_t ny_;
    std::unique_ptr<Entry[], Free> memo_;
    std::unique_ptr<Cuts[], Free> cuts_;
};

} // namespace korvane::layer
