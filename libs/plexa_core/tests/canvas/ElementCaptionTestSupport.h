#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "plexa_core/canvas/CanvasScale.h"
#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_model/themes/ThemeValues.h"
#include "vellox/geometry/Point.h"
#include "vellox/scene/Component.h"
#include "vellox/scene/ComponentTraversal.h"
#include "vellox/scene/CompositeComponent.h"
#include "vellox/scene/ContainerComponent.h"
#include "vellox/scene/CustomComponent.h"
#include "vellox/scene/PrimitiveComponent.h"
#include "vellox/scene/RelativeComponent.h"

namespace plexa_core::element_caption_test {

// A document-like context with the levels 1 and 2, at the level of `factor`; zoom and dimension
// factors alike, grid spacing 18.
inline CanvasScaleContext scaleContextAt(float factor) {
  const CanvasZoomLevelScale levels = CanvasZoomLevelScale::withFactors({1.0f, 2.0f});
  const CanvasZoomLevel& level = *levels.level(factor == 1.0f ? 0 : 1);
  EXPECT_EQ(level.factor, factor);
  return CanvasScaleContext(CanvasScale{CanvasZoom{levels, level, std::nullopt}, CanvasScale::defaultGridSpacing});
}

// The caption colours told apart from the rest by their red component.
inline plexa_model::ElementSharedThemeValues sharedThemeValues() {
  using plexa_model::ThemeColor;
  return plexa_model::ElementSharedThemeValues{ThemeColor(0.1, 0.2, 0.3, 1),   ThemeColor(0.4, 0.5, 0.6, 0.35),
                                               ThemeColor(0, 0, 0, 1),         ThemeColor(0, 0, 0, 1),
                                               ThemeColor(0, 0, 0, 1),         ThemeColor(0, 0, 0, 1),
                                               ThemeColor(0, 0, 0, 1)};
}

// The leaves of a tree with their absolute positions and the factor they are drawn at.
struct CaptionTestLeaf {
  vellox::PrimitiveComponent leaf;
  vellox::Point position;
};

class CaptionTestLeafCollector {
 public:
  void visitPreOrder(const vellox::NodeComponent&, const vellox::Point&) {}
  void visitPostOrder(const vellox::NodeComponent&, const vellox::Point&) {}
  void visitLeaf(const vellox::PrimitiveComponent& leaf, const vellox::Point& position) {
    leaves.push_back({leaf, position});
  }
  std::vector<CaptionTestLeaf> leaves;
};

template <class C>
std::vector<CaptionTestLeaf> captionTestLeaves(const C& component) {
  CaptionTestLeafCollector collector;
  vellox::traversePrePostOrder(component, vellox::ComponentTraversalSiblingsOrdering::backToFront, std::nullopt,
                               collector);
  return collector.leaves;
}

template <class C>
std::vector<vellox::TextComponent> captionTestTexts(const C& component) {
  std::vector<vellox::TextComponent> texts;
  for (const CaptionTestLeaf& leaf : captionTestLeaves(component))
    if (const auto* text = leaf.leaf.getIf<vellox::TextComponent>()) texts.push_back(*text);
  return texts;
}

inline const vellox::CompositeComponent& captionTestComposite(const vellox::RelativeComponent& component) {
  return component.builtinComponent().as<vellox::CompositeComponent>();
}

template <class Custom>
const Custom* captionTestCustom(const vellox::RelativeComponent& component) {
  if (!component.isCustom()) return nullptr;
  return dynamic_cast<const Custom*>(&component.customComponent());
}

}  // namespace plexa_core::element_caption_test
