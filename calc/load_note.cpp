#include "calc/load_note.h"

#include "numeric/numeric.h"

#include <algorithm>
#include <cstdio>

namespace korvane {

namespace {

// The shortest form of up to 15 significant digits, its whole part grouped by thousands.
std::string Figure(long double value, char decimalSeparator) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.15Lg", value);
    std::string text = buffer;
    // Exponent forms and the like are shown as they are.
    if (text.find_first_not_of("-0123456789.") != std::string::npos)
        return text;
    const std::size_t point = text.find('.');
    if (point != std::string::npos)
        text[point] = decimalSeparator;
    const char group = decimalSeparator == ',' ? '.' : ',';
    const std::size_t digitsBegin = text[0] == '-' ? 1 : 0;
    for (std::size_t end = std::min(point, text.size()); end > digitsBegin + 3; end -= 3)
        text.insert(end - 3, 1, group);
    return text;
}

} // namespace

std::optional<std::string> NoTierNote(const TPatternList& list, char decimalSeparator) {
    if (list.Count() == 0 || list.MostTiers() > 0)
        return std::nullopt;
    const std::int32_t lightest = list.FewestPerTier();
    if (list.UnitHeight > list.MaxHeight)
        return "One case is " + Figure(list.UnitHeight, decimalSeparator) +
               " high, more than the maximum height " + Figure(list.MaxHeight, decimalSeparator);
    // Truncated as the list's weights are.
    const long double tier = Trunc(static_cast<long double>(lightest) * list.UnitWeight);
    return "One tier weighs " + Figure(tier, decimalSeparator) + ", more than the maximum weight " +
           Figure(list.MaxWeight, decimalSeparator);
}

} // namespace korvane
