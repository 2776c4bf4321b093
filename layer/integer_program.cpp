#include "integer_program.h"

#include <CbcEventHandler.hpp>
#include <CbcModel.hpp>
#include <CglClique.hpp>
#include <CglGomory.hpp>
#include <CglZeroHalf.hpp>
#include <ClpCholeskyBase.hpp>
#include <ClpEventHandler.hpp>
#include <ClpInterior.hpp>
#include <ClpSimplex.hpp>
#include <OsiClpSolverInterface.hpp>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <type_traits>

namespace korvane::layer {

namespace {

// Ends the solver's simplex iterations when the shared control says stop (time, cancel,
// or another phase that settled the question). Clp calls it after every iteration; the
// clock is read every 8th (an iteration of the larger programs takes up to a millisecond).
// Once stopped, every later solve of the same run ends at its first iteration: the branch
// and cut would otherwise go on resolving its root after the stop.
class LpStop : public ClpEventHandler {
public:
    explicit LpStop(SearchControl& control) : control_(control) {}
    int event(Event e) override {
        if (e != endOfIteration && e != endOfFactorization)
            return -1;
        if (!stopped_ && (++ticks_ & 7) == 0)
            stopped_ = control_.CheckNow();
        return stopped_ ? 0 : -1;
    }
    ClpEventHandler* clone() const override { return new LpStop(*this); }

private:
    SearchControl& control_;
    unsigned ticks_ = 0;
    bool stopped_ = false;
};

// Ends the interior point method, which calls no event handler, after the iteration
// under way once the shared control says stop or the duals of the iteration give a bound
// low enough (any duals give a bound, and the method's come near the optimum within a
// few iterations). It factorises once an iteration, so the check goes there. The method
// cannot end sooner, so it also ends where the iteration after the one under way would end
// past the deadline, judged by how long the last one took (never under a work limit,
// where the clock does not count).
class StoppableCholesky : public ClpCholeskyBase {
public:
    using Clock = SearchControl::Clock;
    StoppableCholesky(SearchControl& control, std::function<bool(const double*)> enough)
        : control_(control), enough_(std::move(enough)) {}
    int factorize(const CoinWorkDouble* diagonal, int* rowsDropped) override {
        const Clock::time_point now = Clock::now();
        if (last_ != Clock::time_point{} &&
            2 * std::chrono::duration<double>(now - last_).count() > control_.SecondsLeft())
            late_ = true;
        last_ = now;
        if (late_ || control_.CheckNow() || enough_(model_->dualRowSolution()))
            model_->setMaximumIterations(0);
        return ClpCholeskyBase::factorize(diagonal, rowsDropped);
    }
    ClpCholeskyBase* clone() const override { return new StoppableCholesky(*this); }
    // Ended for want of time before the deadline.
    bool Late() const { return late_; }

private:
    SearchControl& control_;
    std::function<bool(const double*)> enough_;
    Clock::time_point last_{};
    bool late_ = false;
};

// The same between the branch and cut's nodes and passes.
class NodeStop : public CbcEventHandler {
public:
    explicit NodeStop(SearchControl& control) : control_(control) {}
    CbcAction event(CbcEvent) override { return control_.CheckNow() ? stop : noAction; }
    CbcEventHandler* clone() const override { return new NodeStop(*this); }

private:
    SearchControl& control_;
};

// Runs a cut generator only while the search goes on: one pass over the larger programs
// takes up to a tenth of a second and cannot be interrupted, and the branch and cut
// would start passes after a stop.
class StoppableCuts : public CglCutGenerator {
public:
    StoppableCuts(const CglCutGenerator& inner, SearchControl& control)
        : inner_(inner.clone()), control_(control) {}
    StoppableCuts(const StoppableCuts& o)
        : CglCutGenerator(o), inner_(o.inner_->clone()), control_(o.control_) {}
    StoppableCuts& operator=(const StoppableCuts&) = delete;
    void generateCuts(const OsiSolverInterface& si, OsiCuts& cs,
                      const CglTreeInfo info = CglTreeInfo()) override {
        if (!control_.CheckNow())
            inner_->generateCuts(si, cs, info);
    }
    CglCutGenerator* clone() const override { return new StoppableCuts(*this); }
    void refreshSolver(OsiSolverInterface* solver) override { inner_->refreshSolver(solver); }
    bool mayGenerateRowCutsInTree() const override { return inner_->mayGenerateRowCutsInTree(); }
    bool needsOptimalBasis() const override { return inner_->needsOptimalBasis(); }
    int maximumLengthOfCutInTree() const override { return inner_->maximumLengthOfCutInTree(); }

private:
    std::unique_ptr<CglCutGenerator> inner_;
    SearchControl& control_;
};

// The matrix is handed to the solver as it is.
static_assert(std::is_same_v<CoinBigIndex, int>);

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
        entries_ += across * down;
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
                columns_.push_back({x, y, w.dx, w.dy});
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
            renumber[r] = nrows_++;
            rhs_.push_back(1);
        }
    start_.assign(1, 0);
    for (std::size_t k = 0; k < columns_.size(); ++k) {
        for (int e = rawStart[k]; e < rawStart[k + 1]; ++e)
            if (const int r = renumber[static_cast<std::size_t>(raw[static_cast<std::size_t>(e)])];
                r >= 0) {
                rows_.push_back(r);
                values_.push_back(1);
            }
        start_.push_back(static_cast<int>(rows_.size()));
    }
}

PackingProgram::~PackingProgram() = default;

long double PackingProgram::DualBound(const double* dual) const {
    // Any y >= 0 on the rows gives the bound y * limits + the part of each column's
    // objective y leaves uncovered; the solver's duals make it the LP's value.
    long double bound = 0;
    std::vector<long double> y(static_cast<std::size_t>(nrows_));
    for (int r = 0; r < nrows_; ++r) {
        y[static_cast<std::size_t>(r)] = std::max(0.0L, -static_cast<long double>(dual[r]));
        bound += y[static_cast<std::size_t>(r)] * rhs_[static_cast<std::size_t>(r)];
    }
    for (std::size_t k = 0; k + 1 < start_.size(); ++k) {
        long double covered = 0;
        for (int e = start_[k]; e < start_[k + 1]; ++e)
            covered += y[static_cast<std::size_t>(rows_[static_cast<std::size_t>(e)])] *
                       values_[static_cast<std::size_t>(e)];
        bound += std::max(0.0L, 1 - covered);
    }
    return bound;
}

std::int64_t PackingProgram::Bound(SearchControl& control, std::int64_t enough) {
    if (TooLarge() || control.CheckNow())
        return -1;
    const auto ncols = static_cast<int>(columns_.size());
    if (ncols == 0)
        return 0;
    const std::vector<double> colLower(static_cast<std::size_t>(ncols), 0.0);
    const std::vector<double> colUpper(static_cast<std::size_t>(ncols), 1.0);
    const std::vector<double> objective(static_cast<std::size_t>(ncols), -1.0);
    const std::vector<double> rowLower(static_cast<std::size_t>(nrows_), -COIN_DBL_MAX);
    const std::vector<double> rowUpper(rhs_.begin(), rhs_.end());
    ClpSimplex lp;
    lp.setLogLevel(0);
    lp.loadProblem(ncols, nrows_, start_.data(), rows_.data(), values_.data(), colLower.data(),
                   colUpper.data(), objective.data(), rowLower.data(), rowUpper.data());
    // The interior point method borrows the model with its event handler, and the
    // default handler asserts that it is called by its own model.
    LpStop stop(control);
    lp.passInEventHandler(&stop);
    // Never negative, so truncation is the floor (and needs no switch of the FPU's rounding).
    const auto floor = [](long double v) { return static_cast<std::int64_t>(v + 1e-7L); };
    std::int64_t bound = -1;
    if (entries_ >= InteriorEntries && entries_ <= MaxInteriorEntries) {
        std::vector<double> dual;
        bool optimal = false, late = false;
        {
            ClpInterior interior;
            interior.borrowModel(lp);
            // The method owns it.
            auto* cholesky = new StoppableCholesky(
                control, [&](const double* y) { return y && floor(DualBound(y)) <= enough; });
            interior.setCholesky(cholesky);
            interior.primalDual();
            optimal = interior.status() == 0;
            late = cholesky->Late();
            dual.assign(interior.dualRowSolution(), interior.dualRowSolution() + nrows_);
            interior.returnModel(lp);
        }
        bound = floor(DualBound(dual.data()));
        if (bound <= enough)
            return bound;
        if (control.CheckNow() || late)
            return -1;
        if (optimal)
            return bound;
        // Where the method lost its way, the simplex from the start.
    }
    lp.primal();
    if (control.CheckNow() || lp.status() != 0)
        return bound;
    const std::int64_t simplex = floor(DualBound(lp.dualRowSolution()));
    return bound < 0 ? simplex : std::min(bound, simplex);
}

SearchResult PackingProgram::Solve(std::int64_t target, SearchControl& control) {
    if (target <= 0)
        return {Verdict::Found, {}};
    if (TooLarge())
        return {Verdict::TooLarge, {}};
    const auto ncols = static_cast<int>(columns_.size());
    if (static_cast<std::int64_t>(ncols) < target)
        return {Verdict::Impossible, {}};
    if (control.CheckNow())
        return {};
    const std::vector<double> colLower(static_cast<std::size_t>(ncols), 0.0);
    const std::vector<double> colUpper(static_cast<std::size_t>(ncols), 1.0);
    const std::vector<double> objective(static_cast<std::size_t>(ncols), -1.0);
    const std::vector<double> rowLower(static_cast<std::size_t>(nrows_), -COIN_DBL_MAX);
    const std::vector<double> rowUpper(rhs_.begin(), rhs_.end());

    OsiClpSolverInterface solver;
    solver.messageHandler()->setLogLevel(0);
    solver.loadProblem(ncols, nrows_, start_.data(), rows_.data(), values_.data(), colLower.data(),
                       colUpper.data(), objective.data(), rowLower.data(), rowUpper.data());
    for (int k = 0; k < ncols; ++k)
        solver.setInteger(k);
    LpStop lpStop(control);
    solver.getModelPtr()->passInEventHandler(&lpStop);

    CbcModel model(solver);
    model.setLogLevel(0);
    model.messageHandler()->setLogLevel(0);
    NodeStop nodeStop(control);
    model.passInEventHandler(&nodeStop);
    model.setNumberThreads(0);
    // Only layouts of at least `target` cases are of interest (the objective is -count).
    // The cutoff is taken as the value of a layout in hand: with a whole objective the
    // solver looks only for layouts at least one case better, so it is target - 1.
    model.setCutoff(-static_cast<double>(target - 1));
    model.setMaximumSeconds(std::max(0.01, control.SecondsLeft()));
    // Cuts that pay on set packing: cliques beyond the points' rows, odd cycles
    // (zero-half) and Gomory cuts; the heavier generators and heuristics cost more time
    // at the root than they save.
    // The clique generator reads only the program's own rows: told that every row is a
    // packing row, it would also read the Gomory cuts as such and cut off layouts (it
    // refuted 69 cases on 57 x 34 with 7 x 4, where 69 fit).
    CglClique clique(false, true);
    clique.setStarCliqueReport(false);
    clique.setRowCliqueReport(false);
    CglZeroHalf zeroHalf;
    CglGomory gomory;
    StoppableCuts cliqueCuts(clique, control), zeroHalfCuts(zeroHalf, control),
        gomoryCuts(gomory, control);
    model.addCutGenerator(&cliqueCuts, -1, "Clique");
    model.addCutGenerator(&zeroHalfCuts, -1, "ZeroHalf");
    model.addCutGenerator(&gomoryCuts, -1, "Gomory");
    model.initialSolve();
    if (!control.CheckNow())
        model.branchAndBound();

    SearchResult result;
    const double* solution = model.bestSolution();
    if (solution && -model.getObjValue() >= static_cast<double>(target) - 0.5) {
        for (int k = 0; k < ncols; ++k)
            if (solution[k] > 0.5) {
                const Column& c = columns_[static_cast<std::size_t>(k)];
                result.layout.push_back({c.x, c.y, c.dx, c.dy});
            }
        result.verdict = Verdict::Found;
    } else if (!control.CheckNow() && !model.isSecondsLimitReached() &&
               !model.isNodeLimitReached() && model.status() == 0 &&
               (model.isProvenInfeasible() || model.isProvenOptimal())) {
        // Searched to the end under the cutoff without a layout: none reaches the target.
        result.verdict = Verdict::Impossible;
    }
    return result;
}

SearchResult IpSearch(const Instance& instance, std::int64_t target, SearchControl& control) {
    return PackingProgram(instance).Solve(target, control);
}

} // namespace korvane::layer
