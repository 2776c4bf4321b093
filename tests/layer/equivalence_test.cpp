// Instances with the same partitions of both sides: their members, their bounds, and
// layouts laid out again from one into another; and the real cases they prove.
#include "equivalence.h"
#include "five_block.h"
#include "layer/best_layer.h"
#include "tests/layer/sound_layout.h"
#include "upper_bounds.h"
#include "validate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <numeric>
#include <ostream>
#include <random>
#include <tuple>

namespace korvane {
namespace {

using layer::Instance;
using layer::Length;

// The instance the search takes for a pallet and case in whole figures: sides shrunk,
// the common divisor of the case's sides taken out.
Instance Searched(Length length, Length width, Length l, Length w) {
    const Length a = std::max(l, w), b = std::min(l, w), g = std::gcd(a, b);
    return {layer::Shrunk(width, a, b) / g, layer::Shrunk(length, a, b) / g, a / g, b / g};
}

// The five-block heuristic's layout of the whole pallet, checked.
layer::Layout FiveBlockLayout(const Instance& in, std::int32_t depth) {
    layer::SearchControl control({}, layer::SearchControl::Clock::now() + std::chrono::seconds(60));
    layer::LocalControl local(control);
    layer::FiveBlock five(in, local, depth);
    five.Value(in.X, in.Y);
    layer::Layout layout;
    five.Append(in.X, in.Y, 0, 0, layout);
    EXPECT_EQ(layer::CheckLayout(in, layout), "");
    return layout;
}

struct RealCase {
    Length length, width, l, w;
    std::int32_t best;
    Instance member; // of the same class, whose own bounds are `best`
    friend std::ostream& operator<<(std::ostream& os, const RealCase& c) {
        return os << c.length << " x " << c.width << " with " << c.l << " x " << c.w;
    }
};

// Real cases in millimetres that their own area and Barnes bounds leave one to five
// cases open, proven by the bounds of a member of their class.
const RealCase RealCases[] = {
    {1200, 1000, 96, 55, 223, {72, 87, 7, 4}},
    {1200, 800, 102, 63, 146, {291, 442, 38, 23}},
    {1140, 1140, 101, 65, 192, {34, 34, 3, 2}},
    {1165, 1165, 193, 66, 103, {85, 85, 14, 5}},
};

TEST(Equivalence, RealCasesAreProvenByAMemberOfTheirClass) {
    for (const RealCase& c : RealCases) {
        SCOPED_TRACE(testing::Message() << c);
        const Instance in = Searched(c.length, c.width, c.l, c.w);
        layer::Equivalence equivalence(in);
        Instance member;
        ASSERT_TRUE(equivalence.Member(c.member.a, c.member.b, member));
        EXPECT_EQ(member.X, c.member.X);
        EXPECT_EQ(member.Y, c.member.Y);
        EXPECT_GT(layer::UpperBound(in.X, in.Y, in.a, in.b), c.best);
        EXPECT_EQ(layer::UpperBound(c.member.X, c.member.Y, c.member.a, c.member.b), c.best);
        EXPECT_EQ(equivalence.Bound(), c.best);

        const TBestLayerRequest request{
            static_cast<long double>(c.length), static_cast<long double>(c.width),
            static_cast<long double>(c.l), static_cast<long double>(c.w)};
        // The search ends as soon as it has the proof; the limit only keeps a slow build
        // from ending first.
        TBestLayerOptions options;
        options.TimeLimitSeconds = 60;
        const TBestLayer best = SearchBestLayer(request, options);
        EXPECT_EQ(best.Count, c.best);
        EXPECT_EQ(best.Bound, c.best);
        EXPECT_TRUE(best.Proven);
        test::ExpectSound(request, best);
    }
}

TEST(Equivalence, SmallestMemberAndNonMembers) {
    layer::Equivalence equivalence(Searched(1200, 1000, 96, 55));
    const Instance& s = equivalence.Smallest();
    EXPECT_EQ(s.X, 72);
    EXPECT_EQ(s.Y, 87);
    EXPECT_EQ(s.a, 7);
    EXPECT_EQ(s.b, 4);
    Instance m;
    // Cases of other proportions take other partitions; a case is given length first.
    EXPECT_FALSE(equivalence.Member(8, 4, m));
    EXPECT_FALSE(equivalence.Member(4, 7, m));
    EXPECT_FALSE(equivalence.Member(6, 4, m));
    // An instance already smallest in its class stays as it is.
    const Instance cover{26, 43, 7, 3};
    const Instance same = layer::Equivalence(cover).Smallest();
    EXPECT_EQ(same.X, 26);
    EXPECT_EQ(same.b, 3);
}

struct Pair {
    const char* name;
    Instance in, member;
};

// A layout of one member laid out in another holds as many cases and passes the
// validator, both ways. Two cases that touch only at a corner (the second row) are side
// by side both across and down, and must stay so. A nearly square case has a square
// member, whose cases have no way to keep: any mix of the two ways fits as many along a
// side as squares do.
TEST(Equivalence, LayoutsAreLaidOutAgainInAnotherMember) {
    const Pair pairs[] = {
        {"1200 x 1000 with 96 x 55", Searched(1200, 1000, 96, 55), {72, 87, 7, 4}},
        {"1200 x 800 with 141 x 56", Searched(1200, 800, 141, 56), {28, 42, 5, 2}},
        {"1140 x 1140 with 101 x 65", Searched(1140, 1140, 101, 65), {34, 34, 3, 2}},
        {"1200 x 800 with 102 x 63", Searched(1200, 800, 102, 63), {291, 442, 38, 23}},
        {"1200 x 800 with 52 x 51", Searched(1200, 800, 52, 51), {15, 23, 1, 1}},
    };
    for (const Pair& p : pairs) {
        SCOPED_TRACE(p.name);
        Instance member;
        ASSERT_TRUE(layer::Equivalence(p.in).Member(p.member.a, p.member.b, member));
        ASSERT_EQ(member.X, p.member.X);
        ASSERT_EQ(member.Y, p.member.Y);
        // Pinwheels in the member, whose positions are few; guillotine cuts in the
        // instance in millimetres, where pinwheels take seconds.
        for (const auto& [from, to, depth] :
             {std::tuple{p.member, p.in, 1}, std::tuple{p.in, p.member, 0}}) {
            const layer::Layout layout = FiveBlockLayout(from, depth);
            const layer::Layout moved = layer::Transfer(layout, from, to);
            EXPECT_EQ(moved.size(), layout.size());
            EXPECT_EQ(layer::CheckLayout(to, moved), "");
        }
    }
}

// Every layout is a lower bound on every member's count, so no member's bound may fall
// below a layout found in the instance or in its smallest member; and each layout goes
// to the other and back. Real sizes drawn from a fixed seed: whole millimetres, cases of
// 30 to 300 mm. Pinwheels only in the smallest members.
TEST(Equivalence, NoMemberBoundsBelowALayoutOfTheClass) {
    std::mt19937 random(7);
    const auto draw = [&](Length least, Length most) {
        return least + static_cast<Length>(random() % static_cast<std::uint32_t>(most - least + 1));
    };
    int smaller = 0;
    for (int k = 0; k < 200; ++k) {
        const Length length = draw(600, 1300), width = draw(400, length);
        const Length l = draw(30, 300), w = draw(30, 300);
        const Instance in = Searched(length, width, l, w);
        SCOPED_TRACE(testing::Message() << length << " x " << width << " with " << l << " x " << w);
        if (in.X == 0 || in.Y == 0)
            continue;
        layer::Equivalence equivalence(in);
        const Instance& small = equivalence.Smallest();
        if (small.a == in.a && small.b == in.b)
            continue;
        ++smaller;
        const std::int64_t bound = equivalence.Bound();
        // Pinwheels take seconds from a hundred or so positions a side.
        const bool few = layer::Raster(small.X, small.a, small.b).Size() <= 60 &&
                         layer::Raster(small.Y, small.a, small.b).Size() <= 60;
        for (const auto& [from, to, depth] :
             {std::tuple{in, small, 0}, std::tuple{small, in, few ? 1 : 0}}) {
            const layer::Layout layout = FiveBlockLayout(from, depth);
            EXPECT_GE(bound, static_cast<std::int64_t>(layout.size()));
            const layer::Layout there = layer::Transfer(layout, from, to);
            EXPECT_EQ(layer::CheckLayout(to, there), "");
            const layer::Layout back = layer::Transfer(there, to, from);
            EXPECT_EQ(back.size(), layout.size());
            EXPECT_EQ(layer::CheckLayout(from, back), "");
        }
    }
    // Most real sizes have a smaller member, or the table would show little.
    EXPECT_GT(smaller, 150);
}

} // namespace
} // namespace korvane
