#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "vellox/geometry/Ellipse.h"
#include "vellox/geometry/HitTestable.h"
#include "vellox/geometry/Orientation.h"
#include "vellox/geometry/Path.h"
#include "vellox/geometry/Rect.h"
#include "vellox/geometry/Translatable.h"

namespace vellox {

// A rectangle whose two ends along `orientation` are half-ellipses `radius` deep; across the
// axis each cap spans the whole rectangle. The radius lies in 0 to half the extent along the
// orientation; the rectangle given to a constructor must not have a negative extent there.
class Pill : public TranslatableDefaults<Pill>, public HitTestableDefaults<Pill>, public InsettableDefaults<Pill> {
 public:
  static constexpr std::string_view debugTypeName = "Pill";

  Pill(const Size& size, Orientation orientation, float radius) : Pill(Rect(size), orientation, radius) {}
  Pill(const Rect& rect, Orientation orientation, float radius);
  // A copy shares the outline once it is built.
  Pill(const Pill& other);
  Pill& operator=(const Pill& other);

  const Rect& rect() const { return rect_; }
  Orientation orientation() const { return orientation_; }
  float radius() const { return radius_; }
  const Rect& boundingRect() const { return rect_; }

  // The rectangle between the caps.
  Rect innerRect() const;
  // The two cap ellipses, first the left or top one; nothing for a pill without caps.
  std::optional<std::pair<Ellipse, Ellipse>> caps() const;

  using HitTestableDefaults<Pill>::contains;
  bool contains(const Point& p) const;
  bool intersects(const Rect& r) const;

  Pill insetting(float d) const;
  Pill translated(const Vector& v) const;

  // The closed outline. Computed on first use and kept (copies made afterwards share it), since
  // pills are drawn every frame and their caps need a curve subdivision. Safe to call from
  // several threads at once: the outline is published atomically, and two first calls that
  // race both build the same outline.
  Path path() const;

  std::string debugDescription() const;

  friend bool operator==(const Pill& a, const Pill& b) {
    return a.rect_ == b.rect_ && a.orientation_ == b.orientation_ && a.radius_ == b.radius_;
  }

 private:
  Path outline() const;

  Rect rect_;
  Orientation orientation_;
  float radius_;
  mutable std::atomic<std::shared_ptr<const Path>> path_;
};

}  // namespace vellox

template <>
struct std::hash<vellox::Pill> {
  std::size_t operator()(const vellox::Pill& value) const noexcept;
};
