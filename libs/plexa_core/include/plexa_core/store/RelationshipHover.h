#pragma once

#include <string>
#include <string_view>

#include "plexa_model/diagram/Relationship.h"
#include "plexa_model/grid/TaggedUnion.h"
#include "plexa_model/routes/RoutePointers.h"
#include "toolwerk/IdentifierOf.h"

namespace plexa_core {

struct RelationshipHoverTargetWhole {
  bool operator==(const RelationshipHoverTargetWhole&) const = default;
};

// What of a hovered relationship lies under the pointer: one part of its route, or the
// relationship as a whole.
class RelationshipHoverTarget
    : public plexa_model::TaggedUnion<plexa_model::RoutePartPointer, RelationshipHoverTargetWhole> {
 public:
  static RelationshipHoverTarget part(const plexa_model::RoutePartPointer& pointer) {
    return RelationshipHoverTarget(pointer);
  }
  static RelationshipHoverTarget whole() { return RelationshipHoverTarget(RelationshipHoverTargetWhole{}); }

  bool isWhole() const { return is<RelationshipHoverTargetWhole>(); }
  // The part's pointer; asking a `whole` target stops the program.
  const plexa_model::RoutePartPointer& partPointer() const { return as<plexa_model::RoutePartPointer>(); }

  std::string_view caseName() const { return isWhole() ? "whole" : "part"; }
  bool operator==(const RelationshipHoverTarget& other) const { return sameCaseAndPayload(other); }
  // "whole", or "part" with the pointer's text.
  std::string debugDescription() const;

 private:
  using TaggedUnion::TaggedUnion;
};

// The pointer is over a relationship.
struct RelationshipHover {
  toolwerk::IdentifierOf<plexa_model::Relationship> identifier;
  RelationshipHoverTarget target;

  bool operator==(const RelationshipHover&) const = default;
  std::string debugDescription() const;
};

}  // namespace plexa_core
