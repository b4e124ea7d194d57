#pragma once

#include <memory>
#include <string_view>

#include "plexa_core/canvas/TypeCellCardStrings.h"
#include "plexa_model/themes/ThemeValues.h"
#include "plexa_model/types/ObjectType.h"
#include "vellox/geometry/Size.h"
#include "vellox/scene/CustomComponent.h"

namespace plexa_core {

// The card of one element or relationship type in a palette cell: the type's 64 × 64 artwork
// scaled uniformly to fit the card, centred on the theme's canvas background colour, which shows
// on both sides of the artwork along the longer side of a card that is not square. A card whose
// width or height is not a positive finite number (a cell not yet laid out) draws nothing. Made
// anew for every draw; nothing of it is kept.
class TypeCellCardContentComponent : public vellox::CustomComponentOf<TypeCellCardContentComponent> {
 public:
  static constexpr std::string_view debugTypeName = "TypeCellCardContentComponent";

  // The theme values must not be null.
  TypeCellCardContentComponent(const vellox::Size& cardSize, plexa_model::ObjectTypeAttributes attributes,
                               const TypeCellCardStrings& strings,
                               std::shared_ptr<const plexa_model::ThemeValues> themeValues);

  const vellox::Size& cardSize() const { return cardSize_; }
  const plexa_model::ObjectTypeAttributes& attributes() const { return attributes_; }
  const TypeCellCardStrings& strings() const { return strings_; }
  const plexa_model::ThemeValues& themeValues() const { return *themeValues_; }

 private:
  vellox::Size cardSize_;
  plexa_model::ObjectTypeAttributes attributes_;
  TypeCellCardStrings strings_;
  std::shared_ptr<const plexa_model::ThemeValues> themeValues_;
};

}  // namespace plexa_core
