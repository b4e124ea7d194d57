#include "plexa_core/canvas/ElementAttachmentOverlayComponent.h"

#include <array>
#include <utility>

#include "vellox/geometry/Rect.h"
#include "vellox/geometry/Vector.h"
#include "vellox/scene/Component.h"
#include "vellox/scene/ComponentBuilders.h"
#include "vellox/scene/CompositeComponentBuilders.h"

namespace plexa_core {

namespace {

vellox::RelativeComponent attachmentOverlayBody(const ElementAttachmentOverlayComponentLayout& layout,
                                                const toolwerk::IdentifierOf<plexa_model::Element>& element,
                                                const plexa_model::ElementSharedThemeValues& themeValues,
                                                const ElementAttachmentOverlayDebugAppearance& debugAppearance) {
  return vellox::composite(
      layout.size(), {vellox::absolute(layout.fragmentMapLayout(),
                                       [&](const ElementAttachmentOverlayFragmentMapComponentLayout& fragmentMap) {
                                         return ElementAttachmentOverlayFragmentMapComponent(fragmentMap, element,
                                                                                             debugAppearance);
                                       }),
                      vellox::absolute(layout.highlightLayout(),
                                       [&](const ElementAttachmentOverlayHighlightComponentLayout& highlight) {
                                         return ElementAttachmentOverlayHighlightComponent(highlight, themeValues);
                                       })});
}

}  // namespace

template <class Layout>
vellox::AbsoluteLayout<Layout> ElementAttachmentOverlayComponentLayout::computeFor(
    const ElementAttachmentOverlayAnchorsMap& anchorsMap,
    const std::optional<plexa_model::ElementInteractiveAnchor>& coveredAnchor,
    const plexa_model::ElementGeometry& elementGeometry, plexa_model::ElementShape elementShape,
    bool computeDebugOutlinePaths, const CanvasScaleContext& scaleContext) {
  auto fragmentMap = ElementAttachmentOverlayFragmentMapComponentLayout::computeFor<>(
      anchorsMap, elementGeometry, computeDebugOutlinePaths, scaleContext);
  auto highlight = ElementAttachmentOverlayHighlightComponentLayout::computeFor<>(
      anchorsMap, coveredAnchor, elementGeometry, elementShape, scaleContext);
  const vellox::Rect united = vellox::Rect::formingUnionOf(std::array{fragmentMap.frame(), highlight.frame()});
  const vellox::Vector toOrigin(-united.origin.x, -united.origin.y);
  return vellox::AbsoluteLayout<Layout>(
      united.origin, Layout(united.size, fragmentMap.translated(toOrigin), highlight.translated(toOrigin)));
}

template vellox::AbsoluteLayout<ElementAttachmentOverlayComponentLayout>
ElementAttachmentOverlayComponentLayout::computeFor<ElementAttachmentOverlayComponentLayout>(
    const ElementAttachmentOverlayAnchorsMap&, const std::optional<plexa_model::ElementInteractiveAnchor>&,
    const plexa_model::ElementGeometry&, plexa_model::ElementShape, bool, const CanvasScaleContext&);

ElementAttachmentOverlayComponent::ElementAttachmentOverlayComponent(
    ElementAttachmentOverlayComponentLayout layout, toolwerk::IdentifierOf<plexa_model::Element> elementIdentifier,
    plexa_model::ElementSharedThemeValues elementSharedThemeValues,
    ElementAttachmentOverlayDebugAppearance debugAppearance)
    : CustomComponentOf(attachmentOverlayBody(layout, elementIdentifier, elementSharedThemeValues, debugAppearance)),
      layout_(std::move(layout)),
      elementIdentifier_(std::move(elementIdentifier)),
      elementSharedThemeValues_(std::move(elementSharedThemeValues)),
      debugAppearance_(debugAppearance) {}

}  // namespace plexa_core
