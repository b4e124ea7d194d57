#pragma once

#include <memory>
#include <utility>

#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_core/canvas/ScalableCanvasObject.h"
#include "plexa_core/canvas/ThemeableCanvasObject.h"
#include "plexa_model/themes/ThemeValues.h"
#include "vellox/scene/CanvasObject.h"
#include "vellox/scene/TextMeasurer.h"

namespace plexa_core {

struct SubDiagramPreviewDescriptor;

// The copy of a selection being drag-duplicated, on the interaction layer under its fixed
// identifier, so a content shows at most one. The duplication session makes it and replaces its
// descriptor on every offset update; the store gives it each new scale context. Descriptor,
// theme values and measurer are shared: the canvas copies the object on every change and the
// store on every zoom step, and neither copies the descriptor's maps.
class SubDiagramPreviewCanvasObject final : public vellox::CanvasObject,
                                            public ScalableCanvasObject,
                                            public ThemeableCanvasObject {
 public:
  // A null descriptor, theme table or measurer stops the program.
  SubDiagramPreviewCanvasObject(std::shared_ptr<const SubDiagramPreviewDescriptor> previewDescriptor,
                                std::shared_ptr<const plexa_model::ThemeValues> themeValues,
                                SharedCanvasScaleContext scaleContext,
                                std::shared_ptr<const vellox::TextMeasurer> textMeasurer);

  // Always canvas_object_identifier::subDiagramPreview().
  const vellox::CanvasObjectIdentifier& identifier() const override { return identifier_; }
  // Laid out and built anew from the object's own fields on every call; nothing is cached.
  vellox::AbsoluteComponent provideComponent() const override;

  const SubDiagramPreviewDescriptor& previewDescriptor() const { return *previewDescriptor_; }
  // A null descriptor stops the program.
  void setPreviewDescriptor(std::shared_ptr<const SubDiagramPreviewDescriptor> previewDescriptor);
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
  std::shared_ptr<const SubDiagramPreviewDescriptor> previewDescriptor_;
  std::shared_ptr<const plexa_model::ThemeValues> themeValues_;
  SharedCanvasScaleContext scaleContext_;
  std::shared_ptr<const vellox::TextMeasurer> textMeasurer_;
};

}  // namespace plexa_core
