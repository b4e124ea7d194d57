#include "vellox_qt/conversions/QtConversions.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "vellox/geometry/ConvexPolygon.h"
#include "vellox/geometry/Pill.h"
#include "vellox/geometry/RoundedConvexPolygon.h"

namespace vellox_qt {

namespace {

float narrowToFloat(qreal value) { return static_cast<float>(value); }

double clampedColorComponent(float value) { return std::clamp(static_cast<double>(value), 0.0, 1.0); }

// Appends the circular arc around `center` from angle `from` to angle `to` (radians, y down,
// the shorter way as given by the caller's sign) as cubic segments of at most a quarter turn.
void appendArcAsCubics(QPainterPath& path, const QPointF& center, qreal radius, qreal from, qreal sweep) {
  int pieces = std::max(1, static_cast<int>(std::ceil(std::abs(sweep) / (std::numbers::pi / 2) - 1e-9)));
  qreal step = sweep / pieces;
  qreal handle = 4.0 / 3.0 * std::tan(step / 4) * radius;
  qreal angle = from;
  for (int i = 0; i < pieces; ++i) {
    qreal next = angle + step;
    QPointF start = center + QPointF(std::cos(angle), std::sin(angle)) * radius;
    QPointF end = center + QPointF(std::cos(next), std::sin(next)) * radius;
    QPointF control1 = start + QPointF(-std::sin(angle), std::cos(angle)) * handle;
    QPointF control2 = end - QPointF(-std::sin(next), std::cos(next)) * handle;
    path.cubicTo(control1, control2, end);
    angle = next;
  }
}

}  // namespace

vellox::Point pointFromQt(const QPointF& point) { return {narrowToFloat(point.x()), narrowToFloat(point.y())}; }

vellox::Size sizeFromQt(const QSizeF& size) { return {narrowToFloat(size.width()), narrowToFloat(size.height())}; }

vellox::Vector vectorFromQt(const QPointF& offset) { return {narrowToFloat(offset.x()), narrowToFloat(offset.y())}; }

vellox::Rect rectFromQt(const QRectF& rect) {
  QRectF normalized = rect.normalized();
  return {narrowToFloat(normalized.x()), narrowToFloat(normalized.y()), narrowToFloat(normalized.width()),
          narrowToFloat(normalized.height())};
}

vellox::EdgeInsets edgeInsetsFromQt(const QMarginsF& margins) {
  return {narrowToFloat(margins.top()), narrowToFloat(margins.right()), narrowToFloat(margins.bottom()),
          narrowToFloat(margins.left())};
}

QPainterPath toQPainterPath(const vellox::Rect& rect) {
  QPainterPath path;
  path.addRect(toQt(rect));
  return path;
}

QPainterPath toQPainterPath(const vellox::Ellipse& ellipse) {
  QPainterPath path;
  path.addEllipse(toQt(ellipse.rect()));
  return path;
}

QPainterPath toQPainterPath(const vellox::RoundedRect& roundedRect) {
  QPainterPath path;
  path.addRoundedRect(toQt(roundedRect.rect()), roundedRect.cornerRadius(), roundedRect.cornerRadius());
  return path;
}

void addTangentArc(QPainterPath& path, const QPointF& tangent1End, const QPointF& tangent2End, qreal radius) {
  if (path.elementCount() == 0) {
    path.moveTo(tangent1End);
    return;
  }
  QPointF current = path.currentPosition();
  QPointF toCurrent = current - tangent1End;
  QPointF toNext = tangent2End - tangent1End;
  qreal lengthToCurrent = std::hypot(toCurrent.x(), toCurrent.y());
  qreal lengthToNext = std::hypot(toNext.x(), toNext.y());
  qreal cross = toCurrent.x() * toNext.y() - toCurrent.y() * toNext.x();
  if (radius <= 0 || lengthToCurrent == 0 || lengthToNext == 0 || std::abs(cross) < 1e-12) {
    path.lineTo(tangent1End);
    return;
  }
  QPointF u = toCurrent / lengthToCurrent;
  QPointF v = toNext / lengthToNext;
  // The angle between the two lines at tangent1End, and the distance from it to each
  // tangent point.
  qreal cosine = std::clamp(u.x() * v.x() + u.y() * v.y(), -1.0, 1.0);
  qreal halfAngle = std::acos(cosine) / 2;
  qreal tangentDistance = radius / std::tan(halfAngle);
  QPointF start = tangent1End + u * tangentDistance;
  QPointF end = tangent1End + v * tangentDistance;
  QPointF bisector = u + v;
  qreal bisectorLength = std::hypot(bisector.x(), bisector.y());
  QPointF center = tangent1End + bisector / bisectorLength * (radius / std::sin(halfAngle));
  qreal from = std::atan2(start.y() - center.y(), start.x() - center.x());
  qreal to = std::atan2(end.y() - center.y(), end.x() - center.x());
  qreal sweep = to - from;
  while (sweep > std::numbers::pi) sweep -= 2 * std::numbers::pi;
  while (sweep < -std::numbers::pi) sweep += 2 * std::numbers::pi;
  path.lineTo(start);
  appendArcAsCubics(path, center, radius, from, sweep);
}

QPainterPath toQPainterPath(const vellox::Path& canvasPath) {
  QPainterPath path;
  for (const vellox::PathSection& section : canvasPath.sections()) {
    section.visit([&](const auto& value) {
      using Case = std::decay_t<decltype(value)>;
      if constexpr (std::is_same_v<Case, vellox::PathSection::MoveCase>) {
        path.moveTo(toQt(value.to));
      } else if constexpr (std::is_same_v<Case, vellox::PathSection::LineCase>) {
        path.lineTo(toQt(value.to));
      } else if constexpr (std::is_same_v<Case, vellox::PathSection::CurveCase>) {
        path.cubicTo(toQt(value.control1), toQt(value.control2), toQt(value.to));
      } else if constexpr (std::is_same_v<Case, vellox::PathSection::CircularArcCase>) {
        addTangentArc(path, toQt(value.tangent1End), toQt(value.tangent2End), value.radius);
      } else {
        path.closeSubpath();
      }
    });
  }
  return path;
}

QPainterPath toQPainterPath(const vellox::Shape& shape) {
  return shape.visit([](const auto& value) -> QPainterPath {
    using Case = std::decay_t<decltype(value)>;
    if constexpr (std::is_same_v<Case, vellox::Rect> || std::is_same_v<Case, vellox::Ellipse> ||
                  std::is_same_v<Case, vellox::RoundedRect>) {
      return toQPainterPath(value);
    } else {
      return toQPainterPath(value.path());
    }
  });
}

QPainterPath toQPainterPath(const vellox::Mask& mask) {
  QPainterPath path;
  if (mask.isInverted()) {
    path.addRect(QRectF(-invertedMaskExtent, -invertedMaskExtent, 2 * invertedMaskExtent, 2 * invertedMaskExtent));
    path.addPath(toQPainterPath(mask.innerMask()));
  } else {
    path = toQPainterPath(mask.shapeValue());
  }
  path.setFillRule(Qt::OddEvenFill);
  return path;
}

Qt::FillRule toQt(vellox::FillRule rule) {
  return rule == vellox::FillRule::evenOdd ? Qt::OddEvenFill : Qt::WindingFill;
}

Qt::PenCapStyle toQt(vellox::LineCap cap) {
  switch (cap) {
    case vellox::LineCap::butt: return Qt::FlatCap;
    case vellox::LineCap::round: return Qt::RoundCap;
    case vellox::LineCap::square: return Qt::SquareCap;
  }
  return Qt::FlatCap;
}

Qt::PenJoinStyle toQt(const vellox::LineJoin& join) {
  if (join.is<vellox::LineJoin::Miter>()) return Qt::SvgMiterJoin;
  if (join.is<vellox::LineJoin::Round>()) return Qt::RoundJoin;
  return Qt::BevelJoin;
}

std::optional<qreal> qtMiterLimit(const vellox::LineJoin& join) {
  if (const auto* miter = join.getIf<vellox::LineJoin::Miter>()) return static_cast<qreal>(miter->limit);
  return std::nullopt;
}

std::optional<QtDashPattern> qtDashPattern(const vellox::LineDashPattern& pattern, float lineWidth) {
  if (pattern.lengths().empty()) return std::nullopt;
  qreal unit = lineWidth > 0 ? lineWidth : 1.0;
  QtDashPattern result;
  int repeats = pattern.lengths().size() % 2 == 0 ? 1 : 2;
  for (int i = 0; i < repeats; ++i) {
    for (float length : pattern.lengths()) result.lengths.append(length / unit);
  }
  result.offset = pattern.phase() / unit;
  return result;
}

QPen toQPen(const vellox::StrokeStyle& style) {
  QPen pen(toQt(style.color()));
  pen.setWidthF(style.lineWidth());
  pen.setCapStyle(toQt(style.lineCap()));
  pen.setJoinStyle(toQt(style.lineJoin()));
  if (auto limit = qtMiterLimit(style.lineJoin())) pen.setMiterLimit(*limit);
  if (style.dashPattern()) {
    if (auto dashes = qtDashPattern(*style.dashPattern(), style.lineWidth())) {
      pen.setDashPattern(dashes->lengths);
      pen.setDashOffset(dashes->offset);
    }
  }
  return pen;
}

vellox::Color colorFromQt(const QColor& color) {
  QColor rgb = color.toRgb();
  return {clampedColorComponent(rgb.redF()), clampedColorComponent(rgb.greenF()), clampedColorComponent(rgb.blueF()),
          clampedColorComponent(rgb.alphaF())};
}

QLinearGradient toQLinearGradient(const vellox::LinearGradient& gradient, const QRectF& rect) {
  QPointF start, end;
  if (gradient.orientation() == vellox::Orientation::horizontal) {
    start = QPointF(rect.left(), rect.center().y());
    end = QPointF(rect.right(), rect.center().y());
  } else {
    start = QPointF(rect.center().x(), rect.top());
    end = QPointF(rect.center().x(), rect.bottom());
  }
  QLinearGradient result(start, end);
  result.setColorAt(0, toQt(gradient.startColor()));
  result.setColorAt(1, toQt(gradient.endColor()));
  return result;
}

}  // namespace vellox_qt
