#include "plexa_core/canvas/ElementTypedPreviewComponent.h"

#include <optional>
#include <utility>
#include <vector>

#include "plexa_core/canvas/ElementCaptionAppearance.h"
#include "plexa_core/canvas/ElementGeometryProber.h"
#include "plexa_core/canvas/ElementShapeAppearance.h"
#include "vellox/geometry/Rect.h"
#include "vellox/geometry/Vector.h"
#include "vellox/scene/ComponentBuilders.h"
#include "vellox/scene/CompositeComponentBuilders.h"

namespace plexa_core {

namespace {

// What a typed preview's case decides beyond the geometry. The layout and the component both
// derive it from the descriptor, so neither has to carry it.
struct ElementTypedPreviewLook {
  ElementCaptionDescriptor captionDescriptor;
  ElementShadowDescriptor shadowDescriptor;
  std::optional<double> alpha;
};

ElementTypedPreviewLook elementTypedPreviewLook(const ElementTypedPreviewDescriptor& descriptor) {
  using Descriptor = ElementTypedPreviewDescriptor;
  struct Looks {
    ElementTypedPreviewLook operator()(const Descriptor::CanvasDragInsertion& value) const {
      return {ElementCaptionDescriptor::previewPlaceholder(value.captionPlaceholderString), ElementShadowDescriptor::deep,
              std::nullopt};
    }
    ElementTypedPreviewLook operator()(const Descriptor::CanvasDragDuplication& value) const {
      return {ElementCaptionDescriptor::previewDuplicated(value.caption, value.captionPlaceholderString),
              ElementShadowDescriptor::deep, std::nullopt};
    }
    ElementTypedPreviewLook operator()(const Descriptor::CanvasSelectedType& value) const {
      return {ElementCaptionDescriptor::previewPlaceholder(value.captionPlaceholderString),
              ElementShadowDescriptor::regular, ElementTypedPreviewComponent::selectedTypeAlpha};
    }
    ElementTypedPreviewLook operator()(const Descriptor::CanvasEditedType& value) const {
      return {ElementCaptionDescriptor::previewSample(value.captionPreviewString), ElementShadowDescriptor::regular,
              std::nullopt};
    }
    ElementTypedPreviewLook operator()(const Descriptor::TypeEditor& value) const {
      return {ElementCaptionDescriptor::previewSample(value.captionPreviewString), ElementShadowDescriptor::regular,
              std::nullopt};
    }
  };
  return descriptor.visit(Looks{});
}

vellox::RelativeComponent elementTypedPreviewBody(const ElementTypedPreviewComponentLayout& layout,
                                                  const ElementTypedPreviewDescriptor& descriptor,
                                                  const plexa_model::ThemeValues& themeValues) {
  const ElementTypedPreviewLook look = elementTypedPreviewLook(descriptor);
  const plexa_model::ElementTypeAttributes& attributes = descriptor.typeAttributes();
  vellox::RelativeComponent composite = vellox::CompositeComponent(
      layout.size(), vellox::CompositeComponentLabel::composite,
      {vellox::absolute(layout.bodyLayout(), [&](const ElementBodyComponentLayout& body) {
        return ElementBodyComponent(body, look.captionDescriptor, attributes.captionStyle,
                                    ElementBodyAppearance::forTypedPreview, look.shadowDescriptor,
                                    themeValues.elementValues(attributes.colorScheme), themeValues.elementSharedValues);
      })});
  if (look.alpha) return vellox::transparent(*look.alpha, std::move(composite));
  return composite;
}

}  // namespace

template <class Layout>
vellox::AbsoluteLayout<Layout> ElementTypedPreviewComponentLayout::computeFor(
    const ElementTypedPreviewDescriptor& previewDescriptor, const CanvasScaleContext& scaleContext,
    const vellox::TextMeasurer& textMeasurer) {
  const plexa_model::ElementGeometry geometry = previewDescriptor.computeGeometry(
      [&] { return ElementGeometryProber(textMeasurer, scaleContext.withBaseZoomLevel()); });
  const ElementTypedPreviewLook look = elementTypedPreviewLook(previewDescriptor);
  vellox::AbsoluteLayout<ElementBodyComponentLayout> body = ElementBodyComponentLayout::computeFor(
      geometry, look.captionDescriptor, previewDescriptor.typeAttributes(), ElementBodyAppearance::forTypedPreview,
      look.shadowDescriptor, scaleContext, textMeasurer);
  // The body is the only child, so the preview's frame is the body's.
  const vellox::Rect frame = body.frame();
  const vellox::Vector shift = vellox::Vector(frame.origin.x, frame.origin.y).negated();
  return vellox::AbsoluteLayout<Layout>(frame.origin, Layout(frame.size, std::move(body).translated(shift)));
}

template vellox::AbsoluteLayout<ElementTypedPreviewComponentLayout>
ElementTypedPreviewComponentLayout::computeFor<ElementTypedPreviewComponentLayout>(const ElementTypedPreviewDescriptor&,
                                                                                   const CanvasScaleContext&,
                                                                                   const vellox::TextMeasurer&);

ElementTypedPreviewComponent::ElementTypedPreviewComponent(ElementTypedPreviewComponentLayout layout,
                                                           ElementTypedPreviewDescriptor previewDescriptor,
                                                           const plexa_model::ThemeValues& themeValues)
    : CustomComponentOf(elementTypedPreviewBody(layout, previewDescriptor, themeValues)),
      layout_(std::move(layout)),
      previewDescriptor_(std::move(previewDescriptor)) {}

}  // namespace plexa_core
