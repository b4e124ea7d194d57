#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <variant>

#include "plexa_model/diagram/Diagram.h"
#include "plexa_model/types/ElementType.h"
#include "plexa_model/types/RelationshipType.h"
#include "toolwerk/IdentifierOf.h"

namespace plexa_model {

// Content to paste or duplicate: a whole diagram that already carries its final object
// identifiers and its final place. Inserting it again (redo) inserts the same identifiers.
struct SubDiagramInsertionSpecification {
  static constexpr std::string_view debugTypeName = "SubDiagramInsertionSpecification";

  Diagram subDiagram;

  explicit SubDiagramInsertionSpecification(Diagram subDiagram) : subDiagram(std::move(subDiagram)) {}
};

// What undoes an insertion: the types it added and its elements and relationships; their labels
// and attachments go with the relationships.
struct SubDiagramRemovalSpecification {
  static constexpr std::string_view debugTypeName = "SubDiagramRemovalSpecification";

  std::unordered_set<toolwerk::IdentifierOf<ElementType>> elementTypeIdentifiers;
  std::unordered_set<toolwerk::IdentifierOf<RelationshipType>> relationshipTypeIdentifiers;
  Diagram::ElementIdentifierSet elementIdentifiers;
  Diagram::RelationshipIdentifierSet relationshipIdentifiers;

  bool operator==(const SubDiagramRemovalSpecification&) const = default;
};

// The types and objects an insertion put in.
struct SubDiagramInsertionEffect {
  static constexpr std::string_view debugTypeName = "SubDiagramInsertionEffect";

  std::unordered_set<toolwerk::IdentifierOf<ElementType>> elementTypeIdentifiers;
  std::unordered_set<toolwerk::IdentifierOf<RelationshipType>> relationshipTypeIdentifiers;
  Diagram::ElementIdentifierSet elementIdentifiers;
  Diagram::RelationshipIdentifierSet relationshipIdentifiers;
  Diagram::RelationshipLabelIdentifierSet relationshipLabelIdentifiers;

  bool operator==(const SubDiagramInsertionEffect&) const = default;
};

// The types and objects a removal took out.
struct SubDiagramRemovalEffect {
  static constexpr std::string_view debugTypeName = "SubDiagramRemovalEffect";

  std::unordered_set<toolwerk::IdentifierOf<ElementType>> elementTypeIdentifiers;
  std::unordered_set<toolwerk::IdentifierOf<RelationshipType>> relationshipTypeIdentifiers;
  Diagram::ElementIdentifierSet elementIdentifiers;
  Diagram::RelationshipIdentifierSet relationshipIdentifiers;
  Diagram::RelationshipLabelIdentifierSet relationshipLabelIdentifiers;

  bool operator==(const SubDiagramRemovalEffect&) const = default;
};

// Whether a sub-diagram can go into the diagram: the incompatible case names every shared type
// whose values differ; content whose types agree but that is no consistent diagram is
// inconsistent, with the consistency check's message.
class SubDiagramInsertionTypesCompatibility {
 public:
  static constexpr std::string_view debugTypeName = "SubDiagramInsertionTypesCompatibility";

  struct Incompatible {
    std::unordered_set<toolwerk::IdentifierOf<ElementType>> elementTypeIdentifiers;
    std::unordered_set<toolwerk::IdentifierOf<RelationshipType>> relationshipTypeIdentifiers;
    bool operator==(const Incompatible&) const = default;
  };
  struct Compatible {
    bool operator==(const Compatible&) const = default;
  };
  struct InconsistentContent {
    std::string message;
    bool operator==(const InconsistentContent&) const = default;
  };

  static SubDiagramInsertionTypesCompatibility incompatible(
      std::unordered_set<toolwerk::IdentifierOf<ElementType>> elementTypeIdentifiers,
      std::unordered_set<toolwerk::IdentifierOf<RelationshipType>> relationshipTypeIdentifiers) {
    return SubDiagramInsertionTypesCompatibility(
        Incompatible{std::move(elementTypeIdentifiers), std::move(relationshipTypeIdentifiers)});
  }
  static SubDiagramInsertionTypesCompatibility compatible() { return SubDiagramInsertionTypesCompatibility(Compatible{}); }
  static SubDiagramInsertionTypesCompatibility inconsistentContent(std::string message) {
    return SubDiagramInsertionTypesCompatibility(InconsistentContent{std::move(message)});
  }

  template <class C>
  bool is() const {
    return std::holds_alternative<C>(case_);
  }
  template <class C>
  const C* getIf() const {
    return std::get_if<C>(&case_);
  }
  template <class Visitor>
  decltype(auto) visit(Visitor&& visitor) const {
    return std::visit(std::forward<Visitor>(visitor), case_);
  }

  bool operator==(const SubDiagramInsertionTypesCompatibility&) const = default;

  std::string_view caseName() const;
  std::string debugDescription() const;

 private:
  using Case = std::variant<Incompatible, Compatible, InconsistentContent>;
  explicit SubDiagramInsertionTypesCompatibility(Case value) : case_(std::move(value)) {}
  Case case_;
};

}  // namespace plexa_model
