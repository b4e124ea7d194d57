#pragma once

#include <string_view>

#include "plexa_core/canvas/RelationshipContourComponentLayout.h"
#include "plexa_model/themes/ThemeValues.h"
#include "plexa_model/types/RelationshipTypeAttributes.h"
#include "vellox/scene/CustomComponent.h"

namespace plexa_core {

// The route line with both heads drawn over it, so a closed or filled head covers the line's end.
class RelationshipContourComponent : public vellox::CustomComponentOf<RelationshipContourComponent> {
 public:
  static constexpr std::string_view debugTypeName = "RelationshipContourComponent";

  // The colours are chosen by whoever builds the component.
  RelationshipContourComponent(RelationshipContourComponentLayout layout,
                               const plexa_model::RelationshipTypeAttributes& typeAttributes,
                               const plexa_model::RelationshipThemeValues& relationshipThemeValues);

  const RelationshipContourComponentLayout& layout() const { return layout_; }
  const plexa_model::RelationshipTypeAttributes& typeAttributes() const { return typeAttributes_; }

 private:
  RelationshipContourComponentLayout layout_;
  plexa_model::RelationshipTypeAttributes typeAttributes_;
};

}  // namespace plexa_core
