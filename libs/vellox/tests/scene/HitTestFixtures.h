#pragma once

// Hit areas and trees shared by the component and canvas hit-test tests.

#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "vellox/scene/ComponentBuilders.h"
#include "vellox/scene/CompositeComponentBuilders.h"
#include "vellox/scene/HitArea.h"
#include "vellox/scene/PrimitiveComponent.h"

namespace vellox::hit_test_fixtures {

inline const FillStyle green(Color(0, 1, 0, 1), FillRule::evenOdd);

inline ShapeComponent filledRect(const Size& size) { return rect(size, defaultShapeFillSpan, green, std::nullopt); }
inline ShapeComponent filledEllipse(const Size& size) { return ellipse(size, defaultShapeFillSpan, green, std::nullopt); }

struct BodyHit {
  std::string name;
  bool operator==(const BodyHit&) const = default;
  std::string debugDescription() const { return "BodyHit(" + name + ")"; }
};
struct HandleHit {
  std::string name;
  bool operator==(const HandleHit&) const = default;
  std::string debugDescription() const { return "HandleHit(" + name + ")"; }
};
// Derived, yet a type of its own for hit testing.
struct SpecialBodyHit : BodyHit {
  bool operator==(const SpecialBodyHit&) const = default;
  std::string debugDescription() const { return "SpecialBodyHit(" + name + ")"; }
};

inline const std::type_index bodyType = typeid(BodyHit);
inline const std::type_index handleType = typeid(HandleHit);

inline std::vector<std::string> texts(const std::vector<AnyHitArea>& hitAreas) {
  std::vector<std::string> result;
  for (const AnyHitArea& hitArea : hitAreas) result.push_back(hitArea.debugDescription());
  return result;
}

inline std::string text(const std::optional<AnyHitArea>& hitArea) { return hitArea ? hitArea->debugDescription() : "none"; }

// At (100, 100), 50 by 50: body A fills it, behind handle B, a 10 by 10 ellipse at (20, 20).
inline AbsoluteComponent bodyWithHandle(const std::string& name = "A") {
  return absolute(Point(100, 100),
                  composite(Size(50, 50), {absolute(hitArea(BodyHit{name}, filledRect(Size(50, 50)))),
                                           absolute(Point(20, 20), hitArea(HandleHit{"B"}, filledEllipse(Size(10, 10))))}));
}

}  // namespace vellox::hit_test_fixtures
