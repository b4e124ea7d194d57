#include "plexa_core/canvas/RelationshipLabelInsertionCanvasObject.h"

#include "plexa_core/canvas/CanvasObjectIdentifiers.h"
#include "toolwerk/FatalError.h"
#include "vellox/scene/Component.h"
#include "vellox/scene/ComponentBuilders.h"

namespace plexa_core {

RelationshipLabelInsertionCanvasObject::RelationshipLabelInsertionCanvasObject(
    plexa_model::RelationshipLabelGeometry labelGeometry, plexa_model::RelationshipLabelStyle labelStyle,
    RelationshipLabelDebugAppearance debugAppearance, std::shared_ptr<const plexa_model::ThemeValues> themeValues,
    std::shared_ptr<const DynamicColorSet> dynamicColorSet, SharedCanvasScaleContext scaleContext)
    : labelGeometry_(labelGeometry),
      labelStyle_(labelStyle),
      debugAppearance_(debugAppearance),
      themeValues_(std::move(themeValues)),
      dynamicColorSet_(std::move(dynamicColorSet)),
      scaleContext_(std::move(scaleContext)) {
  toolwerk::precondition(themeValues_ != nullptr && dynamicColorSet_ != nullptr,
                         canvas_object_detail::nullSharedValueMessage);
}

const vellox::CanvasObjectIdentifier& RelationshipLabelInsertionCanvasObject::identifier() const {
  return canvas_object_identifier::relationshipLabelInsertion();
}

vellox::AbsoluteComponent RelationshipLabelInsertionCanvasObject::provideComponent() const {
  const RelationshipLabelInsertionAppearance appearance{
      {{RelationshipLabelBackgroundStyle::regular, true}, {false, debugAppearance_.textHasDebugAppearance}}};
  return vellox::absolute(RelationshipLabelInsertionComponentLayout::computeFor(labelGeometry_, *scaleContext_),
                          [&](const RelationshipLabelInsertionComponentLayout& layout) {
                            return RelationshipLabelInsertionComponent(layout, labelStyle_, appearance, *themeValues_,
                                                                       *dynamicColorSet_);
                          });
}

vellox::AnyCanvasObject RelationshipLabelInsertionCanvasObject::withScaleContext(SharedCanvasScaleContext scaleContext) const {
  RelationshipLabelInsertionCanvasObject copy = *this;
  copy.setScaleContext(std::move(scaleContext));
  return copy;
}

void RelationshipLabelInsertionCanvasObject::setThemeValues(std::shared_ptr<const plexa_model::ThemeValues> themeValues) {
  toolwerk::precondition(themeValues != nullptr, canvas_object_detail::nullSharedValueMessage);
  themeValues_ = std::move(themeValues);
}

vellox::AnyCanvasObject RelationshipLabelInsertionCanvasObject::withThemeValues(
    std::shared_ptr<const plexa_model::ThemeValues> themeValues) const {
  RelationshipLabelInsertionCanvasObject copy = *this;
  copy.setThemeValues(std::move(themeValues));
  return copy;
}

void RelationshipLabelInsertionCanvasObject::setDynamicColorSet(std::shared_ptr<const DynamicColorSet> dynamicColorSet) {
  toolwerk::precondition(dynamicColorSet != nullptr, canvas_object_detail::nullSharedValueMessage);
  dynamicColorSet_ = std::move(dynamicColorSet);
}

vellox::AnyCanvasObject RelationshipLabelInsertionCanvasObject::withDynamicColorSet(
    std::shared_ptr<const DynamicColorSet> dynamicColorSet) const {
  RelationshipLabelInsertionCanvasObject copy = *this;
  copy.setDynamicColorSet(std::move(dynamicColorSet));
  return copy;
}

}  // namespace plexa_core
