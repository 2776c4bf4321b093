// The solver of the packing program, built as the module korvane-integer-program.so
// (see program_solver.h): COIN-OR CLP for the linear relaxation, CBC for the integer
// program, each stopped from inside when the search's control says stop.
#include "integer_program.h"
#include "program_solver.h"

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

// The bound any duals y give (those below 0 taken as 0).
long double DualBound(const PackingMatrix& m, const double* dual) {
    // Any y >= 0 on the rows gives the bound y * limits + the part of each column's
    // objective y leaves uncovered; the solver's duals make it the LP's value.
    long double bound = 0;
    std::vector<long double> y(static_cast<std::size_t>(m.nrows));
    for (int r = 0; r < m.nrows; ++r) {
        y[static_cast<std::size_t>(r)] = std::max(0.0L, -static_cast<long double>(dual[r]));
        bound += y[static_cast<std::size_t>(r)] * m.rhs[static_cast<std::size_t>(r)];
    }
    for (std::size_t k = 0; k + 1 < m.start.size(); ++k) {
        long double covered = 0;
        for (int e = m.start[k]; e < m.start[k + 1]; ++e)
            covered += y[static_cast<std::size_t>(m.rows[static_cast<std::size_t>(e)])] *
                       m.values[static_cast<std::size_t>(e)];
        bound += std::max(0.0L, 1 - covered);
    }
    return bound;
}

// What both solvers are handed besides the matrix: every case 0 or 1, each counting -1
// (the most cases is the least objective), each row at most its limit.
struct Limits {
    explicit Limits(const PackingMatrix& m)
        : colLower(m.columns.size(), 0.0), colUpper(m.columns.size(), 1.0),
          objective(m.columns.size(), -1.0),
          rowLower(static_cast<std::size_t>(m.nrows), -COIN_DBL_MAX),
          rowUpper(m.rhs.begin(), m.rhs.end()) {}
    std::vector<double> colLower, colUpper, objective, rowLower, rowUpper;
};

std::int64_t Bound(const PackingMatrix& m, SearchControl& control, std::int64_t enough) {
    const auto ncols = static_cast<int>(m.columns.size());
    const Limits limits(m);
    ClpSimplex lp;
    lp.setLogLevel(0);
    lp.loadProblem(ncols, m.nrows, m.start.data(), m.rows.data(), m.values.data(),
                   limits.colLower.data(), limits.colUpper.data(), limits.objective.data(),
                   limits.rowLower.data(), limits.rowUpper.data());
    // The interior point method borrows the model with its event handler, and the
    // default handler asserts that it is called by its own model.
    LpStop stop(control);
    lp.passInEventHandler(&stop);
    // Never negative, so truncation is the floor (and needs no switch of the FPU's rounding).
    const auto floor = [](long double v) { return static_cast<std::int64_t>(v + 1e-7L); };
    std::int64_t bound = -1;
    if (m.entries >= InteriorEntries && m.entries <= MaxInteriorEntries) {
        std::vector<double> dual;
        bool optimal = false, late = false;
        {
            ClpInterior interior;
            interior.borrowModel(lp);
            // The method owns it.
            auto* cholesky = new StoppableCholesky(
                control, [&](const double* y) { return y && floor(DualBound(m, y)) <= enough; });
            interior.setCholesky(cholesky);
            interior.primalDual();
            optimal = interior.status() == 0;
            late = cholesky->Late();
            dual.assign(interior.dualRowSolution(), interior.dualRowSolution() + m.nrows);
            interior.returnModel(lp);
        }
        bound = floor(DualBound(m, dual.data()));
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
    const std::int64_t simplex = floor(DualBound(m, lp.dualRowSolution()));
    return bound < 0 ? simplex : std::min(bound, simplex);
}

SearchResult Solve(const PackingMatrix& m, std::int64_t target, SearchControl& control) {
    const auto ncols = static_cast<int>(m.columns.size());
    const Limits limits(m);

    OsiClpSolverInterface solver;
    solver.messageHandler()->setLogLevel(0);
    solver.loadProblem(ncols, m.nrows, m.start.data(), m.rows.data(), m.values.data(),
                       limits.colLower.data(), limits.colUpper.data(), limits.objective.data(),
                       limits.rowLower.data(), limits.rowUpper.data());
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
                result.layout.push_back(m.columns[static_cast<std::size_t>(k)]);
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

} // namespace

} // namespace korvane::layer

extern "C" __attribute__((visibility("default"))) const korvane::layer::ProgramSolver*
korvane_program_solver() {
    using namespace korvane::layer;
    static constexpr ProgramSolver table{ProgramSolverShape.version,
                                         ProgramSolverShape.matrixSize,
                                         ProgramSolverShape.controlSize,
                                         ProgramSolverShape.resultSize,
                                         &Bound,
                                         &Solve};
    return &table;
}
