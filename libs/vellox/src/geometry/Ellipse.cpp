#include "vellox/geometry/Ellipse.h"

#include <toolwerk/DebugDescription.h>
#include <toolwerk/FatalError.h>

#include "AxisAndCornerTest.h"
#include "Clamping.h"

namespace vellox {

float detail::limitedRadius(float radius, float bound, const char* message) {
  toolwerk::precondition(bound >= 0, message);
  return clamped(radius, 0, bound);
}

Ellipse::Ellipse(const Point& center, float horizontalRadius, float verticalRadius)
    : rect_((toolwerk::precondition(horizontalRadius >= 0 && verticalRadius >= 0,
                                    "An ellipse needs non-negative radii"),
             Rect(center.x - (2 * horizontalRadius) * 0.5f, center.y - (2 * verticalRadius) * 0.5f,
                  2 * horizontalRadius, 2 * verticalRadius))) {}

bool Ellipse::contains(const Point& p) const {
  if (!rect_.contains(p)) return false;
  float hx = rect_.size.width * 0.5f, hy = rect_.size.height * 0.5f;
  float cx = hx + rect_.origin.x, cy = hy + rect_.origin.y;
  float nx = (p.x - cx) / hx, ny = (p.y - cy) / hy;
  return nx * nx + ny * ny <= 1;
}

bool Ellipse::intersects(const Rect& r) const {
  if (!r.intersects(rect_)) return false;
  return detail::axesOrCornersMeet(rect_, r, [this](const Point& p) { return contains(p); });
}

std::string Ellipse::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder().addLabelComponentTypeIdentifierFor(*this).addBodyComponent("rect", rect_).build();
}

}  // namespace vellox
