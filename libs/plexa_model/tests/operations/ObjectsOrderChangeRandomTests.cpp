#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "operations/OperationsTestSupport.h"
#include "plexa_model/operations/ObjectsOrderChange.h"

namespace plexa_model {
namespace {

using namespace operationstest;

constexpr int elementCount = 10;

// A ring of elements, each joined to the next by a relationship with a label.
Diagram ringDiagram() {
  DiagramBuilder builder;
  for (int i = 0; i < elementCount; ++i) builder.element(ElementId("e" + std::to_string(i)), GridRect(i * 10, 0, 4, 4));
  for (int i = 0; i < elementCount; ++i) {
    builder.relationship(RelationshipId("r" + std::to_string(i)), ElementId("e" + std::to_string(i)),
                         ElementId("e" + std::to_string((i + 1) % elementCount)));
    builder.label(LabelId("l" + std::to_string(i)), RelationshipId("r" + std::to_string(i)), SubGridPoint(i * 20 + 9, 4));
  }
  return builder.build();
}

// The drawing order of each kind, as plain vectors of identifiers.
struct ReferenceOrder {
  std::vector<ElementId> elements;
  std::vector<RelationshipId> relationships;
  std::vector<LabelId> labels;
  bool operator==(const ReferenceOrder&) const = default;
};

ReferenceOrder orderOf(const Diagram& diagram) {
  return {asVector(diagram.allElementIdentifiers()), asVector(diagram.allRelationshipIdentifiers()),
          asVector(diagram.allRelationshipLabelIdentifiers())};
}

// Takes the named objects out, then puts them back in ascending order of target.
template <class Identifier, class Indices>
void applyToReference(std::vector<Identifier>& order, const Indices& indices) {
  std::vector<std::pair<std::int64_t, Identifier>> moves;
  for (const auto& [identifier, target] : indices) moves.emplace_back(target, identifier);
  std::ranges::sort(moves);
  std::erase_if(order, [&](const Identifier& identifier) { return indices.contains(identifier); });
  for (const auto& [target, identifier] : moves) order.insert(order.begin() + target, identifier);
}

void applyToReference(ReferenceOrder& order, const ObjectsOrderChange& change) {
  applyToReference(order.elements, change.elementIdentifiersToIndices());
  applyToReference(order.relationships, change.relationshipIdentifiersToIndices());
  applyToReference(order.labels, change.relationshipLabelIdentifiersToIndices());
}

// Distinct targets, each a valid position of the final order.
template <class Identifier, class Indices>
Indices randomTargets(const std::vector<Identifier>& order, std::mt19937& random) {
  std::vector<std::int64_t> positions(order.size());
  for (std::size_t i = 0; i < positions.size(); ++i) positions[i] = static_cast<std::int64_t>(i);
  std::ranges::shuffle(positions, random);
  std::vector<Identifier> shuffled = order;
  std::ranges::shuffle(shuffled, random);
  Indices indices;
  const std::size_t count = random() % 4;
  for (std::size_t i = 0; i < count && i < order.size(); ++i) indices.emplace(shuffled[i], positions[i]);
  return indices;
}

TEST(ObjectsOrderChangeRandomTests, OrderChangesAndTheirUndoAgreeWithVectorsOnEveryStep) {
  std::mt19937 random(5);
  Diagram diagram = ringDiagram();
  ReferenceOrder reference = orderOf(diagram);
  // Each applied change with the snapshot that undoes it, as the undo history keeps them.
  std::vector<ObjectsOrderChange> undoStack;
  for (int step = 0; step < 400; ++step) {
    const unsigned action = random() % 4;
    if (action == 0 && !undoStack.empty()) {
      applyOrderChange(diagram, undoStack.back());
      applyToReference(reference, undoStack.back());
      undoStack.pop_back();
    } else {
      ObjectsOrderChange change = ObjectsOrderChange({}, {}, {});
      if (action == 1) {
        change = ObjectsOrderChange(
            randomTargets<ElementId, ObjectsOrderChange::ElementIndices>(reference.elements, random),
            randomTargets<RelationshipId, ObjectsOrderChange::RelationshipIndices>(reference.relationships, random),
            randomTargets<LabelId, ObjectsOrderChange::RelationshipLabelIndices>(reference.labels, random));
      } else {
        Diagram::ElementIdentifierSet elements;
        for (unsigned i = random() % 3; i > 0; --i) elements.insert(ElementId("e" + std::to_string(random() % elementCount)));
        Diagram::RelationshipLabelIdentifierSet labels;
        if (random() % 3 == 0) labels.insert(LabelId("l" + std::to_string(random() % elementCount)));
        change = makeBringToFrontOrderChange(diagram, elements, {}, labels);
      }
      Diagram::ElementIdentifierSet elements;
      for (const auto& [identifier, target] : change.elementIdentifiersToIndices()) elements.insert(identifier);
      Diagram::RelationshipIdentifierSet relationships;
      for (const auto& [identifier, target] : change.relationshipIdentifiersToIndices()) relationships.insert(identifier);
      Diagram::RelationshipLabelIdentifierSet labels;
      for (const auto& [identifier, target] : change.relationshipLabelIdentifiersToIndices()) labels.insert(identifier);
      undoStack.push_back(makeOrderChange(diagram, elements, relationships, labels));
      applyOrderChange(diagram, change);
      applyToReference(reference, change);
    }
    ASSERT_EQ(orderOf(diagram), reference) << "step " << step;
    for (std::size_t i = 0; i < reference.elements.size(); ++i) {
      ASSERT_EQ(diagram.indexOfElement(reference.elements[i]), static_cast<std::int64_t>(i));
      ASSERT_EQ(diagram.identifierOfElementAtIndex(static_cast<std::int64_t>(i)), reference.elements[i]);
    }
    for (std::size_t i = 0; i < reference.labels.size(); ++i)
      ASSERT_EQ(diagram.indexOfRelationshipLabel(reference.labels[i]), static_cast<std::int64_t>(i));
  }
  // Undoing everything gives the first order back.
  while (!undoStack.empty()) {
    applyOrderChange(diagram, undoStack.back());
    undoStack.pop_back();
  }
  EXPECT_EQ(orderOf(diagram), orderOf(ringDiagram()));
}

}  // namespace
}  // namespace plexa_model
