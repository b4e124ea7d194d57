#include "vellox/geometry/LineSegment.h"

#include <cmath>
#include <toolwerk/DebugDescription.h>
#include <toolwerk/FatalError.h>

#include "ApproximateEquality.h"
#include "Hashing.h"
#include "vellox/geometry/Polygon.h"
#include "vellox/geometry/Polyline.h"

namespace vellox {

// ---- Line -----------------------------------------------------------------------------

namespace {
constexpr std::string_view lineNeedsTwoPoints = "A line needs two different points";
}

Line::Line(const Point& start, const Point& end) : start_(start), end_(end) {
  toolwerk::precondition(start != end, lineNeedsTwoPoints);
}

Line::Line(const LineSegment& segment) : Line(segment.start, segment.end) {}

Line::Line(const Point& point, const Vector& vector) : Line(point, point + vector) {}

Point Line::project(const Point& p) const {
  Vector d(start_, end_);
  float k = (p.x - start_.x) * d.dx + (p.y - start_.y) * d.dy;
  float squaredLength = d.dx * d.dx + d.dy * d.dy;
  return {(d.dx * k) / squaredLength + start_.x, (d.dy * k) / squaredLength + start_.y};
}

bool Line::contains(const Point& point) const { return project(point) == point; }

Line::Intersection Line::intersect(const Line& other) const {
  return intersection(start_, end_, other.start_, other.end_, false);
}

Line Line::translated(const Vector& v) const { return Line(start_ + v, end_ + v); }

Line::Intersection Line::intersection(const Point& p1, const Point& p2, const Point& p3, const Point& p4,
                                      bool restrictedToSegments) {
  Vector r(p1, p2), s(p3, p4), q(p1, p3);
  float d = r.dx * s.dy - r.dy * s.dx;
  if (d == 0) {
    float t = r.dx * q.dx + r.dy * q.dy;
    float squaredLength = r.dx * r.dx + r.dy * r.dy;
    Point projection((r.dx * t) / squaredLength + p1.x, (r.dy * t) / squaredLength + p1.y);
    return projection == p3 ? Intersection::equal() : Intersection::none();
  }
  float t = (q.dx * s.dy - q.dy * s.dx) / d;
  if (restrictedToSegments) {
    if (t < 0 || std::isnan(t)) return Intersection::none();
    float u = (r.dy * q.dx - r.dx * q.dy) / d;
    if (u > 1 || u < 0 || std::isnan(u) || t > 1) return Intersection::none();
  }
  return Intersection::point(Point(r.dx * t + p1.x, r.dy * t + p1.y));
}

bool operator==(const Line& a, const Line& b) {
  return Line::intersection(a.start_, a.end_, b.start_, b.end_, false).is<Line::Intersection::EqualCase>();
}

std::string_view Line::Intersection::caseName() const {
  switch (caseIndex()) {
    case 0: return "point";
    case 1: return "none";
    default: return "equal";
  }
}

// ---- LineSegment ----------------------------------------------------------------------

Rect LineSegment::frame() const {
  return {std::min(start.x, end.x), std::min(start.y, end.y), std::fabs(end.x - start.x), std::fabs(end.y - start.y)};
}

std::vector<LineSegment> LineSegment::polygonSegments(std::span<const Point> points) {
  std::vector<LineSegment> segments;
  segments.reserve(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) segments.emplace_back(points[i], points[(i + 1) % points.size()]);
  return segments;
}

std::vector<LineSegment> LineSegment::polylineSegments(std::span<const Point> points) {
  std::vector<LineSegment> segments;
  if (points.size() < 2) return segments;
  segments.reserve(points.size() - 1);
  for (std::size_t i = 0; i + 1 < points.size(); ++i) segments.emplace_back(points[i], points[i + 1]);
  return segments;
}

std::string LineSegment::debugDescription() const {
  return start.debugDescription() + "\u2192" + end.debugDescription();
}

// ---- Rect edges and axes --------------------------------------------------------------

LineSegment Rect::segmentForEdge(RectEdge edge, RotationDirection direction) const {
  RectEdgeCorners ends = corners(edge, direction);
  return {cornerPoint(ends.start), cornerPoint(ends.end)};
}

LineSegment Rect::segmentForEdge(RectCorner fromCorner, RotationDirection direction) const {
  return {cornerPoint(fromCorner), cornerPoint(next(fromCorner, direction))};
}

std::array<LineSegment, 4> Rect::edgeSegments(RectEdge start, RotationDirection direction) const {
  auto edges = allRectEdges(start, direction);
  return {segmentForEdge(edges[0], direction), segmentForEdge(edges[1], direction),
          segmentForEdge(edges[2], direction), segmentForEdge(edges[3], direction)};
}

LineSegment Rect::segmentForAxis(Orientation orientation) const {
  if (orientation == Orientation::horizontal) return {Point(maxX(), midY()), Point(origin.x, midY())};
  return {Point(midX(), origin.y), Point(midX(), maxY())};
}

std::array<LineSegment, 2> Rect::axesSegments() const {
  return {segmentForAxis(Orientation::horizontal), segmentForAxis(Orientation::vertical)};
}

bool Rect::intersects(const LineSegment& segment) const {
  if (isNull()) return false;
  if (contains(segment.start) || contains(segment.end)) return true;
  Vector d = segment.vector();
  for (const LineSegment& edge : edgeSegments(RectEdge::top, RotationDirection::clockwise)) {
    Vector r = edge.vector();
    float den = d.dy * r.dx - d.dx * r.dy;
    if (den == 0) continue;
    Vector w(edge.start, segment.start);
    float t = (d.dy * w.dx - d.dx * w.dy) / den;
    float u = (w.dx * r.dy - w.dy * r.dx) / den;
    if (0 <= t && t <= 1 && 0 <= u && u <= 1) return true;
  }
  return false;
}

// ---- Polyline and Polygon -------------------------------------------------------------

Polyline Polyline::normalized() const {
  if (points_.empty()) return *this;
  Rect bounds = boundingRect();
  return translated(Vector(0 - bounds.origin.x, 0 - bounds.origin.y));
}

Polygon::Polygon(std::vector<Point> points) {
  // Drop repeats in place, then a closing point equal to the first.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (kept > 0 && points[i] == points[kept - 1]) continue;
    points[kept++] = points[i];
  }
  if (kept > 1 && points[0] == points[kept - 1]) --kept;
  if (kept < 3) return;
  points.resize(kept);
  points_ = std::make_shared<const std::vector<Point>>(std::move(points));
}

Polygon::Polygon(const Rect& rect) {
  if (rect.isNull() || rect.size.width == 0 || rect.size.height == 0) return;
  auto corners = rect.cornerPoints(RectCorner::topLeft, RotationDirection::clockwise);
  *this = Polygon(std::vector<Point>(corners.begin(), corners.end()));
}

const Polygon& Polygon::empty() {
  static const Polygon empty;
  return empty;
}

bool Polygon::isConvex() const {
  const std::vector<Point>& points = this->points();
  const std::size_t n = points.size();
  if (n == 0 || n == 3) return true;
  auto edgeAngle = [&](std::size_t i) { return LineSegment(points[i], points[(i + 1) % n]).angle(); };
  bool anyPositive = false, anyNotPositive = false;
  float sum = 0;
  const Angle first = edgeAngle(0);
  Angle previous = first;
  for (std::size_t i = 0; i < n; ++i) {
    Angle following = i + 1 < n ? edgeAngle(i + 1) : first;
    float turn = (following - previous).normalized(Angle::NormalizationInterval::minusPiThroughPi).radians;
    previous = following;
    (turn > 0 ? anyPositive : anyNotPositive) = true;
    if (anyPositive && anyNotPositive) return false;
    sum += turn;
  }
  return detail::approximatelyEqual(std::fabs(sum), Angle::twoPi.radians);
}

std::string Polygon::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder().addLabelComponentTypeIdentifierFor(*this).addBodyComponent(points()).build();
}

}  // namespace vellox

std::size_t std::hash<vellox::Polygon>::operator()(const vellox::Polygon& value) const noexcept {
  vellox::detail::Hasher hasher;
  hasher.combine(static_cast<std::uint64_t>(value.points().size()));
  for (const vellox::Point& p : value.points()) {
    hasher.combine(p.x);
    hasher.combine(p.y);
  }
  return hasher.finalize();
}
