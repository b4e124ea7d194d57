#include "vellox/geometry/Rect.h"

#include <cmath>
#include <toolwerk/DebugDescription.h>

#include "Hashing.h"

namespace vellox {

namespace {
// The low edge of the standardized span; a NaN extent propagates.
float standardMin(float origin, float extent) { return extent > 0 ? origin + 0 : origin + extent; }
}  // namespace

bool Rect::contains(const Point& p) const {
  if (isNull()) return false;
  float minX = standardMin(origin.x, size.width);
  float minY = standardMin(origin.y, size.height);
  return minX <= p.x && minY <= p.y && p.x <= minX + std::fabs(size.width) && p.y <= minY + std::fabs(size.height);
}

bool Rect::intersects(const Rect& other) const {
  if (isNull() || other.isNull()) return false;
  Rect a = standardized(), b = other.standardized();
  return a.minX() <= b.maxX() && b.minX() <= a.maxX() && a.minY() <= b.maxY() && b.minY() <= a.maxY();
}

Rect Rect::combinedWith(const Rect& other) const {
  Rect a = standardized(), b = other.standardized();
  float minX = b.minX() < a.minX() ? b.minX() : a.minX();
  float minY = b.minY() < a.minY() ? b.minY() : a.minY();
  float maxX = b.maxX() > a.maxX() ? b.maxX() : a.maxX();
  float maxY = b.maxY() > a.maxY() ? b.maxY() : a.maxY();
  return fromMinMax(minX, minY, maxX, maxY);
}

Rect Rect::union_(const Rect& other) const {
  if (isNull()) return other;
  if (other.isNull()) return *this;
  return combinedWith(other);
}

Rect Rect::extending(const Point& p) const {
  if (isNull()) return {p, Size::zero};
  Rect s = standardized();
  float minX = s.minX() > p.x ? p.x : s.minX();
  float minY = s.minY() > p.y ? p.y : s.minY();
  float maxX = s.maxX() <= p.x ? p.x : s.maxX();
  float maxY = s.maxY() <= p.y ? p.y : s.maxY();
  return fromMinMax(minX, minY, maxX, maxY);
}

Rect Rect::standardized() const {
  if (isNull()) return null;
  return {standardMin(origin.x, size.width), standardMin(origin.y, size.height), std::fabs(size.width),
          std::fabs(size.height)};
}

Rect Rect::integral() const {
  if (isNull()) return null;
  Rect s = standardized();
  float x = std::floor(s.origin.x), y = std::floor(s.origin.y);
  return {x, y, std::ceil(s.origin.x + s.size.width) - x, std::ceil(s.origin.y + s.size.height) - y};
}

Rect Rect::insetting(const EdgeInsets& insets) const {
  if (isNull()) return *this;
  float width = std::fabs(size.width) - (insets.right() + insets.left());
  if (width < 0) return null;
  float height = std::fabs(size.height) - (insets.top() + insets.bottom());
  if (height < 0) return null;
  return {standardMin(origin.x, size.width) + insets.left(), standardMin(origin.y, size.height) + insets.top(), width,
          height};
}

Rect Rect::insetting(float d) const {
  if (isNull()) return *this;
  float width = std::fabs(size.width) - (d + d);
  if (width < 0) return null;
  float height = std::fabs(size.height) - (d + d);
  if (height < 0) return null;
  return {standardMin(origin.x, size.width) + d, standardMin(origin.y, size.height) + d, width, height};
}

Rect Rect::translated(const Vector& v) const {
  if (isNull()) return *this;
  return {standardMin(origin.x, size.width) + v.dx, standardMin(origin.y, size.height) + v.dy, std::fabs(size.width),
          std::fabs(size.height)};
}

Rect Rect::rectFromEdge(RectEdge edge, float distance, RectEdgeDirection direction) const {
  if (isNull()) return null;
  float s = direction == RectEdgeDirection::inwards ? distance : -distance;
  // Insetting past the opposite edge would give the null rectangle and, spanned with a corner,
  // a band of infinite size: the band stops at the opposite edge instead.
  float extent = std::fabs(orientation(edge) == Orientation::horizontal ? size.height : size.width);
  if (s > extent) s = extent;
  float top = edge == RectEdge::top ? s : 0, right = edge == RectEdge::right ? s : 0;
  float bottom = edge == RectEdge::bottom ? s : 0, left = edge == RectEdge::left ? s : 0;
  Rect r = insetting(EdgeInsets(top, right, bottom, left));
  switch (edge) {
    case RectEdge::top: return fromPoints(Point(origin.x, origin.y), Point(r.maxX(), r.minY()));
    case RectEdge::right: return fromPoints(Point(maxX(), origin.y), Point(r.maxX(), r.maxY()));
    case RectEdge::bottom: return fromPoints(Point(maxX(), maxY()), Point(r.minX(), r.maxY()));
    case RectEdge::left: return fromPoints(Point(origin.x, maxY()), Point(r.minX(), r.minY()));
  }
  return null;
}

std::optional<Point> Rect::scalePoint(const Point& p, const Rect& target) const {
  if (isNull() || target.isNull()) return std::nullopt;
  if (size.width == 0 || size.height == 0 || target.size.width == 0 || target.size.height == 0) return std::nullopt;
  return Point((p.x - origin.x) / size.width * target.size.width + target.origin.x,
               (p.y - origin.y) / size.height * target.size.height + target.origin.y);
}

std::string Rect::debugDescription() const {
  return "(x=" + toolwerk::formatFloatingPoint(origin.x) + ", y=" + toolwerk::formatFloatingPoint(origin.y) +
         ", w=" + toolwerk::formatFloatingPoint(size.width) + ", h=" + toolwerk::formatFloatingPoint(size.height) + ")";
}

Point Point::clamped(const Rect& rect) const {
  float hiX = rect.origin.x + rect.size.width;
  float mx = x < hiX ? x : hiX;
  float hiY = rect.origin.y + rect.size.height;
  float my = y < hiY ? y : hiY;
  return {mx >= rect.origin.x ? mx : rect.origin.x, my >= rect.origin.y ? my : rect.origin.y};
}

Size Size::insetting(const EdgeInsets& insets) const {
  return {width - (insets.right() + insets.left()), height - (insets.top() + insets.bottom())};
}

EdgeInsets EdgeInsets::orientationsToValues(const std::unordered_map<Orientation, float>& values) {
  auto value = [&](Orientation o) {
    auto found = values.find(o);
    return found == values.end() ? 0.0f : found->second;
  };
  return horizontalVertical(value(Orientation::horizontal), value(Orientation::vertical));
}

EdgeInsets EdgeInsets::edgesToValues(const std::unordered_map<RectEdge, float>& values) {
  auto value = [&](RectEdge e) {
    auto found = values.find(e);
    return found == values.end() ? 0.0f : found->second;
  };
  return {value(RectEdge::top), value(RectEdge::right), value(RectEdge::bottom), value(RectEdge::left)};
}

std::string EdgeInsets::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponentTypeIdentifierFor(*this)
      .addBodyComponent("t", top_)
      .addBodyComponent("r", right_)
      .addBodyComponent("b", bottom_)
      .addBodyComponent("l", left_)
      .build();
}

std::string_view toString(RectEdge edge) {
  switch (edge) {
    case RectEdge::top: return "top";
    case RectEdge::right: return "right";
    case RectEdge::bottom: return "bottom";
    case RectEdge::left: return "left";
  }
  return {};
}

std::string_view toString(RectCorner corner) {
  switch (corner) {
    case RectCorner::topLeft: return "topLeft";
    case RectCorner::topRight: return "topRight";
    case RectCorner::bottomLeft: return "bottomLeft";
    case RectCorner::bottomRight: return "bottomRight";
  }
  return {};
}

}  // namespace vellox

std::size_t std::hash<vellox::Rect>::operator()(const vellox::Rect& value) const noexcept {
  vellox::detail::Hasher hasher;
  hasher.combine(value);
  return hasher.finalize();
}
