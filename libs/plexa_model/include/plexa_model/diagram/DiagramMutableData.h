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
};

}  // namespace plexa_model
