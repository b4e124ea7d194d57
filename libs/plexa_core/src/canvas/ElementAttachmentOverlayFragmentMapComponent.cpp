#include "plexa_core/canvas/ElementAttachmentOverlayFragmentMapComponent.h"

#include <utility>

#include "plexa_core/canvas/CanvasConvertors.h"
#include "plexa_core/canvas/ElementAttachmentOverlayFragmentMap.h"
#include "toolwerk/DebugDescription.h"
#include "vellox/scene/Color.h"
#include "vellox/scene/Component.h"
#include "vellox/scene/ComponentBuilders.h"
#include "vellox/scene/CompositeComponentBuilders.h"
#include "vellox/scene/FillRule.h"
#include "vellox/scene/FillStyle.h"
#include "vellox/scene/PrimitiveComponent.h"
#include "vellox/scene/ShapeFillSpan.h"
#include "vellox/scene/StrokeStyle.h"

namespace plexa_core {

namespace {

// The margin around the element, in grid cells at the dimension factor.
constexpr float fragmentMapMarginFactor = 0.6f;
// Each of the two strips inside the frame, as a share of its width or height.
constexpr float fragmentMapInnerStepFactor = 0.125f;

vellox::RelativeComponent attachmentOverlayFragmentOutlineBody(
    const ElementAttachmentOverlayFragmentComponentLayout& layout) {
  std::vector<std::optional<vellox::AbsoluteComponent>> children;
  if (layout.debugOutlinePath()) {
    const vellox::StrokeStyle stroke(vellox::Color(0.14, 0.8, 0.81, 0.5), 1.0f, vellox::LineCap::round,
                                     vellox::LineJoin::round(), std::nullopt);
    children.emplace_back(
        vellox::absolute(vellox::path(*layout.debugOutlinePath(), layout.size(), std::nullopt, stroke)));
  }
  return vellox::composite(layout.size(), children);
}

vellox::RelativeComponent attachmentOverlayFragmentBody(
    const ElementAttachmentOverlayFragmentComponentLayout& layout,
    const plexa_model::ElementInteractiveAnchorPointer& pointer,
    const ElementAttachmentOverlayDebugAppearance& debugAppearance) {
  std::vector<std::optional<vellox::AbsoluteComponent>> hitAreas;
  hitAreas.reserve(layout.hitAreaRects().size());
  const ElementAttachmentOverlayInteractiveAnchorHitArea hitArea{pointer};
  for (const vellox::Rect& rect : layout.hitAreaRects()) {
    hitAreas.emplace_back(vellox::absolute(
        rect.origin,
        vellox::hitArea(hitArea, vellox::rect(rect.size, vellox::defaultShapeFillSpan, std::nullopt, std::nullopt))));
  }
  return vellox::composite(
      layout.size(), {vellox::build(debugAppearance.showsFragmentMap,
                                    [&] { return vellox::absolute(attachmentOverlayFragmentOutlineBody(layout)); }),
                      vellox::absolute(vellox::composite(layout.size(), hitAreas))});
}

vellox::RelativeComponent attachmentOverlayFragmentMapBody(
    const ElementAttachmentOverlayFragmentMapComponentLayout& layout,
    const toolwerk::IdentifierOf<plexa_model::Element>& element,
    const ElementAttachmentOverlayDebugAppearance& debugAppearance) {
  std::vector<std::optional<vellox::AbsoluteComponent>> fragments;
  fragments.reserve(layout.fragmentLayouts().size());
  for (const ElementAttachmentOverlayFragmentLayoutEntry& entry : layout.fragmentLayouts()) {
    fragments.emplace_back(
        vellox::absolute(entry.layout, [&](const ElementAttachmentOverlayFragmentComponentLayout& fragment) {
          return ElementAttachmentOverlayFragmentComponent(
              fragment, plexa_model::ElementInteractiveAnchorPointer{element, entry.interactiveAnchor},
              debugAppearance);
        }));
  }
  return vellox::composite(layout.size(), {vellox::build(debugAppearance.showsFragmentMap,
                                                         [&] {
                                                           return vellox::absolute(vellox::rect(
                                                               layout.size(), vellox::defaultShapeFillSpan,
                                                               vellox::FillStyle(vellox::Color(0.12, 0.7, 0.71, 0.1),
                                                                                 vellox::defaultFillRule),
                                                               std::nullopt));
                                                         }),
                                           vellox::absolute(vellox::composite(layout.size(), fragments))});
}

}  // namespace

std::string ElementAttachmentOverlayInteractiveAnchorHitArea::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponentTypeIdentifierFor(*this)
      .addBodyComponent("interactiveAnchorPointer", interactiveAnchorPointer)
      .build();
}

template <class Layout>
vellox::AbsoluteLayout<Layout> ElementAttachmentOverlayFragmentMapComponentLayout::computeFor(
    const ElementAttachmentOverlayAnchorsMap& anchorsMap, const plexa_model::ElementGeometry& elementGeometry,
    bool computeDebugOutlinePaths, const CanvasScaleContext& scaleContext) {
  const vellox::Rect elementRect = GridToCanvasConvertor(scaleContext.scale).convert(elementGeometry.frame);
  // A square element counts as wide: its left and right fragments take the corners.
  const vellox::Orientation wideEdgeOrientation = elementGeometry.frame.size.width < elementGeometry.frame.size.height
                                                      ? vellox::Orientation::horizontal
                                                      : vellox::Orientation::vertical;
  const float margin =
      (scaleContext.dimensions.scale.zoomFactor() * static_cast<float>(scaleContext.dimensions.scale.gridSpacing)) *
      fragmentMapMarginFactor;
  const ElementAttachmentOverlayFragmentMapPaddingDefinition padding{
      {ElementAttachmentOverlayFragmentMapPaddingStepDefinition::absolute(margin)},
      {ElementAttachmentOverlayFragmentMapPaddingStepDefinition::relativeToSizeDimension(fragmentMapInnerStepFactor),
       ElementAttachmentOverlayFragmentMapPaddingStepDefinition::relativeToSizeDimension(fragmentMapInnerStepFactor)}};
  ElementAttachmentOverlayFragmentMap map = ElementAttachmentOverlayFragmentMap::compute(
      anchorsMap, elementRect, padding, wideEdgeOrientation, computeDebugOutlinePaths);

  std::vector<ElementAttachmentOverlayFragmentLayoutEntry> fragmentLayouts;
  fragmentLayouts.reserve(map.fragments.size());
  for (ElementAttachmentOverlayFragment& fragment : map.fragments) {
    fragmentLayouts.push_back(
        {fragment.interactiveAnchor, vellox::AbsoluteLayout<ElementAttachmentOverlayFragmentComponentLayout>(
                                         fragment.frame.origin, ElementAttachmentOverlayFragmentComponentLayout(
                                                                    fragment.frame.size, std::move(fragment.rects),
                                                                    std::move(fragment.debugOutlinePath)))});
  }
  return vellox::AbsoluteLayout<Layout>(map.frame.origin, Layout(map.frame.size, std::move(fragmentLayouts)));
}

template vellox::AbsoluteLayout<ElementAttachmentOverlayFragmentMapComponentLayout>
ElementAttachmentOverlayFragmentMapComponentLayout::computeFor<ElementAttachmentOverlayFragmentMapComponentLayout>(
    const ElementAttachmentOverlayAnchorsMap&, const plexa_model::ElementGeometry&, bool, const CanvasScaleContext&);

const vellox::AbsoluteLayout<ElementAttachmentOverlayFragmentComponentLayout>*
ElementAttachmentOverlayFragmentMapComponentLayout::fragmentLayout(
    const plexa_model::ElementInteractiveAnchor& interactiveAnchor) const {
  for (const ElementAttachmentOverlayFragmentLayoutEntry& entry : fragmentLayouts_)
    if (entry.interactiveAnchor == interactiveAnchor) return &entry.layout;
  return nullptr;
}

ElementAttachmentOverlayFragmentComponent::ElementAttachmentOverlayFragmentComponent(
    ElementAttachmentOverlayFragmentComponentLayout layout,
    plexa_model::ElementInteractiveAnchorPointer interactiveAnchorPointer,
    ElementAttachmentOverlayDebugAppearance debugAppearance)
    : CustomComponentOf(attachmentOverlayFragmentBody(layout, interactiveAnchorPointer, debugAppearance)),
      layout_(std::move(layout)),
      interactiveAnchorPointer_(std::move(interactiveAnchorPointer)),
      debugAppearance_(debugAppearance) {}

ElementAttachmentOverlayFragmentMapComponent::ElementAttachmentOverlayFragmentMapComponent(
    ElementAttachmentOverlayFragmentMapComponentLayout layout,
    toolwerk::IdentifierOf<plexa_model::Element> elementIdentifier,
    ElementAttachmentOverlayDebugAppearance debugAppearance)
    : CustomComponentOf(attachmentOverlayFragmentMapBody(layout, elementIdentifier, debugAppearance)),
      layout_(std::move(layout)),
      elementIdentifier_(std::move(elementIdentifier)),
      debugAppearance_(debugAppearance) {}

}  // namespace plexa_core
