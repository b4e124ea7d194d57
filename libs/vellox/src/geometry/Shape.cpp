#include "vellox/geometry/Shape.h"

#include <toolwerk/DebugDescription.h>

#include "Hashing.h"
#include "vellox/geometry/Figure.h"

namespace vellox {

namespace {
template <class Payload>
Rect boundsOf(const Payload& payload) {
  if constexpr (std::is_same_v<Payload, Rect>)
    return payload;
  else
    return payload.boundingRect();
}

// A negative or NaN extent counts as 0.
float nonNegativeExtent(float value) { return value >= 0 ? value : 0; }
}  // namespace

std::string_view Shape::caseName() const {
  static constexpr std::string_view names[] = {"rect",          "roundedRect", "ellipse", "pill", "convexPolygon",
                                               "roundedConvexPolygon"};
  return names[caseIndex()];
}

bool Shape::contains(const Point& p) const {
  return visit([&](const auto& payload) { return payload.contains(p); });
}

bool Shape::intersects(const Rect& r) const {
  return visit([&](const auto& payload) { return payload.intersects(r); });
}

Shape Shape::insetting(float d) const {
  return visit([&](const auto& payload) { return Shape(payload.insetting(d)); });
}

Shape Shape::translated(const Vector& v) const {
  return visit([&](const auto& payload) { return Shape(payload.translated(v)); });
}

Rect Shape::boundingRect() const {
  return visit([](const auto& payload) { return boundsOf(payload); });
}

Size Shape::containerSize() const {
  Rect b = boundingRect();
  // An empty shape (null bounds, origin +infinity) needs no room, not an infinite one.
  if (b.isNull()) return Size::zero;
  return {nonNegativeExtent(b.origin.x + b.size.width), nonNegativeExtent(b.origin.y + b.size.height)};
}

std::string Shape::debugDescription() const {
  return visit([](const auto& payload) { return payload.debugDescription(); });
}

Rect Figure::boundingRect() const {
  return visit([](const auto& payload) { return payload.boundingRect(); });
}

Figure Figure::translated(const Vector& v) const {
  return visit([&](const auto& payload) { return Figure(payload.translated(v)); });
}

std::string Figure::debugDescription() const {
  toolwerk::DebugDescriptionBuilder builder;
  builder.addLabelComponentEnumCaseFor(*this);
  visit([&](const auto& payload) { builder.addBodyComponent(payload); });
  return builder.build();
}

}  // namespace vellox

std::size_t std::hash<vellox::Shape>::operator()(const vellox::Shape& value) const noexcept {
  vellox::detail::Hasher hasher;
  hasher.combine(static_cast<std::uint64_t>(value.caseIndex()));
  hasher.combine(static_cast<std::uint64_t>(value.visit([](const auto& payload) {
    return std::hash<std::decay_t<decltype(payload)>>()(payload);
  })));
  return hasher.finalize();
}
