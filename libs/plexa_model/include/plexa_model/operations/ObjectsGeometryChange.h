#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "plexa_model/diagram/Diagram.h"
#include "plexa_model/diagram/ElementGeometry.h"
#include "plexa_model/diagram/RelationshipGeometry.h"
#include "plexa_model/diagram/RelationshipLabelGeometry.h"

namespace plexa_model {

// New geometries for some objects of a diagram, by identifier: what a final operation writes, what
// a backward specification restores, and what an interaction shows in place of the stored
// geometries. Immutable once made; it refers to objects only by identifier. No equality: routes
// are compared through their geometries' routes.
//
// Copies share the maps: an action carrying a change of thousands of objects is copied into the
// history, events and queued work without copying (and later freeing) every geometry.
class ObjectsGeometryChange {
 public:
  static constexpr std::string_view debugTypeName = "ObjectsGeometryChange";

  using ElementGeometries = std::unordered_map<Diagram::ElementIdentifier, ElementGeometry>;
  using RelationshipGeometries = std::unordered_map<Diagram::RelationshipIdentifier, RelationshipGeometry>;
  using RelationshipLabelGeometries = std::unordered_map<Diagram::RelationshipLabelIdentifier, RelationshipLabelGeometry>;

  ObjectsGeometryChange(ElementGeometries elementIdentifiersToGeometries,
                        RelationshipGeometries relationshipIdentifiersToGeometries,
                        RelationshipLabelGeometries relationshipLabelIdentifiersToGeometries)
      : maps_(std::make_shared<const Maps>(Maps{std::move(elementIdentifiersToGeometries),
                                                std::move(relationshipIdentifiersToGeometries),
                                                std::move(relationshipLabelIdentifiersToGeometries)})) {}
  // A moved-from change keeps its maps: it stays the same valid value.
  ObjectsGeometryChange(const ObjectsGeometryChange&) = default;
  ObjectsGeometryChange(ObjectsGeometryChange&& other) noexcept : maps_(other.maps_) {}
  ObjectsGeometryChange& operator=(const ObjectsGeometryChange&) = default;
  ObjectsGeometryChange& operator=(ObjectsGeometryChange&& other) noexcept {
    maps_ = other.maps_;
    return *this;
  }

  // No geometry of any object; made once and shared.
  static const ObjectsGeometryChange& empty();

  const ElementGeometries& elementIdentifiersToGeometries() const { return maps_->elements; }
  const RelationshipGeometries& relationshipIdentifiersToGeometries() const { return maps_->relationships; }
  const RelationshipLabelGeometries& relationshipLabelIdentifiersToGeometries() const {
    return maps_->relationshipLabels;
  }

  // The keys of each map.
  Diagram::ElementIdentifierSet elementIdentifiers() const;
  Diagram::RelationshipIdentifierSet relationshipIdentifiers() const;
  Diagram::RelationshipLabelIdentifierSet relationshipLabelIdentifiers() const;

  // An object's geometry under this change: the change's entry when it has one, otherwise the
  // stored geometry. Throw elementMissing / relationshipMissing / relationshipLabelMissing when
  // neither has it.
  const ElementGeometry& elementGeometry(const Diagram& diagram, const Diagram::ElementIdentifier& identifier) const;
  const RelationshipGeometry& relationshipGeometry(const Diagram& diagram,
                                                   const Diagram::RelationshipIdentifier& identifier) const;
  const RelationshipLabelGeometry& relationshipLabelGeometry(const Diagram& diagram,
                                                             const Diagram::RelationshipLabelIdentifier& identifier) const;

  std::string debugDescription() const;

 private:
  struct Maps {
    ElementGeometries elements;
    RelationshipGeometries relationships;
    RelationshipLabelGeometries relationshipLabels;
  };
  // Never null.
  std::shared_ptr<const Maps> maps_;
};

// The stored geometries of the given objects, for a backward specification. Reads only. Throws
// elementMissing, then relationshipMissing, then relationshipLabelMissing for the first identifier
// that names no stored object.
ObjectsGeometryChange makeGeometryChange(const Diagram& diagram, const Diagram::ElementIdentifierSet& elements,
                                         const Diagram::RelationshipIdentifierSet& relationships,
                                         const Diagram::RelationshipLabelIdentifierSet& relationshipLabels);

// Writes every geometry of the change into its object, keeping the object's other fields and its
// drawing position, then stores the changed objects' new frames in the diagram's frame union.
// Every identifier is checked before the first write, so a missing object (elementMissing,
// relationshipMissing, relationshipLabelMissing) leaves the diagram as it was.
void applyGeometryChange(Diagram& diagram, const ObjectsGeometryChange& change);

}  // namespace plexa_model
