#pragma once

#include <string_view>

#include "plexa_model/grid/GridScalar.h"
#include "plexa_model/types/ElementTypeAttributes.h"
#include "plexa_model/types/ObjectTypeLeaf.h"

namespace plexa_model {

class Element;

using ElementTypeValues = ObjectTypeValuesOf<ElementTypeAttributes>;

// A type of the palette that elements show.
class ElementType : public ObjectTypeLeaf<ElementType, Element, ElementTypeAttributes, ObjectTypeKind::elementType> {
 public:
  static constexpr std::string_view debugTypeName = "ElementType";
  using ObjectTypeLeaf::ObjectTypeLeaf;

  // Elements of the type are sized in multiples of the step of its shape's sizing rule.
  GridScalar sizingStep() const;
};

}  // namespace plexa_model
