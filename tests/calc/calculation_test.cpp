#include "calc/pattern_list.h"
#include "tests/calc/calc_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace korvane {
namespace {

using test::Calculated;
using test::Inputs;


TEST(Calculation, DefaultInputsGiveTwentyFivePatterns) {
    const TPatternList list = Calculated({});
    ASSERT_EQ(list.Count(), 25);
    EXPECT_EQ(list.MinAreaUsed, 65);
    EXPECT_EQ(list.MaxAreaUsed, 97);
}

} // namespace
} // namespace korvane
