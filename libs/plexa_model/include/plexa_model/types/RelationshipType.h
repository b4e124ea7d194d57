#pragma once

#include <string_view>

#include "plexa_model/types/ObjectTypeLeaf.h"
#include "plexa_model/types/RelationshipTypeAttributes.h"

namespace plexa_model {

class Relationship;

using RelationshipTypeValues = ObjectTypeValuesOf<RelationshipTypeAttributes>;

// A type of the palette that relationships show.
class RelationshipType
    : public ObjectTypeLeaf<RelationshipType, Relationship, RelationshipTypeAttributes, ObjectTypeKind::relationshipType> {
 public:
  static constexpr std::string_view debugTypeName = "RelationshipType";
  using ObjectTypeLeaf::ObjectTypeLeaf;
};

}  // namespace plexa_model
