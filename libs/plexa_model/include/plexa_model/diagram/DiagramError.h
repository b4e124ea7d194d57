#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <variant>

#include "plexa_model/diagram/RelationshipEnd.h"
#include "toolwerk/IdentifierOf.h"

namespace plexa_model {

class Element;
class Relationship;
class Attachment;
class RelationshipLabel;
class ElementType;
class RelationshipType;

// The one error of every diagram query and operation. It always carries the identifier, the
// position or the sets that caused it, so that a caller can tell what was missing; it has no
// message text of its own. The case number is the position of the case in `Case`.
class DiagramError {
 public:
  static constexpr std::string_view debugTypeName = "DiagramError";

  using ElementTypeIdentifier = toolwerk::IdentifierOf<ElementType>;
  using RelationshipTypeIdentifier = toolwerk::IdentifierOf<RelationshipType>;
  using ElementIdentifier = toolwerk::IdentifierOf<Element>;
  using RelationshipIdentifier = toolwerk::IdentifierOf<Relationship>;
  using AttachmentIdentifier = toolwerk::IdentifierOf<Attachment>;
  using RelationshipLabelIdentifier = toolwerk::IdentifierOf<RelationshipLabel>;

  struct PaletteCustomizationInvalidTypesRemoval {
    std::unordered_set<ElementTypeIdentifier> elementTypeIdentifiers;
    std::unordered_set<RelationshipTypeIdentifier> relationshipTypeIdentifiers;
    bool operator==(const PaletteCustomizationInvalidTypesRemoval&) const = default;
  };
  struct SubDiagramInsertionIncompatibleTypes {
    std::unordered_set<ElementTypeIdentifier> elementTypeIdentifiers;
    std::unordered_set<RelationshipTypeIdentifier> relationshipTypeIdentifiers;
    bool operator==(const SubDiagramInsertionIncompatibleTypes&) const = default;
  };
  struct ElementTypeAlreadyExists {
    ElementTypeIdentifier identifier;
    bool operator==(const ElementTypeAlreadyExists&) const = default;
  };
  struct ElementTypeMissing {
    ElementTypeIdentifier identifier;
    bool operator==(const ElementTypeMissing&) const = default;
  };
  struct ElementTypeInsertionAtInvalidIndex {
    std::int64_t index;
    bool operator==(const ElementTypeInsertionAtInvalidIndex&) const = default;
  };
  struct RelationshipTypeAlreadyExists {
    RelationshipTypeIdentifier identifier;
    bool operator==(const RelationshipTypeAlreadyExists&) const = default;
  };
  struct RelationshipTypeMissing {
    RelationshipTypeIdentifier identifier;
    bool operator==(const RelationshipTypeMissing&) const = default;
  };
  struct RelationshipTypeInsertionAtInvalidIndex {
    std::int64_t index;
    bool operator==(const RelationshipTypeInsertionAtInvalidIndex&) const = default;
  };
  struct ElementAlreadyExists {
    ElementIdentifier identifier;
    bool operator==(const ElementAlreadyExists&) const = default;
  };
  struct ElementMissing {
    ElementIdentifier identifier;
    bool operator==(const ElementMissing&) const = default;
  };
  struct ElementMissingAtIndex {
    std::int64_t index;
    bool operator==(const ElementMissingAtIndex&) const = default;
  };
  struct ElementInsertionAtInvalidIndex {
    std::int64_t index;
    bool operator==(const ElementInsertionAtInvalidIndex&) const = default;
  };
  struct RelationshipAlreadyExists {
    RelationshipIdentifier identifier;
    bool operator==(const RelationshipAlreadyExists&) const = default;
  };
  struct RelationshipMissing {
    RelationshipIdentifier identifier;
    bool operator==(const RelationshipMissing&) const = default;
  };
  struct RelationshipMissingAtIndex {
    std::int64_t index;
    bool operator==(const RelationshipMissingAtIndex&) const = default;
  };
  struct RelationshipInsertionAtInvalidIndex {
    std::int64_t index;
    bool operator==(const RelationshipInsertionAtInvalidIndex&) const = default;
  };
  struct AttachmentAlreadyExists {
    AttachmentIdentifier identifier;
    bool operator==(const AttachmentAlreadyExists&) const = default;
  };
  struct AttachmentMissing {
    AttachmentIdentifier identifier;
    bool operator==(const AttachmentMissing&) const = default;
  };
  struct RelationshipLabelAlreadyExists {
    RelationshipLabelIdentifier identifier;
    bool operator==(const RelationshipLabelAlreadyExists&) const = default;
  };
  struct RelationshipLabelAlreadyPresentAtPosition {
    RelationshipIdentifier relationshipIdentifier;
    RelationshipLabelPosition position;
    bool operator==(const RelationshipLabelAlreadyPresentAtPosition&) const = default;
  };
  struct RelationshipLabelMissing {
    RelationshipLabelIdentifier identifier;
    bool operator==(const RelationshipLabelMissing&) const = default;
  };
  struct RelationshipLabelMissingAtIndex {
    std::int64_t index;
    bool operator==(const RelationshipLabelMissingAtIndex&) const = default;
  };
  struct RelationshipLabelInsertionAtInvalidIndex {
    std::int64_t index;
    bool operator==(const RelationshipLabelInsertionAtInvalidIndex&) const = default;
  };
  struct OrderChangeFailure {
    bool operator==(const OrderChangeFailure&) const = default;
  };
  // Pasted content that is not a consistent diagram: the consistency check's message says what
  // is wrong and names the offending object.
  struct SubDiagramInsertionInconsistentContent {
    std::string message;
    bool operator==(const SubDiagramInsertionInconsistentContent&) const = default;
  };

  using Case = std::variant<PaletteCustomizationInvalidTypesRemoval,
                            SubDiagramInsertionIncompatibleTypes,
                            ElementTypeAlreadyExists,
                            ElementTypeMissing,
                            ElementTypeInsertionAtInvalidIndex,
                            RelationshipTypeAlreadyExists,
                            RelationshipTypeMissing,
                            RelationshipTypeInsertionAtInvalidIndex,
                            ElementAlreadyExists,
                            ElementMissing,
                            ElementMissingAtIndex,
                            ElementInsertionAtInvalidIndex,
                            RelationshipAlreadyExists,
                            RelationshipMissing,
                            RelationshipMissingAtIndex,
                            RelationshipInsertionAtInvalidIndex,
                            AttachmentAlreadyExists,
                            AttachmentMissing,
                            RelationshipLabelAlreadyExists,
                            RelationshipLabelAlreadyPresentAtPosition,
                            RelationshipLabelMissing,
                            RelationshipLabelMissingAtIndex,
                            RelationshipLabelInsertionAtInvalidIndex,
                            OrderChangeFailure,
                            SubDiagramInsertionInconsistentContent>;

  static DiagramError paletteCustomizationInvalidTypesRemoval(std::unordered_set<ElementTypeIdentifier> elementTypeIdentifiers,
                                std::unordered_set<RelationshipTypeIdentifier> relationshipTypeIdentifiers) {
    return DiagramError(PaletteCustomizationInvalidTypesRemoval{std::move(elementTypeIdentifiers), std::move(relationshipTypeIdentifiers)});
  }
  static DiagramError subDiagramInsertionIncompatibleTypes(std::unordered_set<ElementTypeIdentifier> elementTypeIdentifiers,
                                std::unordered_set<RelationshipTypeIdentifier> relationshipTypeIdentifiers) {
    return DiagramError(SubDiagramInsertionIncompatibleTypes{std::move(elementTypeIdentifiers), std::move(relationshipTypeIdentifiers)});
  }
  static DiagramError elementTypeAlreadyExists(ElementTypeIdentifier identifier) { return DiagramError(ElementTypeAlreadyExists{std::move(identifier)}); }
  static DiagramError elementTypeMissing(ElementTypeIdentifier identifier) { return DiagramError(ElementTypeMissing{std::move(identifier)}); }
  static DiagramError elementTypeInsertionAtInvalidIndex(std::int64_t index) { return DiagramError(ElementTypeInsertionAtInvalidIndex{index}); }
  static DiagramError relationshipTypeAlreadyExists(RelationshipTypeIdentifier identifier) { return DiagramError(RelationshipTypeAlreadyExists{std::move(identifier)}); }
  static DiagramError relationshipTypeMissing(RelationshipTypeIdentifier identifier) { return DiagramError(RelationshipTypeMissing{std::move(identifier)}); }
  static DiagramError relationshipTypeInsertionAtInvalidIndex(std::int64_t index) { return DiagramError(RelationshipTypeInsertionAtInvalidIndex{index}); }
  static DiagramError elementAlreadyExists(ElementIdentifier identifier) { return DiagramError(ElementAlreadyExists{std::move(identifier)}); }
  static DiagramError elementMissing(ElementIdentifier identifier) { return DiagramError(ElementMissing{std::move(identifier)}); }
  static DiagramError elementMissingAtIndex(std::int64_t index) { return DiagramError(ElementMissingAtIndex{index}); }
  static DiagramError elementInsertionAtInvalidIndex(std::int64_t index) { return DiagramError(ElementInsertionAtInvalidIndex{index}); }
  static DiagramError relationshipAlreadyExists(RelationshipIdentifier identifier) { return DiagramError(RelationshipAlreadyExists{std::move(identifier)}); }
  static DiagramError relationshipMissing(RelationshipIdentifier identifier) { return DiagramError(RelationshipMissing{std::move(identifier)}); }
  static DiagramError relationshipMissingAtIndex(std::int64_t index) { return DiagramError(RelationshipMissingAtIndex{index}); }
  static DiagramError relationshipInsertionAtInvalidIndex(std::int64_t index) { return DiagramError(RelationshipInsertionAtInvalidIndex{index}); }
  static DiagramError attachmentAlreadyExists(AttachmentIdentifier identifier) { return DiagramError(AttachmentAlreadyExists{std::move(identifier)}); }
  static DiagramError attachmentMissing(AttachmentIdentifier identifier) { return DiagramError(AttachmentMissing{std::move(identifier)}); }
  static DiagramError relationshipLabelAlreadyExists(RelationshipLabelIdentifier identifier) { return DiagramError(RelationshipLabelAlreadyExists{std::move(identifier)}); }
  static DiagramError relationshipLabelAlreadyPresentAtPosition(RelationshipIdentifier relationshipIdentifier,
                                RelationshipLabelPosition position) {
    return DiagramError(RelationshipLabelAlreadyPresentAtPosition{std::move(relationshipIdentifier), position});
  }
  static DiagramError relationshipLabelMissing(RelationshipLabelIdentifier identifier) { return DiagramError(RelationshipLabelMissing{std::move(identifier)}); }
  static DiagramError relationshipLabelMissingAtIndex(std::int64_t index) { return DiagramError(RelationshipLabelMissingAtIndex{index}); }
  static DiagramError relationshipLabelInsertionAtInvalidIndex(std::int64_t index) { return DiagramError(RelationshipLabelInsertionAtInvalidIndex{index}); }
  static DiagramError orderChangeFailure() { return DiagramError(OrderChangeFailure{}); }
  static DiagramError subDiagramInsertionInconsistentContent(std::string message) {
    return DiagramError(SubDiagramInsertionInconsistentContent{std::move(message)});
  }

  template <class C>
  bool is() const {
    return std::holds_alternative<C>(case_);
  }
  // Asking for another case is a programming error.
  template <class C>
  const C& as() const {
    const C* found = std::get_if<C>(&case_);
    if (found == nullptr) failOnWrongCase();
    return *found;
  }
  template <class C>
  const C* getIf() const {
    return std::get_if<C>(&case_);
  }
  template <class Visitor>
  decltype(auto) visit(Visitor&& visitor) const {
    return std::visit(std::forward<Visitor>(visitor), case_);
  }

  // The position of the case in declaration order, from 0.
  std::size_t caseNumber() const { return case_.index(); }

  // Same case and equal payloads; sets compare as sets.
  bool operator==(const DiagramError&) const = default;

  std::string_view caseName() const;
  // For logs only.
  std::string debugDescription() const;

 private:
  template <class C>
  explicit DiagramError(C payload) : case_(std::move(payload)) {}
  [[noreturn]] static void failOnWrongCase();

  Case case_;
};

}  // namespace plexa_model
