#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_core/canvas/DynamicColorableCanvasObject.h"
#include "plexa_core/canvas/ElementBodyDebugGeometryOverlayComponent.h"
#include "plexa_core/canvas/ElementCaptionAppearance.h"
#include "plexa_core/canvas/ElementComponent.h"
#include "plexa_core/canvas/ScalableCanvasObject.h"
#include "plexa_core/services/DynamicColorSet.h"
#include "plexa_core/store/ElementInteractionState.h"
#include "plexa_model/diagram/Element.h"
#include "plexa_model/diagram/ElementGeometry.h"
#include "plexa_model/themes/ThemeValues.h"
#include "plexa_model/types/ElementType.h"
#include "vellox/scene/CanvasObject.h"
#include "vellox/scene/TextMeasurer.h"

namespace plexa_core {

// Which debug drawing an element shows; mirrors three flags of the document's debug settings.
struct ElementDebugAppearance {
  ElementBodyDebugAppearance bodyDebugAppearance;
  ElementCaptionDebugAppearance captionDebugAppearance;

  bool operator==(const ElementDebugAppearance&) const = default;
};

// What an element's object derives from its interaction state, in one place: no layout or
// component below reads interaction state.
struct ElementInteractionLook {
  ElementAppearance appearance;
  ElementShadowDescriptor shadowDescriptor;
  bool isEditingCaption;

  bool operator==(const ElementInteractionLook&) const = default;
};

// Background highlighted while moved or hovered, the edit background while the caption is
// edited; border highlighted while hovered or moved; caption dimmed under a relationship
// attachment; the deep shadow while moved; the outline whenever selected.
ElementInteractionLook elementInteractionLook(const ElementInteractionState& interactionState,
                                              const ElementDebugAppearance& debugAppearance);

// One element of the diagram on the elements layer: everything its drawing needs, turned into
// its component tree whenever the canvas asks. The store makes one per element and afterwards
// only replaces fields. Theme values and the colour set are shared by every object of a
// document, and the element type by every object of that type a build makes, so writing them
// copies a pointer.
class ElementCanvasObject final : public vellox::CanvasObject,
                                  public ScalableCanvasObject,
                                  public DynamicColorableCanvasObject {
 public:
  // Null theme values, colour set, element type or measurer stop the program.
  ElementCanvasObject(plexa_model::Element element, std::shared_ptr<const plexa_model::ElementType> elementType,
                      std::string captionPlaceholderString, ElementInteractionState interactionState,
                      std::optional<plexa_model::ElementGeometry> interactiveGeometry,
                      ElementDebugAppearance debugAppearance,
                      std::shared_ptr<const plexa_model::ThemeValues> themeValues,
                      std::shared_ptr<const DynamicColorSet> dynamicColorSet, SharedCanvasScaleContext scaleContext,
                      std::shared_ptr<const vellox::TextMeasurer> textMeasurer);
  // With a placeholder text shared by the objects a build makes (null stops the program).
  ElementCanvasObject(plexa_model::Element element, std::shared_ptr<const plexa_model::ElementType> elementType,
                      std::shared_ptr<const std::string> captionPlaceholderString,
                      ElementInteractionState interactionState,
                      std::optional<plexa_model::ElementGeometry> interactiveGeometry,
                      ElementDebugAppearance debugAppearance,
                      std::shared_ptr<const plexa_model::ThemeValues> themeValues,
                      std::shared_ptr<const DynamicColorSet> dynamicColorSet, SharedCanvasScaleContext scaleContext,
                      std::shared_ptr<const vellox::TextMeasurer> textMeasurer);

  // "element_" and the element identifier's text; fixed for the object's life.
  const vellox::CanvasObjectIdentifier& identifier() const override { return identifier_; }
  // Reads only the object's own fields, so an unchanged object gives an equal tree.
  vellox::AbsoluteComponent provideComponent() const override;

  const plexa_model::Element& element() const { return element_; }
  // The same element's current values; another identifier stops the program.
  void setElement(plexa_model::Element element);
  const plexa_model::ElementType& elementType() const { return *elementType_; }
  // A null type stops the program.
  void setElementType(std::shared_ptr<const plexa_model::ElementType> elementType);
  const std::string& captionPlaceholderString() const { return *captionPlaceholderString_; }
  void setCaptionPlaceholderString(std::string string) {
    captionPlaceholderString_ = std::make_shared<const std::string>(std::move(string));
  }
  const ElementInteractionState& interactionState() const { return interactionState_; }
  ElementInteractionState& interactionState() { return interactionState_; }
  void setInteractionState(const ElementInteractionState& state) { interactionState_ = state; }
  // While an interaction shows the element elsewhere than the diagram says.
  const std::optional<plexa_model::ElementGeometry>& interactiveGeometry() const { return interactiveGeometry_; }
  void setInteractiveGeometry(std::optional<plexa_model::ElementGeometry> geometry) {
    interactiveGeometry_ = std::move(geometry);
  }
  const ElementDebugAppearance& debugAppearance() const { return debugAppearance_; }
  void setDebugAppearance(const ElementDebugAppearance& appearance) { debugAppearance_ = appearance; }
  const vellox::TextMeasurer& textMeasurer() const { return *textMeasurer_; }

  const CanvasScaleContext& scaleContext() const override { return *scaleContext_; }
  void setScaleContext(SharedCanvasScaleContext scaleContext) override { scaleContext_ = std::move(scaleContext); }
  vellox::AnyCanvasObject withScaleContext(SharedCanvasScaleContext scaleContext) const override;

  const plexa_model::ThemeValues& themeValues() const override { return *themeValues_; }
  void setThemeValues(std::shared_ptr<const plexa_model::ThemeValues> themeValues) override;
  vellox::AnyCanvasObject withThemeValues(std::shared_ptr<const plexa_model::ThemeValues> themeValues) const override;

  const DynamicColorSet& dynamicColorSet() const override { return *dynamicColorSet_; }
  void setDynamicColorSet(std::shared_ptr<const DynamicColorSet> dynamicColorSet) override;
  vellox::AnyCanvasObject withDynamicColorSet(std::shared_ptr<const DynamicColorSet> dynamicColorSet) const override;

 private:
  // First, beside the object's header: a zoom writes it in every object of a content.
  SharedCanvasScaleContext scaleContext_;
  vellox::CanvasObjectIdentifier identifier_;
  plexa_model::Element element_;
  std::shared_ptr<const plexa_model::ElementType> elementType_;
  std::shared_ptr<const std::string> captionPlaceholderString_;
  ElementInteractionState interactionState_;
  std::optional<plexa_model::ElementGeometry> interactiveGeometry_;
  ElementDebugAppearance debugAppearance_;
  std::shared_ptr<const plexa_model::ThemeValues> themeValues_;
  std::shared_ptr<const DynamicColorSet> dynamicColorSet_;
  std::shared_ptr<const vellox::TextMeasurer> textMeasurer_;
};

}  // namespace plexa_core
