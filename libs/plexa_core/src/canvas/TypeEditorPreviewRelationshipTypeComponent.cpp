#include "plexa_core/canvas/TypeEditorPreviewRelationshipTypeComponent.h"

#include <optional>

#include "plexa_core/canvas/ElementShapeAppearance.h"
#include "plexa_core/canvas/ElementShapeGroupComponent.h"
#include "vellox/geometry/Rect.h"
#include "vellox/geometry/Vector.h"
#include "vellox/scene/ComponentBuilders.h"
#include "vellox/scene/CompositeComponentBuilders.h"

namespace plexa_core {

namespace {

vellox::RelativeComponent previewRelationshipTypeBody(const TypeEditorPreviewRelationshipTypeComponentLayout& layout,
                                                      const RelationshipTypedPreviewDescriptor& previewDescriptor,
                                                      const plexa_model::ThemeValues& themeValues) {
  const ElementShapeAppearance appearance{ElementShapeBackgroundAppearance::regular,
                                          ElementShapeBorderAppearance::regular};
  const plexa_model::ElementThemeValues& elementValues =
      themeValues.elementValues(TypeEditorPreviewRelationshipTypeComponent::colorScheme);

  std::vector<std::optional<vellox::AbsoluteComponent>> groups;
  groups.reserve(layout.elementShapeGroupLayouts().size());
  for (const auto& groupLayout : layout.elementShapeGroupLayouts())
    groups.emplace_back(vellox::absolute(groupLayout, [&](const ElementShapeGroupComponentLayout& relative) {
      return ElementShapeGroupComponent(relative, appearance, ElementShadowDescriptor::regular, elementValues);
    }));

  return vellox::composite(
      layout.size(),
      {vellox::absolute(vellox::composite(layout.size(), groups)),
       vellox::absolute(layout.relationshipPreviewLayout(), [&](const RelationshipTypedPreviewComponentLayout& relative) {
         return RelationshipTypedPreviewComponent(relative, previewDescriptor, themeValues.relationshipValues);
       })});
}

}  // namespace

template <class Layout>
vellox::AbsoluteLayout<Layout> TypeEditorPreviewRelationshipTypeComponentLayout::computeFor(
    const RelationshipTypedPreviewDescriptor& previewDescriptor, const std::vector<plexa_model::GridRect>& elementFrames,
    const TypeEditorPreviewGridDimensions& gridDimensions, const vellox::TextMeasurer& textMeasurer) {
  const CanvasScaleContext scaleContext = gridDimensions.makeScaleContext();
  RelationshipPreviewLayout relationshipLayout =
      RelationshipTypedPreviewComponentLayout::computeFor(previewDescriptor, scaleContext, textMeasurer);

  std::vector<ElementShapeGroupLayout> groupLayouts;
  groupLayouts.reserve(elementFrames.size());
  std::vector<vellox::Rect> frames{relationshipLayout.frame()};
  frames.reserve(elementFrames.size() + 1);
  for (const plexa_model::GridRect& frame : elementFrames) {
    groupLayouts.push_back(ElementShapeGroupComponentLayout::computeFor(frame, plexa_model::ElementShape::rect,
                                                                        ElementShadowDescriptor::regular, scaleContext));
    frames.push_back(groupLayouts.back().frame());
  }

  const vellox::Rect unionFrame = vellox::Rect::formingUnionOf(frames);
  const vellox::Vector toLocal(-unionFrame.origin.x, -unionFrame.origin.y);
  for (ElementShapeGroupLayout& groupLayout : groupLayouts) groupLayout = std::move(groupLayout).translated(toLocal);
  return vellox::AbsoluteLayout<Layout>(
      unionFrame.origin, Layout(unionFrame.size, std::move(relationshipLayout).translated(toLocal), std::move(groupLayouts)));
}

template vellox::AbsoluteLayout<TypeEditorPreviewRelationshipTypeComponentLayout>
TypeEditorPreviewRelationshipTypeComponentLayout::computeFor<TypeEditorPreviewRelationshipTypeComponentLayout>(
    const RelationshipTypedPreviewDescriptor&, const std::vector<plexa_model::GridRect>&,
    const TypeEditorPreviewGridDimensions&, const vellox::TextMeasurer&);

TypeEditorPreviewRelationshipTypeComponent::TypeEditorPreviewRelationshipTypeComponent(
    TypeEditorPreviewRelationshipTypeComponentLayout layout, const RelationshipTypedPreviewDescriptor& previewDescriptor,
    const plexa_model::ThemeValues& themeValues)
    : CustomComponentOf(previewRelationshipTypeBody(layout, previewDescriptor, themeValues)),
      layout_(std::move(layout)) {}

}  // namespace plexa_core
