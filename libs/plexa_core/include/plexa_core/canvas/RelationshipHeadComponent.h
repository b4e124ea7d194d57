#pragma once

#include <string_view>

#include "plexa_core/canvas/RelationshipHeadComponentLayout.h"
#include "plexa_core/canvas/RelationshipHeadFillMode.h"
#include "plexa_model/themes/ThemeValues.h"
#include "plexa_model/types/RelationshipTypeAttributes.h"
#include "vellox/scene/CustomComponent.h"

namespace plexa_core {

// A stroked head figure, filled with the non-zero rule where its kind is filled: the open arrow
// figures have no inside that an even-odd rule would tell apart.
class RelationshipHeadPathComponent : public vellox::CustomComponentOf<RelationshipHeadPathComponent> {
 public:
  static constexpr std::string_view debugTypeName = "RelationshipHeadPathComponent";

  RelationshipHeadPathComponent(RelationshipHeadPathComponentLayout layout, RelationshipHeadFillMode fillMode,
                                const plexa_model::RelationshipThemeValues& relationshipThemeValues);

  const RelationshipHeadPathComponentLayout& layout() const { return layout_; }
  RelationshipHeadFillMode fillMode() const { return fillMode_; }

 private:
  RelationshipHeadPathComponentLayout layout_;
  RelationshipHeadFillMode fillMode_;
};

// A closed head shape, its fill reaching the middle of its stroke: the base figure's outline.
class RelationshipHeadShapeComponent : public vellox::CustomComponentOf<RelationshipHeadShapeComponent> {
 public:
  static constexpr std::string_view debugTypeName = "RelationshipHeadShapeComponent";

  RelationshipHeadShapeComponent(RelationshipHeadShapeComponentLayout layout, RelationshipHeadFillMode fillMode,
                                 const plexa_model::RelationshipThemeValues& relationshipThemeValues);

  const RelationshipHeadShapeComponentLayout& layout() const { return layout_; }
  RelationshipHeadFillMode fillMode() const { return fillMode_; }

 private:
  RelationshipHeadShapeComponentLayout layout_;
  RelationshipHeadFillMode fillMode_;
};

// The head at one end: the path or shape component of its layout, filled as its kind says.
class RelationshipHeadComponent : public vellox::CustomComponentOf<RelationshipHeadComponent> {
 public:
  static constexpr std::string_view debugTypeName = "RelationshipHeadComponent";

  RelationshipHeadComponent(RelationshipHeadComponentLayout layout, plexa_model::RelationshipHeadKind headKind,
                            const plexa_model::RelationshipThemeValues& relationshipThemeValues);

  const RelationshipHeadComponentLayout& layout() const { return layout_; }
  plexa_model::RelationshipHeadKind headKind() const { return headKind_; }

 private:
  RelationshipHeadComponentLayout layout_;
  plexa_model::RelationshipHeadKind headKind_;
};

}  // namespace plexa_core
