// Instances that hold the same layouts. Two instances whose sides have the same efficient
// partitions (equal counts of lengths and widths that fit along each side, for every
// count of lengths) take the same cases along every line across and down, so a layout of
// one is laid out again in the other case for case (Transfer). Their counts are equal, but
// not their area and Barnes bounds, nor the sizes of their searches: real cases in
// millimetres belong with a small instance of their class, whose bounds are often lower
// and whose positions are fewer. The searches run on the smallest member, the bound is
// the least one among the members tried, and the layout found goes back to the user's
// instance, where the validator checks it.
#pragma once

#include "instance.h"

#include <cstdint>
#include <vector>

namespace korvane::layer {

class Equivalence {
public:
    explicit Equivalence(const Instance& instance);

    // The member with the smallest case (least width, then least length), sides shrunk:
    // the instance itself where no smaller one was found or the class was not worked out.
    const Instance& Smallest() const { return smallest_; }
    // The least of the area and Barnes bounds among the members tried, the instance's own
    // included; the members are tried on the first call.
    std::int64_t Bound();
    // The member whose case is a by b (a >= b), sides shrunk, if it is one.
    bool Member(Length a, Length b, Instance& out) const;

private:
    // Cases of length a and width b across a side: for each count i of lengths, the most
    // widths that fit beside them.
    struct Side {
        std::vector<Length> widths;
        // The side of a member with case a by b, or -1 when the partitions differ.
        Length Fit(Length a, Length b) const;
    };
    // The ratio a / b of the members lies in the open interval lo < t < hi, each a
    // fraction num / den (den > 0); lo is closed where it is 1, as a >= b.
    struct Fraction {
        Length num, den;
    };
    void Ratios(const Side& side);
    // The least case length for width b with a ratio above the lower end, and whether a
    // length lies within the interval.
    Length Least(Length b) const;
    bool Within(Length a, Length b) const;
    void Scan();

    Instance in_, smallest_;
    Side x_, y_;
    Fraction lo_{1, 1}, hi_{0, 0}; // hi_.den == 0: no upper limit
    bool loOpen_ = false;
    bool known_ = false; // the interval was worked out
    bool scanned_ = false;
    std::int64_t bound_ = 0;
};

// A layout of `from` laid out in `to`, a member of the same class: each case keeps its
// way, and every two cases side by side across (down) in `from` stay so in `to`. The
// layout of `from` itself when the two are the same.
Layout Transfer(const Layout& layout, const Instance& from, const Instance& to);

} // namespace korvane::layer
