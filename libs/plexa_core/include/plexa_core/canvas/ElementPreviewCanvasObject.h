#pragma once

#include <memory>
#include <utility>

#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_core/canvas/ElementPreviewDescriptor.h"
#include "plexa_core/canvas/ScalableCanvasObject.h"
#include "plexa_core/canvas/ThemeableCanvasObject.h"
#include "plexa_model/themes/ThemeValues.h"
#include "vellox/scene/CanvasObject.h"
#include "vellox/scene/TextMeasurer.h"

namespace plexa_core {

// The element being inserted, on the interaction layer under its fixed identifier, so a content
// shows at most one: the untyped placeholder or an element of a type, as the descriptor says.
// The insertion session makes it and replaces its descriptor in place as the session goes on;
// the store gives it each new scale context. Theme values and the measurer are shared, so the
// canvas's copy on every update copies pointers only.
class ElementPreviewCanvasObject final : public vellox::CanvasObject,
                                         public ScalableCanvasObject,
                                         public ThemeableCanvasObject {
 public:
  // A null theme table or measurer stops the program.
  ElementPreviewCanvasObject(ElementPreviewDescriptor previewDescriptor,
                             std::shared_ptr<const plexa_model::ThemeValues> themeValues, SharedCanvasScaleContext scaleContext,
                             std::shared_ptr<const vellox::TextMeasurer> textMeasurer);

  // Always canvas_object_identifier::elementPreview().
  const vellox::CanvasObjectIdentifier& identifier() const override { return identifier_; }
  // Built anew from the object's own fields on every call; nothing is cached. The placeholder
  // never asks the measurer anything.
  vellox::AbsoluteComponent provideComponent() const override;

  const ElementPreviewDescriptor& previewDescriptor() const { return previewDescriptor_; }
  void setPreviewDescriptor(ElementPreviewDescriptor descriptor) { previewDescriptor_ = std::move(descriptor); }
  const vellox::TextMeasurer& textMeasurer() const { return *textMeasurer_; }

  const CanvasScaleContext& scaleContext() const override { return *scaleContext_; }
  void setScaleContext(SharedCanvasScaleContext scaleContext) override { scaleContext_ = std::move(scaleContext); }
  vellox::AnyCanvasObject withScaleContext(SharedCanvasScaleContext scaleContext) const override;

  // Those the object was made with; the store does not change them.
  const plexa_model::ThemeValues& themeValues() const override { return *themeValues_; }
  void setThemeValues(std::shared_ptr<const plexa_model::ThemeValues> themeValues) override;
  vellox::AnyCanvasObject withThemeValues(std::shared_ptr<const plexa_model::ThemeValues> themeValues) const override;

 private:
  vellox::CanvasObjectIdentifier identifier_;
  ElementPreviewDescriptor previewDescriptor_;
  std::shared_ptr<const plexa_model::ThemeValues> themeValues_;
  SharedCanvasScaleContext scaleContext_;
  std::shared_ptr<const vellox::TextMeasurer> textMeasurer_;
};

}  // namespace plexa_core
