#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "diagram/DiagramTestBuilder.h"
#include "plexa_model/diagram/Diagram.h"
#include "plexa_model/types/EditedPalette.h"

namespace plexa_model {
namespace {

using namespace diagramtest;

template <class Range>
auto rangeAsVector(const Range& range) {
  std::vector<std::ranges::range_value_t<Range>> values;
  for (const auto& value : range) values.push_back(value);
  return values;
}

// ---- Making a diagram ----

TEST(Diagram, FromAPaletteHoldsItsTypesInOrderAndNoObjects) {
  const Palette& palette = Palette::universal();
  Diagram diagram(palette);
  EXPECT_EQ(rangeAsVector(*diagram.data.elementTypes | std::views::keys), identifiers(palette.elementTypes()));
  EXPECT_EQ(rangeAsVector(*diagram.data.relationshipTypes | std::views::keys), identifiers(palette.relationshipTypes()));
  for (const auto& [identifier, type] : *diagram.data.elementTypes) EXPECT_EQ(type.identifier, identifier);
  EXPECT_TRUE(diagram.allElements().empty());
  EXPECT_TRUE(diagram.allRelationships().empty());
  EXPECT_TRUE(diagram.allRelationshipLabels().empty());
  EXPECT_TRUE(diagram.allAttachments().empty());
  EXPECT_EQ(diagram.objectFramesUnionSet.unionRect(), std::nullopt);
  EXPECT_EQ(diagram.boundingRect(), GridRect(0, 0, 0, 0));
}

TEST(Diagram, FromTheEmptyPaletteAnswersEveryPositionWithAnError) {
  Diagram diagram(Palette::empty());
  EXPECT_TRUE(diagram.data.elementTypes->empty());
  EXPECT_TRUE(diagram.data.relationshipTypes->empty());
  EXPECT_TRUE(diagram.elementIndices().empty());
  EXPECT_TRUE(diagram.relationshipIndices().empty());
  EXPECT_TRUE(diagram.relationshipLabelIndices().empty());
  EXPECT_TRUE(diagram.allElementIdentifiers().empty());
  EXPECT_TRUE(diagram.allAttachmentIdentifiers().empty());
  expectThrows([&] { diagram.identifierOfElementAtIndex(0); }, DiagramError::elementMissingAtIndex(0));
  EXPECT_TRUE(diagram.loadIndexedRelationshipLabels(std::vector<LabelId>{}).empty());
}

TEST(Diagram, PaletteForEditingStartsFromTheTypesAndMarksTheUsedOnes) {
  Diagram diagram = chainDiagram();
  EditedPalette edited = diagram.paletteForEditing();
  Palette palette = edited.makePalette();
  EXPECT_EQ(identifiers(palette.elementTypes()), identifiers(Palette::universal().elementTypes()));
  EXPECT_EQ(identifiers(palette.relationshipTypes()), identifiers(Palette::universal().relationshipTypes()));
  EXPECT_FALSE(edited.changeInfo().hasChanges());

  // The builder gives every object the first type of its kind.
  const auto& elementTypes = Palette::universal().elementTypes();
  EXPECT_TRUE(edited.elementTypesCollection.existingEntry(elementTypes[0].identifier).origin.asExisting().inUse);
  EXPECT_FALSE(edited.elementTypesCollection.existingEntry(elementTypes[1].identifier).origin.asExisting().inUse);
  const auto& relationshipTypes = Palette::universal().relationshipTypes();
  EXPECT_TRUE(edited.relationshipTypesCollection.existingEntry(relationshipTypes[0].identifier).origin.asExisting().inUse);

  EditedPalette empty = Diagram(Palette::empty()).paletteForEditing();
  EXPECT_TRUE(empty.makePalette().elementTypes().empty());
  EXPECT_TRUE(empty.makePalette().relationshipTypes().empty());
}

// ---- Lookups ----

TEST(Diagram, LooksUpEveryKindByIdentifierAndPosition) {
  Diagram diagram = chainDiagram();

  EXPECT_EQ(rangeAsVector(diagram.allElementIdentifiers()), (std::vector<ElementId>{"a", "b", "c", "d"}));
  EXPECT_EQ(identifiers(diagram.allElements()), (std::vector<ElementId>{"a", "b", "c", "d"}));
  EXPECT_EQ(rangeAsVector(diagram.allRelationshipIdentifiers()), (std::vector<RelationshipId>{"r", "s"}));
  EXPECT_EQ(rangeAsVector(diagram.allRelationshipLabelIdentifiers()), (std::vector<LabelId>{"l"}));
  EXPECT_EQ(diagram.allAttachments().size(), 4u);

  EXPECT_EQ(diagram.loadElement("c").caption, ElementCaption("C"));
  EXPECT_EQ(diagram.loadRelationship("s").sourceAttachmentIdentifier, AttachmentId("s.source"));
  EXPECT_EQ(diagram.loadRelationshipLabel("l").relationshipIdentifier, RelationshipId("r"));
  EXPECT_EQ(diagram.loadAttachment("r.source").kind, AttachmentKind::fixed(ElementAnchor(GridRectEdge::right)));
  EXPECT_TRUE(diagram.containsElement("d"));
  EXPECT_TRUE(diagram.containsRelationship("r"));
  EXPECT_TRUE(diagram.containsRelationshipLabel("l"));
  EXPECT_TRUE(diagram.containsAttachment("s.target"));

  EXPECT_EQ(diagram.indexOfElement("c"), 2);
  EXPECT_EQ(diagram.identifierOfElementAtIndex(3), ElementId("d"));
  EXPECT_EQ(diagram.indexOfRelationship("s"), 1);
  EXPECT_EQ(diagram.identifierOfRelationshipAtIndex(1), RelationshipId("s"));
  EXPECT_EQ(diagram.indexOfRelationshipLabel("l"), 0);
  EXPECT_EQ(diagram.identifierOfRelationshipLabelAtIndex(0), LabelId("l"));
  EXPECT_EQ(rangeAsVector(diagram.elementIndices()), (std::vector<std::int64_t>{0, 1, 2, 3}));
  EXPECT_EQ(rangeAsVector(diagram.relationshipIndices()), (std::vector<std::int64_t>{0, 1}));

  EXPECT_EQ(diagram.identifierOfRelationshipForRelationshipLabel("l"), RelationshipId("r"));
}

TEST(Diagram, EachMissingObjectGivesItsOwnError) {
  Diagram diagram = chainDiagram();
  struct Case {
    const char* name;
    std::function<void()> query;
    DiagramError expected;
  };
  // Identifiers of one text but another kind are not found either.
  const Case cases[] = {
      {"load element", [&] { diagram.loadElement("r"); }, DiagramError::elementMissing("r")},
      {"index of element", [&] { diagram.indexOfElement("x"); }, DiagramError::elementMissing("x")},
      {"element at -1", [&] { diagram.identifierOfElementAtIndex(-1); }, DiagramError::elementMissingAtIndex(-1)},
      {"element at 4", [&] { diagram.identifierOfElementAtIndex(4); }, DiagramError::elementMissingAtIndex(4)},
      {"load relationship", [&] { diagram.loadRelationship("a"); }, DiagramError::relationshipMissing("a")},
      {"index of relationship", [&] { diagram.indexOfRelationship("x"); }, DiagramError::relationshipMissing("x")},
      {"relationship at -1", [&] { diagram.identifierOfRelationshipAtIndex(-1); },
       DiagramError::relationshipMissingAtIndex(-1)},
      {"relationship at 2", [&] { diagram.identifierOfRelationshipAtIndex(2); },
       DiagramError::relationshipMissingAtIndex(2)},
      {"load label", [&] { diagram.loadRelationshipLabel("r"); }, DiagramError::relationshipLabelMissing("r")},
      {"index of label", [&] { diagram.indexOfRelationshipLabel("x"); }, DiagramError::relationshipLabelMissing("x")},
      {"label at 1", [&] { diagram.identifierOfRelationshipLabelAtIndex(1); },
       DiagramError::relationshipLabelMissingAtIndex(1)},
      {"relationship of label", [&] { diagram.identifierOfRelationshipForRelationshipLabel("x"); },
       DiagramError::relationshipLabelMissing("x")},
      {"relationships of labels", [&] { diagram.identifiersOfRelationshipsForRelationshipLabels({"l", "x"}); },
       DiagramError::relationshipLabelMissing("x")},
      {"load attachment", [&] { diagram.loadAttachment(AttachmentId("a")); }, DiagramError::attachmentMissing("a")},
      {"indexed elements", [&] { diagram.loadIndexedElements(std::vector<ElementId>{"a", "x", "b"}); },
       DiagramError::elementMissing("x")},
      {"indexed relationships", [&] { diagram.loadIndexedRelationships(std::vector<RelationshipId>{"y"}); },
       DiagramError::relationshipMissing("y")},
      {"indexed labels", [&] { diagram.loadIndexedRelationshipLabels(std::vector<LabelId>{"l", "z"}); },
       DiagramError::relationshipLabelMissing("z")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expectThrows(c.query, c.expected);
  }
  EXPECT_FALSE(diagram.containsElement("r"));
  EXPECT_FALSE(diagram.containsRelationship("a"));
  EXPECT_FALSE(diagram.containsRelationshipLabel("r"));
  EXPECT_FALSE(diagram.containsAttachment("r"));
}

TEST(Diagram, IndexedLoadsAreSortedByPositionAndStable) {
  Diagram diagram = chainDiagram();
  auto pairs = diagram.loadIndexedElements(std::vector<ElementId>{"c", "a", "c"});
  ASSERT_EQ(pairs.size(), 3u);
  EXPECT_EQ(pairs[0].first, 0);
  EXPECT_EQ(pairs[0].second.identifier, ElementId("a"));
  EXPECT_EQ(pairs[1].first, 2);
  EXPECT_EQ(pairs[2].first, 2);
  expectSameElement(pairs[2].second, diagram.loadElement("c"));

  auto relationships = diagram.loadIndexedRelationships(RelationshipIdSet{"s", "r"});
  ASSERT_EQ(relationships.size(), 2u);
  EXPECT_EQ(relationships[0].second.identifier, RelationshipId("r"));
  EXPECT_EQ(relationships[1].first, 1);
}

TEST(Diagram, RelationshipsOfLabelsCollapseLabelsOfOneRelationship) {
  Diagram diagram = DiagramBuilder(Palette::universal())
                        .element("a", GridRect(0, 0, 4, 4))
                        .element("b", GridRect(10, 0, 4, 4))
                        .relationship("r", "a", "b")
                        .label("l1", "r", SubGridPoint(0, 0))
                        .build();
  // A second label of the same relationship, stored beside the first.
  RelationshipLabel second = diagram.loadRelationshipLabel("l1");
  second.identifier = "l2";
  diagram.data.relationshipLabels.mutate().insert({second.identifier, second});
  EXPECT_EQ(diagram.identifiersOfRelationshipsForRelationshipLabels({"l1", "l2"}), RelationshipIdSet{"r"});
}

// ---- Values and snapshots ----

TEST(Diagram, CopiesAndSnapshotsAreIndependentOfLaterChanges) {
  Diagram diagram = chainDiagram();
  auto elementsBefore = diagram.allElements();
  auto identifiersBefore = diagram.allElementIdentifiers();
  Diagram copy = diagram;
  EXPECT_TRUE(copy.data.elements.sharesStorageWith(diagram.data.elements));

  Element changed = diagram.loadElement("a");
  changed.caption = "changed";
  EXPECT_EQ(diagram.loadElement("a").caption, ElementCaption("A"));

  diagram.data.elements.mutate().erase("b");
  diagram.data.elements.mutate().at("a").caption = "edited";
  EXPECT_FALSE(copy.data.elements.sharesStorageWith(diagram.data.elements));
  EXPECT_EQ(rangeAsVector(identifiersBefore), (std::vector<ElementId>{"a", "b", "c", "d"}));
  EXPECT_EQ(elementsBefore.begin()->caption, ElementCaption("A"));
  EXPECT_EQ(copy.loadElement("a").caption, ElementCaption("A"));
  EXPECT_TRUE(copy.containsElement("b"));
  EXPECT_EQ(diagram.loadElement("a").caption, ElementCaption("edited"));
  // Maps that were not changed are still shared.
  EXPECT_TRUE(copy.data.relationships.sharesStorageWith(diagram.data.relationships));

  // The snapshot walks both ways.
  auto last = std::prev(identifiersBefore.end());
  EXPECT_EQ(*last, ElementId("d"));
  static_assert(std::ranges::bidirectional_range<decltype(identifiersBefore)>);
  static_assert(std::ranges::forward_range<decltype(diagram.allAttachments())>);
}

TEST(Diagram, ACopyReadOnAnotherThreadIsNotChangedByEdits) {
  Diagram diagram = chainDiagram();
  Diagram snapshot = diagram;
  std::thread reader([&] {
    for (int round = 0; round < 200; ++round)
      for (const Element& element : snapshot.allElements()) ASSERT_FALSE(element.caption.string.empty());
  });
  for (int round = 0; round < 200; ++round)
    diagram.data.elements.mutate().at("a").caption = ElementCaption("round " + std::to_string(round));
  reader.join();
  EXPECT_EQ(snapshot.loadElement("a").caption, ElementCaption("A"));
}

// ---- The union of object frames ----

TEST(Diagram, ObjectFramesCoverElementsRoutesAndLabels) {
  Diagram diagram = chainDiagram();
  // Elements span (0, 0) to (34, 34); the routes and the label lie inside.
  EXPECT_EQ(diagram.boundingRect(), GridRect(0, 0, 34, 34));
  EXPECT_EQ(objectFrame(diagram.loadRelationship("r")), GridRect(2, 2, 10, 0));
  EXPECT_EQ(objectFrame(diagram.loadRelationshipLabel("l")), GridRect(6, 1, 2, 2));
}

TEST(Diagram, LabelFramesRoundOutwardsOnBothSidesOfZero) {
  struct Case {
    SubGridPoint center;
    GridSize size;
    GridRect expected;
  };
  const Case cases[] = {
      {{3, 4}, {1, 1}, GridRect(1, 1, 1, 2)},
      {{-3, 0}, {1, 1}, GridRect(-2, -1, 1, 2)},
      {{4, 5}, {3, 1}, GridRect(0, 2, 4, 1)},
      {{10, 6}, {3, 2}, GridRect(3, 2, 4, 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(toolwerk::debugText(c.center));
    RelationshipLabel label("l", "r", RelationshipLabelGeometry(c.center, c.size), "", RelationshipLabelAdjustmentState::default_);
    EXPECT_EQ(objectFrame(label), c.expected);
  }
}

class DiagramObjectFrames : public ::testing::Test {
 protected:
  // A sets the left and top edges, B the right and bottom edges, C lies inside.
  Diagram diagram = DiagramBuilder()
                        .element("A", GridRect(0, 0, 2, 2))
                        .element("B", GridRect(5, 5, 2, 2))
                        .element("C", GridRect(2, 2, 1, 1))
                        .build();

  void moveElement(const ElementId& identifier, GridRect frame) {
    Element& element = diagram.data.elements.mutate().at(identifier);
    element.geometry.frame = frame;
    diagram.updateObjectFrames(std::vector<Element>{element}, std::vector<Relationship>{},
                               std::vector<RelationshipLabel>{});
  }
  void removeElements(const ElementIdSet& identifiers) {
    eraseKeysKeepingOrder(diagram.data.elements.mutate(), identifiers);
    diagram.removeObjectFrames(identifiers, RelationshipIdSet{}, LabelIdSet{});
  }
};

TEST_F(DiagramObjectFrames, InsertionWidensTheUnion) {
  EXPECT_EQ(diagram.boundingRect(), GridRect(0, 0, 7, 7));
  Element outside("E", diagram.loadElement("A").typeIdentifier, {}, ElementGeometry(GridRect(10, -3, 2, 2), SubGridSize(2, 1)),
                  "");
  diagram.data.elements.mutate().insert({outside.identifier, outside});
  diagram.updateObjectFrames(std::vector<Element>{outside}, std::vector<Relationship>{}, std::vector<RelationshipLabel>{});
  EXPECT_EQ(diagram.boundingRect(), GridRect(0, -3, 12, 10));
  // Removing it again gives back the earlier union, although it defined two edges.
  removeElements({"E"});
  EXPECT_EQ(diagram.boundingRect(), GridRect(0, 0, 7, 7));
}

TEST_F(DiagramObjectFrames, MovingTheBorderObjectRecomputesFromAllFrames) {
  // A defined the left and top edges; moved right, C's frame gives the new left and top edge.
  moveElement("A", GridRect(4, 3, 2, 2));
  EXPECT_EQ(diagram.boundingRect(), GridRect(2, 2, 5, 5));
  // Now C gives the left and top edges: moving it inwards shrinks the union, outwards widens it.
  moveElement("C", GridRect(3, 3, 1, 1));
  EXPECT_EQ(diagram.boundingRect(), GridRect(3, 3, 4, 4));
  moveElement("C", GridRect(-5, 3, 1, 1));
  EXPECT_EQ(diagram.boundingRect(), GridRect(-5, 3, 12, 4));
}

TEST_F(DiagramObjectFrames, RemovalRecomputesOnlyWhenABorderFrameLeaves) {
  removeElements({"C"});
  EXPECT_EQ(diagram.boundingRect(), GridRect(0, 0, 7, 7));
  removeElements({"B"});
  EXPECT_EQ(diagram.boundingRect(), GridRect(0, 0, 2, 2));
  removeElements({"A", "unknown"});
  EXPECT_EQ(diagram.objectFramesUnionSet.unionRect(), std::nullopt);
  EXPECT_EQ(diagram.boundingRect(), GridRect(0, 0, 0, 0));
}

TEST(Diagram, FramesOfEqualIdentifierTextsOfDifferentKindsStayApart) {
  Diagram diagram = DiagramBuilder()
                        .element("x", GridRect(0, 0, 4, 4))
                        .element("y", GridRect(20, 0, 4, 4))
                        .relationship("x", "x", "y")
                        .label("x", "x", SubGridPoint(24, 40), GridSize(2, 2))
                        .build();
  EXPECT_EQ(diagram.boundingRect(), GridRect(0, 0, 24, 21));
  // Removing the label's frame leaves the element's and the relationship's frames.
  diagram.removeObjectFrames(ElementIdSet{}, RelationshipIdSet{}, LabelIdSet{"x"});
  EXPECT_EQ(diagram.boundingRect(), GridRect(0, 0, 24, 4));
  diagram.removeObjectFrames(ElementIdSet{"x"}, RelationshipIdSet{}, LabelIdSet{});
  EXPECT_EQ(diagram.boundingRect(), GridRect(2, 0, 22, 4));
}

// ---- Ordered storage ----

TEST(InsertionOrderedMap, ErasingManyKeysKeepsTheOrderOfTheRest) {
  InsertionOrderedMap<int, std::string> map;
  for (int key = 0; key < 10; ++key) map.insert({key, std::to_string(key)});
  EXPECT_EQ(eraseKeysKeepingOrder(map, std::unordered_set<int>{7, 2, 3, 42}), 3u);
  EXPECT_EQ(rangeAsVector(map | std::views::keys), (std::vector<int>{0, 1, 4, 5, 6, 8, 9}));
  EXPECT_EQ(map.at(8), "8");
  EXPECT_EQ(map.find(9) - map.begin(), 6);
  EXPECT_EQ(eraseKeysKeepingOrder(map, std::unordered_set<int>{0}), 1u);
  EXPECT_EQ(rangeAsVector(map | std::views::keys), (std::vector<int>{1, 4, 5, 6, 8, 9}));
  EXPECT_EQ(eraseKeysKeepingOrder(map, std::unordered_set<int>{}), 0u);
  EXPECT_EQ(map.size(), 6u);
}

}  // namespace
}  // namespace plexa_model
