#include "plexa_core/canvas/TypeEditorPreviewElementTypeComponent.h"

#include "vellox/geometry/Rect.h"
#include "vellox/geometry/Vector.h"
#include "vellox/scene/ComponentBuilders.h"
#include "vellox/scene/CompositeComponentBuilders.h"

namespace plexa_core {

namespace {

vellox::RelativeComponent previewElementTypeBody(const TypeEditorPreviewElementTypeComponentLayout& layout,
                                                 const ElementTypedPreviewDescriptor& previewDescriptor,
                                                 const plexa_model::ThemeValues& themeValues) {
  return vellox::composite(layout.size(),
                           {vellox::absolute(layout.elementPreviewLayout(),
                                             [&](const ElementTypedPreviewComponentLayout& relative) {
                                               return ElementTypedPreviewComponent(relative, previewDescriptor,
                                                                                   themeValues);
                                             })});
}

}  // namespace

template <class Layout>
vellox::AbsoluteLayout<Layout> TypeEditorPreviewElementTypeComponentLayout::computeFor(
    const ElementTypedPreviewDescriptor& previewDescriptor, const plexa_model::ElementTypeAttributes& /*attributes*/,
    const CanvasScaleContext& scaleContext, const vellox::TextMeasurer& textMeasurer) {
  vellox::AbsoluteLayout<ElementTypedPreviewComponentLayout> typedLayout =
      ElementTypedPreviewComponentLayout::computeFor(previewDescriptor, scaleContext, textMeasurer);
  const vellox::Rect frame = typedLayout.frame();
  return vellox::AbsoluteLayout<Layout>(
      frame.origin,
      Layout(frame.size, std::move(typedLayout).translated(vellox::Vector(-frame.origin.x, -frame.origin.y))));
}

template vellox::AbsoluteLayout<TypeEditorPreviewElementTypeComponentLayout>
TypeEditorPreviewElementTypeComponentLayout::computeFor<TypeEditorPreviewElementTypeComponentLayout>(
    const ElementTypedPreviewDescriptor&, const plexa_model::ElementTypeAttributes&, const CanvasScaleContext&,
    const vellox::TextMeasurer&);

TypeEditorPreviewElementTypeComponent::TypeEditorPreviewElementTypeComponent(
    TypeEditorPreviewElementTypeComponentLayout layout, ElementTypedPreviewDescriptor previewDescriptor,
    const plexa_model::ThemeValues& themeValues)
    : CustomComponentOf(previewElementTypeBody(layout, previewDescriptor, themeValues)),
      layout_(std::move(layout)),
      previewDescriptor_(std::move(previewDescriptor)) {}

}  // namespace plexa_core
