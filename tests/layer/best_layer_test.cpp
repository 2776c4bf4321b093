#include "integer_program.h"
#include "layer/best_layer.h"
#include "layer/best_layer_pattern.h"
#include "tests/layer/sound_layout.h"
#include "tests/support/calc_fixture.h"
#include "upper_bounds.h"
#include "validate.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <random>
#include <string>
#include <thread>

namespace korvane {
namespace {

using test::ExpectSound;

// Where the bounds say more than fits, the exact step proves the count: pallet 6 x 3
// with case 4 x 1 holds 3 (one per row), though area and Barnes both allow 4; 29 x 21
// with 8 x 3 holds 23 against bounds of 25, which takes the integer program.
TEST(BestLayer, ExactStepProvesBelowTheBounds) {
    struct Row {
        TBestLayerRequest request;
        std::int32_t bounds, best;
    };
    for (const Row& r : {Row{{6, 3, 4, 1}, 4, 3}, Row{{29, 21, 8, 3}, 25, 23}}) {
        TBestLayerOptions options;
        options.TimeLimitSeconds = 60;
        const TBestLayer best = SearchBestLayer(r.request, options);
        EXPECT_EQ(best.AreaBound, r.bounds);
        EXPECT_EQ(best.BarnesBound, r.bounds);
        EXPECT_EQ(best.Count, r.best);
        EXPECT_EQ(best.Bound, r.best);
        EXPECT_TRUE(best.Proven);
        ExpectSound(r.request, best);
    }
}

TEST(BestLayer, FractionalInputsAreScaledWithoutLoss) {
    // 4850 x 4025 in hundredths; the same instance in whole numbers gives the same count.
    const TBestLayerRequest fractional{48.5L, 40.25L, 12.5L, 10};
    const TBestLayer best = SearchBestLayer(fractional);
    EXPECT_EQ(best.Decimals, 2);
    EXPECT_EQ(best.Count, SearchBestLayer({4850, 4025, 1250, 1000}).Count);
    EXPECT_EQ(best.Count, 15);
    EXPECT_TRUE(best.Proven);
    ExpectSound(fractional, best);
    EXPECT_EQ(InUnits(4025, best.Decimals), 40.25L);
}

TEST(BestLayer, BarnesBoundOfSmallCases) {
    // Pallet 6 x 3, case 4 x 1: 4 x 1 bars leave min(2*3, 2*1) = 2 uncovered, and a
    // waste of 2 is congruent to 18 modulo 4, so 4 cases.
    EXPECT_EQ(layer::BarnesBound(3, 6, 4, 1), 4);
    // Pallet 5 x 5, case 2 x 1: bars of 2 leave min(1, 1) = 1, so 12.
    EXPECT_EQ(layer::BarnesBound(5, 5, 2, 1), 12);
    EXPECT_EQ(layer::AreaBound(5, 5, 2, 1), 12);
}

// Every position a case can take along a side, against trying every sum.
TEST(BestLayer, ConicCombinationsAreEverySumOnce) {
    for (layer::Length b = 1; b <= 7; ++b)
        for (layer::Length a = b; a <= 12; ++a)
            for (layer::Length side : {0, 1, 5, 12, 13, 40, 97}) {
                std::vector<layer::Length> sums;
                for (layer::Length v = 0; v <= side; ++v)
                    for (layer::Length i = 0; i * a <= v; ++i)
                        if ((v - i * a) % b == 0) {
                            sums.push_back(v);
                            break;
                        }
                EXPECT_EQ(layer::ConicCombinations(side, a, b), sums)
                    << side << " by " << a << " and " << b;
            }
}

struct BadLayout {
    const char* name;
    layer::Layout layout;
    const char* fault; // part of the message
};

TEST(BestLayer, ValidatorRefusesUnsoundLayouts) {
    const layer::Instance pallet{10, 8, 4, 2};
    const std::vector<BadLayout> cases = {
        {"overlap above", {{0, 0, 4, 2}, {3, 1, 4, 2}}, "overlap"},
        {"overlap below", {{0, 2, 4, 2}, {3, 1, 4, 2}}, "overlap"},
        {"same place", {{2, 2, 2, 4}, {2, 2, 2, 4}}, "overlap"},
        {"down a column",
         {{0, 0, 4, 2}, {0, 2, 4, 2}, {0, 4, 4, 2}, {0, 6, 4, 2}, {0, 5, 4, 2}},
         "overlap"},
        {"inside a wider case",
         {{0, 0, 4, 2}, {4, 0, 4, 2}, {6, 2, 2, 4}, {5, 1, 2, 4}},
         "overlap"},
        {"outside", {{8, 0, 4, 2}}, "leaves the pallet"},
        {"negative", {{0, -1, 2, 4}}, "leaves the pallet"},
        {"wrong size", {{0, 0, 4, 4}}, "does not have the case's sides"},
    };
    for (const BadLayout& c : cases) {
        const std::string fault = layer::CheckLayout(pallet, c.layout);
        EXPECT_NE(fault.find(c.fault), std::string::npos) << c.name << ": " << fault;
    }
    // Touching sides are no overlap, across and down.
    EXPECT_EQ(layer::CheckLayout(pallet, {{0, 0, 4, 2}, {4, 0, 2, 4}, {6, 0, 4, 2}}), "");
    EXPECT_EQ(layer::CheckLayout(pallet, {{0, 0, 4, 2},
                                          {0, 2, 4, 2},
                                          {0, 4, 4, 2},
                                          {0, 6, 4, 2},
                                          {4, 0, 2, 4},
                                          {4, 4, 2, 4},
                                          {6, 6, 4, 2}}),
              "");

    // The sweep against comparing every pair, on random layouts of a few cases.
    std::mt19937 random(12);
    for (int round = 0; round < 3000; ++round) {
        layer::Layout layout;
        const int n = 2 + round % 5;
        for (int i = 0; i < n; ++i) {
            const bool turned = random() % 2 == 1;
            const layer::Length dx = turned ? 2 : 4, dy = turned ? 4 : 2;
            layout.push_back({static_cast<layer::Length>(random() % (11 - dx)),
                              static_cast<layer::Length>(random() % (9 - dy)), dx, dy});
        }
        bool overlap = false;
        for (int i = 0; i < n; ++i)
            for (int k = 0; k < i; ++k) {
                const layer::Placed &p = layout[static_cast<std::size_t>(i)],
                                    &q = layout[static_cast<std::size_t>(k)];
                overlap = overlap || (p.x < q.x + q.dx && q.x < p.x + p.dx && p.y < q.y + q.dy &&
                                      q.y < p.y + p.dy);
            }
        EXPECT_EQ(layer::CheckLayout(pallet, layout).empty(), !overlap) << "round " << round;
    }
}

TEST(BestLayer, TimeBudgetEndsWithASoundLayoutAndItsGap) {
    const TBestLayerRequest hard{74, 46, 7, 5};
    TBestLayerOptions options;
    options.TimeLimitSeconds = 0.01;
    const TBestLayer best = SearchBestLayer(hard, options);
    ASSERT_FALSE(best.Proven) << "proven within 10 ms; pick a harder instance";
    EXPECT_EQ(best.End, TBestLayerEnd::TimeLimit);
    EXPECT_LT(best.Seconds, 5);
    EXPECT_GT(best.Count, 0);
    EXPECT_GT(best.Bound, best.Count);
    ExpectSound(hard, best);
}

// A work budget searches exactly as far every time, on one thread whatever was asked,
// so the same request gives the same count, bound and layout; the work it took is
// counted, and a budget too small for a hard instance says it ran out.
TEST(BestLayer, WorkBudgetGivesTheSameLayoutEveryTime) {
    const TBestLayerRequest hard{74, 46, 7, 5};
    TBestLayerOptions options;
    options.WorkLimit = 300;
    options.Threads = 2;
    const TBestLayer first = SearchBestLayer(hard, options);
    ASSERT_FALSE(first.Proven) << "proven within the budget; pick a harder instance";
    EXPECT_EQ(first.End, TBestLayerEnd::WorkLimit);
    EXPECT_GE(first.Work, options.WorkLimit);
    ExpectSound(hard, first);
    for (int run = 0; run < 3; ++run) {
        const TBestLayer again = SearchBestLayer(hard, options);
        EXPECT_EQ(again.Count, first.Count);
        EXPECT_EQ(again.Bound, first.Bound);
        EXPECT_EQ(again.Work, first.Work);
        EXPECT_EQ(again.Layout, first.Layout);
    }
    // A generous budget proves what the time limit proves.
    options.WorkLimit = 1'000'000;
    const TBestLayer easy = SearchBestLayer({48, 40, 12.5, 10}, options);
    EXPECT_TRUE(easy.Proven);
    EXPECT_EQ(easy.End, TBestLayerEnd::Finished);
}

// A layout too large to lay out and check in the time is no result, and the result says
// what was found: 998,001 cases of 1 x 1 on 999 x 999 with no time to speak of. (How
// closely the limit is kept is measured by the benchmark, not here.)
TEST(BestLayer, ALayoutTooLargeForTheTimeIsSaidSo) {
    const TBestLayerRequest huge{999, 999, 1, 1};
    TBestLayerOptions options;
    options.TimeLimitSeconds = 1e-6;
    const TBestLayer best = SearchBestLayer(huge, options);
    EXPECT_EQ(best.Unbuilt, 998001);
    EXPECT_EQ(best.Count, 0);
    EXPECT_TRUE(best.Layout.empty());
    EXPECT_EQ(best.Bound, 998001);
    EXPECT_FALSE(best.Proven);
    EXPECT_EQ(best.End, TBestLayerEnd::TimeLimit);

    // A work budget holds the same way.
    TBestLayerOptions budget;
    budget.WorkLimit = 50;
    const TBestLayer small = SearchBestLayer(huge, budget);
    EXPECT_EQ(small.Unbuilt, 998001);
    EXPECT_EQ(small.Count, 0);
    EXPECT_EQ(small.End, TBestLayerEnd::WorkLimit);

    // With the time, the same layout is built, checked and proven.
    options.TimeLimitSeconds = 60;
    const TBestLayer built = SearchBestLayer(huge, options);
    EXPECT_EQ(built.Count, 998001);
    EXPECT_EQ(built.Unbuilt, 0);
    EXPECT_TRUE(built.Proven);
}

TEST(BestLayer, CancellationFromAnotherThreadEndsWithASoundLayout) {
    const TBestLayerRequest hard{74, 46, 7, 5};
    std::stop_source stop;
    TBestLayerOptions options;
    options.TimeLimitSeconds = 600;
    options.Cancel = stop.get_token();
    std::vector<TBestLayerProgress> progress;
    options.Progress = [&](const TBestLayerProgress& p) { progress.push_back(p); };
    std::jthread canceller([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        stop.request_stop();
    });
    const auto start = std::chrono::steady_clock::now();
    const TBestLayer best = SearchBestLayer(hard, options);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60));
    ExpectSound(hard, best);
    if (!best.Proven) {
        EXPECT_EQ(best.End, TBestLayerEnd::Cancelled);
    }
    // Progress came on this thread, within 0 to 1, and ended with "Done".
    ASSERT_FALSE(progress.empty());
    for (const TBestLayerProgress& p : progress) {
        EXPECT_GE(p.Fraction, 0);
        EXPECT_LE(p.Fraction, 1);
    }
    EXPECT_EQ(progress.back().Phase, TBestLayerPhase::Done);
    EXPECT_EQ(progress.back().Count, best.Count);
}

// The linear program and the branch and cut stop inside the solver when asked: on pallet
// 86 x 52 with case 9 x 5 the relaxation alone takes seconds and 99 cases are neither
// found nor refuted for minutes, so both would run on without the stop. On 35 x 63 with
// 8 x 3 the interior point method takes the relaxation, in a third of a second and more.
TEST(BestLayer, IntegerProgramStopsWhenCancelled) {
    layer::PackingProgram program({52, 86, 9, 5});
    ASSERT_FALSE(program.TooLarge());
    const auto cancelled = [&](auto&& run) {
        std::stop_source stop;
        layer::SearchControl control(stop.get_token(),
                                     layer::SearchControl::Clock::now() + std::chrono::hours(1));
        std::jthread canceller([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            stop.request_stop();
        });
        return run(control);
    };
    EXPECT_EQ(cancelled([&](layer::SearchControl& c) { return program.Bound(c); }), -1);
    layer::PackingProgram middling({35, 63, 8, 3});
    ASSERT_GE(middling.Entries(), layer::InteriorEntries);
    ASSERT_LE(middling.Entries(), layer::MaxInteriorEntries);
    EXPECT_EQ(cancelled([&](layer::SearchControl& c) { return middling.Bound(c); }), -1);
    const layer::SearchResult r =
        cancelled([&](layer::SearchControl& c) { return program.Solve(99, c); });
    EXPECT_EQ(r.verdict, layer::Verdict::Stopped);
    EXPECT_TRUE(r.layout.empty());
}

// Programs of InteriorEntries to MaxInteriorEntries take the interior point method: their
// bounds are the floors of the relaxations the simplex gave (Cover II classes whose
// relaxation lies below the area bound), and asked for no more than a bound, it stops
// once it has one.
TEST(BestLayer, InteriorPointBoundsOfLargerPrograms) {
    struct Row {
        layer::Instance in;
        std::int64_t bound, area;
    };
    for (const Row& r : {Row{{43, 69, 13, 4}, 56, 57}, Row{{63, 101, 17, 6}, 61, 62},
                         Row{{56, 68, 10, 7}, 53, 54}}) {
        SCOPED_TRACE(testing::Message() << r.in.X << " x " << r.in.Y);
        layer::PackingProgram program(r.in);
        EXPECT_GE(program.Entries(), layer::InteriorEntries);
        EXPECT_LE(program.Entries(), layer::MaxInteriorEntries);
        EXPECT_EQ(layer::AreaBound(r.in.X, r.in.Y, r.in.a, r.in.b), r.area);
        layer::SearchControl control({},
                                     layer::SearchControl::Clock::now() + std::chrono::seconds(60));
        EXPECT_EQ(program.Bound(control), r.bound);
        const std::int64_t enough = program.Bound(control, r.area - 1);
        EXPECT_GE(enough, r.bound);
        EXPECT_LE(enough, r.area - 1);
    }
}

TEST(BestLayer, OneThreadGivesTheSameCount) {
    TBestLayerOptions options;
    options.Threads = 1;
    options.TimeLimitSeconds = 120;
    const TBestLayer best = SearchBestLayer({84, 53, 18, 5}, options);
    EXPECT_EQ(best.Count, 49);
    EXPECT_TRUE(best.Proven);
}

struct Refusal {
    TBestLayerRequest request;
    const char* message;
};

TEST(BestLayer, RefusesInputsItCannotScale) {
    const std::vector<Refusal> cases = {
        {{0, 40, 12.5, 10}, "Pallet length must be a number above 0, not 0."},
        {{48, 40, 12.1234567L, 10},
         "Unit length 12.1234567 has more than 6 decimal places; the best layer is searched "
         "on exact figures."},
        {{48, 2e9L, 12.5, 10},
         "Pallet width 2000000000 is too large to search the best layer: figures with 1 "
         "decimal place must stay below 100000000."},
        {{1000, 1000, 0.5, 0.5},
         "The unit 0.5 x 0.5 is too small for the pallet 1000 x 1000 to search the best "
         "layer: 2000 units would fit along one side, and at most 1000 can be searched."},
    };
    for (const Refusal& c : cases) {
        try {
            SearchBestLayer(c.request);
            ADD_FAILURE() << c.message;
        } catch (const EBestLayerRefused& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST(BestLayerPattern, RowAppearsOnlyWhenItBeatsTheList) {
    test::Inputs in;
    in.PalletLength = 84;
    in.PalletWidth = 53;
    in.UnitLength = 18;
    in.UnitWidth = 5;
    TPatternList list = test::Calculated(in);
    const std::int32_t before = list.Count();
    const TBestLayer best = SearchBestLayer(BestLayerRequest(list));
    ASSERT_TRUE(BestLayerBeatsList(list, best));
    const TBestLayerPattern row = AppendBestLayer(list, best);

    const TPatternRec& rec = list.Items(before);
    EXPECT_EQ(rec.Number, before + 1);
    EXPECT_EQ(rec.PatternType, "Best Layer");
    EXPECT_EQ(rec.PerTier, 49);
    // 49 cases of 18 x 5 cover 4410 of 4452; the weight limit of 2500 at 20 a case
    // leaves 2 of the 5 tiers the height allows.
    EXPECT_EQ(rec.Tiers, 2);
    EXPECT_EQ(rec.Units, 98);
    EXPECT_EQ(rec.Weight, 1960);
    EXPECT_EQ(rec.AreaUsed, 99);
    EXPECT_EQ(list.MaxAreaUsed, 99);
    EXPECT_EQ(row.Record.Number, rec.Number);
    ASSERT_EQ(row.Cases.size(), 49u);
    // The outline is centred on the pallet and holds every case.
    EXPECT_NEAR(rec.Bounds.Left + rec.Bounds.Right, 5300, 1);
    EXPECT_NEAR(rec.Bounds.Top + rec.Bounds.Bottom, 8400, 1);
    for (const TRect& c : row.Cases) {
        EXPECT_GE(c.Left, rec.Bounds.Left);
        EXPECT_GE(c.Top, rec.Bounds.Top);
        EXPECT_LE(c.Right, rec.Bounds.Right);
        EXPECT_LE(c.Bottom, rec.Bounds.Bottom);
        const std::int32_t w = c.Right - c.Left, h = c.Bottom - c.Top;
        EXPECT_TRUE((w == 1800 && h == 500) || (w == 500 && h == 1800));
    }
    // Side counts: the cases that touch each side of the outline.
    std::int32_t top = 0, left = 0, bottom = 0, right = 0;
    for (const TRect& c : row.Cases) {
        top += c.Top == rec.Bounds.Top;
        left += c.Left == rec.Bounds.Left;
        bottom += c.Bottom == rec.Bounds.Bottom;
        right += c.Right == rec.Bounds.Right;
    }
    EXPECT_EQ(rec.TopWidths + rec.TopLengths, top);
    EXPECT_EQ(rec.LeftWidths + rec.LeftLengths, left);
    EXPECT_EQ(rec.BottomWidths + rec.BottomLengths, bottom);
    EXPECT_EQ(rec.RightWidths + rec.RightLengths, right);

    // The program's defaults: the multi-block pattern 5 already holds the best 15.
    const TPatternList defaults = test::Calculated({});
    const TBestLayer fifteen = SearchBestLayer(BestLayerRequest(defaults));
    EXPECT_EQ(fifteen.Count, 15);
    EXPECT_FALSE(BestLayerBeatsList(defaults, fifteen));
}

} // namespace
} // namespace korvane
