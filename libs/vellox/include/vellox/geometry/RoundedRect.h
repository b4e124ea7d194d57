#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "vellox/geometry/HitTestable.h"
#include "vellox/geometry/Rect.h"
#include "vellox/geometry/Translatable.h"

namespace vellox {

// A rectangle with quarter-circle corners. The corner radius always lies in 0 to half the
// smaller side; the rectangle given to a constructor must not have a negative side.
class RoundedRect : public TranslatableDefaults<RoundedRect>,
                    public HitTestableDefaults<RoundedRect>,
                    public InsettableDefaults<RoundedRect> {
 public:
  static constexpr std::string_view debugTypeName = "RoundedRect";

  RoundedRect(const Size& size, float cornerRadius) : RoundedRect(Rect(size), cornerRadius) {}
  RoundedRect(const Rect& rect, float cornerRadius);

  const Rect& rect() const { return rect_; }
  float cornerRadius() const { return cornerRadius_; }
  const Rect& boundingRect() const { return rect_; }

  using HitTestableDefaults<RoundedRect>::contains;
  bool contains(const Point& p) const;
  bool intersects(const Rect& r) const;

  // The radius shrinks with the rectangle (and grows with it for a negative inset).
  RoundedRect insetting(float d) const;
  RoundedRect translated(const Vector& v) const;

  std::string debugDescription() const;

  friend bool operator==(const RoundedRect& a, const RoundedRect& b) {
    return a.rect_ == b.rect_ && a.cornerRadius_ == b.cornerRadius_;
  }

 private:
  Rect rect_;
  float cornerRadius_;
};

}  // namespace vellox

template <>
struct std::hash<vellox::RoundedRect> {
  std::size_t operator()(const vellox::RoundedRect& value) const noexcept;
};
