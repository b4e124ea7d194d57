#pragma once

#include <memory>
#include <string_view>

#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_core/canvas/DynamicColorableCanvasObject.h"
#include "plexa_core/canvas/RelationshipHandleInnerComponent.h"
#include "plexa_core/canvas/RelationshipHandleInnerComponentLayout.h"
#include "plexa_core/canvas/ScalableCanvasObject.h"
#include "plexa_core/services/DynamicColorSet.h"
#include "plexa_model/routes/RelationshipHandleTarget.h"
#include "plexa_model/themes/ThemeValues.h"
#include "vellox/scene/CanvasObject.h"
#include "vellox/scene/CustomComponent.h"
#include "vellox/scene/RelativeLayout.h"

namespace plexa_core {

// The handle figure under one drop shadow in the theme's handle shadow colour.
class RelationshipHandleComponent : public vellox::CustomComponentOf<RelationshipHandleComponent> {
 public:
  static constexpr std::string_view debugTypeName = "RelationshipHandleComponent";

  RelationshipHandleComponent(vellox::ShadowDecoratedLayout<RelationshipHandleInnerComponentLayout> layout,
                              RelationshipHandleAppearance appearance,
                              const plexa_model::RelationshipThemeValues& relationshipThemeValues,
                              const vellox::Color& dynamicDragInnerColor);

  const vellox::ShadowDecoratedLayout<RelationshipHandleInnerComponentLayout>& layout() const { return layout_; }
  RelationshipHandleAppearance appearance() const { return appearance_; }

 private:
  vellox::ShadowDecoratedLayout<RelationshipHandleInnerComponentLayout> layout_;
  RelationshipHandleAppearance appearance_;
};

// The edit handle of the route part the pointer rests on or drags, on the interaction layer
// above every relationship, label and element. Its identifier is fixed, so a content shows at
// most one handle; whoever shows one replaces, changes or removes the object under it. It holds
// no hit area: hit tests pass through to the relationship below.
//
// Theme values and colour set are shared by every object of a document, so a session's update
// (which the canvas applies to a copy) copies two pointers and replaces only the target.
class RelationshipHandleCanvasObject final : public vellox::CanvasObject,
                                             public ScalableCanvasObject,
                                             public DynamicColorableCanvasObject {
 public:
  // Null theme values or colour set stop the program.
  RelationshipHandleCanvasObject(plexa_model::RelationshipHandleTarget target, RelationshipHandleAppearance appearance,
                                 std::shared_ptr<const plexa_model::ThemeValues> themeValues,
                                 std::shared_ptr<const DynamicColorSet> dynamicColorSet,
                                 SharedCanvasScaleContext scaleContext);

  // Always canvas_object_identifier::relationshipHandle().
  const vellox::CanvasObjectIdentifier& identifier() const override;
  vellox::AbsoluteComponent provideComponent() const override;

  const plexa_model::RelationshipHandleTarget& target() const { return target_; }
  void setTarget(plexa_model::RelationshipHandleTarget target) { target_ = std::move(target); }
  RelationshipHandleAppearance appearance() const { return appearance_; }
  void setAppearance(RelationshipHandleAppearance appearance) { appearance_ = appearance; }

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
  plexa_model::RelationshipHandleTarget target_;
  RelationshipHandleAppearance appearance_;
  std::shared_ptr<const plexa_model::ThemeValues> themeValues_;
  std::shared_ptr<const DynamicColorSet> dynamicColorSet_;
  SharedCanvasScaleContext scaleContext_;
};

}  // namespace plexa_core
