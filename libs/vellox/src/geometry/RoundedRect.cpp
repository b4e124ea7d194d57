#include "vellox/geometry/RoundedRect.h"

#include <cmath>
#include <toolwerk/DebugDescription.h>

#include "AxisAndCornerTest.h"
#include "Clamping.h"
#include "Hashing.h"
#include "vellox/geometry/Ellipse.h"

namespace vellox {

namespace {
float cornerRadiusLimit(const Rect& rect, float radius) {
  float halfWidth = rect.size.width * 0.5f, halfHeight = rect.size.height * 0.5f;
  return detail::limitedRadius(radius, halfHeight < halfWidth ? halfHeight : halfWidth,
                               "A rounded rectangle needs a non-negative width and height");
}
}  // namespace

RoundedRect::RoundedRect(const Rect& rect, float cornerRadius)
    : rect_(rect), cornerRadius_(cornerRadiusLimit(rect, cornerRadius)) {}

bool RoundedRect::contains(const Point& p) const {
  if (!rect_.contains(p)) return false;
  const float r = cornerRadius_;
  if (!(r > 0)) return true;
  const Rect inner = rect_.insetting(r);
  if (inner.contains(p)) return true;
  for (RectCorner corner : allRectCorners(RectCorner::topLeft, RotationDirection::clockwise)) {
    Point innerCorner = inner.cornerPoint(corner);
    Rect square = Rect::fromPoints(innerCorner, rect_.cornerPoint(corner));
    if (square.isNull() || !square.contains(p)) continue;
    return Ellipse(Rect(innerCorner.x - r, innerCorner.y - r, 2 * r, 2 * r)).contains(p);
  }
  return true;
}

bool RoundedRect::intersects(const Rect& r) const {
  if (!r.intersects(rect_)) return false;
  if (!(cornerRadius_ > 0)) return true;
  return detail::axesOrCornersMeet(rect_, r, [this](const Point& p) { return contains(p); });
}

RoundedRect RoundedRect::insetting(float d) const {
  return RoundedRect(rect_.insetting(d), detail::nonNegative(cornerRadius_ - d));
}

RoundedRect RoundedRect::translated(const Vector& v) const { return RoundedRect(rect_.translated(v), cornerRadius_); }

std::string RoundedRect::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponentTypeIdentifierFor(*this)
      .addBodyComponent("rect", rect_)
      .addBodyComponent("cornerRadius", cornerRadius_)
      .build();
}

}  // namespace vellox

std::size_t std::hash<vellox::RoundedRect>::operator()(const vellox::RoundedRect& value) const noexcept {
  vellox::detail::Hasher hasher;
  hasher.combine(value.rect());
  hasher.combine(value.cornerRadius());
  return hasher.finalize();
}
