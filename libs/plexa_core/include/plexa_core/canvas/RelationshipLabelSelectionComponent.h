#pragma once

#include <string_view>

#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_model/diagram/RelationshipLabelGeometry.h"
#include "vellox/geometry/Size.h"
#include "vellox/scene/AbsoluteLayout.h"
#include "vellox/scene/Color.h"
#include "vellox/scene/CustomComponent.h"

namespace plexa_core {

// A rounded rectangle behind the label body, of which a band 3w wide shows around the body's
// background (w = max(0.75d, 1), so never narrower than 3 points).
class RelationshipLabelSelectionComponentLayout {
 public:
  RelationshipLabelSelectionComponentLayout(const vellox::Size& size, float cornerRadius)
      : size_(size), cornerRadius_(cornerRadius) {}

  // The label frame grown by 3d (the background), then by 3w; corner radius 3w.
  template <class Layout = RelationshipLabelSelectionComponentLayout>
  static vellox::AbsoluteLayout<Layout> computeFor(const plexa_model::RelationshipLabelGeometry& labelGeometry,
                                                   const CanvasScaleContext& scaleContext);

  const vellox::Size& size() const { return size_; }
  float cornerRadius() const { return cornerRadius_; }

  bool operator==(const RelationshipLabelSelectionComponentLayout&) const = default;

 private:
  vellox::Size size_;
  float cornerRadius_;
};

// Filled in the system selection colour, never stroked.
class RelationshipLabelSelectionComponent : public vellox::CustomComponentOf<RelationshipLabelSelectionComponent> {
 public:
  static constexpr std::string_view debugTypeName = "RelationshipLabelSelectionComponent";

  RelationshipLabelSelectionComponent(RelationshipLabelSelectionComponentLayout layout, vellox::Color selectionColor);

  const RelationshipLabelSelectionComponentLayout& layout() const { return layout_; }
  const vellox::Color& selectionColor() const { return selectionColor_; }

 private:
  RelationshipLabelSelectionComponentLayout layout_;
  vellox::Color selectionColor_;
};

}  // namespace plexa_core
