// Whole-number form of one best-layer problem and the sets of positions a case can take
// in it. A layout can always be pushed towards the origin until every case touches the
// pallet edge or another case; then every coordinate is a sum of case lengths and widths
// (a conic combination), so the searches only ever look at those values.
#pragma once

#include <cstdint>
#include <vector>

namespace korvane::layer {

using Length = std::int64_t;

// One placed case, in whole scaled units: corner (x, y), extents dx across and dy down.
struct Placed {
    Length x = 0, y = 0, dx = 0, dy = 0;
    friend bool operator==(const Placed&, const Placed&) = default;
};
using Layout = std::vector<Placed>;

// A pallet X across by Y down and a case a by b (a >= b), all whole numbers above 0.
struct Instance {
    Length X = 0, Y = 0, a = 0, b = 0;
};

// The sums i*a + j*b (i, j >= 0) not above `side`, ascending, 0 included.
std::vector<Length> ConicCombinations(Length side, Length a, Length b);

// The largest conic combination not above `side`: nothing that fits is lost by
// shrinking a side to it.
Length Shrunk(Length side, Length a, Length b);

// The efficient partitions of a side: (i, j) with i*a + j*b <= side < i*a + (j+1)*b,
// for every i with i*a <= side. Two sides with the same set allow the same layouts.
struct Partition {
    std::int64_t lengths = 0, widths = 0;
    friend bool operator==(const Partition&, const Partition&) = default;
};
std::vector<Partition> EfficientPartitions(Length side, Length a, Length b);

// Sorted positions with a lookup from a length to the largest position not above it.
class Raster {
public:
    Raster() = default;
    // `lookup`: keep a table from every length to its position, for searches that look
    // positions up millions of times a second (where the side is short enough for one).
    Raster(Length side, Length a, Length b, bool lookup = false);
    const std::vector<Length>& Values() const { return values_; }
    std::int32_t Size() const { return static_cast<std::int32_t>(values_.size()); }
    Length operator[](std::int32_t i) const { return values_[static_cast<std::size_t>(i)]; }
    // Index of the largest value not above v (v >= 0). Inline: the five-block heuristic
    // asks it hundreds of millions of times.
    std::int32_t Floor(Length v) const {
        if (static_cast<std::uint64_t>(v) < floors_.size())
            return floors_[static_cast<std::size_t>(v)];
        return FloorBySearch(v);
    }

private:
    std::int32_t FloorBySearch(Length v) const;

    static constexpr Length MaxTable = Length{1} << 16;
    std::vector<Length> values_;
    std::vector<std::int32_t> floors_; // Floor(v) by v, for sides below MaxTable
};

} // namespace korvane::layer
