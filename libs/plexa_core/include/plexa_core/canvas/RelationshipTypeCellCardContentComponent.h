#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "plexa_core/canvas/RelationshipTypeCellCardHeadComponentLayout.h"
#include "plexa_core/canvas/RelationshipTypeCellCardRouteComponentLayout.h"
#include "plexa_core/canvas/TypeCellCardStrings.h"
#include "plexa_model/themes/ThemeValues.h"
#include "plexa_model/types/RelationshipTypeAttributes.h"
#include "vellox/scene/AbsoluteLayout.h"
#include "vellox/scene/CustomComponent.h"

namespace plexa_core {

// The whole relationship card: route, heads and label box, 64 × 64 whatever the heads; every
// child keeps its card coordinates.
class RelationshipTypeCellCardContentComponentLayout {
 public:
  RelationshipTypeCellCardContentComponentLayout(
      const vellox::Size& size, vellox::AbsoluteLayout<RelationshipTypeCellCardRouteComponentLayout> routeLayout,
      std::optional<vellox::AbsoluteLayout<RelationshipTypeCellCardHeadComponentLayout>> sourceHeadLayout,
      std::optional<vellox::AbsoluteLayout<RelationshipTypeCellCardHeadComponentLayout>> targetHeadLayout,
      vellox::AbsoluteLayout<RelationshipTypeCellCardLabelComponentLayout> labelLayout)
      : size_(size),
        routeLayout_(std::move(routeLayout)),
        sourceHeadLayout_(std::move(sourceHeadLayout)),
        targetHeadLayout_(std::move(targetHeadLayout)),
        labelLayout_(std::move(labelLayout)) {}

  static RelationshipTypeCellCardContentComponentLayout computeFor(
      const plexa_model::RelationshipTypeAttributes& attributes);

  const vellox::Size& size() const { return size_; }
  const vellox::AbsoluteLayout<RelationshipTypeCellCardRouteComponentLayout>& routeLayout() const { return routeLayout_; }
  // None where the head kind is `none`.
  const std::optional<vellox::AbsoluteLayout<RelationshipTypeCellCardHeadComponentLayout>>& sourceHeadLayout() const {
    return sourceHeadLayout_;
  }
  const std::optional<vellox::AbsoluteLayout<RelationshipTypeCellCardHeadComponentLayout>>& targetHeadLayout() const {
    return targetHeadLayout_;
  }
  const vellox::AbsoluteLayout<RelationshipTypeCellCardLabelComponentLayout>& labelLayout() const { return labelLayout_; }

  bool operator==(const RelationshipTypeCellCardContentComponentLayout&) const = default;

 private:
  vellox::Size size_;
  vellox::AbsoluteLayout<RelationshipTypeCellCardRouteComponentLayout> routeLayout_;
  std::optional<vellox::AbsoluteLayout<RelationshipTypeCellCardHeadComponentLayout>> sourceHeadLayout_;
  std::optional<vellox::AbsoluteLayout<RelationshipTypeCellCardHeadComponentLayout>> targetHeadLayout_;
  vellox::AbsoluteLayout<RelationshipTypeCellCardLabelComponentLayout> labelLayout_;
};

// The route, stroked 2 wide with round caps and joins in the line colour, dashed as its layout says.
class RelationshipTypeCellCardRouteComponent : public vellox::CustomComponentOf<RelationshipTypeCellCardRouteComponent> {
 public:
  static constexpr std::string_view debugTypeName = "RelationshipTypeCellCardRouteComponent";

  RelationshipTypeCellCardRouteComponent(RelationshipTypeCellCardRouteComponentLayout layout,
                                         std::shared_ptr<const plexa_model::RelationshipThemeValues> relationshipThemeValues);

  const RelationshipTypeCellCardRouteComponentLayout& layout() const { return layout_; }
  const plexa_model::RelationshipThemeValues& relationshipThemeValues() const { return *relationshipThemeValues_; }

 private:
  RelationshipTypeCellCardRouteComponentLayout layout_;
  std::shared_ptr<const plexa_model::RelationshipThemeValues> relationshipThemeValues_;
};

// The label box, filled with the canvas background so that it hides the route under it, with the
// sample text centred on one line: the code sample in the code font when the label style has
// code, else the regular sample. The underline option is not drawn on a card.
class RelationshipTypeCellCardLabelComponent : public vellox::CustomComponentOf<RelationshipTypeCellCardLabelComponent> {
 public:
  static constexpr std::string_view debugTypeName = "RelationshipTypeCellCardLabelComponent";

  // The theme values must not be null.
  RelationshipTypeCellCardLabelComponent(RelationshipTypeCellCardLabelComponentLayout layout,
                                         plexa_model::RelationshipTypeAttributes attributes,
                                         const TypeCellCardStrings& strings,
                                         std::shared_ptr<const plexa_model::ThemeValues> themeValues);

  const RelationshipTypeCellCardLabelComponentLayout& layout() const { return layout_; }
  const plexa_model::RelationshipTypeAttributes& attributes() const { return attributes_; }
  const TypeCellCardStrings& strings() const { return strings_; }
  const plexa_model::ThemeValues& themeValues() const { return *themeValues_; }

 private:
  RelationshipTypeCellCardLabelComponentLayout layout_;
  plexa_model::RelationshipTypeAttributes attributes_;
  TypeCellCardStrings strings_;
  std::shared_ptr<const plexa_model::ThemeValues> themeValues_;
};

// The relationship card: the route, the source head, the target head and the label box, in that
// drawing order, so heads cover the route's ends and the box its middle.
class RelationshipTypeCellCardContentComponent
    : public vellox::CustomComponentOf<RelationshipTypeCellCardContentComponent> {
 public:
  static constexpr std::string_view debugTypeName = "RelationshipTypeCellCardContentComponent";

  // The theme values must not be null.
  RelationshipTypeCellCardContentComponent(RelationshipTypeCellCardContentComponentLayout layout,
                                           plexa_model::RelationshipTypeAttributes attributes,
                                           const TypeCellCardStrings& strings,
                                           std::shared_ptr<const plexa_model::ThemeValues> themeValues);

  const RelationshipTypeCellCardContentComponentLayout& layout() const { return layout_; }
  const plexa_model::RelationshipTypeAttributes& attributes() const { return attributes_; }
  const TypeCellCardStrings& strings() const { return strings_; }
  const plexa_model::ThemeValues& themeValues() const { return *themeValues_; }

 private:
  RelationshipTypeCellCardContentComponentLayout layout_;
  plexa_model::RelationshipTypeAttributes attributes_;
  TypeCellCardStrings strings_;
  std::shared_ptr<const plexa_model::ThemeValues> themeValues_;
};

}  // namespace plexa_core
