#include "vellox/geometry/ConvexPolygon.h"

#include <algorithm>
#include <array>
#include <toolwerk/DebugDescription.h>
#include <toolwerk/FatalError.h>

#include "ApproximateEquality.h"
#include "Clamping.h"
#include "vellox/geometry/Line.h"

namespace vellox {

namespace {

bool approximatelyEqual(const Point& a, const Point& b) {
  return detail::approximatelyEqual(a.x, b.x) && detail::approximatelyEqual(a.y, b.y);
}

}  // namespace

ConvexPolygon ConvexPolygon::requiringConvex(std::vector<Point> points) {
  Polygon polygon(std::move(points));
  toolwerk::precondition(polygon.isConvex(), "ConvexPolygon requires a convex polygon");
  return ConvexPolygon(std::move(polygon), true);
}

std::optional<ConvexPolygon> ConvexPolygon::fromPolygon(Polygon polygon) {
  if (!polygon.isConvex()) return std::nullopt;
  return ConvexPolygon(std::move(polygon), true);
}

ConvexPolygon::ConvexPolygon(const Rect& rect) : polygon_(rect) {
  toolwerk::precondition(polygon_.isConvex(), "ConvexPolygon requires a convex polygon");
}

const ConvexPolygon& ConvexPolygon::empty() {
  static const ConvexPolygon empty;
  return empty;
}

ConvexPolygon ConvexPolygon::rhombusIn(const Rect& rect) {
  auto points = rect.edgeMidPoints(RectEdge::top, RotationDirection::clockwise);
  return requiringConvex(std::vector<Point>(points.begin(), points.end()));
}

ConvexPolygon ConvexPolygon::parallelogramIn(const Rect& rect, Orientation orientation,
                                             RotationDirection skewDirection, float skewOffset) {
  float side = rect.dimension(orientation);
  toolwerk::precondition(!(side < 0), "A parallelogram needs a non-negative side along its orientation");
  float s = detail::clamped(skewOffset, 0, side);
  if (s >= side) return empty();

  // Corners in clockwise order; each moves towards its neighbour in the skew direction.
  std::array<Point, 4> corners = rect.cornerPoints(RectCorner::topLeft, RotationDirection::clockwise);
  bool clockwise = skewDirection == RotationDirection::clockwise;
  bool skewsTopLeft = (orientation == Orientation::horizontal) == clockwise;
  std::vector<Point> points(corners.begin(), corners.end());
  for (std::size_t i = skewsTopLeft ? 0 : 1; i < 4; i += 2) {
    const Point& neighbour = corners[clockwise ? (i + 1) % 4 : (i + 3) % 4];
    points[i] = corners[i] + Vector(corners[i], neighbour).normalized() * s;
  }
  return requiringConvex(std::move(points));
}

template <class IsCut>
ConvexPolygon ConvexPolygon::chamferedRect(const Rect& rect, const Size& chamferSize, IsCut&& isCut) {
  bool anyCut = false;
  for (RectCorner corner : allRectCorners(RectCorner::topLeft, RotationDirection::clockwise)) anyCut = anyCut || isCut(corner);
  const float x = rect.origin.x, y = rect.origin.y, maxX = rect.maxX(), maxY = rect.maxY();
  const float halfWidth = rect.size.width * 0.5f, halfHeight = rect.size.height * 0.5f;
  toolwerk::precondition(!anyCut || (!(halfWidth < 0) && !(halfHeight < 0)),
                         "A chamfered rect needs a non-negative width and height");
  const float cw = detail::clamped(chamferSize.width, 0, halfWidth);
  const float ch = detail::clamped(chamferSize.height, 0, halfHeight);

  std::vector<Point> points;
  points.reserve(8);
  const std::array<RectCorner, 4> order = allRectCorners(RectCorner::topLeft, RotationDirection::clockwise);
  for (std::size_t index = 0; index < order.size(); ++index) {
    RectCorner corner = order[index];
    bool cut = isCut(corner) && !(cw == 0 && ch == 0);
    // The point on the edge leading into the corner, then the one on the edge leaving it.
    std::array<Point, 2> pair;
    std::size_t count = 2;
    if (!cut) {
      pair[0] = rect.cornerPoint(corner);
      count = 1;
    } else {
      switch (corner) {
        case RectCorner::topLeft: pair = {Point(x, y + ch), Point(x + cw, y)}; break;
        case RectCorner::topRight: pair = {Point(maxX - cw, y), Point(maxX, y + ch)}; break;
        case RectCorner::bottomRight: pair = {Point(maxX, maxY - ch), Point(maxX - cw, maxY)}; break;
        case RectCorner::bottomLeft: pair = {Point(x + cw, maxY), Point(x, maxY - ch)}; break;
      }
    }
    std::size_t first = 0;
    // Chamfers of half a side meet their neighbours: keep one point where they touch.
    if (index + 1 == order.size() && !points.empty() && approximatelyEqual(pair[count - 1], points.front())) --count;
    if (count > 0 && !points.empty() && approximatelyEqual(pair[0], points.back())) first = 1;
    for (std::size_t i = first; i < count; ++i) points.push_back(pair[i]);
  }
  return requiringConvex(std::move(points));
}

ConvexPolygon::ConvexPolygon(const Rect& rect, const Size& chamferSize, const std::unordered_set<RectCorner>& corners)
    : ConvexPolygon(chamferedRect(rect, chamferSize, [&](RectCorner corner) { return corners.contains(corner); })) {}

ConvexPolygon::ConvexPolygon(const Rect& rect, const Size& chamferSize, std::initializer_list<RectCorner> corners)
    : ConvexPolygon(chamferedRect(rect, chamferSize, [&](RectCorner corner) {
        return std::find(corners.begin(), corners.end(), corner) != corners.end();
      })) {}

ConvexPolygon ConvexPolygon::hexagonIn(const Rect& rect, Orientation orientation, float apexLength) {
  Size chamfer = orientation == Orientation::horizontal ? Size(apexLength, rect.size.height * 0.5f)
                                                        : Size(rect.size.width * 0.5f, apexLength);
  return ConvexPolygon(rect, chamfer,
                       {RectCorner::topLeft, RectCorner::topRight, RectCorner::bottomRight, RectCorner::bottomLeft});
}

bool ConvexPolygon::contains(const Point& p) const {
  const std::vector<Point>& v = points();
  if (v.empty()) return false;
  if (!boundingRect().contains(p)) return false;
  for (std::size_t i = 0; i < v.size(); ++i) {
    const Point& a = v[i];
    const Point& b = v[(i + 1) % v.size()];
    float c = (a.x - p.x) * (b.y - p.y) - (a.y - p.y) * (b.x - p.x);
    if (c < 0) return false;
  }
  return true;
}

bool ConvexPolygon::intersects(const Rect& r) const {
  if (!boundingRect().intersects(r)) return false;
  const std::vector<Point>& v = points();
  if (r.containsAny(v)) return true;
  auto corners = r.cornerPoints(RectCorner::topLeft, RotationDirection::clockwise);
  if (containsAny(corners)) return true;
  for (const LineSegment& edge : r.edgeSegments(RectEdge::top, RotationDirection::clockwise)) {
    for (std::size_t i = 0; i < v.size(); ++i) {
      if (Line::intersection(edge.start, edge.end, v[i], v[(i + 1) % v.size()], true)
              .is<Line::Intersection::PointCase>())
        return true;
    }
  }
  return false;
}

ConvexPolygon ConvexPolygon::translated(const Vector& v) const {
  return requiringConvex(vellox::translated(points(), v));
}

ConvexPolygon ConvexPolygon::insetting(float distance) const {
  const std::vector<Point>& v = points();
  // No distance moves no edge: the same points, shared (a rounded polygon whose radius takes
  // up the whole inset asks for this).
  if (v.empty() || distance == 0) return *this;
  const std::size_t n = v.size();
  const Rect bounds = boundingRect();
  const Point c = bounds.origin + Vector(bounds.size * 0.5f);

  // Each edge moved along the direction from its line towards the centre.
  const auto offsetEdge = [&](std::size_t i) {
    const Point& s = v[i];
    const Point& e = v[(i + 1) % n];
    Vector d(s, e);
    float k = (c.x - s.x) * d.dx + (c.y - s.y) * d.dy;
    float squaredLength = d.dx * d.dx + d.dy * d.dy;
    Point p((d.dx * k) / squaredLength + s.x, (d.dy * k) / squaredLength + s.y);
    Vector normal = Vector(p, c).normalized();
    return LineSegment(s + normal * distance, e + normal * distance);
  };

  // Vertex i is where the offset edge before it meets offset edge i; each edge is worked out
  // once, walking round from the last, so no list of them is built.
  std::vector<Point> vertices;
  vertices.reserve(n);
  LineSegment previous = offsetEdge(n - 1);
  for (std::size_t i = 0; i < n; ++i) {
    const LineSegment edge = offsetEdge(i);
    Vector r = edge.vector(), q = previous.vector();
    float den = r.dy * q.dx - r.dx * q.dy;
    if (den != 0) {
      float t = ((edge.start.x - previous.start.x) * r.dy - (edge.start.y - previous.start.y) * r.dx) / den;
      vertices.push_back(previous.start + q * t);
    }
    previous = edge;
  }
  // Moved past each other, the edges would meet again on the far side and outline the polygon
  // turned inside out: an edge that now runs against its original direction means the inset
  // consumed the polygon, which leaves nothing.
  if (distance > 0 && vertices.size() == n) {
    for (std::size_t i = 0; i < n; ++i) {
      const Vector original(v[i], v[(i + 1) % n]);
      const Vector moved(vertices[i], vertices[(i + 1) % n]);
      if (original.dx * moved.dx + original.dy * moved.dy < 0) return empty();
    }
  }
  return requiringConvex(std::move(vertices));
}

std::string ConvexPolygon::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder().addLabelComponentTypeIdentifierFor(*this).addBodyComponent(points()).build();
}

}  // namespace vellox
