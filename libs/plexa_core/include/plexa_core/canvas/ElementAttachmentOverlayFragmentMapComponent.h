#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_core/canvas/ElementAttachmentOverlayAnchorsMap.h"
#include "plexa_model/diagram/Element.h"
#include "plexa_model/diagram/ElementGeometry.h"
#include "toolwerk/IdentifierOf.h"
#include "vellox/geometry/Path.h"
#include "vellox/geometry/Rect.h"
#include "vellox/geometry/Size.h"
#include "vellox/scene/AbsoluteLayout.h"
#include "vellox/scene/CustomComponent.h"

namespace plexa_core {

// What a hit test on the attachment overlay reports: the element and the anchor under the
// pointer, where the dragged relationship end attaches.
struct ElementAttachmentOverlayInteractiveAnchorHitArea {
  static constexpr std::string_view debugTypeName = "ElementAttachmentOverlayInteractiveAnchorHitArea";

  plexa_model::ElementInteractiveAnchorPointer interactiveAnchorPointer;

  bool operator==(const ElementAttachmentOverlayInteractiveAnchorHitArea&) const = default;
  std::string debugDescription() const;
};

// One fragment: its rectangles (the hit areas) and, for debugging, its outline, both relative
// to the fragment's origin.
class ElementAttachmentOverlayFragmentComponentLayout {
 public:
  ElementAttachmentOverlayFragmentComponentLayout(const vellox::Size& size, std::vector<vellox::Rect> hitAreaRects,
                                                  std::optional<vellox::Path> debugOutlinePath)
      : size_(size), hitAreaRects_(std::move(hitAreaRects)), debugOutlinePath_(std::move(debugOutlinePath)) {}

  const vellox::Size& size() const { return size_; }
  const std::vector<vellox::Rect>& hitAreaRects() const { return hitAreaRects_; }
  const std::optional<vellox::Path>& debugOutlinePath() const { return debugOutlinePath_; }

  bool operator==(const ElementAttachmentOverlayFragmentComponentLayout&) const = default;

 private:
  vellox::Size size_;
  std::vector<vellox::Rect> hitAreaRects_;
  std::optional<vellox::Path> debugOutlinePath_;
};

// The fragment of one anchor, placed in the map's coordinates.
struct ElementAttachmentOverlayFragmentLayoutEntry {
  plexa_model::ElementInteractiveAnchor interactiveAnchor;
  vellox::AbsoluteLayout<ElementAttachmentOverlayFragmentComponentLayout> layout;

  bool operator==(const ElementAttachmentOverlayFragmentLayoutEntry&) const = default;
};

// The fragment map of an element: every fragment placed in the map's coordinates, in the map's
// order. The order is kept (a list, not a hash map) because a point on a boundary line shared
// by two fragments goes to the one listed later, and that must not change from run to run.
class ElementAttachmentOverlayFragmentMapComponentLayout {
 public:
  ElementAttachmentOverlayFragmentMapComponentLayout(
      const vellox::Size& size, std::vector<ElementAttachmentOverlayFragmentLayoutEntry> fragmentLayouts)
      : size_(size), fragmentLayouts_(std::move(fragmentLayouts)) {}

  // In canvas coordinates; reads only the geometry's frame. The margin is 0.6 of a grid cell
  // at the dimension factor; the strips inside the frame are an eighth of its width or height
  // each. A template only because AbsoluteLayout checks its argument's size() when it is named,
  // and this class is not complete yet here.
  template <class Layout = ElementAttachmentOverlayFragmentMapComponentLayout>
  static vellox::AbsoluteLayout<Layout> computeFor(const ElementAttachmentOverlayAnchorsMap& anchorsMap,
                                                   const plexa_model::ElementGeometry& elementGeometry,
                                                   bool computeDebugOutlinePaths,
                                                   const CanvasScaleContext& scaleContext);

  const vellox::Size& size() const { return size_; }
  const std::vector<ElementAttachmentOverlayFragmentLayoutEntry>& fragmentLayouts() const { return fragmentLayouts_; }
  // The fragment of the anchor; none when the map does not offer it.
  const vellox::AbsoluteLayout<ElementAttachmentOverlayFragmentComponentLayout>* fragmentLayout(
      const plexa_model::ElementInteractiveAnchor& interactiveAnchor) const;

  bool operator==(const ElementAttachmentOverlayFragmentMapComponentLayout&) const = default;

 private:
  vellox::Size size_;
  std::vector<ElementAttachmentOverlayFragmentLayoutEntry> fragmentLayouts_;
};

// One fragment: an invisible hit area per rectangle, under the debug outline when asked for.
class ElementAttachmentOverlayFragmentComponent
    : public vellox::CustomComponentOf<ElementAttachmentOverlayFragmentComponent> {
 public:
  static constexpr std::string_view debugTypeName = "ElementAttachmentOverlayFragmentComponent";

  ElementAttachmentOverlayFragmentComponent(ElementAttachmentOverlayFragmentComponentLayout layout,
                                            plexa_model::ElementInteractiveAnchorPointer interactiveAnchorPointer,
                                            ElementAttachmentOverlayDebugAppearance debugAppearance);

  const ElementAttachmentOverlayFragmentComponentLayout& layout() const { return layout_; }
  const plexa_model::ElementInteractiveAnchorPointer& interactiveAnchorPointer() const {
    return interactiveAnchorPointer_;
  }
  const ElementAttachmentOverlayDebugAppearance& debugAppearance() const { return debugAppearance_; }

 private:
  ElementAttachmentOverlayFragmentComponentLayout layout_;
  plexa_model::ElementInteractiveAnchorPointer interactiveAnchorPointer_;
  ElementAttachmentOverlayDebugAppearance debugAppearance_;
};

// Every fragment of the map, over a faint teal tint when the debug appearance shows the map.
class ElementAttachmentOverlayFragmentMapComponent
    : public vellox::CustomComponentOf<ElementAttachmentOverlayFragmentMapComponent> {
 public:
  static constexpr std::string_view debugTypeName = "ElementAttachmentOverlayFragmentMapComponent";

  ElementAttachmentOverlayFragmentMapComponent(ElementAttachmentOverlayFragmentMapComponentLayout layout,
                                               toolwerk::IdentifierOf<plexa_model::Element> elementIdentifier,
                                               ElementAttachmentOverlayDebugAppearance debugAppearance);

  const ElementAttachmentOverlayFragmentMapComponentLayout& layout() const { return layout_; }
  const toolwerk::IdentifierOf<plexa_model::Element>& elementIdentifier() const { return elementIdentifier_; }
  const ElementAttachmentOverlayDebugAppearance& debugAppearance() const { return debugAppearance_; }

 private:
  ElementAttachmentOverlayFragmentMapComponentLayout layout_;
  toolwerk::IdentifierOf<plexa_model::Element> elementIdentifier_;
  ElementAttachmentOverlayDebugAppearance debugAppearance_;
};

}  // namespace plexa_core
