#pragma once

#include <memory>
#include <utility>

#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_core/canvas/DynamicColorableCanvasObject.h"
#include "plexa_core/canvas/RelationshipPreviewDescriptor.h"
#include "plexa_core/canvas/ScalableCanvasObject.h"
#include "plexa_core/services/DynamicColorSet.h"
#include "plexa_model/themes/ThemeValues.h"
#include "vellox/scene/CanvasObject.h"
#include "vellox/scene/TextMeasurer.h"

namespace plexa_core {

// The relationship being inserted, on the interaction layer under its one fixed identifier: the
// relationship-insertion session appends it when it begins, replaces its descriptor on every
// update and removes it when it ends. Every update copies the object, so it holds the shared
// values by pointer and the descriptor, whose route shares its cache, by value.
class RelationshipPreviewCanvasObject final : public vellox::CanvasObject,
                                              public ScalableCanvasObject,
                                              public DynamicColorableCanvasObject {
 public:
  // Null theme values, colour set or text measurer stop the program.
  RelationshipPreviewCanvasObject(RelationshipPreviewDescriptor previewDescriptor,
                                  std::shared_ptr<const plexa_model::ThemeValues> themeValues,
                                  std::shared_ptr<const DynamicColorSet> dynamicColorSet, SharedCanvasScaleContext scaleContext,
                                  std::shared_ptr<const vellox::TextMeasurer> textMeasurer);

  // Always canvas_object_identifier::relationshipPreview().
  const vellox::CanvasObjectIdentifier& identifier() const override;
  // The drag preview with the handle colour of the theme's kind, the placeholder line in the
  // theme's untyped-preview colours, or the typed preview in its relationship colours.
  vellox::AbsoluteComponent provideComponent() const override;

  const RelationshipPreviewDescriptor& previewDescriptor() const { return previewDescriptor_; }
  void setPreviewDescriptor(RelationshipPreviewDescriptor previewDescriptor) {
    previewDescriptor_ = std::move(previewDescriptor);
  }
  const vellox::TextMeasurer& textMeasurer() const { return *textMeasurer_; }

  const CanvasScaleContext& scaleContext() const override { return *scaleContext_; }
  void setScaleContext(SharedCanvasScaleContext scaleContext) override { scaleContext_ = std::move(scaleContext); }
  vellox::AnyCanvasObject withScaleContext(SharedCanvasScaleContext scaleContext) const override;

  // The document sets them only when it makes the object.
  const plexa_model::ThemeValues& themeValues() const override { return *themeValues_; }
  void setThemeValues(std::shared_ptr<const plexa_model::ThemeValues> themeValues) override;
  vellox::AnyCanvasObject withThemeValues(std::shared_ptr<const plexa_model::ThemeValues> themeValues) const override;

  const DynamicColorSet& dynamicColorSet() const override { return *dynamicColorSet_; }
  void setDynamicColorSet(std::shared_ptr<const DynamicColorSet> dynamicColorSet) override;
  vellox::AnyCanvasObject withDynamicColorSet(std::shared_ptr<const DynamicColorSet> dynamicColorSet) const override;

 private:
  RelationshipPreviewDescriptor previewDescriptor_;
  std::shared_ptr<const plexa_model::ThemeValues> themeValues_;
  std::shared_ptr<const DynamicColorSet> dynamicColorSet_;
  SharedCanvasScaleContext scaleContext_;
  std::shared_ptr<const vellox::TextMeasurer> textMeasurer_;
};

}  // namespace plexa_core
