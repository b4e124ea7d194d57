#pragma once

#include <optional>
#include <string_view>

#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_core/canvas/ElementAttachmentOverlayAnchorsMap.h"
#include "plexa_core/canvas/ElementAttachmentOverlayFragmentMapComponent.h"
#include "plexa_core/canvas/ElementAttachmentOverlayHighlightComponent.h"
#include "plexa_model/diagram/Element.h"
#include "plexa_model/diagram/ElementGeometry.h"
#include "plexa_model/themes/ThemeValues.h"
#include "plexa_model/types/ElementTypeAttributes.h"
#include "toolwerk/IdentifierOf.h"
#include "vellox/geometry/Size.h"
#include "vellox/scene/AbsoluteLayout.h"
#include "vellox/scene/CustomComponent.h"

namespace plexa_core {

// The fragment map and the highlight, placed in the overlay's own coordinates; its frame is the
// union of theirs, so neither is cut off where it reaches beyond the other.
class ElementAttachmentOverlayComponentLayout {
 public:
  ElementAttachmentOverlayComponentLayout(
      const vellox::Size& size,
      vellox::AbsoluteLayout<ElementAttachmentOverlayFragmentMapComponentLayout> fragmentMapLayout,
      vellox::AbsoluteLayout<ElementAttachmentOverlayHighlightComponentLayout> highlightLayout)
      : size_(size), fragmentMapLayout_(std::move(fragmentMapLayout)), highlightLayout_(std::move(highlightLayout)) {}

  // In canvas coordinates. A template only because AbsoluteLayout checks its argument's size()
  // when it is named, and this class is not complete yet here.
  template <class Layout = ElementAttachmentOverlayComponentLayout>
  static vellox::AbsoluteLayout<Layout> computeFor(
      const ElementAttachmentOverlayAnchorsMap& anchorsMap,
      const std::optional<plexa_model::ElementInteractiveAnchor>& coveredAnchor,
      const plexa_model::ElementGeometry& elementGeometry, plexa_model::ElementShape elementShape,
      bool computeDebugOutlinePaths, const CanvasScaleContext& scaleContext);

  const vellox::Size& size() const { return size_; }
  const vellox::AbsoluteLayout<ElementAttachmentOverlayFragmentMapComponentLayout>& fragmentMapLayout() const {
    return fragmentMapLayout_;
  }
  const vellox::AbsoluteLayout<ElementAttachmentOverlayHighlightComponentLayout>& highlightLayout() const {
    return highlightLayout_;
  }

  bool operator==(const ElementAttachmentOverlayComponentLayout&) const = default;

 private:
  vellox::Size size_;
  vellox::AbsoluteLayout<ElementAttachmentOverlayFragmentMapComponentLayout> fragmentMapLayout_;
  vellox::AbsoluteLayout<ElementAttachmentOverlayHighlightComponentLayout> highlightLayout_;
};

// Back to front: the fragment map (the only hit areas), then the highlight drawn over it.
class ElementAttachmentOverlayComponent : public vellox::CustomComponentOf<ElementAttachmentOverlayComponent> {
 public:
  static constexpr std::string_view debugTypeName = "ElementAttachmentOverlayComponent";

  ElementAttachmentOverlayComponent(ElementAttachmentOverlayComponentLayout layout,
                                    toolwerk::IdentifierOf<plexa_model::Element> elementIdentifier,
                                    plexa_model::ElementSharedThemeValues elementSharedThemeValues,
                                    ElementAttachmentOverlayDebugAppearance debugAppearance);

  const ElementAttachmentOverlayComponentLayout& layout() const { return layout_; }
  const toolwerk::IdentifierOf<plexa_model::Element>& elementIdentifier() const { return elementIdentifier_; }
  const plexa_model::ElementSharedThemeValues& elementSharedThemeValues() const { return elementSharedThemeValues_; }
  const ElementAttachmentOverlayDebugAppearance& debugAppearance() const { return debugAppearance_; }

 private:
  ElementAttachmentOverlayComponentLayout layout_;
  toolwerk::IdentifierOf<plexa_model::Element> elementIdentifier_;
  plexa_model::ElementSharedThemeValues elementSharedThemeValues_;
  ElementAttachmentOverlayDebugAppearance debugAppearance_;
};

}  // namespace plexa_core
