#include "instance.h"

#include <algorithm>

namespace korvane::layer {

std::vector<Length> ConicCombinations(Length side, Length a, Length b) {
    // The sums with the same remainder modulo b are the smallest of them, i*a for the
    // least such i, and every b above it. So one pass over the blocks of b lengths, each
    // taking the remainders reached by then in order, lists them sorted without listing
    // the same sum twice: work in proportion to the blocks times the remainders reached,
    // where listing every pair and sorting took the square of the cases along the side.
    struct Start {
        Length remainder, first;
    };
    std::vector<Start> starts;
    for (Length i = 0; i * a <= side; ++i)
        starts.push_back({i * a % b, i * a});
    // Of each remainder the first, least sum stays.
    std::stable_sort(starts.begin(), starts.end(),
                     [](const Start& s, const Start& t) { return s.remainder < t.remainder; });
    starts.erase(
        std::unique(starts.begin(), starts.end(),
                    [](const Start& s, const Start& t) { return s.remainder == t.remainder; }),
        starts.end());
    std::vector<Length> values;
    for (Length block = 0; block <= side; block += b)
        for (const Start& s : starts) {
            const Length v = block + s.remainder;
            if (v > side)
                break;
            if (s.first <= v)
                values.push_back(v);
        }
    return values;
}

Length Shrunk(Length side, Length a, Length b) {
    Length best = 0;
    for (Length i = 0; i * a <= side; ++i)
        best = std::max(best, i * a + (side - i * a) / b * b);
    return best;
}

std::vector<Partition> EfficientPartitions(Length side, Length a, Length b) {
    std::vector<Partition> parts;
    for (Length i = 0; i * a <= side; ++i)
        parts.push_back({i, (side - i * a) / b});
    return parts;
}

Raster::Raster(Length side, Length a, Length b, bool lookup)
    : values_(ConicCombinations(side, a, b)) {
    if (lookup && side < MaxTable) {
        floors_.resize(static_cast<std::size_t>(side) + 1);
        std::int32_t at = 0;
        for (Length v = 0; v <= side; ++v) {
            while (at + 1 < Size() && values_[static_cast<std::size_t>(at) + 1] <= v)
                ++at;
            floors_[static_cast<std::size_t>(v)] = at;
        }
    }
}

std::int32_t Raster::FloorBySearch(Length v) const {
    const auto it = std::upper_bound(values_.begin(), values_.end(), v);
    return static_cast<std::int32_t>(it - values_.begin()) - 1;
}

} // namespace korvane::layer
