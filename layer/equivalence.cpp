#include "equivalence.h"

#include "upper_bounds.h"

#include <algorithm>
#include <numeric>

namespace korvane::layer {

namespace {

// Working out the class compares every two counts of lengths along a side; beyond this
// many the search keeps the instance as it is (real and benchmark cases stay far below).
constexpr Length MaxLengthsAlong = 200;
// Case widths tried for the smallest member, and for the bound: the least bounds come
// from small members, found within a few hundred widths where at all.
constexpr Length MaxSmallestWidth = 1'000'000;
constexpr Length ScanWidths = 1024;
// Up to this width every case length of the class is tried for its Barnes bound, which
// does not follow the area's ratio (and is never above the area bound).
constexpr Length EveryLengthUpTo = 64;

// p / q < r / s, for q and s above 0.
bool Below(Length p, Length q, Length r, Length s) {
    return p * s < r * q;
}

} // namespace

Length Equivalence::Side::Fit(Length a, Length b) const {
    const auto most = static_cast<Length>(widths.size());
    Length side = 0;
    for (Length i = 0; i < most; ++i)
        side = std::max(side, i * a + widths[static_cast<std::size_t>(i)] * b);
    if (side >= most * a)
        return -1;
    for (Length i = 0; i < most; ++i)
        if (side >= i * a + (widths[static_cast<std::size_t>(i)] + 1) * b)
            return -1;
    return side;
}

Equivalence::Equivalence(const Instance& in) : in_(in), smallest_(in) {
    bound_ = std::min(AreaBound(in.X, in.Y, in.a, in.b), BarnesBound(in.X, in.Y, in.a, in.b));
    if (in.a == in.b || in.X / in.a >= MaxLengthsAlong || in.Y / in.a >= MaxLengthsAlong)
        return;
    for (const Partition& p : EfficientPartitions(in.X, in.a, in.b))
        x_.widths.push_back(p.widths);
    for (const Partition& p : EfficientPartitions(in.Y, in.a, in.b))
        y_.widths.push_back(p.widths);
    Ratios(x_);
    Ratios(y_);
    // The instance is a member, so the interval holds its ratio; anything else is a slip.
    if (hi_.den > 0 && !Below(in.a, in.b, hi_.num, hi_.den))
        return;
    known_ = true;
    // The first width whose least length in the interval stays below its upper end; the
    // instance itself where none is found first.
    for (Length b = 1; b <= std::min(in.b, MaxSmallestWidth); ++b)
        if (const Length a = Least(b); Within(a, b) && Member(a, b, smallest_))
            return;
}

Length Equivalence::Least(Length b) const {
    return loOpen_ ? lo_.num * b / lo_.den + 1 : (lo_.num * b + lo_.den - 1) / lo_.den;
}

bool Equivalence::Within(Length a, Length b) const {
    return a >= Least(b) && (hi_.den == 0 || Below(a, b, hi_.num, hi_.den));
}

// With b = 1, the ratio t = a / b must keep each partition efficient: k lengths and
// their widths must stay shorter than i lengths and one width more than theirs, and no
// partition may leave room for one length more.
void Equivalence::Ratios(const Side& side) {
    const auto most = static_cast<Length>(side.widths.size());
    const auto w = [&](Length i) { return side.widths[static_cast<std::size_t>(i)]; };
    const auto raiseLo = [&](Length num, Length den) {
        if (!Below(num, den, lo_.num, lo_.den)) {
            lo_ = {num, den};
            loOpen_ = true;
        }
    };
    for (Length i = 0; i < most; ++i) {
        for (Length k = i + 1; k < most; ++k) {
            // k * t + w(k) < i * t + w(i) + 1
            const Fraction upper{w(i) + 1 - w(k), k - i};
            if (hi_.den == 0 || Below(upper.num, upper.den, hi_.num, hi_.den))
                hi_ = upper;
            // i * t + w(i) < k * t + w(k) + 1
            raiseLo(w(i) - w(k) - 1, k - i);
        }
        // i * t + w(i) < most * t
        raiseLo(w(i), most - i);
    }
}

bool Equivalence::Member(Length a, Length b, Instance& out) const {
    if (a < b || b <= 0)
        return false;
    const Length X = x_.Fit(a, b), Y = y_.Fit(a, b);
    if (X <= 0 || Y <= 0)
        return false;
    out = {X, Y, a, b};
    return true;
}

std::int64_t Equivalence::Bound() {
    if (known_ && !scanned_)
        Scan();
    scanned_ = true;
    return bound_;
}

// The area of a member over its case's, as a function of t = a / b, is convex, so its
// least value over the interval is found by narrowing; members near that ratio, and every
// small member, are tried for their area and Barnes bounds.
void Equivalence::Scan() {
    const auto side = [](const Side& s, long double t) {
        long double most = 0;
        for (std::size_t i = 0; i < s.widths.size(); ++i)
            most = std::max(most, static_cast<long double>(i) * t +
                                      static_cast<long double>(s.widths[i]));
        return most;
    };
    const auto ratio = [&](long double t) { return side(x_, t) * side(y_, t) / t; };
    long double lo = static_cast<long double>(lo_.num) / static_cast<long double>(lo_.den);
    long double hi = hi_.den > 0 ? static_cast<long double>(hi_.num) / hi_.den : lo + 1000;
    for (int k = 0; k < 200; ++k) {
        const long double m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
        if (ratio(m1) < ratio(m2))
            hi = m2;
        else
            lo = m1;
    }
    const long double best = (lo + hi) / 2;
    // Both conversions below are of positive values, so truncation is the floor (and needs
    // no switch of the FPU's rounding, as std::floor would).
    const auto target = static_cast<std::int64_t>(ratio(best) * (1 + 1e-12L));
    const auto tryMember = [&](Length a, Length b) {
        Instance m;
        if (Member(a, b, m))
            bound_ = std::min(bound_, BarnesBound(m.X, m.Y, m.a, m.b));
    };
    for (Length b = 1; b <= ScanWidths; ++b) {
        const Length first = Least(b);
        if (!Within(first, b))
            continue;
        const auto near = static_cast<Length>(best * static_cast<long double>(b));
        for (Length a : {near, near + 1})
            if (Within(a, b))
                tryMember(a, b);
        if (b <= EveryLengthUpTo)
            for (Length a = first; a < first + EveryLengthUpTo && Within(a, b); ++a)
                tryMember(a, b);
        if (b >= EveryLengthUpTo && bound_ <= target)
            break;
    }
}

namespace {

// New positions along one axis. Two cases side by side along it in the old layout (one
// ends where or before the other starts) stay so in the new one: each case starts where
// the cases that end before its old start end at the most. A row of such cases, one
// after the other, has lengths and widths that fit along the old side, so, the
// partitions being the same, along the new one too; and every two cases of a layout
// lie side by side across or down.
std::vector<Length> Pushed(const std::vector<Length>& at, const std::vector<Length>& extent,
                           const std::vector<Length>& newExtent) {
    const std::size_t n = at.size();
    std::vector<std::size_t> byStart(n), byEnd(n);
    std::iota(byStart.begin(), byStart.end(), std::size_t{0});
    std::iota(byEnd.begin(), byEnd.end(), std::size_t{0});
    std::sort(byStart.begin(), byStart.end(),
              [&](std::size_t p, std::size_t q) { return at[p] < at[q]; });
    std::sort(byEnd.begin(), byEnd.end(),
              [&](std::size_t p, std::size_t q) { return at[p] + extent[p] < at[q] + extent[q]; });
    std::vector<Length> out(n);
    Length reach = 0;
    std::size_t ended = 0;
    for (std::size_t k : byStart) {
        // Those cases started before this one, so their new places are known.
        for (; ended < n && at[byEnd[ended]] + extent[byEnd[ended]] <= at[k]; ++ended)
            reach = std::max(reach, out[byEnd[ended]] + newExtent[byEnd[ended]]);
        out[k] = reach;
    }
    return out;
}

} // namespace

Layout Transfer(const Layout& layout, const Instance& from, const Instance& to) {
    if (from.X == to.X && from.Y == to.Y && from.a == to.a && from.b == to.b)
        return layout;
    const std::size_t n = layout.size();
    std::vector<Length> x(n), y(n), dx(n), dy(n), across(n), down(n);
    for (std::size_t k = 0; k < n; ++k) {
        const Placed& p = layout[k];
        const bool lengthAcross = p.dx == from.a && p.dy == from.b;
        x[k] = p.x;
        y[k] = p.y;
        dx[k] = p.dx;
        dy[k] = p.dy;
        across[k] = lengthAcross ? to.a : to.b;
        down[k] = lengthAcross ? to.b : to.a;
    }
    const std::vector<Length> nx = Pushed(x, dx, across);
    const std::vector<Length> ny = Pushed(y, dy, down);
    Layout out(n);
    for (std::size_t k = 0; k < n; ++k)
        out[k] = {nx[k], ny[k], across[k], down[k]};
    return out;
}

} // namespace korvane::layer
