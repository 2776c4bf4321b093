#include "platform/metafile.h"

#include "platform/hatch.h"
#include "platform/text_layout.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <optional>

namespace korvane {

Metafile::Metafile(int width, int height, FrameUnit unit)
    : width_(width), height_(height), unit_(unit) {}

void Metafile::SetSize(int width, int height) {
    width_ = width;
    height_ = height;
}

std::span<const QPoint> Metafile::PointsOf(const MetaOp& op) const {
    const PolygonPoints& polygon = polygons_.at(op.Data);
    return std::span<const QPoint>(points_).subspan(polygon.First, polygon.Count);
}

namespace {

// Shapes are placed on whole device pixels, as the desktop's graphics interface plays a
// metafile, and outlines run on the shapes' own edges: neighbouring rectangles that
// share an edge in the record share one line of pixels, however far the picture is
// scaled down. Text, being scaled glyphs, is drawn in frame units through the painter's
// transform instead.
class Player {
public:
    Player(const Metafile& picture, QPainter& painter, const QRectF& target)
        : picture_(picture), painter_(painter) {
        callerWorld_ = painter.worldTransform();
        frame_ = QTransform(target.width() / picture.Width(), 0, 0,
                            target.height() / picture.Height(), target.x(), target.y());
        const QTransform device = painter.deviceTransform();
        toDevice_ = frame_ * device;
        deviceWorld_ = (callerWorld_.inverted() * device).inverted();
        scale_ = std::sqrt(std::abs(toDevice_.m11() * toDevice_.m22()));
        const QPaintDevice* paintDevice = painter.device();
        refPixel_ = std::max(
            1.0, std::round(paintDevice->logicalDpiX() / 96.0 * paintDevice->devicePixelRatioF()));
        targetDevice_ = ToDevice(picture.Frame()); // the far edges stay inside it
    }

    void Run() {
        painter_.save(); // the caller's state
        painter_.save(); // the clip level, replaced by every Clip and Unclip
        for (const MetaOp& op : picture_.Operations())
            Draw(op);
        painter_.restore();
        painter_.restore();
    }

private:
    enum class Space { Unknown, Device, Frame };

    void InSpace(Space space) {
        if (space_ == space)
            return;
        painter_.setWorldTransform(space == Space::Device ? deviceWorld_ : frame_ * callerWorld_);
        if (space == Space::Device)
            painter_.setBrushOrigin(0, 0); // hatch tiles line up across shapes and pictures
        space_ = space;
    }

    static int RoundToInt(double v) { return static_cast<int>(std::floor(v + 0.5)); }

    QRect ToDevice(const MetaRect& r) const {
        const QPointF a = toDevice_.map(QPointF(r.Left, r.Top));
        const QPointF b = toDevice_.map(QPointF(r.Right, r.Bottom));
        const int l = RoundToInt(std::min(a.x(), b.x())), rt = RoundToInt(std::max(a.x(), b.x()));
        const int t = RoundToInt(std::min(a.y(), b.y())), bm = RoundToInt(std::max(a.y(), b.y()));
        return {l, t, rt - l, bm - t};
    }

    int PenPixels(const MetaPen& pen) const {
        return std::max(1, RoundToInt(std::max(refPixel_, pen.Width * scale_)));
    }

    QPen DevicePen(const MetaPen& pen) const {
        QPen qt(pen.Color, PenPixels(pen));
        // Widths are device pixels already; cosmetic pens also take the rasteriser's
        // fast path for thin lines.
        qt.setCosmetic(true);
        qt.setStyle(pen.Style == PenStyle::Dot    ? Qt::DotLine
                    : pen.Style == PenStyle::Dash ? Qt::DashLine
                                                  : Qt::SolidLine);
        qt.setCapStyle(Qt::SquareCap);
        qt.setJoinStyle(Qt::MiterJoin);
        return qt;
    }

    // On bitmaps the hatch is a tile repeated from the device origin: the rasteriser
    // draws lines that rise to the right many times slower than any tile. Other devices
    // (printers, SVG) get the lines themselves, running between the centres of the
    // area's outer pixels so none spills over.
    void Hatch(const QRect& area, const QColor& color, const QPainterPath* shape = nullptr) {
        const int width = RoundToInt(refPixel_);
        if (painter_.paintEngine()->type() == QPaintEngine::Raster) {
            const QBrush tile = HatchTile(color, width);
            if (shape)
                painter_.fillPath(*shape, tile);
            else
                painter_.fillRect(area, tile);
            return;
        }
        painter_.save();
        if (shape)
            painter_.setClipPath(*shape, Qt::IntersectClip);
        QPen pen(color, width);
        pen.setCosmetic(true);
        pen.setCapStyle(Qt::FlatCap);
        painter_.setPen(pen);
        const double half = width / 2.0;
        const QRectF inner = QRectF(area).adjusted(half, half, -half, -half);
        for (const QLineF& line : DiagonalCrossHatch(inner, HatchSpacing * refPixel_))
            painter_.drawLine(line);
        painter_.restore();
    }

    // One period of the hatch, transparent between the lines, anchored at the device
    // origin like the lines of DiagonalCrossHatch.
    QBrush HatchTile(const QColor& color, int width) {
        const int period = std::max(2, RoundToInt(HatchSpacing * refPixel_));
        if (tile_.isNull() || tileColor_ != color || tile_.width() != period) {
            tile_ = QImage(period, period, QImage::Format_ARGB32_Premultiplied);
            tile_.fill(Qt::transparent);
            const QRgb ink = color.rgba();
            for (int y = 0; y < period; ++y)
                for (int x = 0; x < period; ++x)
                    if ((x + y + 1) % period < width || (x - y + period) % period < width)
                        tile_.setPixel(x, y, ink);
            tileColor_ = color;
        }
        QBrush brush(tile_);
        return brush;
    }

    void Fill(const QRect& area, const MetaBrush& brush) {
        if (brush.Style == BrushStyle::Solid)
            painter_.fillRect(area, brush.Color);
        else if (brush.Style == BrushStyle::DiagCross)
            Hatch(area, brush.Color);
    }

    // The outline runs on the rectangle's own edges, so the line a neighbour shares is
    // drawn once; an edge on the far side of the whole picture is kept inside it.
    void Outline(QRect area, const MetaPen& pen) {
        if (pen.Style == PenStyle::Clear)
            return;
        const int width = PenPixels(pen);
        int right = area.x() + area.width();
        int bottom = area.y() + area.height();
        if (right == targetDevice_.x() + targetDevice_.width())
            right -= width;
        if (bottom == targetDevice_.y() + targetDevice_.height())
            bottom -= width;
        // A pattern's rectangles share one pen: it is made and set once for all of them.
        if (!style_ || outlinePen_ != pen) {
            Style(DevicePen(pen), QBrush(Qt::NoBrush));
            outlinePen_ = pen;
        }
        const double half = width / 2.0;
        painter_.drawRect(QRectF(area.x() + half, area.y() + half, std::max(0, right - area.x()),
                                 std::max(0, bottom - area.y())));
    }

    // Ellipses and rounded rectangles keep their outline inside the rectangle.
    void Rounded(const QRect& area, const MetaState& state, QSizeF corner, bool ellipse) {
        const double inset = state.Pen.Style == PenStyle::Clear ? 0.0 : PenPixels(state.Pen) / 2.0;
        const QRectF shape = QRectF(area).adjusted(inset, inset, -inset, -inset);
        QPainterPath path;
        if (ellipse)
            path.addEllipse(shape);
        else
            path.addRoundedRect(shape, corner.width() / 2, corner.height() / 2);
        if (state.Brush.Style == BrushStyle::Solid) {
            painter_.fillPath(path, state.Brush.Color);
        } else if (state.Brush.Style == BrushStyle::DiagCross) {
            Hatch(area, state.Brush.Color, &path);
        }
        if (state.Pen.Style != PenStyle::Clear) {
            painter_.setPen(DevicePen(state.Pen));
            painter_.setBrush(Qt::NoBrush);
            painter_.drawPath(path);
        }
    }

    // Sets the painter's pen and brush unless the last polygon or line left them so: the
    // raster engine works through every change anew, and a load view has tens of
    // thousands of polygons and lines in a few colours.
    void Style(QPen pen, QBrush brush) {
        outlinePen_.reset();
        if (style_ && style_->pen == pen && style_->brush == brush)
            return;
        painter_.setPen(pen);
        painter_.setBrush(brush);
        style_ = {std::move(pen), std::move(brush)};
    }

    // Corners on whole device pixels, as a rectangle's; the outline runs through the
    // centres of the pixels right of and below them, as a rectangle's does, so a face and
    // its neighbour share the line of pixels of their common edge. An outlined polygon is
    // filled and outlined in one call, its fill moved with the outline: the outline covers
    // the edge pixels where the two differ.
    void Polygon(const MetaOp& op, const MetaState& state) {
        const std::span<const QPoint> points = picture_.PointsOf(op);
        polygon_.resize(static_cast<qsizetype>(points.size()));
        for (std::size_t i = 0; i < points.size(); ++i) {
            const QPointF p = toDevice_.map(QPointF(points[i]));
            polygon_[static_cast<qsizetype>(i)] = QPoint(RoundToInt(p.x()), RoundToInt(p.y()));
        }
        const bool outlined = state.Pen.Style != PenStyle::Clear;
        if (state.Brush.Style == BrushStyle::DiagCross) {
            QPainterPath shape;
            shape.addPolygon(QPolygonF(polygon_));
            shape.closeSubpath();
            shape.setFillRule(Qt::OddEvenFill);
            Hatch(polygon_.boundingRect(), state.Brush.Color, &shape);
            style_.reset(); // the hatch set pens and brushes of its own
        }
        const bool filled = state.Brush.Style == BrushStyle::Solid;
        if (!filled && !outlined)
            return;
        Style(outlined ? DevicePen(state.Pen) : QPen(Qt::NoPen),
              filled ? QBrush(state.Brush.Color) : QBrush(Qt::NoBrush));
        if (!outlined) {
            painter_.drawPolygon(polygon_, Qt::OddEvenFill);
            return;
        }
        const double half = PenPixels(state.Pen) / 2.0;
        QPolygonF outline(polygon_);
        outline.translate(half, half);
        painter_.drawPolygon(outline, Qt::OddEvenFill);
    }

    void Text(const MetaOp& op, const MetaState& state) {
        InSpace(Space::Frame);
        const MetaText& text = picture_.TextOf(op);
        const QFont font = QtFont(state.Font);
        const QFontMetricsF metrics(font);
        // Text squeezed to less than a device pixel along either axis cannot be seen. Tiny
        // text, or text stretched much more one way than the other, is drawn as outlines:
        // Qt's glyph cache copies from a null bitmap for a transformed glyph that comes out
        // under a pixel high, and a line of small letters can hold one even when its font
        // does not. Pages and pictures played near their own proportions keep the cache.
        const QTransform device = painter_.combinedTransform();
        const double across = std::hypot(device.m11(), device.m12()) * metrics.height();
        const double down = std::hypot(device.m21(), device.m22()) * metrics.height();
        if (!(across >= 1 && down >= 1))
            return;
        const bool even =
            std::min(across, down) >= 4 && std::abs(across - down) <= 0.05 * std::max(across, down);
        painter_.save();
        if (op.Kind == MetaOpKind::TextBox)
            painter_.setClipRect(
                QRectF(op.Rect.Left, op.Rect.Top, op.Rect.Width(), op.Rect.Height()),
                Qt::IntersectClip);
        painter_.setFont(font);
        painter_.setPen(state.Font.Color);
        for (const MetaTextLine& line : text.Lines) {
            const QPointF baseline(line.TopLeft.x(), line.TopLeft.y() + metrics.ascent());
            if (even) {
                painter_.drawText(baseline, line.Text);
            } else {
                QPainterPath outline;
                outline.addText(baseline, font, line.Text);
                painter_.fillPath(outline, state.Font.Color);
            }
            if (line.Underlined >= 0 && line.Underlined < line.Text.size()) {
                const double x = metrics.horizontalAdvance(line.Text.left(line.Underlined));
                const double w = metrics.horizontalAdvance(line.Text[line.Underlined]);
                painter_.fillRect(QRectF(baseline.x() + x, baseline.y() + metrics.underlinePos(), w,
                                         std::max(metrics.lineWidth(), 1.0)),
                                  state.Font.Color);
            }
        }
        painter_.restore();
    }

    void Draw(const MetaOp& op) {
        const MetaState& state = picture_.StateOf(op);
        // Filling a rectangle changes neither pen nor brush; the other kinds may.
        if (op.Kind != MetaOpKind::Polygon && op.Kind != MetaOpKind::Line &&
            op.Kind != MetaOpKind::Rectangle && op.Kind != MetaOpKind::FillRect)
            style_.reset();
        switch (op.Kind) {
        case MetaOpKind::FillRect:
            InSpace(Space::Device);
            Fill(ToDevice(op.Rect), state.Brush);
            break;
        case MetaOpKind::Rectangle: {
            InSpace(Space::Device);
            const QRect area = ToDevice(op.Rect);
            Fill(area, state.Brush);
            Outline(area, state.Pen);
            break;
        }
        case MetaOpKind::RoundRect:
            InSpace(Space::Device);
            Rounded(
                ToDevice(op.Rect), state,
                QSizeF(op.Corner.width() * toDevice_.m11(), op.Corner.height() * toDevice_.m22()),
                false);
            break;
        case MetaOpKind::Ellipse:
            InSpace(Space::Device);
            Rounded(ToDevice(op.Rect), state, {}, true);
            break;
        case MetaOpKind::Line: {
            if (state.Pen.Style == PenStyle::Clear)
                break;
            InSpace(Space::Device);
            const QPointF a = toDevice_.map(QPointF(op.Rect.Left, op.Rect.Top));
            const QPointF b = toDevice_.map(QPointF(op.Rect.Right, op.Rect.Bottom));
            const double half = PenPixels(state.Pen) / 2.0;
            Style(DevicePen(state.Pen), style_ ? style_->brush : painter_.brush());
            painter_.drawLine(QPointF(RoundToInt(a.x()) + half, RoundToInt(a.y()) + half),
                              QPointF(RoundToInt(b.x()) + half, RoundToInt(b.y()) + half));
            break;
        }
        case MetaOpKind::TextBox:
        case MetaOpKind::TextAt:
            Text(op, state);
            break;
        case MetaOpKind::Clip:
            painter_.restore();
            painter_.save();
            space_ = Space::Unknown;
            InSpace(Space::Device);
            painter_.setClipRect(ToDevice(op.Rect), Qt::IntersectClip);
            break;
        case MetaOpKind::Unclip:
            painter_.restore();
            painter_.save();
            space_ = Space::Unknown;
            break;
        case MetaOpKind::Image:
            InSpace(Space::Device);
            painter_.drawImage(QRectF(ToDevice(op.Rect)), picture_.ImageOf(op));
            break;
        case MetaOpKind::Polygon:
            InSpace(Space::Device);
            Polygon(op, state);
            break;
        case MetaOpKind::Picture:
            InSpace(Space::Frame);
            picture_.PictureOf(op).Play(
                painter_, QRectF(op.Rect.Left, op.Rect.Top, op.Rect.Width(), op.Rect.Height()));
            break;
        }
    }

    const Metafile& picture_;
    QPainter& painter_;
    QTransform callerWorld_;
    QTransform frame_;       // frame units to the caller's coordinates
    QTransform toDevice_;    // frame units to device pixels
    QTransform deviceWorld_; // the world transform under which coordinates are device pixels
    double scale_ = 1;       // device pixels per frame unit
    double refPixel_ = 1;    // device pixels per screen pixel, at least one
    QRect targetDevice_;
    QImage tile_;
    QColor tileColor_;
    QPolygon polygon_; // kept between polygons, so that each does not allocate anew
    struct PenAndBrush {
        QPen pen;
        QBrush brush;
    };
    std::optional<PenAndBrush> style_;  // as the last polygon or line left the painter
    std::optional<MetaPen> outlinePen_; // what made style_'s pen, when a rectangle set it
    Space space_ = Space::Unknown;
};

} // namespace

void Metafile::Play(QPainter& painter, const QRect& target) const {
    Play(painter, QRectF(target));
}

void Metafile::Play(QPainter& painter, const QRectF& target) const {
    if (IsEmpty() || ops_.empty() || !painter.isActive() || !(target.width() > 0) ||
        !(target.height() > 0))
        return;
    Player(*this, painter, target).Run();
}

std::vector<MetaRect> OpaqueFillsAfter(const Metafile& picture, std::size_t index) {
    std::vector<MetaRect> fills;
    std::optional<MetaRect> clip;
    const std::vector<MetaOp>& ops = picture.Operations();
    for (std::size_t i = index + 1; i < ops.size(); ++i) {
        const MetaOp& op = ops[i];
        if (op.Kind == MetaOpKind::Clip) {
            clip = op.Rect;
        } else if (op.Kind == MetaOpKind::Unclip) {
            clip.reset();
        } else if ((op.Kind == MetaOpKind::FillRect || op.Kind == MetaOpKind::Rectangle) &&
                   picture.StateOf(op).Brush.Style == BrushStyle::Solid) {
            MetaRect area{
                std::min(op.Rect.Left, op.Rect.Right), std::min(op.Rect.Top, op.Rect.Bottom),
                std::max(op.Rect.Left, op.Rect.Right), std::max(op.Rect.Top, op.Rect.Bottom)};
            if (clip)
                area = {std::max(area.Left, clip->Left), std::max(area.Top, clip->Top),
                        std::min(area.Right, clip->Right), std::min(area.Bottom, clip->Bottom)};
            if (area.Width() > 0 && area.Height() > 0)
                fills.push_back(area);
        }
    }
    return fills;
}

bool FilledJustBefore(const Metafile& picture, std::size_t index) {
    if (index == 0)
        return false;
    const MetaOp& op = picture.Operations()[index];
    const MetaOp& before = picture.Operations()[index - 1];
    return (before.Kind == MetaOpKind::FillRect || before.Kind == MetaOpKind::Rectangle) &&
           before.Rect == op.Rect && picture.StateOf(before).Brush == picture.StateOf(op).Brush;
}

const Metafile* ShownPicture(const Metafile& picture, const MetaOp& op) {
    const Metafile& inner = picture.PictureOf(op);
    if (inner.IsEmpty() || op.Rect.Width() <= 0 || op.Rect.Height() <= 0)
        return nullptr;
    return &inner;
}

} // namespace korvane
