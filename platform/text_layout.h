#pragma once

#include "platform/metafile.h"

#include <QFont>
#include <QSize>
#include <QString>

#include <vector>

namespace korvane {

// The Qt font for a recorded font: pixel-sized in logical units and unhinted, so that
// advances scale linearly with the playback and match the layout.
QFont QtFont(const MetaFont& font);

// Width and height (ascent plus descent) of one line, in logical units.
QSize MeasureLine(const MetaFont& font, const QString& text);

// Line breaking and alignment of text drawn into a box (see MetafileCanvas::DrawText).
std::vector<MetaTextLine> LayoutTextBox(const MetaFont& font, const MetaRect& box,
                                        const QString& text, unsigned flags);

// Advance of each character of a line, in logical units (fractions kept).
std::vector<double> CharacterAdvances(const MetaFont& font, const QString& text);

} // namespace korvane
