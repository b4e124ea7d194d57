#include "vellox_qt/text/QtTextContainer.h"

#include <algorithm>
#include <limits>

#include "vellox_qt/conversions/QtConversions.h"

namespace vellox_qt {

namespace {

struct HorizontalExtent {
  qreal minX = std::numeric_limits<qreal>::infinity();
  qreal maxX = -std::numeric_limits<qreal>::infinity();

  bool isEmpty() const { return minX > maxX; }
  void extend(qreal x) {
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
  }
};

// Where the outline of a closed polygon crosses the horizontal line at y.
HorizontalExtent polygonChordAt(const QPolygonF& polygon, qreal y) {
  HorizontalExtent extent;
  qsizetype count = polygon.size();
  for (qsizetype i = 0; i < count; ++i) {
    QPointF a = polygon[i];
    QPointF b = polygon[(i + 1) % count];
    if ((a.y() <= y && y <= b.y()) || (b.y() <= y && y <= a.y())) {
      if (a.y() == b.y()) {
        extent.extend(a.x());
        extent.extend(b.x());
      } else {
        extent.extend(a.x() + (y - a.y()) / (b.y() - a.y()) * (b.x() - a.x()));
      }
    }
  }
  return extent;
}

}  // namespace

void QtTextContainer::configure(const vellox::TextContainer& container) {
  vellox::TextContainer standardized = container.standardized().container;
  size_ = QSizeF(standardized.size().width, standardized.size().height);
  truncationMode_ = standardized.truncationMode();
  if (const auto& area = standardized.exclusionArea()) {
    exclusionMode_ = area->mode();
    exclusionPolygon_ = toQPainterPath(area->shape()).toFillPolygon();
  } else {
    exclusionMode_.reset();
    exclusionPolygon_.clear();
  }
}

std::optional<QtTextContainer::Span> QtTextContainer::lineSpan(qreal top, qreal height) const {
  qreal width = std::max<qreal>(size_.width(), 0);
  if (!exclusionMode_) return Span{0, width};
  qreal bottom = top + height;
  if (*exclusionMode_ == vellox::TextContainerExclusionMode::includeShape) {
    // The shapes are convex: the span common to the band's top and bottom chords lies inside
    // the shape across the whole band.
    HorizontalExtent upper = polygonChordAt(exclusionPolygon_, top);
    HorizontalExtent lower = polygonChordAt(exclusionPolygon_, bottom);
    if (upper.isEmpty() || lower.isEmpty()) return std::nullopt;
    qreal left = std::max({upper.minX, lower.minX, qreal(0)});
    qreal right = std::min({upper.maxX, lower.maxX, width});
    if (right <= left) return std::nullopt;
    return Span{left, right - left};
  }
  // The shape's extent within the band: its chords at both edges and its corners between them.
  HorizontalExtent occupied = polygonChordAt(exclusionPolygon_, top);
  HorizontalExtent atBottom = polygonChordAt(exclusionPolygon_, bottom);
  if (!atBottom.isEmpty()) {
    occupied.extend(atBottom.minX);
    occupied.extend(atBottom.maxX);
  }
  for (const QPointF& point : exclusionPolygon_) {
    if (point.y() > top && point.y() < bottom) occupied.extend(point.x());
  }
  if (occupied.isEmpty() || occupied.maxX <= 0 || occupied.minX >= width) return Span{0, width};
  qreal leftWidth = std::max<qreal>(occupied.minX, 0);
  qreal rightWidth = std::max<qreal>(width - occupied.maxX, 0);
  if (leftWidth <= 0 && rightWidth <= 0) return std::nullopt;
  if (leftWidth >= rightWidth) return Span{0, leftWidth};
  return Span{occupied.maxX, rightWidth};
}

}  // namespace vellox_qt
