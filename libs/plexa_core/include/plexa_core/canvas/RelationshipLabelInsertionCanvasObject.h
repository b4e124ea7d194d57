#pragma once

#include <memory>
#include <utility>

#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_core/canvas/DynamicColorableCanvasObject.h"
#include "plexa_core/canvas/RelationshipLabelComponent.h"
#include "plexa_core/canvas/RelationshipLabelInsertionComponent.h"
#include "plexa_core/canvas/ScalableCanvasObject.h"
#include "plexa_core/services/DynamicColorSet.h"
#include "plexa_model/diagram/RelationshipLabelGeometry.h"
#include "plexa_model/themes/ThemeValues.h"
#include "plexa_model/types/RelationshipTypeAttributes.h"
#include "vellox/scene/CanvasObject.h"

namespace plexa_core {

// The affordance of a label being inserted, on the label-insertion layer under its one fixed
// identifier: the label-insertion session appends it when it begins, writes each proposed
// geometry into it and removes it when it ends.
class RelationshipLabelInsertionCanvasObject final : public vellox::CanvasObject,
                                                     public ScalableCanvasObject,
                                                     public DynamicColorableCanvasObject {
 public:
  // Null theme values or colour set stop the program.
  RelationshipLabelInsertionCanvasObject(plexa_model::RelationshipLabelGeometry labelGeometry,
                                         plexa_model::RelationshipLabelStyle labelStyle,
                                         RelationshipLabelDebugAppearance debugAppearance,
                                         std::shared_ptr<const plexa_model::ThemeValues> themeValues,
                                         std::shared_ptr<const DynamicColorSet> dynamicColorSet,
                                         SharedCanvasScaleContext scaleContext);

  // Always canvas_object_identifier::relationshipLabelInsertion().
  const vellox::CanvasObjectIdentifier& identifier() const override;
  // A regular, framed body whatever the state; only the caption's debug look varies.
  vellox::AbsoluteComponent provideComponent() const override;

  const plexa_model::RelationshipLabelGeometry& labelGeometry() const { return labelGeometry_; }
  void setLabelGeometry(plexa_model::RelationshipLabelGeometry geometry) { labelGeometry_ = geometry; }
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
  plexa_model::RelationshipLabelGeometry labelGeometry_;
  plexa_model::RelationshipLabelStyle labelStyle_;
  RelationshipLabelDebugAppearance debugAppearance_;
  std::shared_ptr<const plexa_model::ThemeValues> themeValues_;
  std::shared_ptr<const DynamicColorSet> dynamicColorSet_;
  SharedCanvasScaleContext scaleContext_;
};

}  // namespace plexa_core
