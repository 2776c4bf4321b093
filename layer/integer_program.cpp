#include "integer_program.h"

#include "program_solver.h"

#include <algorithm>

namespace korvane::layer {

namespace {

std::int32_t IndexOf(const std::vector<Length>& v, Length p) {
    return static_cast<std::int32_t>(std::lower_bound(v.begin(), v.end(), p) - v.begin());
}

// Of the points of one axis, those not dominated by another: at a point p the cases of
// way k are those starting in (p - extent[k], p], a run of that way's starts. A point
// whose runs all lie within another point's runs (an empty run within any) adds no row.
// Equal runs keep the first point.
std::vector<Length> Undominated(std::vector<Length> points,
                                const std::vector<const std::vector<Length>*>& starts,
                                const std::vector<Length>& extent) {
    std::sort(points.begin(), points.end());
    points.erase(std::unique(points.begin(), points.end()), points.end());
    const std::size_t n = points.size(), ways = starts.size();
    std::vector<std::int32_t> lo(n * ways), hi(n * ways);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t k = 0; k < ways; ++k) {
            lo[i * ways + k] = IndexOf(*starts[k], points[i] - extent[k] + 1);
            hi[i * ways + k] = static_cast<std::int32_t>(
                std::upper_bound(starts[k]->begin(), starts[k]->end(), points[i]) -
                starts[k]->begin());
        }
    const auto within = [&](std::size_t i, std::size_t j) { // runs of i within those of j
        for (std::size_t k = 0; k < ways; ++k) {
            const std::int32_t l = lo[i * ways + k], h = hi[i * ways + k];
            if (l < h && (lo[j * ways + k] > l || hi[j * ways + k] < h))
                return false;
        }
        return true;
    };
    std::vector<Length> kept;
    for (std::size_t i = 0; i < n; ++i) {
        bool dominated = false;
        for (std::size_t j = 0; j < n && !dominated; ++j)
            dominated = j != i && within(i, j) && (!within(j, i) || j < i);
        if (!dominated)
            kept.push_back(points[i]);
    }
    return kept;
}

} // namespace

std::vector<Length> ReducedRaster(Length side, Length w, Length a, Length b) {
    if (w > side)
        return {};
    const Raster all(side, a, b);
    std::vector<Length> out;
    for (Length t : ConicCombinations(side - w, a, b))
        out.push_back(all[all.Floor(side - w - t)]);
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

PackingProgram::PackingProgram(const Instance& in) : in_(in) {
    struct Way {
        Length dx, dy;
        std::vector<Length> xs, ys;
    };
    std::vector<Way> ways;
    for (int turn = 0; turn < (in.a == in.b ? 1 : 2); ++turn) {
        Way w{turn == 0 ? in.a : in.b, turn == 0 ? in.b : in.a, {}, {}};
        w.xs = ReducedRaster(in.X, w.dx, in.a, in.b);
        w.ys = ReducedRaster(in.Y, w.dy, in.a, in.b);
        if (!w.xs.empty() && !w.ys.empty())
            ways.push_back(std::move(w));
    }
    // Two cases overlap exactly when one's corner lies inside the other, so the corners
    // are the points the rows need; of points where the same cases meet, or fewer, one
    // is enough. The cases at a point are a product of a run of starts across and one
    // down for each way, so that holds for the whole point when it holds on each axis.
    std::vector<Length> px, py;
    std::vector<const std::vector<Length>*> startsX, startsY;
    std::vector<Length> extentX, extentY;
    for (const Way& w : ways) {
        px.insert(px.end(), w.xs.begin(), w.xs.end());
        py.insert(py.end(), w.ys.begin(), w.ys.end());
        startsX.push_back(&w.xs);
        startsY.push_back(&w.ys);
        extentX.push_back(w.dx);
        extentY.push_back(w.dy);
    }
    px = Undominated(std::move(px), startsX, extentX);
    py = Undominated(std::move(py), startsY, extentY);
    for (const Way& w : ways) {
        std::int64_t across = 0, down = 0;
        for (Length x : w.xs)
            across += IndexOf(px, x + w.dx) - IndexOf(px, x);
        for (Length y : w.ys)
            down += IndexOf(py, y + w.dy) - IndexOf(py, y);
        m_.entries += across * down;
    }
    if (TooLarge())
        return;

    const auto npx = static_cast<std::int32_t>(px.size());
    std::vector<int> raw; // row of each entry, before rows with one entry are dropped
    std::vector<int> count(static_cast<std::size_t>(npx) * py.size(), 0);
    std::vector<int> rawStart{0};
    for (const Way& w : ways)
        for (Length x : w.xs)
            for (Length y : w.ys) {
                m_.columns.push_back({x, y, w.dx, w.dy});
                for (std::int32_t j = IndexOf(py, y); j < IndexOf(py, y + w.dy); ++j)
                    for (std::int32_t i = IndexOf(px, x); i < IndexOf(px, x + w.dx); ++i) {
                        raw.push_back(j * npx + i);
                        ++count[static_cast<std::size_t>(raw.back())];
                    }
                rawStart.push_back(static_cast<int>(raw.size()));
            }
    // A point only one case can cover says nothing its bounds do not.
    std::vector<int> renumber(count.size(), -1);
    for (std::size_t r = 0; r < count.size(); ++r)
        if (count[r] > 1) {
            renumber[r] = m_.nrows++;
            m_.rhs.push_back(1);
        }
    m_.start.assign(1, 0);
    for (std::size_t k = 0; k < m_.columns.size(); ++k) {
        for (int e = rawStart[k]; e < rawStart[k + 1]; ++e)
            if (const int r = renumber[static_cast<std::size_t>(raw[static_cast<std::size_t>(e)])];
                r >= 0) {
                m_.rows.push_back(r);
                m_.values.push_back(1);
            }
        m_.start.push_back(static_cast<int>(m_.rows.size()));
    }
}

PackingProgram::~PackingProgram() = default;

std::int64_t PackingProgram::Bound(SearchControl& control, std::int64_t enough) {
    if (TooLarge() || control.CheckNow())
        return -1;
    if (m_.columns.empty())
        return 0;
    const ProgramSolver* solver = LoadProgramSolver();
    return solver ? solver->bound(m_, control, enough) : -1;
}

SearchResult PackingProgram::Solve(std::int64_t target, SearchControl& control) {
    if (target <= 0)
        return {Verdict::Found, {}};
    if (TooLarge())
        return {Verdict::TooLarge, {}};
    if (static_cast<std::int64_t>(m_.columns.size()) < target)
        return {Verdict::Impossible, {}};
    if (control.CheckNow())
        return {};
    // Without its solver the program is beyond this search, as a too large one is.
    const ProgramSolver* solver = LoadProgramSolver();
    return solver ? solver->solve(m_, target, control) : SearchResult{Verdict::TooLarge, {}};
}

SearchResult IpSearch(const Instance& instance, std::int64_t target, SearchControl& control) {
    return PackingProgram(instance).Solve(target, control);
}

} // namespace korvane::layer
