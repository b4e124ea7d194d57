#include <gtest/gtest.h>

#include <unordered_set>
#include <vector>

#include "plexa_core/store/CanvasSelection.h"
#include "plexa_core/store/DebugState.h"

namespace plexa_core {
namespace {

using ElementIdentifier = CanvasSelection::ElementIdentifier;
using RelationshipIdentifier = CanvasSelection::RelationshipIdentifier;

TEST(CanvasSelectionTests, ItemsKeepElementsAndRelationshipsApart) {
  // The same text names an element and a relationship: two items.
  const CanvasSelection selection = CanvasSelection::ofObjects(
      std::vector{ElementIdentifier("a"), ElementIdentifier("b"), ElementIdentifier("a")},
      std::vector{RelationshipIdentifier("a")});
  EXPECT_EQ(selection.items.size(), 3u);
  EXPECT_EQ(selection.elementIdentifiers(), (std::unordered_set{ElementIdentifier("a"), ElementIdentifier("b")}));
  EXPECT_EQ(selection.relationshipIdentifiers(), std::unordered_set{RelationshipIdentifier("a")});
  EXPECT_EQ(selection.identifiersOfObjects(plexa_model::ObjectKind::relationship),
            std::unordered_set{plexa_model::ObjectIdentifier::relationship(RelationshipIdentifier("a"))});
  EXPECT_TRUE(selection.containsElement(ElementIdentifier("b")));
  EXPECT_FALSE(selection.containsRelationship(RelationshipIdentifier("b")));
  EXPECT_EQ(selection.debugDescription(), R"(CanvasSelection(elements=["a", "b"], relationships=["a"]))");
}

TEST(CanvasSelectionTests, EqualityIsEqualityOfTheItemSets) {
  const auto byObjects = CanvasSelection::ofObjectIdentifiers(
      std::vector{plexa_model::ObjectIdentifier::relationship(RelationshipIdentifier("r")),
                  plexa_model::ObjectIdentifier::element(ElementIdentifier("e"))});
  EXPECT_EQ(byObjects, CanvasSelection::ofObjects(std::vector{ElementIdentifier("e")},
                                                  std::vector{RelationshipIdentifier("r")}));
  EXPECT_NE(CanvasSelection::ofElements(std::vector{ElementIdentifier("e")}),
            CanvasSelection::ofRelationships(std::vector{RelationshipIdentifier("e")}));
  EXPECT_TRUE(CanvasSelection::empty().items.empty());
}

TEST(DebugStateTests, ANewStateHasTheSystemCursorAndEverySwitchOff) {
  EXPECT_EQ(DebugState{}.debugDescription(),
            "DebugState(duplicationCursor=system, textDebugAppearanceEnabled=false, "
            "elementBodyGeometryOverlayShown=false, elementCaptionGeometryOverlayShown=false, "
            "elementHoverMenuActiveAreaShown=false, elementAttachmentOverlayFragmentMapShown=false, "
            "relationshipsActiveAreasShown=false, relationshipsBoundingRectsShown=false, "
            "disableLoopsRemovalForRelationshipRouteAdjustment=false)");
}

}  // namespace
}  // namespace plexa_core
