#include "vellox/geometry/RoundedConvexPolygon.h"

#include <toolwerk/DebugDescription.h>

#include <optional>
#include <vector>

#include "Hashing.h"

namespace vellox {

RoundedConvexPolygon::RoundedConvexPolygon(ConvexPolygon basePolygon, float cornerRadius)
    : basePolygon_(std::move(basePolygon)),
      cornerRadius_(validRadius(cornerRadius)),
      circumscribedPolygon_(basePolygon_.insetting(-cornerRadius_)) {}

RoundedConvexPolygon::RoundedConvexPolygon(const Rect& baseRect, float cornerRadius)
    : RoundedConvexPolygon(ConvexPolygon(baseRect), cornerRadius) {}

RoundedConvexPolygon::RoundedConvexPolygon(const RoundedRect& roundedRect)
    : RoundedConvexPolygon(roundedRectIn(roundedRect.rect(), roundedRect.cornerRadius())) {}

RoundedConvexPolygon RoundedConvexPolygon::roundedRectIn(const Rect& rect, float cornerRadius) {
  float radius = validRadius(cornerRadius);
  return RoundedConvexPolygon(ConvexPolygon(rect.insetting(radius)), radius);
}

RoundedConvexPolygon RoundedConvexPolygon::roundedRhombusIn(const Rect& rect, float cornerRadius) {
  float radius = validRadius(cornerRadius);
  // A rectangle exactly as small as the radius allows (or one whose rhombus rounds flat) leaves
  // four points on a line, which make no convex polygon: nothing is left to round, as when the
  // rectangle is smaller still and collapses to the null rectangle. Heads shrink that far when
  // zoomed out.
  const Rect inset = rect.insetting(radius);
  const auto midPoints = inset.edgeMidPoints(RectEdge::top, RotationDirection::clockwise);
  std::optional<ConvexPolygon> rhombus = ConvexPolygon::fromPoints(std::vector<Point>(midPoints.begin(), midPoints.end()));
  return RoundedConvexPolygon(rhombus ? std::move(*rhombus) : ConvexPolygon::empty(), radius);
}

Rect RoundedConvexPolygon::boundingRect() const { return basePolygon_.boundingRect().insetting(-cornerRadius_); }

bool RoundedConvexPolygon::contains(const Point& p) const {
  if (!boundingRect().contains(p)) return false;
  return circumscribedPolygon_.contains(p);
}

bool RoundedConvexPolygon::intersects(const Rect& r) const {
  if (!r.intersects(boundingRect())) return false;
  return circumscribedPolygon_.intersects(r);
}

RoundedConvexPolygon RoundedConvexPolygon::insetting(float d) const {
  float radius = cornerRadius_ - d;
  float rest = d - cornerRadius_;
  return RoundedConvexPolygon(basePolygon_.insetting(rest > 0 ? rest : 0), radius >= 0 ? radius : 0);
}

RoundedConvexPolygon RoundedConvexPolygon::translated(const Vector& v) const {
  return RoundedConvexPolygon(basePolygon_.translated(v), cornerRadius_);
}

Path RoundedConvexPolygon::path() const {
  const std::vector<Point>& o = circumscribedPolygon_.points();
  const std::size_t n = o.size();
  if (n == 0) return Path({PathSection::closeSubpath()});
  std::vector<PathSection> sections;
  sections.reserve(n + 2);
  sections.push_back(PathSection::move(Point((o[0].x + o[1].x) * 0.5f, (o[0].y + o[1].y) * 0.5f)));
  for (std::size_t i = 0; i < n; ++i)
    sections.push_back(PathSection::circularArc(o[(i + 1) % n], o[(i + 2) % n], cornerRadius_));
  sections.push_back(PathSection::closeSubpath());
  return Path(std::move(sections));
}

std::string RoundedConvexPolygon::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponentTypeIdentifierFor(*this)
      .addBodyComponent("basePolygon", basePolygon_)
      .addBodyComponent("cornerRadius", cornerRadius_)
      .build();
}

}  // namespace vellox

std::size_t std::hash<vellox::RoundedConvexPolygon>::operator()(const vellox::RoundedConvexPolygon& value) const noexcept {
  vellox::detail::Hasher hasher;
  hasher.combine(static_cast<std::uint64_t>(std::hash<vellox::ConvexPolygon>()(value.basePolygon())));
  hasher.combine(value.cornerRadius());
  return hasher.finalize();
}
