#include "plexa_model/diagram/Diagram.h"
#include "toolwerk/FatalError.h"

namespace plexa_model {

const Diagram::AttachmentIdentifier& Diagram::identifierOfAttachmentAtRelationship(
    const RelationshipIdentifier& identifier, RelationshipEnd atEnd) const {
  return loadRelationship(identifier).identifierForAttachment(atEnd);
}

Diagram::AttachmentIdentifierSet Diagram::identifiersOfAttachmentsAtRelationship(
    const RelationshipIdentifier& identifier) const {
  return loadRelationship(identifier).attachmentIdentifiers();
}

const Diagram::AttachmentIdentifierSet& Diagram::identifiersOfAttachmentsAtElement(
    const ElementIdentifier& identifier) const {
  return loadElement(identifier).attachmentIdentifiers;
}

const Attachment& Diagram::loadAttachment(const RelationshipEndPointer& pointer) const {
  return loadAttachment(pointer.relationshipIdentifier, pointer.end);
}

const Attachment& Diagram::loadAttachment(const RelationshipIdentifier& relationshipIdentifier,
                                          RelationshipEnd atEnd) const {
  return loadAttachment(identifierOfAttachmentAtRelationship(relationshipIdentifier, atEnd));
}

Diagram::RelationshipIdentifierSet Diagram::identifiersOfRelationshipsOfAttachments(
    const AttachmentIdentifierSet& attachments) const {
  RelationshipIdentifierSet result;
  for (const AttachmentIdentifier& attachment : attachments) result.insert(loadAttachment(attachment).relationshipIdentifier);
  return result;
}

Diagram::ElementIdentifierSet Diagram::identifiersOfElementsOfAttachments(const AttachmentIdentifierSet& attachments) const {
  ElementIdentifierSet result;
  for (const AttachmentIdentifier& attachment : attachments) result.insert(loadAttachment(attachment).elementIdentifier);
  return result;
}

Diagram::RelationshipIdentifierSet Diagram::identifiersOfRelationshipsAttachedToElement(
    const ElementIdentifier& identifier) const {
  return identifiersOfRelationshipsOfAttachments(identifiersOfAttachmentsAtElement(identifier));
}

Diagram::RelationshipEnclosures Diagram::enclosuresOfRelationshipsAtAttachments(
    const AttachmentIdentifierSet& attachments) const {
  RelationshipEnclosures result;
  for (const AttachmentIdentifier& attachmentIdentifier : attachments) {
    const Attachment& attachment = loadAttachment(attachmentIdentifier);
    const Relationship& relationship = loadRelationship(attachment.relationshipIdentifier);
    bool source = attachments.contains(relationship.sourceAttachmentIdentifier);
    bool target = attachments.contains(relationship.targetAttachmentIdentifier);
    // The attachment came from the set, so it must serve one of the relationship's ends; an
    // attachment that names a relationship which does not name it back is a broken diagram.
    if (!source && !target) toolwerk::fatalError("Attachment is not at either end of its relationship");
    RelationshipToElementsEnclosure enclosure = source && target ? RelationshipToElementsEnclosure::bothEnds()
                                                : source         ? RelationshipToElementsEnclosure::singleEnd(RelationshipEnd::source)
                                                                 : RelationshipToElementsEnclosure::singleEnd(RelationshipEnd::target);
    result.insert_or_assign(relationship.identifier, enclosure);
  }
  return result;
}

Diagram::RelationshipEnclosures Diagram::identifiersAndEnclosuresOfRelationshipsAttachedToElement(
    const ElementIdentifier& identifier) const {
  return enclosuresOfRelationshipsAtAttachments(identifiersOfAttachmentsAtElement(identifier));
}

Diagram::RelationshipIdentifierSet Diagram::relationshipsEnclosedBothEnds(const RelationshipEnclosures& enclosures) {
  RelationshipIdentifierSet result;
  for (const auto& [identifier, enclosure] : enclosures)
    if (enclosure.isBothEnds()) result.insert(identifier);
  return result;
}

Diagram::ElementIdentifierSet Diagram::identifiersOfElementsAttachedToRelationship(
    const RelationshipIdentifier& identifier) const {
  return identifiersOfElementsOfAttachments(identifiersOfAttachmentsAtRelationship(identifier));
}

Diagram::ElementIdentifierSet Diagram::identifiersOfElementsAttachedToElement(const ElementIdentifier& identifier) const {
  return identifiersOfElementsAttachedToRelationships(identifiersOfRelationshipsAttachedToElement(identifier));
}

Diagram::ElementIdentifierSet Diagram::reachableElements(std::vector<ElementIdentifier> work) const {
  ElementIdentifierSet result;
  while (!work.empty()) {
    ElementIdentifier identifier = std::move(work.back());
    work.pop_back();
    if (result.contains(identifier)) continue;
    ElementIdentifierSet neighbours = identifiersOfElementsAttachedToElement(identifier);
    result.insert(std::move(identifier));
    for (const ElementIdentifier& neighbour : neighbours)
      if (!result.contains(neighbour)) work.push_back(neighbour);
  }
  return result;
}

Diagram::ElementIdentifierSet Diagram::identifiersOfReachableElements(const ElementIdentifier& identifier) const {
  return reachableElements({identifier});
}

Diagram::ConnectedObjectIdentifiers Diagram::identifiersOfObjectsConnectedTo(
    const ElementIdentifierSet& elementIdentifiers, const RelationshipIdentifierSet& relationshipIdentifiers) const {
  ElementIdentifierSet start = identifiersOfElementsAttachedToRelationships(relationshipIdentifiers);
  start.insert(elementIdentifiers.begin(), elementIdentifiers.end());
  ElementIdentifierSet elements = identifiersOfReachableElements(start);
  RelationshipIdentifierSet relationships = identifiersOfRelationshipsAttachedToElements(elements);
  return ConnectedObjectIdentifiers{std::move(elements), std::move(relationships)};
}

Diagram::RelationshipLabelIdentifierSet Diagram::identifiersOfLabelsAttachedToRelationship(
    const RelationshipIdentifier& identifier) const {
  return loadRelationship(identifier).labelIdentifiers();
}

std::optional<Diagram::RelationshipLabelIdentifier> Diagram::identifierOfLabelAttachedToRelationship(
    const RelationshipIdentifier& identifier, RelationshipLabelPosition atPosition) const {
  return loadRelationship(identifier).identifierOfLabel(atPosition);
}

const RelationshipLabelIdentifiersByPosition& Diagram::positionsToIdentifiersOfLabelsAttachedToRelationship(
    const RelationshipIdentifier& identifier) const {
  return loadRelationship(identifier).labelPositionsToIdentifiers;
}

Diagram::RelationshipLabelIdentifierSet Diagram::identifiersOfLabelsAttachedToRelationshipsAttachedToElements(
    const ElementIdentifierSet& identifiers) const {
  return identifiersOfLabelsAttachedToRelationships(identifiersOfRelationshipsAttachedToElements(identifiers));
}

}  // namespace plexa_model
