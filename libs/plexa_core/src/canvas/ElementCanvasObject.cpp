#include "plexa_core/canvas/ElementCanvasObject.h"

#include "plexa_core/canvas/CanvasObjectIdentifiers.h"
#include "toolwerk/FatalError.h"
#include "vellox/scene/Component.h"
#include "vellox/scene/ComponentBuilders.h"

namespace plexa_core {

namespace {
constexpr const char* elementObjectIdentifierChangeMessage = "An element canvas object keeps its element's identifier";
}  // namespace

ElementInteractionLook elementInteractionLook(const ElementInteractionState& interactionState,
                                              const ElementDebugAppearance& debugAppearance) {
  using Highlight = ElementInteractionHighlightState;
  const Highlight highlight = interactionState.highlightState;
  const bool hovered = interactionState.isHovered;

  ElementShapeBackgroundAppearance background = hovered ? ElementShapeBackgroundAppearance::highlight
                                                        : ElementShapeBackgroundAppearance::regular;
  if (highlight == Highlight::movement) background = ElementShapeBackgroundAppearance::highlight;
  if (highlight == Highlight::editing) background = ElementShapeBackgroundAppearance::edit;
  const ElementShapeBorderAppearance border = hovered || highlight == Highlight::movement
                                                  ? ElementShapeBorderAppearance::highlight
                                                  : ElementShapeBorderAppearance::regular;

  ElementBodyAppearance body{{background, border},
                             {highlight == Highlight::relationshipAttachment, debugAppearance.captionDebugAppearance},
                             debugAppearance.bodyDebugAppearance};
  return {ElementAppearance{interactionState.isSelected, body},
          highlight == Highlight::movement ? ElementShadowDescriptor::deep : ElementShadowDescriptor::regular,
          highlight == Highlight::editing};
}

ElementCanvasObject::ElementCanvasObject(plexa_model::Element element,
                                         std::shared_ptr<const plexa_model::ElementType> elementType,
                                         std::string captionPlaceholderString, ElementInteractionState interactionState,
                                         std::optional<plexa_model::ElementGeometry> interactiveGeometry,
                                         ElementDebugAppearance debugAppearance,
                                         std::shared_ptr<const plexa_model::ThemeValues> themeValues,
                                         std::shared_ptr<const DynamicColorSet> dynamicColorSet,
                                         SharedCanvasScaleContext scaleContext,
                                         std::shared_ptr<const vellox::TextMeasurer> textMeasurer)
    : ElementCanvasObject(std::move(element), std::move(elementType),
                          std::make_shared<const std::string>(std::move(captionPlaceholderString)), interactionState,
                          std::move(interactiveGeometry), debugAppearance, std::move(themeValues),
                          std::move(dynamicColorSet), std::move(scaleContext), std::move(textMeasurer)) {}

ElementCanvasObject::ElementCanvasObject(plexa_model::Element element,
                                         std::shared_ptr<const plexa_model::ElementType> elementType,
                                         std::shared_ptr<const std::string> captionPlaceholderString,
                                         ElementInteractionState interactionState,
                                         std::optional<plexa_model::ElementGeometry> interactiveGeometry,
                                         ElementDebugAppearance debugAppearance,
                                         std::shared_ptr<const plexa_model::ThemeValues> themeValues,
                                         std::shared_ptr<const DynamicColorSet> dynamicColorSet,
                                         SharedCanvasScaleContext scaleContext,
                                         std::shared_ptr<const vellox::TextMeasurer> textMeasurer)
    : scaleContext_(std::move(scaleContext)),
      identifier_(canvas_object_identifier::element(element.identifier)),
      element_(std::move(element)),
      elementType_(std::move(elementType)),
      captionPlaceholderString_(std::move(captionPlaceholderString)),
      interactionState_(interactionState),
      interactiveGeometry_(std::move(interactiveGeometry)),
      debugAppearance_(debugAppearance),
      themeValues_(std::move(themeValues)),
      dynamicColorSet_(std::move(dynamicColorSet)),
      textMeasurer_(std::move(textMeasurer)) {
  toolwerk::precondition(themeValues_ != nullptr && dynamicColorSet_ != nullptr && elementType_ != nullptr &&
                             textMeasurer_ != nullptr && captionPlaceholderString_ != nullptr,
                         canvas_object_detail::nullSharedValueMessage);
}

void ElementCanvasObject::setElementType(std::shared_ptr<const plexa_model::ElementType> elementType) {
  toolwerk::precondition(elementType != nullptr, canvas_object_detail::nullSharedValueMessage);
  elementType_ = std::move(elementType);
}

vellox::AbsoluteComponent ElementCanvasObject::provideComponent() const {
  const ElementInteractionLook look = elementInteractionLook(interactionState_, debugAppearance_);
  const ElementCaptionDescriptor captionDescriptor = ElementCaptionDescriptor::existing(
      element_.identifier, element_.caption, *captionPlaceholderString_, look.isEditingCaption);
  const plexa_model::ElementTypeAttributes& typeAttributes = elementType_->attributes();
  vellox::AbsoluteLayout<ElementComponentLayout> layout =
      ElementComponentLayout::computeFor(element_, captionDescriptor, typeAttributes, interactiveGeometry_,
                                         look.appearance, look.shadowDescriptor, *scaleContext_, *textMeasurer_);
  const vellox::Point position = layout.position();
  // The component keeps the layout: it is moved in, not copied.
  return vellox::AbsoluteComponent(
      position, ElementComponent(std::move(layout).relativeLayout(), element_.identifier, captionDescriptor,
                                 typeAttributes, look.appearance, look.shadowDescriptor, *themeValues_,
                                 *dynamicColorSet_));
}

void ElementCanvasObject::setElement(plexa_model::Element element) {
  toolwerk::precondition(element.identifier == element_.identifier, elementObjectIdentifierChangeMessage);
  element_ = std::move(element);
}

vellox::AnyCanvasObject ElementCanvasObject::withScaleContext(SharedCanvasScaleContext scaleContext) const {
  ElementCanvasObject copy = *this;
  copy.setScaleContext(std::move(scaleContext));
  return copy;
}

void ElementCanvasObject::setThemeValues(std::shared_ptr<const plexa_model::ThemeValues> themeValues) {
  toolwerk::precondition(themeValues != nullptr, canvas_object_detail::nullSharedValueMessage);
  themeValues_ = std::move(themeValues);
}

vellox::AnyCanvasObject ElementCanvasObject::withThemeValues(std::shared_ptr<const plexa_model::ThemeValues> themeValues) const {
  ElementCanvasObject copy = *this;
  copy.setThemeValues(std::move(themeValues));
  return copy;
}

void ElementCanvasObject::setDynamicColorSet(std::shared_ptr<const DynamicColorSet> dynamicColorSet) {
  toolwerk::precondition(dynamicColorSet != nullptr, canvas_object_detail::nullSharedValueMessage);
  dynamicColorSet_ = std::move(dynamicColorSet);
}

vellox::AnyCanvasObject ElementCanvasObject::withDynamicColorSet(std::shared_ptr<const DynamicColorSet> dynamicColorSet) const {
  ElementCanvasObject copy = *this;
  copy.setDynamicColorSet(std::move(dynamicColorSet));
  return copy;
}

}  // namespace plexa_core
