#include "app/bevel_panel.h"

#include <QPainter>

namespace korvane {

TBevelPanel::TBevelPanel(QWidget* parent, TBevel outer, TBevel inner)
    : QWidget(parent), FOuter(outer), FInner(inner) {
    setAutoFillBackground(true);
}

void TBevelPanel::SetCaption(const QString& caption) {
    if (caption == FCaption)
        return;
    FCaption = caption;
    update();
}

QColor TBevelPanel::Colour() const {
    return palette().color(QPalette::Window);
}

void TBevelPanel::SetColour(const QColor& colour) {
    if (colour == Colour())
        return;
    QPalette p = palette();
    p.setColor(QPalette::Window, colour);
    setPalette(p);
}

int TBevelPanel::BevelWidth() const {
    return (FOuter != TBevel::None ? 1 : 0) + (FInner != TBevel::None ? 1 : 0);
}

void TBevelPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QRect r = rect().adjusted(0, 0, -1, -1);
    const auto frame = [&](TBevel bevel) {
        if (bevel == TBevel::None)
            return;
        const QColor light = palette().color(QPalette::Light);
        const QColor dark = palette().color(QPalette::Dark);
        const QColor& topLeft = bevel == TBevel::Raised ? light : dark;
        const QColor& bottomRight = bevel == TBevel::Raised ? dark : light;
        painter.setPen(topLeft);
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.topLeft(), r.bottomLeft());
        painter.setPen(bottomRight);
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomRight());
        r.adjust(1, 1, -1, -1);
    };
    frame(FOuter);
    frame(FInner);
    if (!FCaption.isEmpty()) {
        painter.setPen(palette().color(QPalette::WindowText));
        painter.setFont(font());
        painter.drawText(rect(), Qt::AlignCenter, FCaption);
    }
}

} // namespace korvane
