#include "plexa_core/canvas/ElementHitAreasComponent.h"

#include <optional>
#include <utility>
#include <vector>

#include "plexa_core/canvas/CanvasConvertors.h"
#include "plexa_core/canvas/ElementCanvasGeometryComputation.h"
#include "plexa_core/canvas/ElementHitArea.h"
#include "toolwerk/DebugDescription.h"
#include "vellox/geometry/Rect.h"
#include "vellox/geometry/Vector.h"
#include "vellox/scene/ComponentBuilders.h"
#include "vellox/scene/CompositeComponentBuilders.h"
#include "vellox/scene/PrimitiveComponent.h"

namespace plexa_core {

std::string ElementBodyHitArea::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponent("ElementBodyHitArea")
      .addBodyComponent("elementIdentifier", elementIdentifier_)
      .build();
}

std::string ElementAttachmentTriggerHitArea::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponent("ElementAttachmentTriggerHitArea")
      .addBodyComponent("elementIdentifier", elementIdentifier_)
      .build();
}

const ElementHitArea* elementHitArea(const vellox::AnyHitArea& hitArea) {
  if (const auto* body = hitArea.getIf<ElementBodyHitArea>()) return body;
  if (const auto* trigger = hitArea.getIf<ElementAttachmentTriggerHitArea>()) return trigger;
  return nullptr;
}

namespace {

vellox::Vector hitAreasToOrigin(const vellox::Rect& rect) { return vellox::Vector(rect.origin.x, rect.origin.y).negated(); }

vellox::RelativeComponent elementBodyHitAreaBody(const ElementBodyHitAreaComponentLayout& layout,
                                                 const toolwerk::IdentifierOf<plexa_model::Element>& elementIdentifier) {
  // Every shape is present: straight into the composite's own list.
  std::vector<vellox::AbsoluteComponent> shapes;
  shapes.reserve(layout.shapes().size());
  for (const vellox::Shape& shape : layout.shapes())
    shapes.emplace_back(vellox::Point::zero,
                        vellox::shape(shape, vellox::defaultShapeFillSpan, std::nullopt, std::nullopt));
  return vellox::hitArea(
      ElementBodyHitArea(elementIdentifier),
      vellox::CompositeComponent(layout.size(), vellox::CompositeComponentLabel::composite, std::move(shapes)));
}

vellox::RelativeComponent elementTriggerHitAreaBody(const ElementAttachmentTriggerHitAreaComponentLayout& layout,
                                                    const toolwerk::IdentifierOf<plexa_model::Element>& elementIdentifier) {
  return vellox::hitArea(ElementAttachmentTriggerHitArea(elementIdentifier),
                         vellox::rect(layout.size(), vellox::defaultShapeFillSpan, std::nullopt, std::nullopt));
}

vellox::RelativeComponent elementHitAreasBody(const ElementHitAreasComponentLayout& layout,
                                              const toolwerk::IdentifierOf<plexa_model::Element>& elementIdentifier) {
  // Both are always there: straight into the composite's own list.
  return vellox::CompositeComponent(
      layout.size(), vellox::CompositeComponentLabel::composite,
      {vellox::absolute(layout.attachmentLayout(),
                        [&](const ElementAttachmentTriggerHitAreaComponentLayout& trigger) {
                          return ElementAttachmentTriggerHitAreaComponent(trigger, elementIdentifier);
                        }),
       vellox::absolute(layout.bodyLayout(), [&](const ElementBodyHitAreaComponentLayout& body) {
         return ElementBodyHitAreaComponent(body, elementIdentifier);
       })});
}

}  // namespace

template <class Layout>
vellox::AbsoluteLayout<Layout> ElementBodyHitAreaComponentLayout::computeFor(const plexa_model::GridRect& elementFrame,
                                                                            plexa_model::ElementShape elementShape,
                                                                            const CanvasScaleContext& scaleContext,
                                                                            const std::vector<vellox::Shape>* canvasBodyShapes) {
  std::vector<vellox::Shape> shapes =
      canvasBodyShapes ? *canvasBodyShapes
                       : ElementCanvasGeometryComputation(scaleContext).computeCanvasBodyShapes(elementFrame, elementShape);
  vellox::Rect united = vellox::Rect::null;
  for (const vellox::Shape& shape : shapes) united.formUnion(shape.boundingRect());
  const vellox::Vector toOrigin = hitAreasToOrigin(united);
  for (vellox::Shape& shape : shapes) shape = shape.translated(toOrigin);
  return vellox::AbsoluteLayout<Layout>(united.origin, Layout(united.size, std::move(shapes)));
}

template <class Layout>
vellox::AbsoluteLayout<Layout> ElementAttachmentTriggerHitAreaComponentLayout::computeFor(
    const plexa_model::GridRect& elementFrame, const CanvasScaleContext& scaleContext) {
  const vellox::Rect frame = GridToCanvasConvertor(scaleContext.scale).convert(elementFrame);
  const float cell =
      scaleContext.dimensions.scale.zoomFactor() * static_cast<float>(scaleContext.dimensions.scale.gridSpacing);
  const vellox::Rect band = frame.insetting(-(0.6f * cell));
  return vellox::AbsoluteLayout<Layout>(band.origin, Layout(band.size));
}

template <class Layout>
vellox::AbsoluteLayout<Layout> ElementHitAreasComponentLayout::computeFor(const plexa_model::GridRect& elementFrame,
                                                                         plexa_model::ElementShape elementShape,
                                                                         const CanvasScaleContext& scaleContext,
                                                                         const std::vector<vellox::Shape>* canvasBodyShapes) {
  const auto trigger = ElementAttachmentTriggerHitAreaComponentLayout::computeFor<>(elementFrame, scaleContext);
  auto body = ElementBodyHitAreaComponentLayout::computeFor<>(elementFrame, elementShape, scaleContext, canvasBodyShapes);
  const vellox::Rect united = trigger.frame().union_(body.frame());
  const vellox::Vector toOrigin = hitAreasToOrigin(united);
  return vellox::AbsoluteLayout<Layout>(united.origin,
                                        Layout(united.size, std::move(body).translated(toOrigin), trigger.translated(toOrigin)));
}

template vellox::AbsoluteLayout<ElementBodyHitAreaComponentLayout>
ElementBodyHitAreaComponentLayout::computeFor<ElementBodyHitAreaComponentLayout>(const plexa_model::GridRect&,
                                                                                 plexa_model::ElementShape,
                                                                                 const CanvasScaleContext&,
                                                                                 const std::vector<vellox::Shape>*);
template vellox::AbsoluteLayout<ElementAttachmentTriggerHitAreaComponentLayout>
ElementAttachmentTriggerHitAreaComponentLayout::computeFor<ElementAttachmentTriggerHitAreaComponentLayout>(
    const plexa_model::GridRect&, const CanvasScaleContext&);
template vellox::AbsoluteLayout<ElementHitAreasComponentLayout>
ElementHitAreasComponentLayout::computeFor<ElementHitAreasComponentLayout>(const plexa_model::GridRect&,
                                                                           plexa_model::ElementShape,
                                                                           const CanvasScaleContext&,
                                                                           const std::vector<vellox::Shape>*);

ElementBodyHitAreaComponent::ElementBodyHitAreaComponent(ElementBodyHitAreaComponentLayout layout,
                                                         toolwerk::IdentifierOf<plexa_model::Element> elementIdentifier)
    : CustomComponentOf(elementBodyHitAreaBody(layout, elementIdentifier)),
      layout_(std::move(layout)),
      elementIdentifier_(std::move(elementIdentifier)) {}

ElementAttachmentTriggerHitAreaComponent::ElementAttachmentTriggerHitAreaComponent(
    ElementAttachmentTriggerHitAreaComponentLayout layout, toolwerk::IdentifierOf<plexa_model::Element> elementIdentifier)
    : CustomComponentOf(elementTriggerHitAreaBody(layout, elementIdentifier)),
      layout_(layout),
      elementIdentifier_(std::move(elementIdentifier)) {}

ElementHitAreasComponent::ElementHitAreasComponent(ElementHitAreasComponentLayout layout,
                                                   toolwerk::IdentifierOf<plexa_model::Element> elementIdentifier)
    : CustomComponentOf(elementHitAreasBody(layout, elementIdentifier)),
      layout_(std::move(layout)),
      elementIdentifier_(std::move(elementIdentifier)) {}

}  // namespace plexa_core
