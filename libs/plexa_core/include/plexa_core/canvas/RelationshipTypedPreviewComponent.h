#pragma once

#include <optional>
#include <string_view>
#include <utility>

#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_core/canvas/RelationshipContourComponentLayout.h"
#include "plexa_core/canvas/RelationshipLabelPreviewComponent.h"
#include "plexa_core/canvas/RelationshipTypedPreviewDescriptor.h"
#include "plexa_model/themes/ThemeValues.h"
#include "vellox/geometry/Size.h"
#include "vellox/scene/AbsoluteLayout.h"
#include "vellox/scene/CustomComponent.h"
#include "vellox/scene/TextMeasurer.h"

namespace plexa_core {

// A relationship drawn as one of its type would be: the contour (route with the type's dashes and
// heads) and, when asked for, a label on it; both relative to the union of their frames.
class RelationshipTypedPreviewComponentLayout {
 public:
  using ContourLayout = vellox::AbsoluteLayout<RelationshipContourComponentLayout>;
  using LabelPreviewLayout = vellox::AbsoluteLayout<RelationshipLabelPreviewComponentLayout>;

  RelationshipTypedPreviewComponentLayout(const vellox::Size& size, ContourLayout contourLayout,
                                          std::optional<LabelPreviewLayout> labelPreviewLayout)
      : size_(size), contourLayout_(std::move(contourLayout)), labelPreviewLayout_(std::move(labelPreviewLayout)) {}

  // In canvas coordinates, at the union's origin. The kind plays no part, and the text measurer
  // serves the label preview alone. A template for the reason given at
  // RelationshipContourComponentLayout::computeFor.
  template <class Layout = RelationshipTypedPreviewComponentLayout>
  static vellox::AbsoluteLayout<Layout> computeFor(const RelationshipTypedPreviewDescriptor& previewDescriptor,
                                                   const CanvasScaleContext& scaleContext,
                                                   const vellox::TextMeasurer& textMeasurer);

  const vellox::Size& size() const { return size_; }
  // Relative to this layout's origin.
  const ContourLayout& contourLayout() const { return contourLayout_; }
  // None when the descriptor asks for no label.
  const std::optional<LabelPreviewLayout>& labelPreviewLayout() const { return labelPreviewLayout_; }

  bool operator==(const RelationshipTypedPreviewComponentLayout&) const = default;

 private:
  vellox::Size size_;
  ContourLayout contourLayout_;
  std::optional<LabelPreviewLayout> labelPreviewLayout_;
};

// Contour, then the label over it, in the theme's relationship colours; a type picked on the
// canvas is drawn at 0.4 opacity as a whole. A label that the layout and the descriptor do not
// both have is left out.
class RelationshipTypedPreviewComponent : public vellox::CustomComponentOf<RelationshipTypedPreviewComponent> {
 public:
  static constexpr std::string_view debugTypeName = "RelationshipTypedPreviewComponent";

  static constexpr double selectedTypeAlpha = 0.4;

  RelationshipTypedPreviewComponent(RelationshipTypedPreviewComponentLayout layout,
                                    const RelationshipTypedPreviewDescriptor& previewDescriptor,
                                    const plexa_model::RelationshipThemeValues& relationshipThemeValues);

  const RelationshipTypedPreviewComponentLayout& layout() const { return layout_; }
  // The kind of the descriptor it was built from; the descriptor itself is not kept, so that a
  // duplication preview of many relationships boxes no route per component.
  RelationshipTypedPreviewKind kind() const { return kind_; }

 private:
  RelationshipTypedPreviewComponentLayout layout_;
  RelationshipTypedPreviewKind kind_;
};

}  // namespace plexa_core
