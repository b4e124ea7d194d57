#pragma once

#include <optional>
#include <string_view>
#include <utility>

#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_core/canvas/ElementBodyComponent.h"
#include "plexa_core/canvas/ElementCaptionAppearance.h"
#include "plexa_core/canvas/ElementHitAreasComponent.h"
#include "plexa_core/canvas/ElementSelectionComponent.h"
#include "plexa_core/canvas/ElementShapeAppearance.h"
#include "plexa_core/services/DynamicColorSet.h"
#include "plexa_model/diagram/Element.h"
#include "plexa_model/diagram/ElementGeometry.h"
#include "plexa_model/themes/ThemeValues.h"
#include "plexa_model/types/ElementTypeAttributes.h"
#include "vellox/geometry/Size.h"
#include "vellox/scene/AbsoluteLayout.h"
#include "vellox/scene/CustomComponent.h"
#include "vellox/scene/TextMeasurer.h"

namespace plexa_core {

// How an element is to look, as its canvas object derives it from its interaction state.
struct ElementAppearance {
  // The element is selected.
  bool hasSelectionOutline = false;
  ElementBodyAppearance bodyAppearance;

  bool operator==(const ElementAppearance&) const = default;
};

// An element's hit areas, selection outline (selected elements only) and body, in the local
// coordinates of the union of their frames.
class ElementComponentLayout {
 public:
  ElementComponentLayout(const vellox::Size& size, vellox::AbsoluteLayout<ElementHitAreasComponentLayout> hitAreasLayout,
                         std::optional<vellox::AbsoluteLayout<ElementSelectionComponentLayout>> selectionLayout,
                         vellox::AbsoluteLayout<ElementBodyComponentLayout> bodyLayout)
      : size_(size),
        hitAreasLayout_(std::move(hitAreasLayout)),
        selectionLayout_(std::move(selectionLayout)),
        bodyLayout_(std::move(bodyLayout)) {}

  // In canvas coordinates, at the interactive geometry when there is one (frame and caption
  // inset both), else at the element's. A template only because AbsoluteLayout checks its
  // argument's size() when it is named, and this class is not complete yet here.
  template <class Layout = ElementComponentLayout>
  static vellox::AbsoluteLayout<Layout> computeFor(const plexa_model::Element& element,
                                                   const ElementCaptionDescriptor& captionDescriptor,
                                                   const plexa_model::ElementTypeAttributes& typeAttributes,
                                                   const std::optional<plexa_model::ElementGeometry>& interactiveGeometry,
                                                   const ElementAppearance& appearance,
                                                   ElementShadowDescriptor shadowDescriptor,
                                                   const CanvasScaleContext& scaleContext,
                                                   const vellox::TextMeasurer& textMeasurer);

  const vellox::Size& size() const { return size_; }
  const vellox::AbsoluteLayout<ElementHitAreasComponentLayout>& hitAreasLayout() const { return hitAreasLayout_; }
  const std::optional<vellox::AbsoluteLayout<ElementSelectionComponentLayout>>& selectionLayout() const {
    return selectionLayout_;
  }
  const vellox::AbsoluteLayout<ElementBodyComponentLayout>& bodyLayout() const { return bodyLayout_; }

  bool operator==(const ElementComponentLayout&) const = default;

 private:
  vellox::Size size_;
  vellox::AbsoluteLayout<ElementHitAreasComponentLayout> hitAreasLayout_;
  std::optional<vellox::AbsoluteLayout<ElementSelectionComponentLayout>> selectionLayout_;
  vellox::AbsoluteLayout<ElementBodyComponentLayout> bodyLayout_;
};

// Back to front: hit areas (drawing nothing), selection outline, body. Keeps the element's
// identifier, not the element: the tree is rebuilt per change, and nothing below reads more.
class ElementComponent : public vellox::CustomComponentOf<ElementComponent> {
 public:
  static constexpr std::string_view debugTypeName = "ElementComponent";

  // The theme picks the element colours of the type's colour scheme and, by its kind, the half
  // of the colour set whose selection colour outlines a selected element.
  ElementComponent(ElementComponentLayout layout, toolwerk::IdentifierOf<plexa_model::Element> elementIdentifier,
                   const ElementCaptionDescriptor& captionDescriptor,
                   const plexa_model::ElementTypeAttributes& typeAttributes, ElementAppearance appearance,
                   ElementShadowDescriptor shadowDescriptor, const plexa_model::ThemeValues& themeValues,
                   const DynamicColorSet& dynamicColorSet);

  const ElementComponentLayout& layout() const { return layout_; }
  const toolwerk::IdentifierOf<plexa_model::Element>& elementIdentifier() const { return elementIdentifier_; }
  const ElementAppearance& appearance() const { return appearance_; }

 private:
  ElementComponentLayout layout_;
  toolwerk::IdentifierOf<plexa_model::Element> elementIdentifier_;
  ElementAppearance appearance_;
};

}  // namespace plexa_core
