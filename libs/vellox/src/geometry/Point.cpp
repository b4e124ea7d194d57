#include "vellox/geometry/Point.h"

#include <toolwerk/DebugDescription.h>

#include "Hashing.h"
#include "vellox/geometry/Size.h"

namespace vellox {

namespace {
std::string pairText(float first, float second) {
  return "(" + toolwerk::formatFloatingPoint(first) + ", " + toolwerk::formatFloatingPoint(second) + ")";
}

std::size_t pairHash(float first, float second) {
  detail::Hasher hasher;
  hasher.combine(first);
  hasher.combine(second);
  return hasher.finalize();
}
}  // namespace

std::string Point::debugDescription() const { return pairText(x, y); }
std::string Vector::debugDescription() const { return pairText(dx, dy); }
std::string Size::debugDescription() const { return pairText(width, height); }

std::vector<Point> translated(const std::vector<Point>& points, const Vector& v) {
  std::vector<Point> result;
  result.reserve(points.size());
  for (const Point& p : points) result.emplace_back(p.x + v.dx, p.y + v.dy);
  return result;
}

}  // namespace vellox

std::size_t std::hash<vellox::Point>::operator()(const vellox::Point& value) const noexcept {
  return vellox::pairHash(value.x, value.y);
}
std::size_t std::hash<vellox::Vector>::operator()(const vellox::Vector& value) const noexcept {
  return vellox::pairHash(value.dx, value.dy);
}
std::size_t std::hash<vellox::Size>::operator()(const vellox::Size& value) const noexcept {
  return vellox::pairHash(value.width, value.height);
}
