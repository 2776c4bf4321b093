#include "layer/best_layer.h"

#include "branch_and_bound.h"
#include "equivalence.h"
#include "five_block.h"
#include "integer_program.h"
#include "l_pieces.h"
#include "scaling.h"
#include "stoppable_sort.h"
#include "upper_bounds.h"
#include "validate.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <numeric>
#include <thread>

namespace korvane {

namespace {

using namespace layer;

// Pinwheels nest one level: deeper levels cost much and the L-pieces cover them.
constexpr std::int32_t FiveBlockDepth = 1;
// About 100 MB of memo at most.
constexpr std::size_t MaxLStates = 2'000'000;
// A first, short branch and bound settles most small gaps within milliseconds.
constexpr std::uint64_t QuickNodes = 20'000;
// In its first order it finds the layouts of the hard instances that meet the bounds
// within a few hundred thousand branches (a tenth of a second) or takes far longer; its
// restarts come after the L-pieces. A count of branches rather than seconds, so slower
// builds search as far.
constexpr std::uint64_t FirstOrderNodes = 2'000'000;

// The state the phases share; every change of the best layout goes through Offer.
class Runner {
public:
    // `equivalence`: the class of `in`, whose other members may bound it lower.
    Runner(const Instance& in, std::int64_t bound, SearchControl& control, Equivalence& equivalence)
        : in_(in), small_(equivalence.Smallest()), bound_(bound), control_(control),
          stop_([&control] { return control.CheckNow(); }), equivalence_(equivalence) {}

    // Guillotine cuts first, which settle most instances within a millisecond; where they
    // stay below the bound, the bounds of the other members of the class, then pinwheels,
    // which end as soon as they reach the bound.
    void FiveBlockPhase() {
        phase_ = TBestLayerPhase::FiveBlock;
        fiveControl_ = std::make_unique<LocalControl>(control_);
        five_ = std::make_unique<FiveBlock>(in_, *fiveControl_, FiveBlockDepth);
        const auto offer = [&](std::int32_t depth) {
            const std::int32_t value = five_->Whole(depth, Bound());
            // The pinwheels' layout is laid out only where it holds more.
            if (depth > 0 && value <= Count())
                return;
            // Laying out a million cases takes longer than a short time limit: the layout is
            // given up at the limit like any other part of the search.
            Layout layout;
            // One allocation: growing a vector of a million cases copies megabytes at a time,
            // longer than the time limit can wait for.
            layout.reserve(static_cast<std::size_t>(std::max(value, 0)));
            if (five_->AppendUnless(in_.X, in_.Y, 0, 0, layout, stop_))
                Offer(std::move(layout), TBestLayerMethod::FiveBlock);
            else
                NotBuilt(value);
        };
        offer(0);
        if (!Settled())
            Capped(equivalence_.Bound());
        if (!Settled() && !control_.CheckNow())
            offer(FiveBlockDepth);
        phase_ = TBestLayerPhase::Searching;
    }

    // On the five-block's thread, which its memo belongs to; `own` may end it earlier.
    void LPhase(SearchControl* own = nullptr) {
        LocalControl local(own ? *own : control_);
        LApproach l(in_, *five_, local, bound_, MaxLStates);
        if (l.Value() > Count()) {
            Layout layout;
            l.Append(layout);
            Offer(std::move(layout), TBestLayerMethod::LPieces);
        }
    }

    // Asks `solve` for a layout of one case more than the best, again and again while it
    // finds one. Ends Impossible once a count is refuted or the best meets the bound,
    // else with the verdict that stopped it (Stopped, TooLarge).
    template <class Solve> Verdict RaiseUntilRefuted(Solve&& solve, TBestLayerMethod method) {
        for (;;) {
            const std::int64_t target = Count() + 1;
            if (target > Bound())
                return Verdict::Impossible;
            SearchResult r = solve(target);
            if (r.verdict == Verdict::Found) {
                Offer(std::move(r.layout), method);
                continue;
            }
            if (r.verdict == Verdict::Impossible)
                Refuted(target);
            return r.verdict;
        }
    }

    // The branch and bound, `maxNodes` at a time. False when it ended without settling
    // the question.
    // `turned`: rows run down instead of across. Which way the rows run changes the search
    // time by orders of magnitude on some instances, so the two threads take both.
    // `own` may end it earlier than the whole search.
    bool BranchAndBoundPhase(std::uint64_t maxNodes, bool turned = false, std::uint64_t seed = 0,
                             SearchControl* own = nullptr) {
        LocalControl local(own ? *own : control_);
        const Instance in = turned ? Instance{small_.Y, small_.X, small_.a, small_.b} : small_;
        const auto solve = [&](std::int64_t target) {
            SearchResult r = BranchAndBound(in, target, local, maxNodes, seed);
            if (turned)
                for (Placed& p : r.layout)
                    p = {p.y, p.x, p.dy, p.dx};
            r.layout = Transfer(r.layout, small_, in_);
            return r;
        };
        return RaiseUntilRefuted(solve, TBestLayerMethod::BranchAndBound) == Verdict::Impossible;
    }

    // What settles most gaps within milliseconds: a short branch and bound for more cases,
    // then the bound of the linear program for fewer. True when that settled it.
    bool QuickPhase() {
        quickDone_ = true;
        if (BranchAndBoundPhase(QuickNodes))
            return true;
        if (const std::int64_t lp = Program().Bound(control_, Count()); lp >= 0)
            Capped(lp);
        return Settled();
    }

    // The quick phase unless it ran already, then the integer program, and the branch and
    // bound for as long as time is left where the program is too large.
    void ProofPhase() {
        if (!quickDone_ && QuickPhase())
            return;
        if (Settled())
            return;
        PackingProgram& program = Program();
        const auto solve = [&](std::int64_t target) {
            if (control_.CheckNow())
                return SearchResult{Verdict::Stopped, {}, 0};
            SearchResult r = program.Solve(target, control_);
            r.layout = Transfer(r.layout, small_, in_);
            return r;
        };
        if (RaiseUntilRefuted(solve, TBestLayerMethod::IntegerProgram) == Verdict::TooLarge)
            BranchAndBoundPhase(UINT64_MAX);
    }

    bool Settled() {
        std::lock_guard lock(mutex_);
        return static_cast<std::int64_t>(best_.size()) >= bound_;
    }
    std::int64_t Count() {
        std::lock_guard lock(mutex_);
        return static_cast<std::int64_t>(best_.size());
    }
    std::int64_t Bound() {
        std::lock_guard lock(mutex_);
        return bound_;
    }
    // The best layout, ordered by rows and checked; taken out of the runner.
    Layout Take(TBestLayerMethod& method) {
        std::lock_guard lock(mutex_);
        method = method_;
        return std::move(best_);
    }
    // The most cases of a layout found that could not be ordered and checked in the time.
    std::int64_t Unbuilt() {
        std::lock_guard lock(mutex_);
        return unbuilt_;
    }
    TBestLayerPhase Phase() const { return phase_; }

    // Built once, on the thread of the phases that use it.
    PackingProgram& Program() {
        if (!program_)
            program_ = std::make_unique<PackingProgram>(small_);
        return *program_;
    }
    void SetPhase(TBestLayerPhase p) { phase_ = p; }

private:
    // No layout holds `target` cases: the count below it is the bound.
    void Refuted(std::int64_t target) {
        std::lock_guard lock(mutex_);
        bound_ = std::min(bound_, target - 1);
        control_.Stop(); // nothing left for the other phase to find
    }
    // A new upper bound; the search ends when the count meets it.
    void Capped(std::int64_t bound) {
        std::lock_guard lock(mutex_);
        bound_ = std::min(bound_, bound);
        if (static_cast<std::int64_t>(best_.size()) >= bound_)
            control_.Stop();
    }

    void NotBuilt(std::int64_t count) {
        std::lock_guard lock(mutex_);
        unbuilt_ = std::max(unbuilt_, count);
    }

    void Offer(Layout layout, TBestLayerMethod method) {
        {
            std::lock_guard lock(mutex_);
            if (layout.size() <= best_.size() && !best_.empty())
                return;
        }
        // Every layout is checked before it counts, and within the time limit: one that
        // cannot be checked in the time is no result. Ordered by rows, as it is shown.
        std::string fault;
        if (!SortUnless(
                layout,
                [](const Placed& p, const Placed& q) { return p.y != q.y ? p.y < q.y : p.x < q.x; },
                stop_) ||
            !CheckLayoutUnless(in_, layout, stop_, &fault)) {
            NotBuilt(static_cast<std::int64_t>(layout.size()));
            return;
        }
        if (!fault.empty())
            throw EBestLayerFault("The best-layer search produced an unsound layout: " + fault +
                                  ".");
        std::lock_guard lock(mutex_);
        if (layout.size() <= best_.size() && !best_.empty())
            return;
        best_ = std::move(layout);
        method_ = method;
        if (static_cast<std::int64_t>(best_.size()) >= bound_)
            control_.Stop();
    }

    // The exact searches run on the smallest member of the class, whose positions are
    // fewest; their layouts are laid out again in the instance.
    Instance in_, small_;
    std::mutex mutex_;
    std::int64_t bound_;
    Layout best_;
    TBestLayerMethod method_ = TBestLayerMethod::Block;
    std::int64_t unbuilt_ = 0;
    SearchControl& control_;
    const std::function<bool()> stop_;
    Equivalence& equivalence_;
    std::unique_ptr<LocalControl> fiveControl_;
    std::unique_ptr<FiveBlock> five_;
    std::unique_ptr<PackingProgram> program_;
    bool quickDone_ = false;
    std::atomic<TBestLayerPhase> phase_{TBestLayerPhase::Bounds};
};

} // namespace

const char* PhaseName(TBestLayerPhase phase) {
    switch (phase) {
    case TBestLayerPhase::Bounds:
        return "Bounds";
    case TBestLayerPhase::FiveBlock:
        return "Five-block";
    case TBestLayerPhase::Searching:
        return "Searching";
    case TBestLayerPhase::Done:
        return "Done";
    }
    return "";
}

const char* MethodName(TBestLayerMethod method) {
    switch (method) {
    case TBestLayerMethod::Block:
        return "block";
    case TBestLayerMethod::FiveBlock:
        return "five-block";
    case TBestLayerMethod::LPieces:
        return "L-pieces";
    case TBestLayerMethod::BranchAndBound:
        return "branch and bound";
    case TBestLayerMethod::IntegerProgram:
        return "integer program";
    }
    return "";
}

long double InUnits(std::int64_t scaled, std::int32_t decimals) {
    long double v = static_cast<long double>(scaled);
    for (std::int32_t d = 0; d < decimals; ++d)
        v /= 10;
    return v;
}

TBestLayer SearchBestLayer(const TBestLayerRequest& request, const TBestLayerOptions& options) {
    using Clock = SearchControl::Clock;
    const Clock::time_point start = Clock::now();
    ScaledInputs s;
    try {
        s = Scale(request.PalletLength, request.PalletWidth, request.UnitLength, request.UnitWidth);
    } catch (const Refused& e) {
        throw EBestLayerRefused(e.what());
    }

    TBestLayer result;
    result.Decimals = s.decimals;
    // Shrunk sides are conic combinations, so the common divisor of the case's sides
    // divides them too.
    const Length g = std::gcd(s.a, s.b);
    const Instance in{Shrunk(s.X, s.a, s.b) / g, Shrunk(s.Y, s.a, s.b) / g, s.a / g, s.b / g};
    const auto report = [&](TBestLayerPhase phase, std::int32_t count, std::int32_t bound) {
        if (!options.Progress)
            return;
        const double used = std::chrono::duration<double>(Clock::now() - start).count();
        const double limit = std::max(options.TimeLimitSeconds, 1e-9);
        options.Progress({phase == TBestLayerPhase::Done ? 1.0 : std::min(1.0, used / limit), phase,
                          count, bound});
    };
    if (in.X == 0 || in.Y == 0) {
        result.Proven = true;
        result.Seconds = std::chrono::duration<double>(Clock::now() - start).count();
        report(TBestLayerPhase::Done, 0, 0);
        return result;
    }
    result.AreaBound = static_cast<std::int32_t>(AreaBound(in.X, in.Y, in.a, in.b));
    result.BarnesBound = static_cast<std::int32_t>(BarnesBound(in.X, in.Y, in.a, in.b));
    const std::int64_t bound = std::min(result.AreaBound, result.BarnesBound);
    report(TBestLayerPhase::Bounds, 0, static_cast<std::int32_t>(bound));

    const double limit = std::isfinite(options.TimeLimitSeconds)
                             ? std::clamp(options.TimeLimitSeconds, 0.0, 1e6)
                             : 1e6;
    const auto deadline =
        start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(limit));
    SearchControl control(options.Cancel, deadline, options.WorkLimit);
    Equivalence equivalence(in);
    Runner runner(in, bound, control, equivalence);

    // A work limit is kept by one thread only: two would share it as the machine lets them.
    if (options.Threads <= 1 || options.WorkLimit) {
        runner.FiveBlockPhase();
        report(runner.Phase(), static_cast<std::int32_t>(runner.Count()),
               static_cast<std::int32_t>(runner.Bound()));
        // The quick phase first, as the second thread starts it at once when there are
        // two: most gaps the five-block leaves close within milliseconds, and the
        // L-pieces would spend half the time before it. Then half the time left for the
        // L-pieces, the rest for the exact search.
        if (!runner.Settled() && !control.CheckNow() && !runner.QuickPhase() &&
            !control.CheckNow()) {
            SearchControl first(control, 0.5);
            runner.LPhase(&first);
            if (!runner.Settled() && !control.CheckNow())
                runner.ProofPhase();
        }
    } else {
        std::mutex m;
        std::condition_variable cv;
        bool finished = false;
        std::exception_ptr fault;
        std::mutex faultMutex;
        // A thread that throws (out of memory, say) ends the whole search; its exception
        // is raised again on the caller's thread.
        const auto guarded = [&](auto&& phase) {
            try {
                phase();
            } catch (...) {
                std::lock_guard lock(faultMutex);
                if (!fault)
                    fault = std::current_exception();
                control.Stop();
            }
        };
        std::jthread worker([&] {
            guarded([&] {
                runner.FiveBlockPhase();
                if (!runner.Settled() && !control.CheckNow()) {
                    std::jthread proof([&] { guarded([&] { runner.ProofPhase(); }); });
                    // While the other thread works on the bound, the branch and bound in
                    // its first order finds most layouts that meet the bounds; then the
                    // L-pieces, which end early where their divisions cannot hold one
                    // case more; then restarts of the branch and bound with rows running
                    // down.
                    SearchControl quick(control, 1.0 / 6);
                    if (runner.BranchAndBoundPhase(FirstOrderNodes, false, 0, &quick) ||
                        control.CheckNow())
                        return;
                    SearchControl first(control, 2.0 / 3);
                    runner.LPhase(&first);
                    // Restarts with random orders and doubling node limits, rows running down.
                    std::uint64_t nodes = 50'000;
                    for (std::uint64_t seed = 1; !runner.Settled() && !control.CheckNow(); ++seed) {
                        if (runner.BranchAndBoundPhase(nodes, true, seed))
                            break;
                        nodes *= 2;
                    }
                }
            });
            std::lock_guard lock(m);
            finished = true;
            cv.notify_all();
        });
        std::unique_lock lock(m);
        while (!cv.wait_for(lock, std::chrono::milliseconds(100), [&] { return finished; }))
            report(runner.Phase(), static_cast<std::int32_t>(runner.Count()),
                   static_cast<std::int32_t>(runner.Bound()));
        lock.unlock();
        worker.join();
        if (fault)
            std::rethrow_exception(fault);
    }
    runner.SetPhase(TBestLayerPhase::Done);

    const Layout layout = runner.Take(result.Method); // checked and ordered by Offer
    result.Count = static_cast<std::int32_t>(layout.size());
    result.Bound = static_cast<std::int32_t>(runner.Bound());
    result.Proven = result.Count >= result.Bound;
    if (runner.Unbuilt() > result.Count)
        result.Unbuilt = static_cast<std::int32_t>(runner.Unbuilt());
    result.Layout.reserve(layout.size());
    for (const Placed& p : layout)
        result.Layout.push_back({p.x * g, p.y * g, p.dx * g, p.dy * g});
    if (!result.Proven)
        result.End = control.Cancelled()      ? TBestLayerEnd::Cancelled
                     : !control.OutOfBudget() ? TBestLayerEnd::Finished
                     : control.WorkLimited()  ? TBestLayerEnd::WorkLimit
                                              : TBestLayerEnd::TimeLimit;
    result.Work = control.Work();
    result.Seconds = std::chrono::duration<double>(Clock::now() - start).count();
    report(TBestLayerPhase::Done, result.Count, result.Bound);
    return result;
}

} // namespace korvane
