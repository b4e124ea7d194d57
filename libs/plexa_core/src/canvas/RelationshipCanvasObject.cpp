#include "plexa_core/canvas/RelationshipCanvasObject.h"

#include <type_traits>

#include "plexa_core/canvas/CanvasObjectIdentifiers.h"
#include "toolwerk/FatalError.h"
#include "vellox/scene/Component.h"
#include "vellox/scene/ComponentBuilders.h"

namespace plexa_core {

namespace {
constexpr const char* relationshipObjectIdentifierChangeMessage =
    "A relationship canvas object keeps its relationship's identifier";
}  // namespace

RelationshipAppearance relationshipAppearance(const RelationshipInteractionState& interactionState,
                                              const RelationshipDebugAppearance& debugAppearance) {
  using Highlight = RelationshipInteractionHighlightState;
  RelationshipAppearance appearance;
  appearance.hasSelectionOutline = interactionState.isSelected;
  appearance.debugAppearance = debugAppearance;
  interactionState.highlightState.visit([&](const auto& highlight) {
    using Case = std::decay_t<decltype(highlight)>;
    if constexpr (std::is_same_v<Case, Highlight::DragAdjustment>) {
      appearance.isContourHighlighted = true;
      appearance.collapsedPaths = highlight.highlight.collapsedPaths;
    } else if constexpr (std::is_same_v<Case, Highlight::DragReattachment>) {
      appearance.isContourHighlighted = true;
      if (highlight.highlight) appearance.collapsedPaths = highlight.highlight->collapsedPaths;
    } else if constexpr (std::is_same_v<Case, Highlight::DragAttachedElement>) {
      appearance.collapsedPaths = highlight.collapsedPaths;
    } else if constexpr (std::is_same_v<Case, Highlight::Hover>) {
      appearance.isContourHighlighted = true;
    }
  });
  return appearance;
}

RelationshipCanvasObject::RelationshipCanvasObject(
    plexa_model::Relationship relationship, std::shared_ptr<const plexa_model::RelationshipType> relationshipType,
    RelationshipInteractionState interactionState, std::optional<plexa_model::RelationshipGeometry> interactiveGeometry,
    std::optional<AttachmentDescriptor> interactiveSourceAttachmentDescriptor,
    std::optional<AttachmentDescriptor> interactiveTargetAttachmentDescriptor, AttachmentDescriptor sourceAttachmentDescriptor,
    AttachmentDescriptor targetAttachmentDescriptor, plexa_model::AttachmentKind sourceAttachmentKind,
    plexa_model::AttachmentKind targetAttachmentKind, RelationshipDebugAppearance debugAppearance,
    std::shared_ptr<const plexa_model::ThemeValues> themeValues, std::shared_ptr<const DynamicColorSet> dynamicColorSet,
    SharedCanvasScaleContext scaleContext)
    : scaleContext_(std::move(scaleContext)),
      identifier_(canvas_object_identifier::relationship(relationship.identifier)),
      relationship_(std::move(relationship)),
      relationshipType_(std::move(relationshipType)),
      interactionState_(std::move(interactionState)),
      interactiveGeometry_(std::move(interactiveGeometry)),
      interactiveSourceAttachmentDescriptor_(std::move(interactiveSourceAttachmentDescriptor)),
      interactiveTargetAttachmentDescriptor_(std::move(interactiveTargetAttachmentDescriptor)),
      sourceAttachmentDescriptor_(std::move(sourceAttachmentDescriptor)),
      targetAttachmentDescriptor_(std::move(targetAttachmentDescriptor)),
      sourceAttachmentKind_(sourceAttachmentKind),
      targetAttachmentKind_(targetAttachmentKind),
      debugAppearance_(debugAppearance),
      themeValues_(std::move(themeValues)),
      dynamicColorSet_(std::move(dynamicColorSet)) {
  toolwerk::precondition(themeValues_ != nullptr && dynamicColorSet_ != nullptr && relationshipType_ != nullptr,
                         canvas_object_detail::nullSharedValueMessage);
}

void RelationshipCanvasObject::setRelationshipType(std::shared_ptr<const plexa_model::RelationshipType> relationshipType) {
  toolwerk::precondition(relationshipType != nullptr, canvas_object_detail::nullSharedValueMessage);
  relationshipType_ = std::move(relationshipType);
}

vellox::AbsoluteComponent RelationshipCanvasObject::provideComponent() const {
  const plexa_model::RelationshipGeometry& geometry = interactiveGeometry_ ? *interactiveGeometry_ : relationship_.geometry;
  const AttachmentDescriptor& sourceDescriptor =
      interactiveSourceAttachmentDescriptor_ ? *interactiveSourceAttachmentDescriptor_ : sourceAttachmentDescriptor_;
  const AttachmentDescriptor& targetDescriptor =
      interactiveTargetAttachmentDescriptor_ ? *interactiveTargetAttachmentDescriptor_ : targetAttachmentDescriptor_;
  const plexa_model::RouteAdjustmentState adjustmentState = geometry.route().adjustmentState();
  const plexa_model::RelationshipTypeAttributes& typeAttributes = relationshipType_->attributes();
  const RelationshipAppearance appearance = relationshipAppearance(interactionState_, debugAppearance_);
  return vellox::absolute(
      RelationshipComponentLayout::computeFor(geometry, typeAttributes, sourceDescriptor, targetDescriptor, appearance,
                                              *scaleContext_),
      [&](const RelationshipComponentLayout& layout) {
        return RelationshipComponent(layout, relationship_.identifier, typeAttributes, adjustmentState,
                                     sourceAttachmentKind_, targetAttachmentKind_, appearance, *themeValues_,
                                     *dynamicColorSet_);
      });
}

void RelationshipCanvasObject::setRelationship(plexa_model::Relationship relationship) {
  toolwerk::precondition(relationship.identifier == relationship_.identifier, relationshipObjectIdentifierChangeMessage);
  relationship_ = std::move(relationship);
}

vellox::AnyCanvasObject RelationshipCanvasObject::withScaleContext(SharedCanvasScaleContext scaleContext) const {
  RelationshipCanvasObject copy = *this;
  copy.setScaleContext(std::move(scaleContext));
  return copy;
}

void RelationshipCanvasObject::setThemeValues(std::shared_ptr<const plexa_model::ThemeValues> themeValues) {
  toolwerk::precondition(themeValues != nullptr, canvas_object_detail::nullSharedValueMessage);
  themeValues_ = std::move(themeValues);
}

vellox::AnyCanvasObject RelationshipCanvasObject::withThemeValues(
    std::shared_ptr<const plexa_model::ThemeValues> themeValues) const {
  RelationshipCanvasObject copy = *this;
  copy.setThemeValues(std::move(themeValues));
  return copy;
}

void RelationshipCanvasObject::setDynamicColorSet(std::shared_ptr<const DynamicColorSet> dynamicColorSet) {
  toolwerk::precondition(dynamicColorSet != nullptr, canvas_object_detail::nullSharedValueMessage);
  dynamicColorSet_ = std::move(dynamicColorSet);
}

vellox::AnyCanvasObject RelationshipCanvasObject::withDynamicColorSet(
    std::shared_ptr<const DynamicColorSet> dynamicColorSet) const {
  RelationshipCanvasObject copy = *this;
  copy.setDynamicColorSet(std::move(dynamicColorSet));
  return copy;
}

}  // namespace plexa_core
