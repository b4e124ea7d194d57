#include "plexa_core/canvas/RelationshipLabelCanvasObject.h"

#include "plexa_core/canvas/CanvasObjectIdentifiers.h"
#include "toolwerk/FatalError.h"
#include "vellox/scene/Component.h"
#include "vellox/scene/ComponentBuilders.h"

namespace plexa_core {

namespace {
constexpr const char* labelObjectIdentifierChangeMessage = "A relationship label canvas object keeps its label's identifier";
}  // namespace

RelationshipLabelCanvasObject::RelationshipLabelCanvasObject(
    plexa_model::RelationshipLabel label, plexa_model::SubGridPoint connectionPoint,
    RelationshipLabelInteractionState interactionState,
    std::optional<plexa_model::RelationshipLabelGeometry> interactiveGeometry,
    std::optional<plexa_model::SubGridPoint> interactiveConnectionPoint, plexa_model::RelationshipLabelStyle labelStyle,
    RelationshipLabelDebugAppearance debugAppearance, std::shared_ptr<const plexa_model::ThemeValues> themeValues,
    std::shared_ptr<const DynamicColorSet> dynamicColorSet, SharedCanvasScaleContext scaleContext)
    : scaleContext_(std::move(scaleContext)),
      identifier_(canvas_object_identifier::relationshipLabel(label.identifier)),
      label_(std::move(label)),
      connectionPoint_(connectionPoint),
      interactionState_(std::move(interactionState)),
      interactiveGeometry_(interactiveGeometry),
      interactiveConnectionPoint_(interactiveConnectionPoint),
      labelStyle_(labelStyle),
      debugAppearance_(debugAppearance),
      themeValues_(std::move(themeValues)),
      dynamicColorSet_(std::move(dynamicColorSet)) {
  toolwerk::precondition(themeValues_ != nullptr && dynamicColorSet_ != nullptr,
                         canvas_object_detail::nullSharedValueMessage);
}

vellox::AbsoluteComponent RelationshipLabelCanvasObject::provideComponent() const {
  const RelationshipLabelAppearance appearance =
      RelationshipLabelAppearance::forInteractionState(interactionState_, debugAppearance_);
  const RelationshipLabelCaptionDescriptor captionDescriptor = RelationshipLabelCaptionDescriptor::existing(
      label_.identifier, label_.caption,
      interactionState_.highlightState == RelationshipLabelInteractionHighlightState::editing());
  return vellox::absolute(
      RelationshipLabelComponentLayout::computeFor(label_, connectionPoint_, captionDescriptor, interactiveGeometry_,
                                                   interactiveConnectionPoint_, appearance, *scaleContext_),
      [&](const RelationshipLabelComponentLayout& layout) {
        return RelationshipLabelComponent(layout, label_, captionDescriptor, labelStyle_, appearance, *themeValues_,
                                          *dynamicColorSet_);
      });
}

void RelationshipLabelCanvasObject::setLabel(plexa_model::RelationshipLabel label) {
  toolwerk::precondition(label.identifier == label_.identifier, labelObjectIdentifierChangeMessage);
  label_ = std::move(label);
}

vellox::AnyCanvasObject RelationshipLabelCanvasObject::withScaleContext(SharedCanvasScaleContext scaleContext) const {
  RelationshipLabelCanvasObject copy = *this;
  copy.setScaleContext(std::move(scaleContext));
  return copy;
}

void RelationshipLabelCanvasObject::setThemeValues(std::shared_ptr<const plexa_model::ThemeValues> themeValues) {
  toolwerk::precondition(themeValues != nullptr, canvas_object_detail::nullSharedValueMessage);
  themeValues_ = std::move(themeValues);
}

vellox::AnyCanvasObject RelationshipLabelCanvasObject::withThemeValues(
    std::shared_ptr<const plexa_model::ThemeValues> themeValues) const {
  RelationshipLabelCanvasObject copy = *this;
  copy.setThemeValues(std::move(themeValues));
  return copy;
}

void RelationshipLabelCanvasObject::setDynamicColorSet(std::shared_ptr<const DynamicColorSet> dynamicColorSet) {
  toolwerk::precondition(dynamicColorSet != nullptr, canvas_object_detail::nullSharedValueMessage);
  dynamicColorSet_ = std::move(dynamicColorSet);
}

vellox::AnyCanvasObject RelationshipLabelCanvasObject::withDynamicColorSet(
    std::shared_ptr<const DynamicColorSet> dynamicColorSet) const {
  RelationshipLabelCanvasObject copy = *this;
  copy.setDynamicColorSet(std::move(dynamicColorSet));
  return copy;
}

}  // namespace plexa_core
