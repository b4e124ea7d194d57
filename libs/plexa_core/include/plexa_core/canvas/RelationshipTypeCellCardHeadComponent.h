#pragma once

#include <memory>
#include <string_view>

#include "plexa_core/canvas/RelationshipHeadFillMode.h"
#include "plexa_core/canvas/RelationshipTypeCellCardHeadComponentLayout.h"
#include "plexa_model/themes/ThemeValues.h"
#include "plexa_model/types/RelationshipTypeAttributes.h"
#include "vellox/scene/CustomComponent.h"

namespace plexa_core {

// A stroked head figure of a card, filled with the non-zero rule where its kind is filled. Heads
// are never dashed, whatever the line style.
class RelationshipTypeCellCardHeadPathComponent
    : public vellox::CustomComponentOf<RelationshipTypeCellCardHeadPathComponent> {
 public:
  static constexpr std::string_view debugTypeName = "RelationshipTypeCellCardHeadPathComponent";

  RelationshipTypeCellCardHeadPathComponent(
      RelationshipTypeCellCardHeadPathComponentLayout layout, RelationshipHeadFillMode fillMode,
      std::shared_ptr<const plexa_model::RelationshipThemeValues> relationshipThemeValues);

  const RelationshipTypeCellCardHeadPathComponentLayout& layout() const { return layout_; }
  RelationshipHeadFillMode fillMode() const { return fillMode_; }
  const plexa_model::RelationshipThemeValues& relationshipThemeValues() const { return *relationshipThemeValues_; }

 private:
  RelationshipTypeCellCardHeadPathComponentLayout layout_;
  RelationshipHeadFillMode fillMode_;
  std::shared_ptr<const plexa_model::RelationshipThemeValues> relationshipThemeValues_;
};

// A closed head shape of a card, its fill reaching the middle of its stroke.
class RelationshipTypeCellCardHeadShapeComponent
    : public vellox::CustomComponentOf<RelationshipTypeCellCardHeadShapeComponent> {
 public:
  static constexpr std::string_view debugTypeName = "RelationshipTypeCellCardHeadShapeComponent";

  RelationshipTypeCellCardHeadShapeComponent(
      RelationshipTypeCellCardHeadShapeComponentLayout layout, RelationshipHeadFillMode fillMode,
      std::shared_ptr<const plexa_model::RelationshipThemeValues> relationshipThemeValues);

  const RelationshipTypeCellCardHeadShapeComponentLayout& layout() const { return layout_; }
  RelationshipHeadFillMode fillMode() const { return fillMode_; }
  const plexa_model::RelationshipThemeValues& relationshipThemeValues() const { return *relationshipThemeValues_; }

 private:
  RelationshipTypeCellCardHeadShapeComponentLayout layout_;
  RelationshipHeadFillMode fillMode_;
  std::shared_ptr<const plexa_model::RelationshipThemeValues> relationshipThemeValues_;
};

// The head at one end of a card: the path or shape component of its layout, filled as its kind
// says (the head fill colour for closed kinds, the line colour for filled ones).
class RelationshipTypeCellCardHeadComponent : public vellox::CustomComponentOf<RelationshipTypeCellCardHeadComponent> {
 public:
  static constexpr std::string_view debugTypeName = "RelationshipTypeCellCardHeadComponent";

  RelationshipTypeCellCardHeadComponent(RelationshipTypeCellCardHeadComponentLayout layout,
                                        plexa_model::RelationshipHeadKind headKind,
                                        std::shared_ptr<const plexa_model::RelationshipThemeValues> relationshipThemeValues);

  const RelationshipTypeCellCardHeadComponentLayout& layout() const { return layout_; }
  plexa_model::RelationshipHeadKind headKind() const { return headKind_; }
  const plexa_model::RelationshipThemeValues& relationshipThemeValues() const { return *relationshipThemeValues_; }

 private:
  RelationshipTypeCellCardHeadComponentLayout layout_;
  plexa_model::RelationshipHeadKind headKind_;
  std::shared_ptr<const plexa_model::RelationshipThemeValues> relationshipThemeValues_;
};

}  // namespace plexa_core
