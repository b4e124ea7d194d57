#pragma once

#include <string_view>
#include <utility>

#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_core/canvas/RelationshipLabelBody.h"
#include "plexa_core/canvas/RelationshipLabelHitArea.h"
#include "plexa_core/canvas/RelationshipLabelSelectionComponent.h"
#include "plexa_core/services/DynamicColorSet.h"
#include "plexa_model/diagram/RelationshipLabelGeometry.h"
#include "plexa_model/themes/ThemeValues.h"
#include "plexa_model/types/RelationshipTypeAttributes.h"
#include "vellox/geometry/Size.h"
#include "vellox/scene/AbsoluteLayout.h"
#include "vellox/scene/CustomComponent.h"

namespace plexa_core {

// How the affordance of a label being inserted looks: only its body's appearance varies, by the
// debug switch of its caption.
struct RelationshipLabelInsertionAppearance {
  RelationshipLabelBodyAppearance bodyAppearance;

  bool operator==(const RelationshipLabelInsertionAppearance&) const = default;
};

// The label-to-be at its proposed geometry: the selection outline, the hit area and the body with
// the insertion caption, relative to the union of their frames. No connection line, no shadow.
class RelationshipLabelInsertionComponentLayout {
 public:
  using SelectionLayout = vellox::AbsoluteLayout<RelationshipLabelSelectionComponentLayout>;
  using HitAreaLayout = vellox::AbsoluteLayout<RelationshipLabelHitAreaComponentLayout>;
  using BodyLayout = vellox::AbsoluteLayout<RelationshipLabelBodyComponentLayout>;

  RelationshipLabelInsertionComponentLayout(const vellox::Size& size, SelectionLayout selectionLayout,
                                            HitAreaLayout hitAreaLayout, BodyLayout bodyLayout)
      : size_(size),
        selectionLayout_(std::move(selectionLayout)),
        hitAreaLayout_(std::move(hitAreaLayout)),
        bodyLayout_(std::move(bodyLayout)) {}

  // In canvas coordinates. A template for the reason given at
  // RelationshipLabelCaptionEditableTextComponentLayout::computeFor.
  template <class Layout = RelationshipLabelInsertionComponentLayout>
  static vellox::AbsoluteLayout<Layout> computeFor(const plexa_model::RelationshipLabelGeometry& labelGeometry,
                                                   const CanvasScaleContext& scaleContext);

  const vellox::Size& size() const { return size_; }
  const SelectionLayout& selectionLayout() const { return selectionLayout_; }
  const HitAreaLayout& hitAreaLayout() const { return hitAreaLayout_; }
  const BodyLayout& bodyLayout() const { return bodyLayout_; }

  bool operator==(const RelationshipLabelInsertionComponentLayout&) const = default;

 private:
  vellox::Size size_;
  SelectionLayout selectionLayout_;
  HitAreaLayout hitAreaLayout_;
  BodyLayout bodyLayout_;
};

// Back to front: selection in the system selection colour of the theme's kind, the hit area that
// reports the insertion affordance, and the body with the empty caption under the editor.
class RelationshipLabelInsertionComponent : public vellox::CustomComponentOf<RelationshipLabelInsertionComponent> {
 public:
  static constexpr std::string_view debugTypeName = "RelationshipLabelInsertionComponent";

  RelationshipLabelInsertionComponent(RelationshipLabelInsertionComponentLayout layout,
                                      plexa_model::RelationshipLabelStyle labelStyle,
                                      RelationshipLabelInsertionAppearance appearance,
                                      const plexa_model::ThemeValues& themeValues, const DynamicColorSet& dynamicColorSet);

  const RelationshipLabelInsertionComponentLayout& layout() const { return layout_; }
  const RelationshipLabelInsertionAppearance& appearance() const { return appearance_; }

 private:
  RelationshipLabelInsertionComponentLayout layout_;
  RelationshipLabelInsertionAppearance appearance_;
};

}  // namespace plexa_core
