// Extents of pattern blocks in hundredths, shared by the generators.
#pragma once

#include "calc/pattern_rec.h"

#include <cstdint>

namespace korvane::extents {

// count x dimension x 100, formed left to right in extended precision. The multi-block
// and irregular extents add such products; forming the sum first and scaling after can
// differ in the last place and so flip a rounding at an exact half.
inline long double Scaled(std::int32_t count, long double dimension) {
    return static_cast<long double>(count) * dimension * ScaleFactor;
}

} // namespace korvane::extents
