#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "plexa_model/diagram/IdentifierRecordForm.h"
#include "plexa_model/diagram/ObjectKind.h"
#include "plexa_model/grid/GridRectEdge.h"
#include "records/decoding/RecordEnumCase.h"
#include "records/values/Record.h"
#include "toolwerk/IdentifierOf.h"

namespace plexa_model {

class Attachment;

// The middle of one edge of an element's frame, where a relationship end can be held.
struct ElementAnchor {
  static constexpr std::string_view debugTypeName = "ElementAnchor";

  GridRectEdge edge;

  explicit constexpr ElementAnchor(GridRectEdge edge) : edge(edge) {}

  constexpr bool operator==(const ElementAnchor&) const = default;

  std::string debugDescription() const;

  records::Record makeRecord() const;
  // "edge" is required and must name an edge.
  static ElementAnchor fromRecord(const records::Record& record);
};

// How a relationship end holds on to its element: fixed at an anchor, or dynamic, entering
// through whichever edge its route reaches.
class AttachmentKind {
 public:
  static constexpr std::string_view debugTypeName = "AttachmentKind";

  struct Fixed {
    ElementAnchor anchor;
    bool operator==(const Fixed&) const = default;
  };
  struct Dynamic {
    bool operator==(const Dynamic&) const = default;
  };

  static AttachmentKind fixed(ElementAnchor anchor) { return AttachmentKind(Fixed{anchor}); }
  static AttachmentKind dynamic() { return AttachmentKind(Dynamic{}); }

  bool isFixed() const { return std::holds_alternative<Fixed>(case_); }
  bool isDynamic() const { return std::holds_alternative<Dynamic>(case_); }
  template <class C>
  bool is() const {
    return std::holds_alternative<C>(case_);
  }
  // The anchor of a fixed kind; none for a dynamic one.
  std::optional<ElementAnchor> anchor() const {
    if (const Fixed* fixed = std::get_if<Fixed>(&case_)) return fixed->anchor;
    return std::nullopt;
  }
  template <class Visitor>
  decltype(auto) visit(Visitor&& visitor) const {
    return std::visit(std::forward<Visitor>(visitor), case_);
  }

  bool operator==(const AttachmentKind&) const = default;

  std::string_view caseName() const { return isFixed() ? "fixed" : "dynamic"; }
  std::string debugDescription() const;

  // Case "f" with the anchor's record, or "d" with a null payload.
  records::RecordEnumCase makeEnumCase() const;
  // Labels are compared exactly; "d" ignores the payload. None for any other label.
  static std::optional<AttachmentKind> fromEnumCase(const records::RecordEnumCase& enumCase);

 private:
  using Case = std::variant<Fixed, Dynamic>;
  explicit AttachmentKind(Case value) : case_(value) {}
  Case case_;
};

// Joins one end of a relationship to an element. Which end it serves follows from the
// relationship, which names it; no equality, since attachments are compared by identifier.
class Attachment {
 public:
  static constexpr std::string_view debugTypeName = "Attachment";
  using Identifier = toolwerk::IdentifierOf<Attachment>;

  Identifier identifier;
  toolwerk::IdentifierOf<Relationship> relationshipIdentifier;
  toolwerk::IdentifierOf<Element> elementIdentifier;
  AttachmentKind kind;

  Attachment(Identifier identifier, toolwerk::IdentifierOf<Relationship> relationshipIdentifier,
             toolwerk::IdentifierOf<Element> elementIdentifier, AttachmentKind kind)
      : identifier(std::move(identifier)),
        relationshipIdentifier(std::move(relationshipIdentifier)),
        elementIdentifier(std::move(elementIdentifier)),
        kind(kind) {}

  // The three identifiers passed through the substitutor, in that order; the kind is kept.
  Attachment substitutingObjectIdentifiers(const ObjectIdentifierSubstitutor& substitutor) const {
    // Separate statements: the order of the calls is part of the contract, and argument
    // evaluation order is not fixed.
    Identifier newIdentifier = substitutor.substitute(identifier);
    toolwerk::IdentifierOf<Relationship> newRelationshipIdentifier = substitutor.substitute(relationshipIdentifier);
    toolwerk::IdentifierOf<Element> newElementIdentifier = substitutor.substitute(elementIdentifier);
    return Attachment(std::move(newIdentifier), std::move(newRelationshipIdentifier), std::move(newElementIdentifier), kind);
  }

  std::string debugDescription() const;

  // "id", "relationshipId", "elementId" and "kind", all written and all required.
  records::Record makeRecord() const;
  static Attachment fromRecord(const records::Record& record);
};

}  // namespace plexa_model

template <>
struct std::hash<plexa_model::ElementAnchor> {
  std::size_t operator()(const plexa_model::ElementAnchor& anchor) const noexcept {
    return std::hash<plexa_model::GridRectEdge>{}(anchor.edge);
  }
};
