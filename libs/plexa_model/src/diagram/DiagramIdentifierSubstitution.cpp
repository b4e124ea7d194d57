#include "plexa_model/diagram/DiagramIdentifierSubstitution.h"

#include <utility>

#include "toolwerk/FatalError.h"

namespace plexa_model {

namespace {

template <class Map, class Value>
void insertNew(Map& map, Value value) {
  auto identifier = value.identifier;
  // Two old objects sharing one new identifier would silently lose one of them.
  if (!map.emplace(std::move(identifier), std::move(value)).second)
    toolwerk::fatalError("identifier substitution gave two objects of one kind the same identifier");
}

}  // namespace

Diagram substitutingObjectIdentifiers(const Diagram& diagram, const ObjectIdentifierSubstitutor& substitutor) {
  Diagram result{Palette({}, {})};
  // The types are kept as they are; their storage stays shared with the source.
  result.data.elementTypes = diagram.data.elementTypes;
  result.data.relationshipTypes = diagram.data.relationshipTypes;

  auto& elements = result.data.elements.mutate();
  elements.reserve(diagram.data.elements->size());
  for (const auto& [identifier, element] : *diagram.data.elements)
    insertNew(elements, element.substitutingObjectIdentifiers(substitutor));

  auto& relationships = result.data.relationships.mutate();
  relationships.reserve(diagram.data.relationships->size());
  for (const auto& [identifier, relationship] : *diagram.data.relationships)
    insertNew(relationships, relationship.substitutingObjectIdentifiers(substitutor));

  auto& attachments = result.data.attachments.mutate();
  attachments.reserve(diagram.data.attachments->size());
  for (const auto& [identifier, attachment] : *diagram.data.attachments)
    insertNew(attachments, attachment.substitutingObjectIdentifiers(substitutor));

  auto& labels = result.data.relationshipLabels.mutate();
  labels.reserve(diagram.data.relationshipLabels->size());
  for (const auto& [identifier, label] : *diagram.data.relationshipLabels)
    insertNew(labels, label.substitutingObjectIdentifiers(substitutor));

  result.data.recountTypeUsage();
  result.updateObjectFrames(result.allElements(), result.allRelationships(), result.allRelationshipLabels());
  return result;
}

}  // namespace plexa_model
