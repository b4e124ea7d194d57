#pragma once

#include <unordered_map>

#include "plexa_model/collections/PersistentHashMap.h"
#include "plexa_model/collections/PersistentOrderedMap.h"
#include "plexa_model/diagram/Attachment.h"
#include "plexa_model/diagram/CopyOnWrite.h"
#include "plexa_model/diagram/Element.h"
#include "plexa_model/diagram/InsertionOrderedMap.h"
#include "plexa_model/diagram/Relationship.h"
#include "plexa_model/diagram/RelationshipLabel.h"
#include "plexa_model/diagram/TypeUsageCounts.h"
#include "plexa_model/types/ElementType.h"
#include "plexa_model/types/RelationshipType.h"
#include "toolwerk/IdentifierOf.h"

namespace plexa_model {

// The storage of a diagram's types and objects. Every map is keyed by the identifier of the value
// stored under it. The order of the type maps is the palette order of each kind; the order of the
// element, relationship and label maps is the drawing order of each kind (position 0 at the
// back). Attachments have no order.
//
// Each map's storage is shared between copies of a diagram until one of them changes it
// (`mutate()`), so copying a diagram to read it elsewhere is cheap.
//
// Beside the maps, how many elements and relationships use each type. The model's operations
// change the element and relationship maps through changeElements / changeRelationships (inserting,
// removing or retyping objects, each reported to the counter they are handed) or through
// elementsKeepingTypes / relationshipsKeepingTypes (any other change), which keeps the counts
// current. A change through `mutate()` itself, as tests make, leaves them stale: readers then
// count the objects (elementTypeUsageIsCurrent).
struct DiagramMutableData {
  using ElementTypeMap = InsertionOrderedMap<toolwerk::IdentifierOf<ElementType>, ElementType>;
  using RelationshipTypeMap = InsertionOrderedMap<toolwerk::IdentifierOf<RelationshipType>, RelationshipType>;
  // The object maps share their nodes between copies as well, so the first change after a copy
  // copies only the few nodes it touches; moving an object within the order takes O(log n).
  using ElementMap = PersistentOrderedMap<toolwerk::IdentifierOf<Element>, Element>;
  using RelationshipMap = PersistentOrderedMap<toolwerk::IdentifierOf<Relationship>, Relationship>;
  using AttachmentMap = PersistentHashMap<toolwerk::IdentifierOf<Attachment>, Attachment>;
  using RelationshipLabelMap = PersistentOrderedMap<toolwerk::IdentifierOf<RelationshipLabel>, RelationshipLabel>;

  CopyOnWrite<ElementTypeMap> elementTypes;
  CopyOnWrite<RelationshipTypeMap> relationshipTypes;
  CopyOnWrite<ElementMap> elements;
  CopyOnWrite<RelationshipMap> relationships;
  CopyOnWrite<AttachmentMap> attachments;
  CopyOnWrite<RelationshipLabelMap> relationshipLabels;
  TypeUsageCounts<toolwerk::IdentifierOf<ElementType>> elementTypeUsage;
  TypeUsageCounts<toolwerk::IdentifierOf<RelationshipType>> relationshipTypeUsage;

  // A change that inserts, removes or retypes elements: `change(map, counter)` reports each such
  // object to `counter` (TypeUsageCounter). Other changes it makes must keep the elements' types.
  template <class Change>
  void changeElements(Change&& change) {
    changeCountingTypes(elements, elementTypeUsage, change);
  }
  template <class Change>
  void changeRelationships(Change&& change) {
    changeCountingTypes(relationships, relationshipTypeUsage, change);
  }
  // The map for a change that keeps every object's type (geometry, caption, attachments, labels,
  // order). The counts stay current when they were.
  ElementMap& elementsKeepingTypes() { return mutateKeepingTypes(elements, elementTypeUsage); }
  RelationshipMap& relationshipsKeepingTypes() { return mutateKeepingTypes(relationships, relationshipTypeUsage); }

  bool elementTypeUsageIsCurrent() const { return elementTypeUsage.describes(elements); }
  bool relationshipTypeUsageIsCurrent() const { return relationshipTypeUsage.describes(relationships); }
  // Counts both kinds afresh from the objects: after the maps were built whole (a load).
  void recountTypeUsage() {
    elementTypeUsage.recount(elements);
    relationshipTypeUsage.recount(relationships);
  }

 private:
  template <class Map, class Counts>
  static Map& mutateKeepingTypes(CopyOnWrite<Map>& objects, Counts& counts) {
    const bool current = counts.describes(objects);
    Map& map = objects.mutate();
    if (current) counts.stampFor(objects);
    return map;
  }
  // A change that throws leaves the counts stale: the map has a new stamp and they do not.
  template <class Map, class TypeIdentifier, class Change>
  static void changeCountingTypes(CopyOnWrite<Map>& objects, TypeUsageCounts<TypeIdentifier>& counts, Change& change) {
    const bool current = counts.describes(objects);
    Map& map = objects.mutate();
    change(map, TypeUsageCounter<TypeIdentifier>(current ? &counts : nullptr));
    if (current) counts.stampFor(objects);
  }
};

}  // namespace plexa_model
