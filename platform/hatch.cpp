#include "platform/hatch.h"

#include <algorithm>
#include <cmath>

namespace korvane {

std::vector<QLineF> DiagonalCrossHatch(const QRectF& area, double spacing) {
    std::vector<QLineF> lines;
    const QRectF r = area.normalized();
    if (r.isEmpty() || !(spacing > 0))
        return lines;
    const double l = r.left(), t = r.top(), rt = r.right(), b = r.bottom();

    // Rising lines x + y = c: y = c - x, with x inside the area where y is too.
    for (double k = std::ceil((l + t) / spacing); k * spacing <= rt + b; ++k) {
        const double c = k * spacing;
        const double x0 = std::max(l, c - b);
        const double x1 = std::min(rt, c - t);
        if (x1 > x0)
            lines.emplace_back(x1, c - x1, x0, c - x0); // top end first: far faster to raster
    }
    // Falling lines x - y = c: y = x - c.
    for (double k = std::ceil((l - b) / spacing); k * spacing <= rt - t; ++k) {
        const double c = k * spacing;
        const double x0 = std::max(l, c + t);
        const double x1 = std::min(rt, c + b);
        if (x1 > x0)
            lines.emplace_back(x0, x0 - c, x1, x1 - c);
    }
    return lines;
}

} // namespace korvane
