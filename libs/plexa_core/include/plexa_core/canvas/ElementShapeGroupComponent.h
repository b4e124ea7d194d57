#pragma once

#include <string_view>

#include "plexa_core/canvas/ElementShapeAppearance.h"
#include "plexa_core/canvas/ElementShapeGroupComponentLayout.h"
#include "plexa_model/themes/ThemeValues.h"
#include "vellox/scene/CustomComponent.h"

namespace plexa_core {

// One outline's fill and border. The border runs inside the outline and the fill reaches the
// middle of the border, so no seam shows between them.
class ElementShapeInnerComponent : public vellox::CustomComponentOf<ElementShapeInnerComponent> {
 public:
  static constexpr std::string_view debugTypeName = "ElementShapeInnerComponent";

  ElementShapeInnerComponent(ElementShapeInnerComponentLayout layout, ElementShapeAppearance appearance,
                             plexa_model::ElementThemeValues elementThemeValues);

  const ElementShapeInnerComponentLayout& layout() const { return layout_; }
  const ElementShapeAppearance& appearance() const { return appearance_; }
  const plexa_model::ElementThemeValues& elementThemeValues() const { return elementThemeValues_; }

 private:
  ElementShapeInnerComponentLayout layout_;
  ElementShapeAppearance appearance_;
  plexa_model::ElementThemeValues elementThemeValues_;
};

// One outline with its drop shadow, cast by the fill and the border together.
class ElementShapeComponent : public vellox::CustomComponentOf<ElementShapeComponent> {
 public:
  static constexpr std::string_view debugTypeName = "ElementShapeComponent";

  ElementShapeComponent(ElementShapeShadowedLayout layout, ElementShapeAppearance appearance,
                        ElementShapeShadowSize shadowSize, plexa_model::ElementThemeValues elementThemeValues);

  const ElementShapeShadowedLayout& layout() const { return layout_; }
  const ElementShapeAppearance& appearance() const { return appearance_; }
  ElementShapeShadowSize shadowSize() const { return shadowSize_; }
  const plexa_model::ElementThemeValues& elementThemeValues() const { return elementThemeValues_; }

 private:
  ElementShapeShadowedLayout layout_;
  ElementShapeAppearance appearance_;
  ElementShapeShadowSize shadowSize_;
  plexa_model::ElementThemeValues elementThemeValues_;
};

// All outlines of an element, rear first, so the primary outline is drawn on top.
class ElementShapeGroupComponent : public vellox::CustomComponentOf<ElementShapeGroupComponent> {
 public:
  static constexpr std::string_view debugTypeName = "ElementShapeGroupComponent";

  ElementShapeGroupComponent(ElementShapeGroupComponentLayout layout, ElementShapeAppearance appearance,
                             ElementShadowDescriptor shadowDescriptor,
                             plexa_model::ElementThemeValues elementThemeValues);

  const ElementShapeGroupComponentLayout& layout() const { return layout_; }
  const ElementShapeAppearance& appearance() const { return appearance_; }
  ElementShadowDescriptor shadowDescriptor() const { return shadowDescriptor_; }
  const plexa_model::ElementThemeValues& elementThemeValues() const { return elementThemeValues_; }

 private:
  ElementShapeGroupComponentLayout layout_;
  ElementShapeAppearance appearance_;
  ElementShadowDescriptor shadowDescriptor_;
  plexa_model::ElementThemeValues elementThemeValues_;
};

}  // namespace plexa_core
