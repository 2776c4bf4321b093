#include "app/paint_box.h"

#include <QPainter>

namespace korvane {

void TPaintBox::paintEvent(QPaintEvent*) {
    if (!OnPaint)
        return;
    QPainter painter(this);
    OnPaint(painter);
}

} // namespace korvane
