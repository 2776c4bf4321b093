#include "calc/pattern_list.h"
#include "tests/support/calc_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace korvane {
namespace {

using test::Calculated;

std::vector<std::int32_t> Numbers(const TPatternList& list) {
    std::vector<std::int32_t> numbers;
    for (std::int32_t i = 0; i < list.Count(); ++i)
        numbers.push_back(list.Items(i).Number);
    return numbers;
}

std::vector<std::int32_t> Range(std::int32_t from, std::int32_t to) {
    std::vector<std::int32_t> v;
    for (std::int32_t n = from; n <= to; ++n)
        v.push_back(n);
    return v;
}

TEST(PatternList, ItemsOutsideTheListRaiseTheIndexError) {
    const TPatternList list = Calculated({});
    for (std::int32_t index : {-1, 25, 1000}) {
        try {
            (void)list.Items(index);
            FAIL() << "index " << index << " was accepted";
        } catch (const EListError& e) {
            EXPECT_EQ(std::string(e.what()),
                      "List index out of bounds (" + std::to_string(index) + ")");
        }
    }
    EXPECT_EQ(list.Count(), 25);
}

TEST(PatternList, AddNumbersByCountAndClearKeepsTheParameters) {
    TPatternList list;
    list.PalletLength = 48;
    list.MinAreaUsed = 5;
    list.Add({});
    list.Add({});
    EXPECT_EQ(Numbers(list), (std::vector<std::int32_t>{1, 2}));
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.PalletLength, 48);
    EXPECT_EQ(list.MinAreaUsed, 5);
}

// Every default pattern has 5 tiers, so sorting by tiers compares equal throughout and
// the order left is the quicksort's own, whichever the direction.
TEST(PatternList, TiesComeOutInTheQuicksortsOrder) {
    const std::vector<std::int32_t> ties = {17, 18, 19, 14, 15, 16, 23, 24, 25, 20, 21, 22, 13,
                                            4,  5,  6,  1,  2,  3,  10, 11, 12, 7,  8,  9};
    for (bool ascending : {true, false}) {
        TPatternList list = Calculated({});
        list.Sort(2, ascending);
        EXPECT_EQ(Numbers(list), ties) << (ascending ? "ascending" : "descending");
        list.Sort(-1, true);
        EXPECT_EQ(Numbers(list), Range(1, 25));
    }
}

TEST(PatternList, SortKeys) {
    TPatternList list = Calculated({});
    list.Sort(-1, false);
    const std::vector<std::int32_t> upward = Range(1, 25);
    EXPECT_EQ(Numbers(list), std::vector<std::int32_t>(upward.rbegin(), upward.rend()));
    list.Sort(0, true); // the type column orders by number, not by name
    EXPECT_EQ(Numbers(list), Range(1, 25));
    list.Sort(1, false);
    for (std::int32_t i = 1; i < list.Count(); ++i)
        EXPECT_GE(list.Items(i - 1).PerTier, list.Items(i).PerTier);
    list.Sort(5, true);
    EXPECT_EQ(list.Items(0).Number, 4);  // area 65
    EXPECT_EQ(list.Items(24).Number, 5); // area 97
    list.Sort(99, true);                 // an unknown column orders by number
    EXPECT_EQ(Numbers(list), Range(1, 25));
}

// One list calculated again with another weight, height or unit weight gives what a new
// list gives: the tier counts it remembers between patterns belong to one set of limits.
TEST(PatternList, RecalculatedWithOtherLimitsMatchesAFreshList) {
    TPatternList list;
    for (const test::Inputs& in :
         {test::Inputs{.MaxWeight = 1000, .UnitWeight = 20},
          test::Inputs{.MaxWeight = 700, .UnitWeight = 20},
          test::Inputs{.MaxHeight = 30, .MaxWeight = 700, .UnitWeight = 20},
          test::Inputs{.MaxWeight = 700, .UnitWeight = 7.5L}}) {
        list.Clear();
        test::Assign(list, in);
        list.Calculate();
        const TPatternList fresh = Calculated(in);
        ASSERT_EQ(list.Count(), fresh.Count());
        for (std::int32_t i = 0; i < list.Count(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(list.Items(i).Tiers, fresh.Items(i).Tiers);
            EXPECT_EQ(list.Items(i).Units, fresh.Items(i).Units);
            EXPECT_EQ(list.Items(i).Weight, fresh.Items(i).Weight);
        }
    }
}

TEST(PatternList, SortingAnEmptyListDoesNothing) {
    TPatternList list;
    list.Sort(3, false);
    EXPECT_EQ(list.Count(), 0);
}

TEST(PatternList, RatingsOfTheDefaults) {
    const TPatternList list = Calculated({});
    std::vector<std::int32_t> ratings;
    for (std::int32_t i = 0; i < list.Count(); ++i)
        ratings.push_back(list.Rating(i));
    std::vector<std::int32_t> expected(25, 0);
    expected[5 - 1] = 3;
    for (int n : {6, 8, 11})
        expected[static_cast<std::size_t>(n - 1)] = 2;
    for (int n : {7, 17, 22})
        expected[static_cast<std::size_t>(n - 1)] = 1;
    EXPECT_EQ(ratings, expected);
}

struct RatingCase {
    const char* name;
    std::int32_t min, max, area;
    const char* type;
    std::int32_t level;
};

class Rating : public ::testing::TestWithParam<RatingCase> {};

TEST_P(Rating, Level) {
    const RatingCase& c = GetParam();
    TPatternList list;
    TPatternRec rec;
    rec.AreaUsed = c.area;
    rec.PatternType = c.type;
    list.Add(rec);
    list.MinAreaUsed = c.min;
    list.MaxAreaUsed = c.max;
    EXPECT_EQ(list.Rating(0), c.level);
    EXPECT_THROW((void)list.Rating(1), EListError);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, Rating,
    ::testing::Values(RatingCase{"above_four_tenths", 40, 90, 62, "Multiblock", 1},
                      RatingCase{"at_four_tenths", 40, 90, 60, "Multiblock", 0},
                      RatingCase{"above_eight_tenths", 40, 90, 81, "Pinwheel", 2},
                      RatingCase{"ninety_adds_one", 40, 90, 90, "Multiblock", 3},
                      RatingCase{"unitblock_loses_one", 40, 90, 90, "Unitblock", 2},
                      RatingCase{"unitblock_never_below_zero", 40, 90, 41, "Unitblock", 0},
                      RatingCase{"all_equal_unitblock", 100, 100, 100, "Unitblock", 0},
                      RatingCase{"all_equal_irregular", 100, 100, 100, "Irregular", 1},
                      RatingCase{"all_equal_below_ninety", 70, 70, 70, "Irregular", 0},
                      RatingCase{"type_name_is_case_sensitive", 40, 90, 90, "unitblock", 3},
                      RatingCase{"thresholds_round", 65, 97, 78, "Irregular", 0},
                      RatingCase{"thresholds_round_up", 65, 97, 79, "Irregular", 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PatternList, RatingTexts) {
    EXPECT_EQ(RatingText(0), "low");
    EXPECT_EQ(RatingText(1), "fair");
    EXPECT_EQ(RatingText(2), "high");
    EXPECT_EQ(RatingText(3), "very high");
    EXPECT_THROW(RatingText(4), std::out_of_range);
}

struct Rows : TPatternRowTarget {
    std::vector<TPatternRow> rows;
    void AddRow(TPatternRow row) override { rows.push_back(std::move(row)); }
};

TEST(PatternList, AssignToGivesTheListViewRows) {
    test::Inputs in;
    in.UnitWeight = -20; // a negative weight keeps its sign
    TPatternList list = Calculated(in);
    list.Sort(1, false);
    Rows rows;
    rows.rows.push_back({"kept"});
    list.AssignTo(&rows);
    ASSERT_EQ(rows.rows.size(), 26u);
    EXPECT_EQ(rows.rows[0][0], "kept");
    EXPECT_EQ(rows.rows[1],
              (TPatternRow{"5", "Multiblock", "15", "5", "75", "-1500", "97%", "98%"}));
}

TEST(PatternList, AssignToAnyOtherDestinationDoesNothing) {
    const TPatternList list = Calculated({});
    TAssignTarget other;
    list.AssignTo(&other);
    list.AssignTo(nullptr);
    SUCCEED();
}

} // namespace
} // namespace korvane
