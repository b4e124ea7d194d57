#pragma once

#include <memory>
#include <optional>
#include <utility>

#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_core/canvas/DynamicColorableCanvasObject.h"
#include "plexa_core/canvas/RelationshipLabelComponent.h"
#include "plexa_core/canvas/ScalableCanvasObject.h"
#include "plexa_core/services/DynamicColorSet.h"
#include "plexa_core/store/RelationshipLabelInteractionState.h"
#include "plexa_model/diagram/RelationshipLabel.h"
#include "plexa_model/diagram/RelationshipLabelGeometry.h"
#include "plexa_model/grid/GridPoint.h"
#include "plexa_model/themes/ThemeValues.h"
#include "plexa_model/types/RelationshipTypeAttributes.h"
#include "vellox/scene/CanvasObject.h"

namespace plexa_core {

// One relationship label of the diagram on the relationship-labels layer: the label, where its
// connection line meets the route, and everything that decides its look now, turned into its
// component tree whenever the canvas asks. The store makes one per label and afterwards only
// replaces fields. Theme values and the colour set are shared by every object of a document, so
// writing them copies a pointer.
class RelationshipLabelCanvasObject final : public vellox::CanvasObject,
                                            public ScalableCanvasObject,
                                            public DynamicColorableCanvasObject {
 public:
  // Null theme values or colour set stop the program.
  RelationshipLabelCanvasObject(plexa_model::RelationshipLabel label, plexa_model::SubGridPoint connectionPoint,
                                RelationshipLabelInteractionState interactionState,
                                std::optional<plexa_model::RelationshipLabelGeometry> interactiveGeometry,
                                std::optional<plexa_model::SubGridPoint> interactiveConnectionPoint,
                                plexa_model::RelationshipLabelStyle labelStyle,
                                RelationshipLabelDebugAppearance debugAppearance,
                                std::shared_ptr<const plexa_model::ThemeValues> themeValues,
                                std::shared_ptr<const DynamicColorSet> dynamicColorSet, SharedCanvasScaleContext scaleContext);

  // "relationshipLabel_" and the label identifier's text; fixed for the object's life.
  const vellox::CanvasObjectIdentifier& identifier() const override { return identifier_; }
  // Reads only the object's own fields, so an unchanged object gives an equal tree.
  vellox::AbsoluteComponent provideComponent() const override;

  const plexa_model::RelationshipLabel& label() const { return label_; }
  // The same label's current values; another identifier stops the program.
  void setLabel(plexa_model::RelationshipLabel label);
  const plexa_model::SubGridPoint& connectionPoint() const { return connectionPoint_; }
  void setConnectionPoint(const plexa_model::SubGridPoint& point) { connectionPoint_ = point; }
  const RelationshipLabelInteractionState& interactionState() const { return interactionState_; }
  RelationshipLabelInteractionState& interactionState() { return interactionState_; }
  void setInteractionState(RelationshipLabelInteractionState state) { interactionState_ = std::move(state); }
  // While a gesture shows the label, or its connection point, elsewhere than the diagram says.
  const std::optional<plexa_model::RelationshipLabelGeometry>& interactiveGeometry() const { return interactiveGeometry_; }
  void setInteractiveGeometry(std::optional<plexa_model::RelationshipLabelGeometry> geometry) {
    interactiveGeometry_ = geometry;
  }
  const std::optional<plexa_model::SubGridPoint>& interactiveConnectionPoint() const { return interactiveConnectionPoint_; }
  void setInteractiveConnectionPoint(std::optional<plexa_model::SubGridPoint> point) { interactiveConnectionPoint_ = point; }
  const plexa_model::RelationshipLabelStyle& labelStyle() const { return labelStyle_; }
  void setLabelStyle(plexa_model::RelationshipLabelStyle labelStyle) { labelStyle_ = labelStyle; }
  const RelationshipLabelDebugAppearance& debugAppearance() const { return debugAppearance_; }
  void setDebugAppearance(RelationshipLabelDebugAppearance appearance) { debugAppearance_ = appearance; }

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
  plexa_model::RelationshipLabel label_;
  plexa_model::SubGridPoint connectionPoint_;
  RelationshipLabelInteractionState interactionState_;
  std::optional<plexa_model::RelationshipLabelGeometry> interactiveGeometry_;
  std::optional<plexa_model::SubGridPoint> interactiveConnectionPoint_;
  plexa_model::RelationshipLabelStyle labelStyle_;
  RelationshipLabelDebugAppearance debugAppearance_;
  std::shared_ptr<const plexa_model::ThemeValues> themeValues_;
  std::shared_ptr<const DynamicColorSet> dynamicColorSet_;
};

}  // namespace plexa_core
