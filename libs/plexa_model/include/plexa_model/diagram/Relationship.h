#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "plexa_model/diagram/Element.h"
#include "plexa_model/diagram/ObjectKind.h"
#include "plexa_model/diagram/RelationshipEnd.h"
#include "plexa_model/diagram/RelationshipGeometry.h"
#include "records/values/Record.h"
#include "toolwerk/IdentifierOf.h"

namespace plexa_model {

class Attachment;
class RelationshipLabel;
class RelationshipType;

using RelationshipLabelIdentifiersByPosition =
    std::unordered_map<RelationshipLabelPosition, toolwerk::IdentifierOf<RelationshipLabel>>;

// One typed connection between two attachments, each holding one end on an element, with its
// route and its labels by slot. The diagram's operations keep the references consistent; the
// relationship checks none of them. No equality: relationships are told apart by identifier.
class Relationship {
 public:
  static constexpr std::string_view debugTypeName = "Relationship";
  static constexpr ObjectKind kind = ObjectKind::relationship;
  using Identifier = toolwerk::IdentifierOf<Relationship>;
  using AttachmentIdentifier = toolwerk::IdentifierOf<Attachment>;
  using LabelIdentifier = toolwerk::IdentifierOf<RelationshipLabel>;

  Identifier identifier;
  toolwerk::IdentifierOf<RelationshipType> typeIdentifier;
  AttachmentIdentifier sourceAttachmentIdentifier;
  AttachmentIdentifier targetAttachmentIdentifier;
  RelationshipGeometry geometry;
  // At most one label per position.
  RelationshipLabelIdentifiersByPosition labelPositionsToIdentifiers;

  Relationship(Identifier identifier, toolwerk::IdentifierOf<RelationshipType> typeIdentifier,
               AttachmentIdentifier sourceAttachmentIdentifier, AttachmentIdentifier targetAttachmentIdentifier,
               RelationshipGeometry geometry, RelationshipLabelIdentifiersByPosition labelPositionsToIdentifiers)
      : identifier(std::move(identifier)),
        typeIdentifier(std::move(typeIdentifier)),
        sourceAttachmentIdentifier(std::move(sourceAttachmentIdentifier)),
        targetAttachmentIdentifier(std::move(targetAttachmentIdentifier)),
        geometry(std::move(geometry)),
        labelPositionsToIdentifiers(std::move(labelPositionsToIdentifiers)) {}

  const AttachmentIdentifier& identifierForAttachment(RelationshipEnd atEnd) const {
    return atEnd == RelationshipEnd::source ? sourceAttachmentIdentifier : targetAttachmentIdentifier;
  }
  // The source wins when both ends name the same attachment; none when neither does.
  std::optional<RelationshipEnd> relationshipEnd(const AttachmentIdentifier& forAttachmentIdentifier) const;
  std::optional<LabelIdentifier> identifierOfLabel(RelationshipLabelPosition atPosition) const;
  std::unordered_set<LabelIdentifier> labelIdentifiers() const;
  std::unordered_set<AttachmentIdentifier> attachmentIdentifiers() const {
    return {sourceAttachmentIdentifier, targetAttachmentIdentifier};
  }

  // The identifier, both attachment identifiers, then each label identifier (positions kept);
  // type and geometry are kept.
  Relationship substitutingObjectIdentifiers(const ObjectIdentifierSubstitutor& substitutor) const;

  std::string debugDescription() const;

  // "id", "typeId", "sourceAttachmentId", "targetAttachmentId" and "geometry", required;
  // "bodyLabelId" only when the relationship has a label at `body`.
  records::Record makeRecord() const;
  static Relationship fromRecord(const records::Record& record);
};

// An element or a relationship, identified by the object identifier of the same case.
class Object {
 public:
  static constexpr std::string_view debugTypeName = "Object";
  using Identifier = ObjectIdentifier;
  using Value = ObjectScoped<Element, Relationship>;

  static Object element(Element element) {
    ObjectIdentifier objectIdentifier = ObjectIdentifier::element(element.identifier);
    return Object(std::move(objectIdentifier), Value::element(std::move(element)));
  }
  static Object relationship(Relationship relationship) {
    ObjectIdentifier objectIdentifier = ObjectIdentifier::relationship(relationship.identifier);
    return Object(std::move(objectIdentifier), Value::relationship(std::move(relationship)));
  }

  // Always the identifier of the object held in `value`.
  Identifier identifier;
  Value value;

 private:
  Object(Identifier identifier, Value value) : identifier(std::move(identifier)), value(std::move(value)) {}
};

}  // namespace plexa_model
