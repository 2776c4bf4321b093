#include "five_block.h"

#include "upper_bounds.h"

#include <algorithm>
#include <new>

namespace korvane::layer {

FiveBlock::FiveBlock(const Instance& instance, LocalControl& control, std::int32_t depth)
    : in_(instance), control_(control), depth_(depth),
      rx_(instance.X, instance.a, instance.b, true), ry_(instance.Y, instance.a, instance.b, true),
      ny_(static_cast<std::size_t>(ry_.Size())),
      memo_(static_cast<Entry*>(
          std::calloc(static_cast<std::size_t>(rx_.Size()) * ny_, sizeof(Entry)))),
      cuts_(static_cast<Cuts*>(
          std::calloc(static_cast<std::size_t>(rx_.Size()) * ny_, sizeof(Cuts)))) {
    if (!memo_ || !cuts_)
        throw std::bad_alloc();
}

std::int32_t FiveBlock::Value(Length u, Length v) {
    if (u < in_.b || v < in_.b)
        return 0;
    return Solve(rx_.Floor(std::min(u, in_.X)), ry_.Floor(std::min(v, in_.Y)), depth_);
}

std::int32_t FiveBlock::Whole(std::int32_t depth, std::int64_t bound) {
    if (in_.X < in_.b || in_.Y < in_.b)
        return 0;
    // Shrunk sides are raster positions, the last of each.
    const std::int32_t ix = rx_.Size() - 1, iy = ry_.Size() - 1;
    Solve(ix, iy, 0);
    Entry& e = At(ix, iy);
    e.bound = static_cast<std::int32_t>(std::min<std::int64_t>(e.bound, bound));
    if (e.value >= e.bound) {
        e.searched = 127;
        return e.value;
    }
    return Solve(ix, iy, std::min(depth, depth_));
}

void FiveBlock::Append(Length u, Length v, Length x0, Length y0, Layout& out) const {
    if (u < in_.b || v < in_.b)
        return;
    AppendAt(rx_.Floor(std::min(u, in_.X)), ry_.Floor(std::min(v, in_.Y)), x0, y0, out, nullptr);
}

bool FiveBlock::AppendUnless(Length u, Length v, Length x0, Length y0, Layout& out,
                             const std::function<bool()>& stop) const {
    if (u < in_.b || v < in_.b)
        return true;
    return AppendAt(rx_.Floor(std::min(u, in_.X)), ry_.Floor(std::min(v, in_.Y)), x0, y0, out,
                    &stop);
}

std::int32_t FiveBlock::Solve(std::int32_t ix, std::int32_t iy, std::int32_t depth) {
    Entry& e = At(ix, iy);
    if (e.searched > depth)
        return e.value;
    const Length u = rx_[ix], v = ry_[iy], a = in_.a, b = in_.b;
    if (!e.known) {
        e.known = true;
        e.bound = static_cast<std::int32_t>(UpperBound(u, v, a, b));
        const auto acrossA = static_cast<std::int32_t>((u / a) * (v / b));
        const auto acrossB = static_cast<std::int32_t>((u / b) * (v / a));
        e.value = std::max(acrossA, acrossB);
        e.kind = acrossA >= acrossB ? Kind::AcrossA : Kind::AcrossB;
    }
    if (e.value >= e.bound || control_.Stopped()) {
        if (e.value >= e.bound)
            e.searched = 127;
        return e.value;
    }
    // The whole pallet tries its pinwheels of blocks one level less deep before its cuts:
    // they often reach the bound, and the cuts search the pinwheels of every part first.
    // Its pinwheels run again after the cuts, as the parts solved since may hold more.
    if (depth > 0 && ix == rx_.Size() - 1 && iy == ry_.Size() - 1) {
        Solve(ix, iy, depth - 1);
        if (At(ix, iy).value < At(ix, iy).bound)
            Pinwheels(ix, iy, depth);
        if (At(ix, iy).value >= At(ix, iy).bound) {
            At(ix, iy).searched = 127;
            return At(ix, iy).value;
        }
    }
    // Straight cuts: one side of each cut at most half, by symmetry.
    for (std::int32_t c = 1; c < ix && 2 * rx_[c] <= u; ++c) {
        const std::int32_t rest = rx_.Floor(u - rx_[c]);
        const std::int32_t total = Known(c, iy, depth) + Known(rest, iy, depth);
        if (total > At(ix, iy).value) {
            Entry& n = At(ix, iy);
            n.value = total;
            n.kind = Kind::CutX;
            CutsAt(ix, iy) = {{c, rest, 0, 0}};
        }
        if (At(ix, iy).value >= At(ix, iy).bound)
            break;
    }
    for (std::int32_t c = 1; c < iy && 2 * ry_[c] <= v && At(ix, iy).value < At(ix, iy).bound;
         ++c) {
        const std::int32_t rest = ry_.Floor(v - ry_[c]);
        const std::int32_t total = Known(ix, c, depth) + Known(ix, rest, depth);
        if (total > At(ix, iy).value) {
            Entry& n = At(ix, iy);
            n.value = total;
            n.kind = Kind::CutY;
            CutsAt(ix, iy) = {{c, rest, 0, 0}};
        }
    }
    if (depth > 0 && At(ix, iy).value < At(ix, iy).bound)
        Pinwheels(ix, iy, depth);
    Entry& done = At(ix, iy);
    if (!control_.Stopped())
        done.searched = static_cast<std::int8_t>(done.value >= done.bound ? 127 : depth + 1);
    return done.value;
}

// Blocks of the pinwheel with cuts x1 < x2 across and y1 < y2 down:
//   R1 [0, x1] x [0, y2]    R2 [x1, u] x [0, y1]    R3 [x2, u] x [y1, v]
//   R4 [0, x2] x [y2, v]    R5 [x1, x2] x [y1, y2] (the centre)
// The mirrored pinwheel is the same problem reflected, and turning it half round maps
// (x1, x2) to (u - x2, u - x1), so x1 + x2 <= u loses nothing.
void FiveBlock::Pinwheels(std::int32_t ix, std::int32_t iy, std::int32_t depth) {
    const Length u = rx_[ix], v = ry_[iy], unit = in_.a * in_.b;
    const std::int32_t sub = depth - 1;
    // The position of what is left of the rectangle beyond each cut, looked up once.
    std::vector<std::int32_t> restX(static_cast<std::size_t>(ix)),
        restY(static_cast<std::size_t>(iy));
    for (std::int32_t i = 0; i < ix; ++i)
        restX[static_cast<std::size_t>(i)] = rx_.Floor(u - rx_[i]);
    for (std::int32_t j = 0; j < iy; ++j)
        restY[static_cast<std::size_t>(j)] = ry_.Floor(v - ry_[j]);
    for (std::int32_t i1 = 1; i1 < ix; ++i1) {
        const Length x1 = rx_[i1];
        const std::int32_t right1 = restX[static_cast<std::size_t>(i1)];
        for (std::int32_t i2 = i1 + 1; i2 < ix && x1 + rx_[i2] <= u; ++i2) {
            const Length x2 = rx_[i2];
            const std::int32_t right2 = restX[static_cast<std::size_t>(i2)];
            const std::int32_t centre = rx_.Floor(x2 - x1);
            for (std::int32_t j1 = 1; j1 < iy; ++j1) {
                if (control_.Stopped())
                    return;
                const Length y1 = ry_[j1];
                const std::int32_t r2 = Known(right1, j1, sub);
                const std::int32_t r3 = Known(right2, restY[static_cast<std::size_t>(j1)], sub);
                // What R1, R4 and R5 could hold at most, by their area: no more than the
                // best so far when rest / unit <= best - r2 - r3, asked without dividing
                // (this test runs millions of times, the cuts below it far fewer).
                const Length rest = u * v - (u - x1) * y1 - (u - x2) * (v - y1);
                const Length spare = Length{At(ix, iy).value} - r2 - r3;
                if (spare >= 0 && rest < (spare + 1) * unit)
                    continue;
                for (std::int32_t j2 = j1 + 1; j2 < iy; ++j2) {
                    const Length y2 = ry_[j2];
                    const std::int32_t r1 = Known(i1, j2, sub);
                    const std::int32_t r4 = Known(i2, restY[static_cast<std::size_t>(j2)], sub);
                    const std::int32_t r5 = Known(centre, ry_.Floor(y2 - y1), sub);
                    const std::int32_t total = r1 + r2 + r3 + r4 + r5;
                    Entry& e = At(ix, iy);
                    if (total > e.value) {
                        e.value = total;
                        e.kind = Kind::Pinwheel;
                        CutsAt(ix, iy) = {{i1, i2, j1, j2}};
                        if (e.value >= e.bound)
                            return;
                    }
                }
            }
        }
    }
}

bool FiveBlock::AppendAt(std::int32_t ix, std::int32_t iy, Length x0, Length y0, Layout& out,
                         const std::function<bool()>* stop) const {
    const Entry& e = At(ix, iy);
    const std::int32_t* p = CutsAt(ix, iy).p;
    const Length u = rx_[ix], v = ry_[iy], a = in_.a, b = in_.b;
    switch (e.kind) {
    case Kind::None:
        return true;
    case Kind::AcrossA:
    case Kind::AcrossB: {
        const Length dx = e.kind == Kind::AcrossA ? a : b, dy = e.kind == Kind::AcrossA ? b : a;
        for (Length y = 0; y + dy <= v; y += dy) {
            for (Length x = 0; x + dx <= u; x += dx) {
                out.push_back({x0 + x, y0 + y, dx, dy});
                if (stop && (out.size() & 4095) == 0 && (*stop)())
                    return false;
            }
        }
        return true;
    }
    case Kind::CutX:
        return AppendAt(p[0], iy, x0, y0, out, stop) &&
               AppendAt(p[1], iy, x0 + rx_[p[0]], y0, out, stop);
    case Kind::CutY:
        return AppendAt(ix, p[0], x0, y0, out, stop) &&
               AppendAt(ix, p[1], x0, y0 + ry_[p[0]], out, stop);
    case Kind::Pinwheel: {
        const Length x1 = rx_[p[0]], x2 = rx_[p[1]], y1 = ry_[p[2]], y2 = ry_[p[3]];
        return AppendAt(p[0], p[3], x0, y0, out, stop) &&
               AppendAt(rx_.Floor(u - x1), p[2], x0 + x1, y0, out, stop) &&
               AppendAt(rx_.Floor(u - x2), ry_.Floor(v - y1), x0 + x2, y0 + y1, out, stop) &&
               AppendAt(p[1], ry_.Floor(v - y2), x0, y0 + y2, out, stop) &&
               AppendAt(rx_.Floor(x2 - x1), ry_.Floor(y2 - y1), x0 + x1, y0 + y1, out, stop);
    }
    }
    return true;
}

} // namespace korvane::layer
