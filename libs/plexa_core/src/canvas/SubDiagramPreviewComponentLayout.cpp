#include "plexa_core/canvas/SubDiagramPreviewComponentLayout.h"

#include <utility>

#include "vellox/geometry/Rect.h"
#include "vellox/geometry/Vector.h"

namespace plexa_core {

template <class Layout>
vellox::AbsoluteLayout<Layout> SubDiagramPreviewComponentLayout::computeFor(
    const SubDiagramPreviewDescriptor& previewDescriptor, const CanvasScaleContext& scaleContext,
    const vellox::TextMeasurer& textMeasurer) {
  // Each map is built once with the previews in canvas coordinates and shifted in place.
  vellox::Rect united = vellox::Rect::null;
  ElementLayouts elements;
  elements.reserve(previewDescriptor.elementPreviewDescriptors.size());
  for (const auto& [identifier, descriptor] : previewDescriptor.elementPreviewDescriptors) {
    auto element = ElementTypedPreviewComponentLayout::computeFor(descriptor, scaleContext, textMeasurer);
    united.formUnion(element.frame());
    elements.emplace(identifier, std::move(element));
  }
  RelationshipLayouts relationships;
  relationships.reserve(previewDescriptor.relationshipPreviewDescriptors.size());
  for (const auto& [identifier, descriptor] : previewDescriptor.relationshipPreviewDescriptors) {
    auto relationship = RelationshipTypedPreviewComponentLayout::computeFor(descriptor, scaleContext, textMeasurer);
    united.formUnion(relationship.frame());
    relationships.emplace(identifier, std::move(relationship));
  }
  if (!united.isNull()) {
    const vellox::Vector shift = vellox::Vector(united.origin.x, united.origin.y).negated();
    for (auto it = elements.begin(); it != elements.end(); ++it) it.value() = std::move(it.value()).translated(shift);
    for (auto it = relationships.begin(); it != relationships.end(); ++it)
      it.value() = std::move(it.value()).translated(shift);
  }
  return vellox::AbsoluteLayout<Layout>(united.origin, Layout(united.size, std::move(elements), std::move(relationships)));
}

template vellox::AbsoluteLayout<SubDiagramPreviewComponentLayout>
SubDiagramPreviewComponentLayout::computeFor<SubDiagramPreviewComponentLayout>(const SubDiagramPreviewDescriptor&,
                                                                               const CanvasScaleContext&,
                                                                               const vellox::TextMeasurer&);

}  // namespace plexa_core
