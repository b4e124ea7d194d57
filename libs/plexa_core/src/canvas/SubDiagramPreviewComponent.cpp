#include "plexa_core/canvas/SubDiagramPreviewComponent.h"

#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "plexa_core/canvas/SubDiagramPreviewComponentLayout.h"
#include "plexa_core/canvas/SubDiagramPreviewDescriptor.h"
#include "vellox/scene/ComponentBuilders.h"
#include "vellox/scene/CompositeComponent.h"
#include "vellox/scene/CompositeComponentBuilders.h"

namespace plexa_core {

namespace {

// One pass over the layouts, one hashed lookup each; the descriptors are never scanned. Layouts
// passed as an rvalue are moved into the previews, each entry once.
template <class Layouts, class Descriptors, class MakeComponent>
vellox::RelativeComponent subDiagramPreviewGroup(const vellox::Size& size, Layouts&& layouts,
                                                 const Descriptors& descriptors, MakeComponent&& makeComponent) {
  constexpr bool movesLayouts = !std::is_lvalue_reference_v<Layouts>;
  // Placed children straight into the composite's own list: a sub-diagram can hold thousands,
  // and going through the optional children of vellox::composite would copy the list once more.
  std::vector<vellox::AbsoluteComponent> children;
  children.reserve(layouts.size());
  for (auto entry = layouts.begin(); entry != layouts.end(); ++entry) {
    const auto descriptor = descriptors.find(entry->first);
    if (descriptor == descriptors.end()) continue;
    if constexpr (movesLayouts) {
      auto& layout = entry.value();
      const vellox::Point position = layout.position();
      children.emplace_back(position, makeComponent(std::move(layout).relativeLayout(), descriptor->second));
    } else {
      children.emplace_back(entry->second.position(), makeComponent(entry->second.relativeLayout(), descriptor->second));
    }
  }
  return vellox::CompositeComponent(size, vellox::CompositeComponentLabel::composite, std::move(children));
}

template <class Layout>
vellox::RelativeComponent subDiagramPreviewBody(Layout&& layout, const SubDiagramPreviewDescriptor& previewDescriptor,
                                                const plexa_model::ThemeValues& themeValues) {
  const vellox::Size size = layout.size();
  vellox::RelativeComponent elements = subDiagramPreviewGroup(
      size, std::forward<Layout>(layout).orderedElementIdentifiersToLayouts(),
      previewDescriptor.elementPreviewDescriptors,
      [&](auto&& element, const ElementTypedPreviewDescriptor& descriptor) {
        return ElementTypedPreviewComponent(std::forward<decltype(element)>(element), descriptor, themeValues);
      });
  vellox::RelativeComponent relationships = subDiagramPreviewGroup(
      size, std::forward<Layout>(layout).orderedRelationshipIdentifiersToLayouts(),
      previewDescriptor.relationshipPreviewDescriptors,
      [&](auto&& relationship, const RelationshipTypedPreviewDescriptor& descriptor) {
        return RelationshipTypedPreviewComponent(std::forward<decltype(relationship)>(relationship), descriptor,
                                                 themeValues.relationshipValues);
      });
  return vellox::composite(size, {vellox::AbsoluteComponent(vellox::Point::zero, std::move(elements)),
                                  vellox::AbsoluteComponent(vellox::Point::zero, std::move(relationships))});
}

}  // namespace

SubDiagramPreviewComponent::SubDiagramPreviewComponent(const SubDiagramPreviewComponentLayout& layout,
                                                       const SubDiagramPreviewDescriptor& previewDescriptor,
                                                       const plexa_model::ThemeValues& themeValues)
    : CustomComponentOf(subDiagramPreviewBody(layout, previewDescriptor, themeValues)) {}

SubDiagramPreviewComponent::SubDiagramPreviewComponent(SubDiagramPreviewComponentLayout&& layout,
                                                       const SubDiagramPreviewDescriptor& previewDescriptor,
                                                       const plexa_model::ThemeValues& themeValues)
    : CustomComponentOf(subDiagramPreviewBody(std::move(layout), previewDescriptor, themeValues)) {}

}  // namespace plexa_core
