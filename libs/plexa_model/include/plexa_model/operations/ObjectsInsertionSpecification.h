#pragma once

#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "plexa_model/diagram/Attachment.h"
#include "plexa_model/diagram/Element.h"
#include "plexa_model/diagram/Relationship.h"
#include "plexa_model/operations/InsertionMode.h"
#include "plexa_model/operations/RelationshipLabelInsertionSpecification.h"
#include "plexa_model/types/ElementType.h"
#include "plexa_model/types/RelationshipType.h"
#include "toolwerk/IdentifierOf.h"

namespace plexa_model {

// Insertion specifications carry everything the diagram stores of a new object except the links
// the insertion derives itself: an element's attachments come from the relationships inserted
// with or after it, a relationship's labels from the label specifications.

// One element to insert.
struct ElementInsertionSpecification {
  static constexpr std::string_view debugTypeName = "ElementInsertionSpecification";

  toolwerk::IdentifierOf<Element> identifier;
  toolwerk::IdentifierOf<ElementType> typeIdentifier;
  ElementCaption caption;
  ElementGeometry geometry;
  InsertionMode insertionMode;

  ElementInsertionSpecification(toolwerk::IdentifierOf<Element> identifier,
                                toolwerk::IdentifierOf<ElementType> typeIdentifier, ElementCaption caption,
                                ElementGeometry geometry, InsertionMode insertionMode)
      : identifier(std::move(identifier)),
        typeIdentifier(std::move(typeIdentifier)),
        caption(std::move(caption)),
        geometry(geometry),
        insertionMode(insertionMode) {}

  // A stored element without its attachments.
  ElementInsertionSpecification(const Element& element, InsertionMode insertionMode)
      : ElementInsertionSpecification(element.identifier, element.typeIdentifier, element.caption, element.geometry,
                                      insertionMode) {}

  bool operator==(const ElementInsertionSpecification&) const = default;
};

// One end of a relationship to insert; the attachment it makes belongs to the relationship whose
// specification holds it.
struct AttachmentSpecification {
  static constexpr std::string_view debugTypeName = "AttachmentSpecification";

  toolwerk::IdentifierOf<Attachment> identifier;
  toolwerk::IdentifierOf<Element> elementIdentifier;
  AttachmentKind kind;

  AttachmentSpecification(toolwerk::IdentifierOf<Attachment> identifier, toolwerk::IdentifierOf<Element> elementIdentifier,
                          AttachmentKind kind)
      : identifier(std::move(identifier)), elementIdentifier(std::move(elementIdentifier)), kind(kind) {}

  bool operator==(const AttachmentSpecification&) const = default;
};

// One relationship to insert with its two attachments; its route is stored as it is.
struct RelationshipInsertionSpecification {
  static constexpr std::string_view debugTypeName = "RelationshipInsertionSpecification";

  toolwerk::IdentifierOf<Relationship> identifier;
  toolwerk::IdentifierOf<RelationshipType> typeIdentifier;
  AttachmentSpecification sourceAttachmentSpecification;
  AttachmentSpecification targetAttachmentSpecification;
  RelationshipGeometry geometry;
  InsertionMode insertionMode;

  RelationshipInsertionSpecification(toolwerk::IdentifierOf<Relationship> identifier,
                                     toolwerk::IdentifierOf<RelationshipType> typeIdentifier,
                                     AttachmentSpecification sourceAttachmentSpecification,
                                     AttachmentSpecification targetAttachmentSpecification, RelationshipGeometry geometry,
                                     InsertionMode insertionMode)
      : identifier(std::move(identifier)),
        typeIdentifier(std::move(typeIdentifier)),
        sourceAttachmentSpecification(std::move(sourceAttachmentSpecification)),
        targetAttachmentSpecification(std::move(targetAttachmentSpecification)),
        geometry(std::move(geometry)),
        insertionMode(insertionMode) {}

  // A stored relationship with the two attachments the caller passes as its ends; its labels are
  // not carried.
  RelationshipInsertionSpecification(const Relationship& relationship, const Attachment& sourceAttachment,
                                     const Attachment& targetAttachment, InsertionMode insertionMode)
      : RelationshipInsertionSpecification(
            relationship.identifier, relationship.typeIdentifier,
            AttachmentSpecification(sourceAttachment.identifier, sourceAttachment.elementIdentifier, sourceAttachment.kind),
            AttachmentSpecification(targetAttachment.identifier, targetAttachment.elementIdentifier, targetAttachment.kind),
            relationship.geometry, insertionMode) {}
};

// Objects to insert: the elements first, then the relationships (which may attach to those
// elements), then the labels (which may belong to those relationships), each list in its order.
// Each `insertAt` position counts the objects present once the entries before it are in.
struct ObjectsInsertionSpecification {
  static constexpr std::string_view debugTypeName = "ObjectsInsertionSpecification";

  std::vector<ElementInsertionSpecification> elementSpecifications;
  std::vector<RelationshipInsertionSpecification> relationshipSpecifications;
  std::vector<RelationshipLabelInsertionSpecification> relationshipLabelSpecifications;
};

// The objects an insertion put in. Existing objects it linked to (an element gaining an
// attachment, a relationship gaining a label) are not listed.
struct ObjectsInsertionEffect {
  static constexpr std::string_view debugTypeName = "ObjectsInsertionEffect";

  std::unordered_set<toolwerk::IdentifierOf<Element>> elementIdentifiers;
  std::unordered_set<toolwerk::IdentifierOf<Relationship>> relationshipIdentifiers;
  std::unordered_set<toolwerk::IdentifierOf<RelationshipLabel>> relationshipLabelIdentifiers;

  bool operator==(const ObjectsInsertionEffect&) const = default;
};

}  // namespace plexa_model
