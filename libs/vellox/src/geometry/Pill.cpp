#include "vellox/geometry/Pill.h"

#include <toolwerk/DebugDescription.h>

#include "AxisAndCornerTest.h"
#include "Clamping.h"
#include "Hashing.h"

namespace vellox {

namespace {
float pillRadiusLimit(const Rect& rect, Orientation orientation, float radius) {
  float bound = (orientation == Orientation::horizontal ? rect.size.width : rect.size.height) * 0.5f;
  return detail::limitedRadius(radius, bound, "A pill needs a non-negative extent along its orientation");
}
}  // namespace

Pill::Pill(const Rect& rect, Orientation orientation, float radius)
    : rect_(rect), orientation_(orientation), radius_(pillRadiusLimit(rect, orientation, radius)) {}

Pill::Pill(const Pill& other)
    : rect_(other.rect_),
      orientation_(other.orientation_),
      radius_(other.radius_),
      path_(other.path_.load(std::memory_order_acquire)) {}

Pill& Pill::operator=(const Pill& other) {
  rect_ = other.rect_;
  orientation_ = other.orientation_;
  radius_ = other.radius_;
  path_.store(other.path_.load(std::memory_order_acquire), std::memory_order_release);
  return *this;
}

Rect Pill::innerRect() const { return rect_.insetting(EdgeInsets(radius_, orientation_)); }

std::optional<std::pair<Ellipse, Ellipse>> Pill::caps() const {
  bool horizontal = orientation_ == Orientation::horizontal;
  float across = (horizontal ? rect_.size.height : rect_.size.width) * 0.5f;
  if (!(radius_ > 0) || !(across > 0)) return std::nullopt;
  Rect inner = innerRect();
  if (horizontal) {
    float midY = inner.origin.y + inner.size.height * 0.5f;
    return std::pair{Ellipse(Point(inner.origin.x, midY), radius_, across),
                     Ellipse(Point(inner.origin.x + inner.size.width, midY), radius_, across)};
  }
  float midX = inner.origin.x + inner.size.width * 0.5f;
  return std::pair{Ellipse(Point(midX, inner.origin.y), across, radius_),
                   Ellipse(Point(midX, inner.origin.y + inner.size.height), across, radius_)};
}

bool Pill::contains(const Point& p) const {
  if (!rect_.contains(p)) return false;
  if (innerRect().contains(p)) return true;
  auto ends = caps();
  return ends && (ends->first.contains(p) || ends->second.contains(p));
}

bool Pill::intersects(const Rect& r) const {
  if (!r.intersects(rect_)) return false;
  if (innerRect().intersects(r)) return true;
  auto ends = caps();
  return ends && (ends->first.intersects(r) || ends->second.intersects(r));
}

Pill Pill::insetting(float d) const { return Pill(rect_.insetting(d), orientation_, detail::nonNegative(radius_ - d)); }

Pill Pill::translated(const Vector& v) const { return Pill(rect_.translated(v), orientation_, radius_); }

std::string Pill::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponentTypeIdentifierFor(*this)
      .addBodyComponent("rect", rect_)
      .addBodyComponent("orientation", orientation_)
      .addBodyComponent("radius", radius_)
      .build();
}

}  // namespace vellox

std::size_t std::hash<vellox::Pill>::operator()(const vellox::Pill& value) const noexcept {
  vellox::detail::Hasher hasher;
  hasher.combine(value.rect());
  hasher.combine(static_cast<std::uint64_t>(value.orientation()));
  hasher.combine(value.radius());
  return hasher.finalize();
}
