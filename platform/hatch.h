#pragma once

#include <QLineF>
#include <QRectF>

#include <vector>

namespace korvane {

// Screen pixels between neighbouring lines of a diagonal cross-hatch, as the screen's
// own hatch brush draws them. Playback and the EMF file draw the lines themselves,
// this far apart in screen pixels of 1/96 inch, so the hatch looks alike everywhere:
// printers would make a device-pixel hatch invisibly fine, and viewers of EMF files
// paint a hatch brush solid.
inline constexpr double HatchSpacing = 8.0;

// The lines of a diagonal cross-hatch over `area`, cut at its edges. Lines run at 45
// degrees both ways through the points where x + y and x - y are whole multiples of
// `spacing`, so neighbouring areas hatch seamlessly. Each line starts at its upper end.
std::vector<QLineF> DiagonalCrossHatch(const QRectF& area, double spacing);

} // namespace korvane
