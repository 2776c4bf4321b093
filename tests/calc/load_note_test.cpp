// Why a list carries no load: a case taller than the maximum height, or a tier heavier
// than the maximum weight even in the pattern with the fewest cases per tier. The list's
// own figures stay as calculated.
#include "calc/load_note.h"
#include "tests/support/calc_fixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace korvane {
namespace {

struct NoteCase {
    const char* Name;
    test::Inputs Inputs;
    char Separator;
    std::optional<std::string> Note;
};

std::ostream& operator<<(std::ostream& out, const NoteCase& c) {
    return out << c.Name;
}

class LoadNote : public ::testing::TestWithParam<NoteCase> {};

TEST_P(LoadNote, SaysWhyNoTierIsCarried) {
    const NoteCase& c = GetParam();
    const TPatternList list = test::Calculated(c.Inputs);
    ASSERT_GT(list.Count(), 0);
    EXPECT_EQ(NoTierNote(list, c.Separator), c.Note);
    if (c.Note) {
        for (std::int32_t i = 0; i < list.Count(); ++i) {
            EXPECT_EQ(list.Items(i).Tiers, 0);
            EXPECT_EQ(list.Items(i).Units, 0);
        }
    }
}

// The defaults' lightest tier holds 10 cases.
INSTANTIATE_TEST_SUITE_P(
    Loads, LoadNote,
    ::testing::Values(NoteCase{"defaults_carry", {}, '.', std::nullopt},
                      NoteCase{"tier_exactly_the_maximum",
                               {.MaxWeight = 1000, .UnitWeight = 100},
                               '.',
                               std::nullopt},
                      NoteCase{"tier_too_heavy",
                               {.MaxWeight = 1000, .UnitWeight = 120},
                               '.',
                               "One tier weighs 1,200, more than the maximum weight 1,000"},
                      NoteCase{"tier_too_heavy_comma_locale",
                               {.MaxWeight = 1000.5L, .UnitWeight = 120},
                               ',',
                               "One tier weighs 1.200, more than the maximum weight 1.000,5"},
                      // 10 x 99.99 truncates to 999, as the list's weights do: the tier is carried.
                      NoteCase{"truncated_tier_within_the_maximum",
                               {.MaxWeight = 999, .UnitWeight = 99.99L},
                               '.',
                               std::nullopt},
                      NoteCase{"case_too_tall",
                               {.MaxHeight = 1750, .UnitHeight = 1800.5L},
                               '.',
                               "One case is 1,800.5 high, more than the maximum height 1,750"}),
    [](const auto& info) { return std::string(info.param.Name); });

// The list keeps what the note needs as records are added: a list cleared and filled
// again by a load that can be carried has no note, and the other way round.
TEST(LoadNoteAfterClear, FollowsTheListFilledLast) {
    TPatternList list;
    test::Assign(list, {.MaxWeight = 1000, .UnitWeight = 120});
    list.Calculate();
    ASSERT_TRUE(NoTierNote(list));
    list.Clear();
    EXPECT_EQ(NoTierNote(list), std::nullopt);
    test::Assign(list, {});
    list.Calculate();
    EXPECT_EQ(NoTierNote(list), std::nullopt);
    list.Clear();
    test::Assign(list, {.MaxHeight = 1750, .UnitHeight = 1800.5L});
    list.Calculate();
    EXPECT_EQ(NoTierNote(list), "One case is 1,800.5 high, more than the maximum height 1,750");
}

} // namespace
} // namespace korvane
