// Fonts and text colours of the windows' controls. The windows are laid out in pixels, so
// their fonts are sized in pixels too, in a face metric-compatible with Arial: text
// measures the same on every machine whatever the screen's resolution.
#pragma once

#include <QColor>
#include <QFont>

class QWidget;

namespace korvane {

// Liberation Sans at `pixels` pixels.
QFont PixelFont(int pixels, bool bold = false);

// The colour a label or other control draws its text in.
void SetTextColour(QWidget* widget, const QColor& colour);

} // namespace korvane
