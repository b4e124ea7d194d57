#include "plexa_core/canvas/SubDiagramPreviewComponent.h"

#include <optional>
#include <utility>
#include <vector>

#include "plexa_core/canvas/SubDiagramPreviewComponentLayout.h"
#include "plexa_core/canvas/SubDiagramPreviewDescriptor.h"
#include "vellox/scene/ComponentBuilders.h"
#include "vellox/scene/CompositeComponent.h"
#include "vellox/scene/CompositeComponentBuilders.h"

namespace plexa_core {

namespace {

// One pass over the layouts, one hashed lookup each; the descriptors are never scanned.
template <class Layouts, class Descriptors, class MakeComponent>
vellox::RelativeComponent subDiagramPreviewGroup(const vellox::Size& size, const Layouts& layouts,
                                                 const Descriptors& descriptors, MakeComponent&& makeComponent) {
  // Placed children straight into the composite's own list: a sub-diagram can hold thousands,
  // and going through the optional children of vellox::composite would copy the list once more.
  std::vector<vellox::AbsoluteComponent> children;
  children.reserve(layouts.size());
  for (const auto& [identifier, layout] : layouts) {
    const auto descriptor = descriptors.find(identifier);
    if (descriptor == descriptors.end()) continue;
    children.emplace_back(layout.position(), makeComponent(layout.relativeLayout(), descriptor->second));
  }
  return vellox::CompositeComponent(size, vellox::CompositeComponentLabel::composite, std::move(children));
}

vellox::RelativeComponent subDiagramPreviewBody(const SubDiagramPreviewComponentLayout& layout,
                                                const SubDiagramPreviewDescriptor& previewDescriptor,
                                                const plexa_model::ThemeValues& themeValues) {
  vellox::RelativeComponent elements = subDiagramPreviewGroup(
      layout.size(), layout.orderedElementIdentifiersToLayouts(), previewDescriptor.elementPreviewDescriptors,
      [&](const ElementTypedPreviewComponentLayout& element, const ElementTypedPreviewDescriptor& descriptor) {
        return ElementTypedPreviewComponent(element, descriptor, themeValues);
      });
  vellox::RelativeComponent relationships = subDiagramPreviewGroup(
      layout.size(), layout.orderedRelationshipIdentifiersToLayouts(), previewDescriptor.relationshipPreviewDescriptors,
      [&](const RelationshipTypedPreviewComponentLayout& relationship,
          const RelationshipTypedPreviewDescriptor& descriptor) {
        return RelationshipTypedPreviewComponent(relationship, descriptor, themeValues.relationshipValues);
      });
  return vellox::composite(layout.size(), {vellox::AbsoluteComponent(vellox::Point::zero, std::move(elements)),
                                           vellox::AbsoluteComponent(vellox::Point::zero, std::move(relationships))});
}

}  // namespace

SubDiagramPreviewComponent::SubDiagramPreviewComponent(const SubDiagramPreviewComponentLayout& layout,
                                                       const SubDiagramPreviewDescriptor& previewDescriptor,
                                                       const plexa_model::ThemeValues& themeValues)
    : CustomComponentOf(subDiagramPreviewBody(layout, previewDescriptor, themeValues)) {}

}  // namespace plexa_core
