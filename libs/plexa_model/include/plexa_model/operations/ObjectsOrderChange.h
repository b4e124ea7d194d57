#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "plexa_model/diagram/Diagram.h"

namespace plexa_model {

// Drawing positions for some objects of a diagram, by identifier; each position counts among the
// objects of the same kind (0 is drawn first, at the back). Immutable once made.
class ObjectsOrderChange {
 public:
  static constexpr std::string_view debugTypeName = "ObjectsOrderChange";

  using ElementIndices = std::unordered_map<Diagram::ElementIdentifier, std::int64_t>;
  using RelationshipIndices = std::unordered_map<Diagram::RelationshipIdentifier, std::int64_t>;
  using RelationshipLabelIndices = std::unordered_map<Diagram::RelationshipLabelIdentifier, std::int64_t>;

  ObjectsOrderChange(ElementIndices elementIdentifiersToIndices, RelationshipIndices relationshipIdentifiersToIndices,
                     RelationshipLabelIndices relationshipLabelIdentifiersToIndices)
      : elementIdentifiersToIndices_(std::move(elementIdentifiersToIndices)),
        relationshipIdentifiersToIndices_(std::move(relationshipIdentifiersToIndices)),
        relationshipLabelIdentifiersToIndices_(std::move(relationshipLabelIdentifiersToIndices)) {}

  const ElementIndices& elementIdentifiersToIndices() const { return elementIdentifiersToIndices_; }
  const RelationshipIndices& relationshipIdentifiersToIndices() const { return relationshipIdentifiersToIndices_; }
  const RelationshipLabelIndices& relationshipLabelIdentifiersToIndices() const {
    return relationshipLabelIdentifiersToIndices_;
  }

  bool operator==(const ObjectsOrderChange&) const = default;

  std::string debugDescription() const;

 private:
  ElementIndices elementIdentifiersToIndices_;
  RelationshipIndices relationshipIdentifiersToIndices_;
  RelationshipLabelIndices relationshipLabelIdentifiersToIndices_;
};

// The current drawing positions of the given objects, for a backward specification. Reads only.
// Throws elementMissing, then relationshipMissing, then relationshipLabelMissing for the first
// identifier that names no stored object.
ObjectsOrderChange makeOrderChange(const Diagram& diagram, const Diagram::ElementIdentifierSet& elements,
                                   const Diagram::RelationshipIdentifierSet& relationships,
                                   const Diagram::RelationshipLabelIdentifierSet& relationshipLabels);

// Takes the named objects out of their kind's order, then puts them back in ascending order of
// target position, each at its target among the objects then present; the others keep their
// relative order. With distinct targets that are valid positions of the final order, every named
// object ends at its target, which is why an order snapshot undoes a bring-to-front. An identifier
// that names no stored object of its kind, or a target at which the order cannot take the object,
// is orderChangeFailure; everything is checked before the first move, so a failure leaves the
// diagram as it was. Frames do not depend on positions: the frame union is not touched.
void applyOrderChange(Diagram& diagram, const ObjectsOrderChange& change);

// The order change that makes the given objects, the relationships attached to the given elements
// and the labels of all those relationships the front-most block of their kind, each kind in its
// present relative order. Reads only. Throws elementMissing, attachmentMissing or
// relationshipMissing for what it cannot load; labels that are not stored are passed over.
ObjectsOrderChange makeBringToFrontOrderChange(const Diagram& diagram, const Diagram::ElementIdentifierSet& elements,
                                               const Diagram::RelationshipIdentifierSet& relationships,
                                               const Diagram::RelationshipLabelIdentifierSet& relationshipLabels);

}  // namespace plexa_model
