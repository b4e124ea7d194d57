#pragma once

#include <string_view>
#include <vector>

#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_model/diagram/Element.h"
#include "plexa_model/grid/GridRect.h"
#include "plexa_model/types/ElementTypeAttributes.h"
#include "vellox/geometry/Shape.h"
#include "vellox/geometry/Size.h"
#include "vellox/scene/AbsoluteLayout.h"
#include "vellox/scene/CustomComponent.h"

namespace plexa_core {

// The element's body shapes, moved so that the union of their bounding rectangles starts at
// the local origin.
class ElementBodyHitAreaComponentLayout {
 public:
  ElementBodyHitAreaComponentLayout(const vellox::Size& size, std::vector<vellox::Shape> shapes)
      : size_(size), shapes_(std::move(shapes)) {}

  // In canvas coordinates. A template only because AbsoluteLayout checks its argument's size()
  // when it is named, and this class is not complete yet here.
  // `canvasBodyShapes`: the element's body shapes in canvas coordinates
  // (ElementCanvasGeometryComputation::computeCanvasBodyShapes for the same frame, shape and
  // scale) when the caller has them already; worked out here otherwise.
  template <class Layout = ElementBodyHitAreaComponentLayout>
  static vellox::AbsoluteLayout<Layout> computeFor(const plexa_model::GridRect& elementFrame,
                                                   plexa_model::ElementShape elementShape,
                                                   const CanvasScaleContext& scaleContext,
                                                   const std::vector<vellox::Shape>* canvasBodyShapes = nullptr);

  const vellox::Size& size() const { return size_; }
  const std::vector<vellox::Shape>& shapes() const { return shapes_; }

  bool operator==(const ElementBodyHitAreaComponentLayout&) const = default;

 private:
  vellox::Size size_;
  std::vector<vellox::Shape> shapes_;
};

// The band around the element frame that triggers its attachment overlay: 0.6 of a grid cell
// beyond every side.
class ElementAttachmentTriggerHitAreaComponentLayout {
 public:
  explicit ElementAttachmentTriggerHitAreaComponentLayout(const vellox::Size& size) : size_(size) {}

  template <class Layout = ElementAttachmentTriggerHitAreaComponentLayout>
  static vellox::AbsoluteLayout<Layout> computeFor(const plexa_model::GridRect& elementFrame,
                                                   const CanvasScaleContext& scaleContext);

  const vellox::Size& size() const { return size_; }

  bool operator==(const ElementAttachmentTriggerHitAreaComponentLayout&) const = default;

 private:
  vellox::Size size_;
};

// Both hit areas of an element, in the local coordinates of their union.
class ElementHitAreasComponentLayout {
 public:
  ElementHitAreasComponentLayout(const vellox::Size& size, vellox::AbsoluteLayout<ElementBodyHitAreaComponentLayout> bodyLayout,
                                 vellox::AbsoluteLayout<ElementAttachmentTriggerHitAreaComponentLayout> attachmentLayout)
      : size_(size), bodyLayout_(std::move(bodyLayout)), attachmentLayout_(std::move(attachmentLayout)) {}

  // `canvasBodyShapes` as for ElementBodyHitAreaComponentLayout::computeFor.
  template <class Layout = ElementHitAreasComponentLayout>
  static vellox::AbsoluteLayout<Layout> computeFor(const plexa_model::GridRect& elementFrame,
                                                   plexa_model::ElementShape elementShape,
                                                   const CanvasScaleContext& scaleContext,
                                                   const std::vector<vellox::Shape>* canvasBodyShapes = nullptr);

  const vellox::Size& size() const { return size_; }
  const vellox::AbsoluteLayout<ElementBodyHitAreaComponentLayout>& bodyLayout() const { return bodyLayout_; }
  const vellox::AbsoluteLayout<ElementAttachmentTriggerHitAreaComponentLayout>& attachmentLayout() const {
    return attachmentLayout_;
  }

  bool operator==(const ElementHitAreasComponentLayout&) const = default;

 private:
  vellox::Size size_;
  vellox::AbsoluteLayout<ElementBodyHitAreaComponentLayout> bodyLayout_;
  vellox::AbsoluteLayout<ElementAttachmentTriggerHitAreaComponentLayout> attachmentLayout_;
};

// Hit only on the body shapes themselves, which draw nothing.
class ElementBodyHitAreaComponent : public vellox::CustomComponentOf<ElementBodyHitAreaComponent> {
 public:
  static constexpr std::string_view debugTypeName = "ElementBodyHitAreaComponent";

  ElementBodyHitAreaComponent(ElementBodyHitAreaComponentLayout layout,
                              toolwerk::IdentifierOf<plexa_model::Element> elementIdentifier);

  const ElementBodyHitAreaComponentLayout& layout() const { return layout_; }
  const toolwerk::IdentifierOf<plexa_model::Element>& elementIdentifier() const { return elementIdentifier_; }

 private:
  ElementBodyHitAreaComponentLayout layout_;
  toolwerk::IdentifierOf<plexa_model::Element> elementIdentifier_;
};

// Hit anywhere on the band's rectangle, the area under the body included; draws nothing.
class ElementAttachmentTriggerHitAreaComponent
    : public vellox::CustomComponentOf<ElementAttachmentTriggerHitAreaComponent> {
 public:
  static constexpr std::string_view debugTypeName = "ElementAttachmentTriggerHitAreaComponent";

  ElementAttachmentTriggerHitAreaComponent(ElementAttachmentTriggerHitAreaComponentLayout layout,
                                           toolwerk::IdentifierOf<plexa_model::Element> elementIdentifier);

  const ElementAttachmentTriggerHitAreaComponentLayout& layout() const { return layout_; }
  const toolwerk::IdentifierOf<plexa_model::Element>& elementIdentifier() const { return elementIdentifier_; }

 private:
  ElementAttachmentTriggerHitAreaComponentLayout layout_;
  toolwerk::IdentifierOf<plexa_model::Element> elementIdentifier_;
};

// The band behind the body, so that a point on the body reports the body wherever the test
// admits both.
class ElementHitAreasComponent : public vellox::CustomComponentOf<ElementHitAreasComponent> {
 public:
  static constexpr std::string_view debugTypeName = "ElementHitAreasComponent";

  ElementHitAreasComponent(ElementHitAreasComponentLayout layout,
                           toolwerk::IdentifierOf<plexa_model::Element> elementIdentifier);

  const ElementHitAreasComponentLayout& layout() const { return layout_; }
  const toolwerk::IdentifierOf<plexa_model::Element>& elementIdentifier() const { return elementIdentifier_; }

 private:
  ElementHitAreasComponentLayout layout_;
  toolwerk::IdentifierOf<plexa_model::Element> elementIdentifier_;
};

}  // namespace plexa_core
