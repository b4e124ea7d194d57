#include "plexa_model/operations/SubDiagramInsertion.h"

#include <optional>
#include <ranges>
#include <string>
#include <utility>

#include "plexa_model/diagram/DiagramTypeQueries.h"
#include "plexa_model/diagram/DiagramTypesInsertion.h"
#include "plexa_model/format/DiagramDataValidation.h"
#include "plexa_model/operations/ObjectsInsertion.h"
#include "plexa_model/operations/ObjectsRemoval.h"
#include "plexa_model/operations/SubDiagramExtraction.h"
#include "records/decoding/RecordDecodingError.h"
#include "toolwerk/DebugDescription.h"
#include "SubDiagramTypes.h"

namespace plexa_model {

namespace {

// The identifiers of the types both maps hold under different values.
template <class Set, class TypeMap>
Set differingTypes(const TypeMap& subDiagramTypes, const TypeMap& diagramTypes) {
  Set differing;
  for (const auto& [identifier, type] : subDiagramTypes) {
    auto stored = diagramTypes.find(identifier);
    if (stored != diagramTypes.end() && !(stored->second == type)) differing.insert(identifier);
  }
  return differing;
}

// The sub-diagram's types the diagram lacks: those an insertion adds.
TypesInsertionSpecification missingTypes(const Diagram& diagram, const Diagram& subDiagram) {
  return appendedTypes(
      subDiagram, [&](const auto& identifier) { return !containsElementType(diagram, identifier); },
      [&](const auto& identifier) { return !containsRelationshipType(diagram, identifier); });
}

// Pasted content is read like a document from a file: it must be a consistent diagram whose
// coordinates lie in the supported range. The message of the first inconsistency, if any.
std::optional<std::string> pastedContentInconsistency(const Diagram& subDiagram) {
  try {
    validateDiagramData(subDiagram.data);
  } catch (const records::RecordDecodingError& error) {
    if (error.is<records::RecordDecodingError::Custom>()) return error.as<records::RecordDecodingError::Custom>().message;
    return error.debugDescription();
  }
  return std::nullopt;
}

SubDiagramInsertionTypesCompatibility sharedTypesCompatibility(const Diagram& diagram, const Diagram& subDiagram) {
  auto elementTypes = differingTypes<ElementTypeIdentifierSet>(*subDiagram.data.elementTypes, *diagram.data.elementTypes);
  auto relationshipTypes =
      differingTypes<RelationshipTypeIdentifierSet>(*subDiagram.data.relationshipTypes, *diagram.data.relationshipTypes);
  if (elementTypes.empty() && relationshipTypes.empty()) return SubDiagramInsertionTypesCompatibility::compatible();
  return SubDiagramInsertionTypesCompatibility::incompatible(std::move(elementTypes), std::move(relationshipTypes));
}

// The object insertion checks the same before its own first change, but by then the missing types
// would already be in: a clash found there would leave them behind.
void checkIdentifiersFree(const Diagram& diagram, const Diagram& subDiagram) {
  for (const auto& identifier : *subDiagram.data.elements | std::views::keys)
    if (diagram.containsElement(identifier)) throw DiagramError::elementAlreadyExists(identifier);
  for (const auto& identifier : *subDiagram.data.relationships | std::views::keys)
    if (diagram.containsRelationship(identifier)) throw DiagramError::relationshipAlreadyExists(identifier);
  for (const auto& identifier : *subDiagram.data.relationshipLabels | std::views::keys)
    if (diagram.containsRelationshipLabel(identifier)) throw DiagramError::relationshipLabelAlreadyExists(identifier);
  // Also one attachment named at two ends, which would make two attachments of one identifier.
  Diagram::AttachmentIdentifierSet attachments;
  for (const Relationship& relationship : *subDiagram.data.relationships | std::views::values)
    for (const Diagram::AttachmentIdentifier& identifier :
         {relationship.sourceAttachmentIdentifier, relationship.targetAttachmentIdentifier})
      if (diagram.containsAttachment(identifier) || !attachments.insert(identifier).second)
        throw DiagramError::attachmentAlreadyExists(identifier);
}

template <class Set>
Set united(Set first, Set second) {
  first.merge(std::move(second));
  return first;
}

}  // namespace

std::string SubDiagramInsertionTypesCompatibility::debugDescription() const {
  toolwerk::DebugDescriptionBuilder builder;
  builder.addLabelComponentTypeIdentifierFor(*this).addLabelComponentEnumCaseFor(*this);
  if (const Incompatible* incompatible = getIf<Incompatible>())
    builder.addBodyComponent("elementTypeIdentifiers", incompatible->elementTypeIdentifiers)
        .addBodyComponent("relationshipTypeIdentifiers", incompatible->relationshipTypeIdentifiers);
  if (const InconsistentContent* inconsistent = getIf<InconsistentContent>())
    builder.addBodyComponent("message", inconsistent->message);
  return builder.build();
}

std::string_view SubDiagramInsertionTypesCompatibility::caseName() const {
  if (is<Compatible>()) return "compatible";
  return is<Incompatible>() ? "incompatible" : "inconsistentContent";
}

SubDiagramInsertionTypesCompatibility checkTypesCompatibilityForInsertion(const Diagram& diagram,
                                                                          const Diagram& subDiagram) {
  SubDiagramInsertionTypesCompatibility types = sharedTypesCompatibility(diagram, subDiagram);
  if (!types.is<SubDiagramInsertionTypesCompatibility::Compatible>()) return types;
  if (std::optional<std::string> message = pastedContentInconsistency(subDiagram))
    return SubDiagramInsertionTypesCompatibility::inconsistentContent(std::move(*message));
  return types;
}

SubDiagramInsertionEffect insertSubDiagram(Diagram& diagram, const SubDiagramInsertionSpecification& specification) {
  const Diagram& subDiagram = specification.subDiagram;
  const SubDiagramInsertionTypesCompatibility compatibility = sharedTypesCompatibility(diagram, subDiagram);
  if (const auto* incompatible = compatibility.getIf<SubDiagramInsertionTypesCompatibility::Incompatible>())
    throw DiagramError::subDiagramInsertionIncompatibleTypes(incompatible->elementTypeIdentifiers,
                                                             incompatible->relationshipTypeIdentifiers);
  // Identifier clashes before consistency: one attachment named at both ends is inconsistent too,
  // but the clash says more precisely what is wrong.
  checkIdentifiersFree(diagram, subDiagram);
  if (std::optional<std::string> message = pastedContentInconsistency(subDiagram))
    throw DiagramError::subDiagramInsertionInconsistentContent(std::move(*message));
  const TypesInsertionSpecification types = missingTypes(diagram, subDiagram);
  const ObjectsInsertionSpecification objects = makeObjectsInsertionSpecification(subDiagram);

  TypesInsertionEffect typesEffect = insertTypes(diagram, types);
  ObjectsInsertionEffect objectsEffect = insertObjects(diagram, objects);
  return SubDiagramInsertionEffect{std::move(typesEffect.elementTypeIdentifiers),
                                   std::move(typesEffect.relationshipTypeIdentifiers),
                                   std::move(objectsEffect.elementIdentifiers),
                                   std::move(objectsEffect.relationshipIdentifiers),
                                   std::move(objectsEffect.relationshipLabelIdentifiers)};
}

SubDiagramRemovalSpecification computeSubDiagramRemovalSpecification(const Diagram& diagram,
                                                                      const SubDiagramInsertionSpecification& specification) {
  const Diagram& subDiagram = specification.subDiagram;
  SubDiagramRemovalSpecification removal;
  for (const auto& identifier : *subDiagram.data.elementTypes | std::views::keys)
    if (!containsElementType(diagram, identifier)) removal.elementTypeIdentifiers.insert(identifier);
  for (const auto& identifier : *subDiagram.data.relationshipTypes | std::views::keys)
    if (!containsRelationshipType(diagram, identifier)) removal.relationshipTypeIdentifiers.insert(identifier);
  for (const auto& identifier : *subDiagram.data.elements | std::views::keys) removal.elementIdentifiers.insert(identifier);
  for (const auto& identifier : *subDiagram.data.relationships | std::views::keys)
    removal.relationshipIdentifiers.insert(identifier);
  return removal;
}

SubDiagramRemovalEffect removeSubDiagram(Diagram& diagram, const SubDiagramRemovalSpecification& specification) {
  // The objects of the removed types join the one checked removal, so that removing the types
  // afterwards has no object left to fail on.
  ObjectsRemovalSpecification objects{specification.elementIdentifiers, specification.relationshipIdentifiers, {}};
  objects.elementIdentifiers.merge(identifiersOfElements(diagram, specification.elementTypeIdentifiers));
  objects.relationshipIdentifiers.merge(identifiersOfRelationships(diagram, specification.relationshipTypeIdentifiers));
  ObjectsRemovalEffect objectsEffect = removeObjects(diagram, objects);
  TypesRemovalEffect typesEffect = removeTypes(
      diagram, TypesRemovalSpecification(specification.elementTypeIdentifiers, specification.relationshipTypeIdentifiers));

  return SubDiagramRemovalEffect{
      std::move(typesEffect.elementTypeIdentifiers), std::move(typesEffect.relationshipTypeIdentifiers),
      united(std::move(objectsEffect.elementIdentifiers), std::move(typesEffect.elementIdentifiers)),
      united(std::move(objectsEffect.relationshipIdentifiers), std::move(typesEffect.relationshipIdentifiers)),
      united(std::move(objectsEffect.relationshipLabelIdentifiers), std::move(typesEffect.relationshipLabelIdentifiers))};
}

}  // namespace plexa_model
