#include <gtest/gtest.h>

#include <array>
#include <ranges>

#include "LoadedDocumentFixture.h"
#include "plexa_core/store/DocumentStateSelection.h"
#include "plexa_model/diagram/DiagramError.h"
#include "plexa_model/operations/SubDiagramExtraction.h"

namespace plexa_core {
namespace {

using namespace store_test_support;

std::vector<std::string> selectionTestElementsOf(const plexa_model::Diagram& diagram) {
  std::vector<std::string> identifiers;
  for (const auto& identifier : diagram.allElementIdentifiers()) identifiers.push_back(identifier.rawIdentifier());
  return identifiers;
}

TEST(DocumentStateSelection, NoSubDiagramWithoutASelectedElement) {
  LoadedDocumentFixture f;
  DocumentState state = f.state().copy();
  EXPECT_EQ(extractSubDiagramForCurrentSelection(state), std::nullopt);

  state.canvasState.selection =
      CanvasSelection::ofRelationships(std::vector{storeTestRelationship("r0"), storeTestRelationship("r1")});
  EXPECT_EQ(extractSubDiagramForCurrentSelection(state), std::nullopt);
}

TEST(DocumentStateSelection, TheSubDiagramHoldsTheSelectionWithOnlyTheTypesItUses) {
  LoadedDocumentFixture f;
  DocumentState state = f.state().copy();
  // "r0" joins the selected elements, "r1" ends outside them.
  state.canvasState.selection =
      CanvasSelection::ofObjects(std::vector{storeTestElement("e0"), storeTestElement("e1")},
                                 std::vector{storeTestRelationship("r0"), storeTestRelationship("r1")});
  const std::optional<plexa_model::Diagram> sub = extractSubDiagramForCurrentSelection(state);
  ASSERT_TRUE(sub.has_value());
  EXPECT_EQ(selectionTestElementsOf(*sub), (std::vector<std::string>{"e0", "e1"}));
  const plexa_model::ObjectsInsertionSpecification content = plexa_model::makeObjectsInsertionSpecification(*sub);
  ASSERT_EQ(content.relationshipSpecifications.size(), 1u);
  EXPECT_EQ(content.relationshipSpecifications.front().identifier, storeTestRelationship("r0"));
  EXPECT_EQ(content.relationshipLabelSpecifications.size(), 1u);

  // "e0" and "e2" share one element type and use no relationship type.
  state.canvasState.selection = CanvasSelection::ofElements(std::vector{storeTestElement("e0"), storeTestElement("e2")});
  const std::optional<plexa_model::Diagram> sameType = extractSubDiagramForCurrentSelection(state);
  ASSERT_TRUE(sameType.has_value());
  EXPECT_EQ(sameType->data.elementTypes->size(), 1u);
  EXPECT_EQ(sameType->data.relationshipTypes->size(), 0u);
}

TEST(DocumentStateSelection, ASelectedElementTheDiagramLacksThrows) {
  LoadedDocumentFixture f;
  DocumentState state = f.state().copy();
  state.canvasState.selection = CanvasSelection::ofElements(std::vector{storeTestElement("gone")});
  EXPECT_THROW(extractSubDiagramForCurrentSelection(state), plexa_model::DiagramError);
}

TEST(DocumentStateSelection, ASelectionOfObjectIdentifiersCollapsesDuplicates) {
  const auto e0 = plexa_model::ObjectIdentifier::element(storeTestElement("e0"));
  const auto r0 = plexa_model::ObjectIdentifier::relationship(storeTestRelationship("r0"));
  EXPECT_EQ(CanvasSelection::ofObjectIdentifiers(std::vector{e0, e0}).items.size(), 1u);
  const CanvasSelection single = CanvasSelection::ofObjectIdentifiers(std::views::single(r0));
  EXPECT_TRUE(single.containsRelationship(storeTestRelationship("r0")));
  EXPECT_EQ(single.items.size(), 1u);
  EXPECT_EQ(toString(CanvasSelectionAdjustmentMode::extendByToggling), "extendByToggling");
}

TEST(DocumentStateCursor, ANewBaseCursorStaysBehindTheMomentaryOneUntilItIsReset) {
  LoadedDocumentFixture f;
  const Cursor momentary = Cursor::pointerDuplicate(DuplicationCursor::variantA);
  f.store->dispatch(CursorAction::setMomentary(momentary));
  f.store->dispatch(CursorAction::setBase(Cursor::crosshair()));
  EXPECT_EQ(f.state().canvasState.cursorState.baseCursor, Cursor::crosshair());
  EXPECT_EQ(f.state().canvasState.cursorState.effectiveCursor(), momentary);

  f.store->dispatch(CursorAction::resetMomentary());
  EXPECT_EQ(f.state().canvasState.cursorState.effectiveCursor(), Cursor::crosshair());
  // A new diagram starts with the arrow and no momentary cursor.
  f.store->dispatch(CursorAction::setMomentary(momentary));
  f.store->dispatch(DocumentLoadAction{plexa_model::DocumentContent(loadedDocumentDiagram())});
  EXPECT_EQ(f.state().canvasState.cursorState, CursorState::initial());
}

}  // namespace
}  // namespace plexa_core
