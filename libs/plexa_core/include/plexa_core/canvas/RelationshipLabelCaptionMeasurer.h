#pragma once

#include <utility>

#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_model/diagram/RelationshipLabel.h"
#include "plexa_model/diagram/RelationshipLabelPlacement.h"
#include "plexa_model/grid/GridScalar.h"
#include "plexa_model/grid/GridSize.h"
#include "plexa_model/types/RelationshipTypeAttributes.h"
#include "vellox/scene/TextMeasurer.h"

namespace plexa_core {

// How the model sizes labels: the caption laid out in the label text style, measured at the base
// zoom level and rounded up to whole grid units. Made fresh for each model operation at the base
// zoom level, so label sizes never depend on the user's zoom; it refers to the measurer, which
// must outlive it.
class RelationshipLabelCaptionMeasurer final : public plexa_model::RelationshipLabelCaptionMeasuring {
 public:
  RelationshipLabelCaptionMeasurer(const vellox::TextMeasurer& textMeasurer, CanvasScaleContext baseScaleContext)
      : textMeasurer_(textMeasurer), baseScaleContext_(std::move(baseScaleContext)) {}

  // Measured no wider than maxWidth × spacing × factor, each side rounded up (width first) with no
  // minimum; maxWidth × spacing overflowing stops the program.
  plexa_model::GridSize computeSize(const plexa_model::RelationshipLabelCaption& caption,
                                    const plexa_model::RelationshipLabelStyle& labelStyle,
                                    plexa_model::GridScalar maxWidth) override;

  const vellox::TextMeasurer& textMeasurer() const { return textMeasurer_; }
  const CanvasScaleContext& baseScaleContext() const { return baseScaleContext_; }

 private:
  const vellox::TextMeasurer& textMeasurer_;
  CanvasScaleContext baseScaleContext_;
};

}  // namespace plexa_core
