#include "calc/layer_l_approach.h"

#include "calc/layer_bounds.h"

#include <algorithm>

namespace korvane::layer {

namespace {

// Division kinds. Of an L: 1 straight cut, 2 and 3 cuts from the inner corner that bend
// right or left, 4 a bent cut from the bottom edge to the inner side, 5 a bent cut that
// nests one L in the other. Of a rectangle: 6 straight cut, 8 corner cut. Kinds 5 and 8
// are their own transposes, tried once. Staircases (cuts that bend twice: of a rectangle
// into two Ls, of an L from its inner corner) were tried as kinds 7, 9 and 10: they found
// no more on the hardest instances and took up to twice as long to find what they found.
enum : std::int8_t { FiveBlockValue = -1, Nothing = -2 };

} // namespace

LApproach::LApproach(const Instance& instance, FiveBlock& rectangles, LocalControl& control,
                     std::int64_t target, std::size_t maxStates)
    : in_(instance), rects_(rectangles), control_(control), target_(target), maxStates_(maxStates),
      raster_(std::max(instance.X, instance.Y), instance.a, instance.b) {}

LApproach::Piece LApproach::Normal(Piece p) const {
    const auto shrink = [this](Length v) { return v <= 0 ? 0 : raster_[raster_.Floor(v)]; };
    p = {shrink(p.X), shrink(p.Y), shrink(p.x), shrink(p.y)};
    // An arm thinner than the case's width holds nothing of its own.
    if (p.y < in_.b)
        p = {p.x, p.Y, p.x, p.Y};
    else if (p.x < in_.b)
        p = {p.X, p.y, p.X, p.y};
    if (p.x >= p.X || p.y >= p.Y)
        p.x = p.X, p.y = p.Y;
    return p;
}

std::uint64_t LApproach::Key(const Piece& p) const {
    const auto n = static_cast<std::uint64_t>(raster_.Size());
    const auto at = [this](Length v) { return static_cast<std::uint64_t>(raster_.Floor(v)); };
    return ((at(p.X) * n + at(p.Y)) * n + at(p.x)) * n + at(p.y);
}

bool LApproach::Canonical(Piece& p, std::uint64_t& key) const {
    const Piece t{p.Y, p.X, p.y, p.x};
    key = Key(p);
    const std::uint64_t tk = Key(t);
    if (tk >= key)
        return false;
    key = tk;
    p = t;
    return true;
}

std::int32_t LApproach::Bound(const Piece& p) const {
    if (p.X < in_.b || p.Y < in_.b)
        return 0;
    const std::int64_t box = UpperBound(p.X, p.Y, in_.a, in_.b);
    if (p.x == p.X)
        return static_cast<std::int32_t>(box);
    const std::int64_t area = (p.X * p.y + p.x * (p.Y - p.y)) / (in_.a * in_.b);
    return static_cast<std::int32_t>(std::min(box, area));
}

std::int32_t LApproach::Value(std::int32_t maxDepth) {
    const Piece whole{in_.X, in_.Y, in_.X, in_.Y};
    std::int32_t best = Solve(whole, 0);
    topDepth_ = 0;
    for (std::int32_t d = 1; d <= maxDepth && best < target_ && !control_.Stopped(); ++d) {
        searchDepth_ = d;
        const std::int32_t v = Solve(whole, d);
        if (v > best) {
            best = v;
            topDepth_ = d;
        }
    }
    return best;
}

void LApproach::Append(Layout& out) {
    Build({in_.X, in_.Y, in_.X, in_.Y}, topDepth_, Frame{}, out);
}

std::int32_t LApproach::Solve(const Piece& raw, std::int32_t depth) {
    Piece p = Normal(raw);
    if (p.X < in_.b || p.Y < in_.b)
        return 0;
    std::uint64_t key = 0;
    Canonical(p, key);
    return SolveCanonical(p, key, depth);
}

std::int32_t LApproach::SolveCanonical(const Piece& p, std::uint64_t key, std::int32_t depth) {
    const bool rect = p.x == p.X;
    // A piece is kept once, with the deepest search finished on it: a later, deeper
    // search starts from its value, which prunes more than starting afresh.
    if (const auto found = memo_.find(key); found != memo_.end()) {
        const Entry& e = found->second;
        if (e.depth >= depth || e.value >= e.bound || exhausted_)
            return e.value;
    } else {
        Entry& e = At(key);
        e.bound = Bound(p);
        if (rect) {
            e.value =
                p.X <= in_.X && p.Y <= in_.Y ? rects_.Value(p.X, p.Y) : rects_.Value(p.Y, p.X);
            e.kind = FiveBlockValue;
        } else {
            e.value = 0;
            e.kind = Nothing;
        }
        if (memo_.size() > maxStates_)
            exhausted_ = true;
    }
    // Deep chains of ever smaller pieces could outgrow a thread's stack; past MaxNesting
    // a piece keeps its plain splits.
    struct Nesting {
        explicit Nesting(std::int32_t& n) : level(++n) {}
        ~Nesting() { --level; }
        std::int32_t& level;
    } nesting(nesting_);
    if (depth == 0 || exhausted_ || nesting_ > MaxNesting) {
        // The plain splits of an L into two rectangles.
        if (!rect && At(key).depth < 0) {
            Try(p, key, 0, false, 1, raster_.Floor(p.y), 0, 0);
            const Piece t{p.Y, p.X, p.y, p.x};
            Try(t, key, 0, true, 1, raster_.Floor(t.y), 0, 0);
            if (!control_.Stopped())
                At(key).depth = 0;
        }
        return At(key).value;
    }
    const bool top = depth == searchDepth_ && rect &&
                     ((p.X == in_.X && p.Y == in_.Y) || (p.X == in_.Y && p.Y == in_.X));
    const auto finished = [&] {
        return At(key).value >= At(key).bound || control_.Stopped() ||
               (top && At(key).value >= target_);
    };
    const std::int32_t sub = depth - 1;
    for (int o = 0; o < 2 && !finished(); ++o) {
        const Piece q = o == 0 ? p : Piece{p.Y, p.X, p.y, p.x};
        const bool tr = o == 1;
        const std::int32_t iY = raster_.Floor(q.Y), iX = raster_.Floor(q.X);
        const std::int32_t iy = raster_.Floor(q.y), ix = raster_.Floor(q.x);
        if (rect) {
            for (std::int32_t c = 1; c < iY && 2 * raster_[c] <= q.Y && !finished(); ++c)
                Try(q, key, sub, tr, 6, c, 0, 0);
            if (o == 0)
                for (std::int32_t a = 1; a < iX && !finished(); ++a)
                    for (std::int32_t c = 1; c < iY && !finished(); ++c)
                        Try(q, key, sub, tr, 8, a, c, 0);
            continue;
        }
        for (std::int32_t c = 1; c < iY && !finished(); ++c)
            Try(q, key, sub, tr, 1, c, 0, 0);
        for (std::int32_t c = 1; c < iy && !finished(); ++c) {
            Try(q, key, sub, tr, 2, c, 0, 0);
            Try(q, key, sub, tr, 3, c, 0, 0);
        }
        if (o == 0)
            for (std::int32_t a = 1; a < ix && !finished(); ++a)
                for (std::int32_t c = 1; c < iy && !finished(); ++c)
                    Try(q, key, sub, tr, 5, a, c, 0);
        for (std::int32_t a = 1; a < ix && !finished(); ++a)
            for (std::int32_t c = iy + 1; c < iY && !finished(); ++c)
                Try(q, key, sub, tr, 4, a, c, 0);
    }
    Entry& done = At(key);
    if (!control_.Stopped() && !(top && done.value >= target_))
        done.depth = static_cast<std::int8_t>(std::min<std::int32_t>(depth, 127));
    return done.value;
}

LApproach::Division LApproach::Divide(const Piece& p, std::int8_t kind,
                                      const std::int32_t* q) const {
    const auto rect = [](Length u, Length v) { return Piece{u, v, u, v}; };
    const Length X = p.X, Y = p.Y, x = p.x, y = p.y;
    const Length r0 = raster_[q[0]], r1 = raster_[q[1]];
    switch (kind) {
    case 1:
        if (r0 < y)
            return {{rect(X, r0), {}}, {{X, Y - r0, x, y - r0}, Frame::Shift(0, r0)}};
        if (r0 == y)
            return {{rect(X, y), {}}, {rect(x, Y - y), Frame::Shift(0, y)}};
        return {{{X, r0, x, y}, {}}, {rect(x, Y - r0), Frame::Shift(0, r0)}};
    case 2:
        return {{rect(X - x, y - r0), Frame::Shift(x, r0)}, {{X, Y, x, r0}, {}}};
    case 3:
        return {{rect(x, Y - r0), Frame::Shift(0, r0)},
                {{X, y, X - x, r0}, Frame::MirrorX(0, 0, X)}};
    case 4:
        return {{{X - r0, r1, x - r0, y}, Frame::Shift(r0, 0)},
                {{x, Y, r0, Y - r1}, Frame::MirrorY(0, 0, Y)}};
    case 5:
        return {{{X, Y, r0, r1}, {}}, {{X - r0, Y - r1, x - r0, y - r1}, Frame::Shift(r0, r1)}};
    case 6:
        return {{rect(X, r0), {}}, {rect(X, Y - r0), Frame::Shift(0, r0)}};
    default: // 8
        return {{{X, Y, r0, r1}, {}}, {rect(X - r0, Y - r1), Frame::Shift(r0, r1)}};
    }
}

bool LApproach::Try(const Piece& p, std::uint64_t key, std::int32_t depth, bool transposed,
                    std::int8_t kind, std::int32_t q0, std::int32_t q1, std::int32_t q2) {
    const std::int32_t q[3] = {q0, q1, q2};
    const Division d = Divide(p, kind, q);
    const std::int32_t b1 = Bound(Normal(d.first.piece)), b2 = Bound(Normal(d.second.piece));
    if (b1 + b2 <= At(key).value)
        return false;
    const std::int32_t v1 = Solve(d.first.piece, depth);
    if (v1 + b2 <= At(key).value)
        return false;
    const std::int32_t v2 = Solve(d.second.piece, depth);
    Entry& e = At(key);
    if (v1 + v2 <= e.value)
        return false;
    e.value = v1 + v2;
    e.kind = kind;
    e.transposed = transposed;
    std::copy(q, q + 3, e.p);
    return true;
}

void LApproach::Build(const Piece& raw, std::int32_t depth, const Frame& frame, Layout& out) {
    Piece p = Normal(raw);
    if (p.X < in_.b || p.Y < in_.b)
        return;
    Frame f = frame;
    std::uint64_t key = 0;
    if (Canonical(p, key))
        f = f.Then(Frame::Transpose());
    const auto found = memo_.find(key);
    if (found == memo_.end())
        return;
    const Entry& e = found->second;
    if (e.kind == Nothing)
        return;
    if (e.kind == FiveBlockValue) {
        Layout local;
        if (p.X <= in_.X && p.Y <= in_.Y) {
            rects_.Append(p.X, p.Y, 0, 0, local);
        } else {
            rects_.Append(p.Y, p.X, 0, 0, local);
            f = f.Then(Frame::Transpose());
        }
        for (const Placed& c : local)
            out.push_back(f.Map(c));
        return;
    }
    const Piece q = e.transposed ? Piece{p.Y, p.X, p.y, p.x} : p;
    if (e.transposed)
        f = f.Then(Frame::Transpose());
    const Division d = Divide(q, e.kind, e.p);
    const std::int32_t sub = std::max(depth - 1, 0);
    Build(d.first.piece, sub, f.Then(d.first.frame), out);
    Build(d.second.piece, sub, f.Then(d.second.frame), out);
}

} // namespace korvane::layer
