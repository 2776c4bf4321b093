// The best-layer search over the classic benchmark classes and a catalogue of real
// cases, one CSV line per instance: the count, the bounds, whether it is proven, the
// seconds taken and what found the layout. Plot with bench/best_layer_plot.py.
//
//   korvane-bench-best-layer classes FILE [SECONDS]   one "L W l w" per line
//   korvane-bench-best-layer catalogue [SECONDS]      EUR, ISO and GMA pallets
//   korvane-bench-best-layer small [SECONDS]          small cases (below); a summary
//                                                      on standard error: proven within
//                                                      0.1 s and within the budget, mean
//                                                      seconds, each open case
//   korvane-bench-best-layer small-list               the same cases, "L W l w" a line
//   korvane-bench-best-layer cancel FILE [MS]         cancelled after 0 to MS ms (default
//                                                      500); the seconds column is then
//                                                      the time from the cancel to the end
//
// How closely the time limit holds on the largest layouts: korvane-bench-best-layer-limit.
#include "layer/best_layer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using korvane::TBestLayer;
using korvane::TBestLayerOptions;

struct Case {
    const char* pallet;
    long double L, W, l, w;
};

// Pallets and common case footprints: metric cases on the EUR (1200 x 800) and ISO
// (1200 x 1000) pallets in millimetres, inch cases on the GMA pallet (48 x 40 in).
std::vector<Case> Catalogue() {
    const long double metric[][2] = {{600, 400}, {600, 200}, {400, 300}, {400, 200}, {300, 200},
                                     {300, 150}, {200, 150}, {500, 300}, {450, 300}, {380, 280},
                                     {365, 275}, {350, 250}, {330, 210}, {315, 220}, {297, 197},
                                     {280, 185}, {265, 185}, {250, 200}, {240, 160}, {210, 140},
                                     {585, 385}, {595, 395}, {395, 295}, {375, 225}, {325, 265},
                                     {455, 315}, {545, 365}, {255, 175}, {190, 165}, {160, 150}};
    const long double inch[][2] = {{24, 20}, {24, 16}, {20, 16},   {18, 12},    {16, 12},
                                   {15, 10}, {14, 11}, {13, 9},    {12, 10},    {12, 9},
                                   {12, 8},  {10, 8},  {12.5, 10}, {11.5, 8.5}, {17, 11},
                                   {19, 13}, {21, 14}, {9, 6},     {13.5, 9.5}, {16.5, 10.5}};
    std::vector<Case> cases;
    for (const auto& c : metric) {
        cases.push_back({"EUR", 1200, 800, c[0], c[1]});
        cases.push_back({"ISO", 1200, 1000, c[0], c[1]});
    }
    for (const auto& c : inch)
        cases.push_back({"GMA", 48, 40, c[0], c[1]});
    return cases;
}

// Small cases of real sizes: whole-millimetre cases with sides of 50 to 250 mm, at most
// 4 to 1, that take 100 to 300 to a tier by area, on the five common pallets, 100 sizes
// each. Sizes drawn at random, not a list of products, so that no case size is left out
// by taste: from a fixed seed through std::mt19937, whose output the standard fixes, by
// plain remainders (the standard's distributions differ between libraries), so every
// build lists the same 500 cases.
std::vector<Case> SmallCatalogue() {
    struct Pallet {
        const char* name;
        long double L, W;
    };
    const Pallet pallets[] = {{"EUR", 1200, 800},
                              {"ISO", 1200, 1000},
                              {"GMA", 1219, 1016},
                              {"AUS", 1165, 1165},
                              {"1140", 1140, 1140}};
    constexpr int PerPallet = 100, Least = 50, Most = 250;
    std::mt19937 random(29);
    std::vector<Case> cases;
    for (const Pallet& p : pallets) {
        std::vector<std::pair<int, int>> seen;
        while (seen.size() < PerPallet) {
            int l = Least + static_cast<int>(random() % (Most - Least + 1));
            int w = Least + static_cast<int>(random() % (Most - Least + 1));
            if (l < w)
                std::swap(l, w);
            const long double perTier = std::floor(p.L * p.W / (l * w));
            if (l > 4 * w || perTier < 100 || perTier > 300 ||
                std::find(seen.begin(), seen.end(), std::pair{l, w}) != seen.end())
                continue;
            seen.emplace_back(l, w);
            cases.push_back(
                {p.name, p.L, p.W, static_cast<long double>(l), static_cast<long double>(w)});
        }
    }
    return cases;
}

TBestLayer Line(const char* set, long double L, long double W, long double l, long double w,
                double seconds) {
    TBestLayerOptions options;
    options.TimeLimitSeconds = seconds;
    const TBestLayer best = korvane::SearchBestLayer({L, W, l, w}, options);
    std::printf("%s,%Lg,%Lg,%Lg,%Lg,%d,%d,%d,%d,%d,%.6f,%s\n", set, L, W, l, w, best.Count,
                best.Bound, best.AreaBound, best.BarnesBound, best.Proven ? 1 : 0, best.Seconds,
                MethodName(best.Method));
    std::fflush(stdout);
    return best;
}

// The small catalogue's figures: how many are proven within 0.1 s and within the budget,
// the mean time, and each case left open with its count and bound.
void SmallSummary(double seconds) {
    const std::vector<Case> cases = SmallCatalogue();
    std::size_t quick = 0, proven = 0;
    double total = 0;
    std::string open;
    char buf[160];
    for (const Case& c : cases) {
        const TBestLayer best = Line(c.pallet, c.L, c.W, c.l, c.w, seconds);
        total += best.Seconds;
        proven += best.Proven;
        quick += best.Proven && best.Seconds <= 0.1;
        if (!best.Proven) {
            std::snprintf(buf, sizeof buf, "  %s %Lg x %Lg with %Lg x %Lg: %d of at most %d\n",
                          c.pallet, c.L, c.W, c.l, c.w, best.Count, best.Bound);
            open += buf;
        }
    }
    const auto share = [&](std::size_t k) { return 100.0 * static_cast<double>(k) / cases.size(); };
    std::fprintf(stderr,
                 "%zu cases: proven %zu within 0.1 s (%.1f %%), %zu within %g s (%.1f %%); "
                 "mean %.1f ms; open %zu\n%s",
                 cases.size(), quick, share(quick), proven, seconds, share(proven),
                 1000 * total / static_cast<double>(cases.size()), cases.size() - proven,
                 open.c_str());
}

// A search with a long budget, cancelled from another thread after `after`: how long it
// takes to end once asked (0 when it ended first).
void CancelLine(long double L, long double W, long double l, long double w,
                std::chrono::microseconds after) {
    using Clock = std::chrono::steady_clock;
    std::stop_source stop;
    TBestLayerOptions options;
    options.TimeLimitSeconds = 600;
    options.Cancel = stop.get_token();
    std::mutex m;
    std::condition_variable cv;
    bool done = false;
    Clock::time_point asked{};
    std::thread canceller([&] {
        std::unique_lock lock(m);
        if (!cv.wait_for(lock, after, [&] { return done; })) {
            asked = Clock::now();
            stop.request_stop();
        }
    });
    const TBestLayer best = korvane::SearchBestLayer({L, W, l, w}, options);
    const Clock::time_point end = Clock::now();
    {
        std::lock_guard lock(m);
        done = true;
    }
    cv.notify_all();
    canceller.join();
    const double late =
        asked == Clock::time_point{} ? 0 : std::chrono::duration<double>(end - asked).count();
    std::printf("cancel,%Lg,%Lg,%Lg,%Lg,%d,%d,%d,%d,%d,%.6f,%s\n", L, W, l, w, best.Count,
                best.Bound, best.AreaBound, best.BarnesBound, best.Proven ? 1 : 0, late,
                MethodName(best.Method));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || (args[0] == "classes" && args.size() < 2)) {
        std::cerr << "usage: korvane-bench-best-layer classes FILE [SECONDS] | catalogue "
                     "[SECONDS] | small [SECONDS] | small-list | cancel FILE [MS]\n";
        return 2;
    }
    if (args[0] == "small-list") {
        for (const Case& c : SmallCatalogue())
            std::printf("%Lg %Lg %Lg %Lg\n", c.L, c.W, c.l, c.w);
        return 0;
    }
    std::printf("set,L,W,l,w,count,bound,area_bound,barnes_bound,proven,seconds,method\n");
    if (args[0] == "catalogue") {
        const double seconds = args.size() > 1 ? std::atof(args[1].c_str()) : 2.0;
        for (const Case& c : Catalogue())
            Line(c.pallet, c.L, c.W, c.l, c.w, seconds);
        return 0;
    }
    if (args[0] == "small") {
        SmallSummary(args.size() > 1 ? std::atof(args[1].c_str()) : 2.0);
        return 0;
    }
    if (args[0] == "cancel" && args.size() < 2) {
        std::cerr << "usage: korvane-bench-best-layer cancel FILE [MS]\n";
        return 2;
    }
    std::ifstream in(args[1]);
    if (!in) {
        std::cerr << "cannot read " << args[1] << "\n";
        return 2;
    }
    long double L, W, l, w;
    if (args[0] == "cancel") {
        const double ms = args.size() > 2 ? std::atof(args[2].c_str()) : 500.0;
        std::mt19937 random(1);
        std::uniform_real_distribution<double> after(0, ms * 1000);
        while (in >> L >> W >> l >> w)
            CancelLine(L, W, l, w, std::chrono::microseconds(static_cast<long>(after(random))));
        return 0;
    }
    const double seconds = args.size() > 2 ? std::atof(args[2].c_str()) : 2.0;
    while (in >> L >> W >> l >> w)
        Line("class", L, W, l, w, seconds);
    return 0;
}
