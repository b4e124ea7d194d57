#pragma once

#include <optional>

#include <QColor>
#include <QLinearGradient>
#include <QMarginsF>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QVector>

#include "vellox/geometry/EdgeInsets.h"
#include "vellox/geometry/Ellipse.h"
#include "vellox/geometry/Path.h"
#include "vellox/geometry/Point.h"
#include "vellox/geometry/Rect.h"
#include "vellox/geometry/RoundedRect.h"
#include "vellox/geometry/Shape.h"
#include "vellox/geometry/Size.h"
#include "vellox/geometry/Vector.h"
#include "vellox/scene/Color.h"
#include "vellox/scene/FillRule.h"
#include "vellox/scene/FillStyle.h"
#include "vellox/scene/Mask.h"
#include "vellox/scene/StrokeStyle.h"

// Conversions between canvas values and Qt values. Canvas floats widen exactly to qreal; qreal
// narrows to the nearest float. All pure, callable from any thread.
namespace vellox_qt {

// ---- Geometry --------------------------------------------------------------------------------

inline QPointF toQt(const vellox::Point& point) { return {point.x, point.y}; }
inline QSizeF toQt(const vellox::Size& size) { return {size.width, size.height}; }
inline QRectF toQt(const vellox::Rect& rect) { return {rect.x(), rect.y(), rect.width(), rect.height()}; }
// A vector becomes the point it displaces the origin to.
inline QPointF toQtOffset(const vellox::Vector& vector) { return {vector.dx, vector.dy}; }
// Qt's margins are left, top, right, bottom; the canvas stores top, right, bottom, left.
inline QMarginsF toQt(const vellox::EdgeInsets& insets) {
  return {insets.left(), insets.top(), insets.right(), insets.bottom()};
}

vellox::Point pointFromQt(const QPointF& point);
vellox::Size sizeFromQt(const QSizeF& size);
vellox::Vector vectorFromQt(const QPointF& offset);
// Standardized: a negative width or height moves the origin, so the rectangle covers the same
// area with a positive size.
vellox::Rect rectFromQt(const QRectF& rect);
vellox::EdgeInsets edgeInsetsFromQt(const QMarginsF& margins);

// ---- Paths -----------------------------------------------------------------------------------

QPainterPath toQPainterPath(const vellox::Rect& rect);
QPainterPath toQPainterPath(const vellox::Ellipse& ellipse);
QPainterPath toQPainterPath(const vellox::RoundedRect& roundedRect);
// Section by section; a circular arc is the arc of the radius tangent to the line from the
// current point to tangent1End and to the line on to tangent2End, preceded by a line to where
// it starts (see addTangentArc).
QPainterPath toQPainterPath(const vellox::Path& path);
QPainterPath toQPainterPath(const vellox::Shape& shape);
// For clipping; odd-even. An inverted mask is a large finite rectangle around the inner
// outline, so inverting twice gives back the inner region.
QPainterPath toQPainterPath(const vellox::Mask& mask);

// The extent of the rectangle that stands for "everything" in an inverted mask: finite, and
// well inside the fixed-point range of Qt's raster engine.
inline constexpr qreal invertedMaskExtent = 1.0e7;

// Adds to `path` the arc of `radius` tangent to the line from the current point to
// `tangent1End` and to the line from `tangent1End` to `tangent2End`, after a straight line
// from the current point to the arc's first tangent point. Degenerate cases (no current
// point, collinear points, radius 0) add a line to tangent1End, or a move when the path is
// empty.
void addTangentArc(QPainterPath& path, const QPointF& tangent1End, const QPointF& tangent2End, qreal radius);

// ---- Line and fill settings ------------------------------------------------------------------

Qt::FillRule toQt(vellox::FillRule rule);
Qt::PenCapStyle toQt(vellox::LineCap cap);
// A miter join falls back to a bevel past its limit, as the canvas expects.
Qt::PenJoinStyle toQt(const vellox::LineJoin& join);
// Qt's SVG miter join bevels once the miter reaches past limit × width / 2 from the corner,
// which is the canvas's ratio of miter length to line width: the limit unchanged; none for
// round and bevel joins.
std::optional<qreal> qtMiterLimit(const vellox::LineJoin& join);

// Qt counts dash lengths and the offset in pen widths; the canvas gives absolute lengths.
struct QtDashPattern {
  QVector<qreal> lengths;
  qreal offset = 0;
};
// The lengths and phase divided by the line width (a width of 0 or less counts as 1). An odd
// list is repeated once, since Qt takes dash and gap pairs. Absent for an empty list: the
// stroke is solid.
std::optional<QtDashPattern> qtDashPattern(const vellox::LineDashPattern& pattern, float lineWidth);

// A pen with the stroke's colour, width, cap, join, miter limit and dashes.
QPen toQPen(const vellox::StrokeStyle& style);

// ---- Colours and gradients -------------------------------------------------------------------

inline QColor toQt(const vellox::Color& color) {
  return QColor::fromRgbF(static_cast<float>(color.red()), static_cast<float>(color.green()),
                          static_cast<float>(color.blue()), static_cast<float>(color.alpha()));
}
// Any colour model is read through its RGB form; components are clamped into 0...1.
vellox::Color colorFromQt(const QColor& color);

// From the left to the right edge of `rect` (horizontal) or from its top to its bottom edge
// (vertical), start colour at 0, end colour at 1.
QLinearGradient toQLinearGradient(const vellox::LinearGradient& gradient, const QRectF& rect);

}  // namespace vellox_qt
