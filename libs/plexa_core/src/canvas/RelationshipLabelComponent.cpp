#include "plexa_core/canvas/RelationshipLabelComponent.h"

#include <vector>

#include "plexa_core/canvas/CanvasConvertors.h"
#include "vellox/geometry/Rect.h"
#include "vellox/scene/ComponentBuilders.h"
#include "vellox/scene/CompositeComponentBuilders.h"

namespace plexa_core {

RelationshipLabelAppearance RelationshipLabelAppearance::forInteractionState(
    const RelationshipLabelInteractionState& interactionState, const RelationshipLabelDebugAppearance& debugAppearance) {
  using Highlight = RelationshipLabelInteractionHighlightState;
  const Highlight& highlight = interactionState.highlightState;
  const bool isActive = interactionState.isSelected || interactionState.isHovered;
  const bool isMovement = highlight.is<Highlight::Movement>();
  const bool isEditing = highlight.is<Highlight::Editing>();
  const bool isCovered = highlight.isCoveredByDragHandle();

  bool showsFrameAndLine = isActive;
  if (!isActive) showsFrameAndLine = isMovement || isEditing || (highlight.is<Highlight::RelatedInteraction>() && !isCovered);

  RelationshipLabelBackgroundStyle backgroundStyle =
      interactionState.isHovered ? RelationshipLabelBackgroundStyle::hover : RelationshipLabelBackgroundStyle::regular;
  if (isMovement) backgroundStyle = RelationshipLabelBackgroundStyle::hover;
  if (isEditing) backgroundStyle = RelationshipLabelBackgroundStyle::regular;
  if (isCovered) backgroundStyle = RelationshipLabelBackgroundStyle::dimmed;

  return RelationshipLabelAppearance{
      interactionState.isSelected || isEditing,
      isMovement,
      showsFrameAndLine,
      RelationshipLabelBodyAppearance{{backgroundStyle, showsFrameAndLine},
                                      {isCovered, debugAppearance.textHasDebugAppearance}}};
}

namespace relationship_label_geometry {

vellox::AbsoluteLayout<RelationshipLabelHitAreaComponentLayout> hitAreaLayout(
    const plexa_model::RelationshipLabelGeometry& labelGeometry, const CanvasScaleContext& scaleContext) {
  const float d = scaleContext.dimensions.scale.zoomFactor();
  const vellox::Rect area = SubGridToCanvasConvertor(scaleContext.scale).convert(labelGeometry.frame()).insetting(-3 * d);
  return vellox::AbsoluteLayout<RelationshipLabelHitAreaComponentLayout>(area.origin,
                                                                         RelationshipLabelHitAreaComponentLayout(area.size));
}

}  // namespace relationship_label_geometry

template <class Layout>
vellox::AbsoluteLayout<Layout> RelationshipLabelComponentLayout::computeFor(
    const plexa_model::RelationshipLabel& label, const plexa_model::SubGridPoint& connectionPoint,
    const RelationshipLabelCaptionDescriptor& captionDescriptor,
    const std::optional<plexa_model::RelationshipLabelGeometry>& interactiveGeometry,
    const std::optional<plexa_model::SubGridPoint>& interactiveConnectionPoint, const RelationshipLabelAppearance& appearance,
    const CanvasScaleContext& scaleContext) {
  const plexa_model::RelationshipLabelGeometry& geometry = interactiveGeometry ? *interactiveGeometry : label.geometry;
  const plexa_model::SubGridPoint& point = interactiveConnectionPoint ? *interactiveConnectionPoint : connectionPoint;

  std::vector<vellox::Rect> frames;
  std::optional<ConnectionLineLayout> connectionLineLayout;
  if (appearance.isConnectionLineVisible) {
    connectionLineLayout = RelationshipLabelConnectionLineComponentLayout::computeFor(geometry, point, scaleContext);
    frames.push_back(connectionLineLayout->frame());
  }
  std::optional<SelectionLayout> selectionLayout;
  if (appearance.hasSelectionOutline) {
    selectionLayout = RelationshipLabelSelectionComponentLayout::computeFor(geometry, scaleContext);
    frames.push_back(selectionLayout->frame());
  }
  HitAreaLayout hitAreaLayout = relationship_label_geometry::hitAreaLayout(geometry, scaleContext);
  frames.push_back(hitAreaLayout.frame());
  BodyContainerLayout bodyContainerLayout = RelationshipLabelBodyContainerComponentLayout::computeFor(
      appearance.hasShadow, geometry, captionDescriptor, scaleContext);
  frames.push_back(bodyContainerLayout.frame());

  const vellox::Rect unionFrame = vellox::Rect::formingUnionOf(frames);
  const vellox::Vector shift = unionFrame.origin.vector().negated();
  if (connectionLineLayout) connectionLineLayout = connectionLineLayout->translated(shift);
  if (selectionLayout) selectionLayout = selectionLayout->translated(shift);
  return vellox::AbsoluteLayout<Layout>(
      unionFrame.origin, Layout(unionFrame.size, std::move(connectionLineLayout), std::move(selectionLayout),
                                hitAreaLayout.translated(shift), bodyContainerLayout.translated(shift)));
}

template vellox::AbsoluteLayout<RelationshipLabelComponentLayout>
RelationshipLabelComponentLayout::computeFor<RelationshipLabelComponentLayout>(
    const plexa_model::RelationshipLabel&, const plexa_model::SubGridPoint&, const RelationshipLabelCaptionDescriptor&,
    const std::optional<plexa_model::RelationshipLabelGeometry>&, const std::optional<plexa_model::SubGridPoint>&,
    const RelationshipLabelAppearance&, const CanvasScaleContext&);

namespace {

vellox::RelativeComponent labelComponentBody(const RelationshipLabelComponentLayout& layout,
                                             const RelationshipLabelHitArea& hitArea,
                                             const RelationshipLabelCaptionDescriptor& captionDescriptor,
                                             const plexa_model::RelationshipLabelStyle& labelStyle,
                                             const RelationshipLabelAppearance& appearance,
                                             const plexa_model::ThemeValues& themeValues,
                                             const DynamicColorSet& dynamicColorSet) {
  const plexa_model::RelationshipThemeValues& relationshipValues = themeValues.relationshipValues;
  const vellox::Color& selectionColor = dynamicColorSet.colorsForTheme(themeValues.kind).selectionColor;
  return vellox::composite(
      layout.size(),
      {vellox::absolute(layout.connectionLineLayout(),
                        [&](const RelationshipLabelConnectionLineComponentLayout& line) {
                          return RelationshipLabelConnectionLineComponent(line, relationshipValues);
                        }),
       vellox::absolute(layout.selectionLayout(),
                        [&](const RelationshipLabelSelectionComponentLayout& selection) {
                          return RelationshipLabelSelectionComponent(selection, selectionColor);
                        }),
       vellox::absolute(layout.hitAreaLayout(),
                        [&](const RelationshipLabelHitAreaComponentLayout& area) {
                          return RelationshipLabelHitAreaComponent(area, hitArea);
                        }),
       vellox::absolute(layout.bodyContainerLayout(), [&](const RelationshipLabelBodyContainerComponentLayout& body) {
         return RelationshipLabelBodyContainerComponent(body, captionDescriptor, labelStyle, appearance.bodyAppearance,
                                                        relationshipValues);
       })});
}

}  // namespace

RelationshipLabelComponent::RelationshipLabelComponent(RelationshipLabelComponentLayout layout,
                                                       const plexa_model::RelationshipLabel& label,
                                                       const RelationshipLabelCaptionDescriptor& captionDescriptor,
                                                       plexa_model::RelationshipLabelStyle labelStyle,
                                                       RelationshipLabelAppearance appearance,
                                                       const plexa_model::ThemeValues& themeValues,
                                                       const DynamicColorSet& dynamicColorSet)
    : CustomComponentOf(labelComponentBody(layout, RelationshipLabelHitArea{label.relationshipIdentifier, label.identifier},
                                           captionDescriptor, labelStyle, appearance, themeValues, dynamicColorSet)),
      layout_(std::move(layout)),
      hitArea_{label.relationshipIdentifier, label.identifier},
      appearance_(appearance) {}

}  // namespace plexa_core
