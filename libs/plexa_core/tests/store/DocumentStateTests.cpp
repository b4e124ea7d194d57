#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DocumentStoreTestSupport.h"
#include "plexa_core/canvas/DynamicColorableCanvasObject.h"
#include "plexa_core/store/DocumentState.h"
#include "plexa_core/store/DocumentStateDynamicColors.h"
#include "plexa_core/store/DocumentStateRename.h"
#include "plexa_core/store/DocumentStateZoom.h"
#include "plexa_core/test_support/FakeScalableCanvasObject.h"

namespace plexa_core {
namespace {

using namespace store_test_support;

TEST(DocumentState, ANewStateIsAnEmptyDocumentAtTheBaseZoom) {
  const CanvasZoomLevelScale& levels = CanvasZoomLevelScale::default_();
  const DynamicColorSet colors{DynamicColors{vellox::Color::black, vellox::Color::white}, DynamicColors::initial};
  const DocumentState state(DocumentStateConfiguration{levels, colors});

  EXPECT_FALSE(state.undoState.canUndo());
  EXPECT_FALSE(state.undoState.canRedo());
  EXPECT_TRUE(state.diagram.allElementIdentifiers().begin() == state.diagram.allElementIdentifiers().end());
  EXPECT_EQ(state.theme.identifier(), plexa_model::Theme::default_().identifier());
  const CanvasState& canvas = state.canvasState;
  EXPECT_EQ(canvas.constants.hoverMenuTimerInterval, 0.2);
  EXPECT_EQ(canvas.scale.zoom.currentLevel, levels.baseZoomLevel());
  EXPECT_EQ(canvas.scale.zoom.currentFocusPoint, std::nullopt);
  EXPECT_EQ(canvas.scale.gridSpacing, 18);
  EXPECT_EQ(canvas.dynamicColorSet, colors);
  EXPECT_EQ(canvas.selection, CanvasSelection::empty());
  EXPECT_EQ(canvas.hover, CanvasHover::none());
  EXPECT_EQ(canvas.hoverMenuDisplayState, CanvasHoverMenuDisplayState::initial());
  EXPECT_EQ(canvas.elementAttachmentDisplayState, ElementAttachmentDisplayState::initial());
  EXPECT_EQ(canvas.pasteLocationState.currentRule, PasteLocationRule::currentScrollRect());
  EXPECT_EQ(canvas.pasteLocationState.recentResetPayloadIdentifier, std::nullopt);
  EXPECT_EQ(canvas.recentContextMenuPosition, std::nullopt);
  EXPECT_EQ(canvas.cursorState.baseCursor, Cursor::arrow());
  EXPECT_EQ(canvas.cursorState.momentaryCursor, std::nullopt);
  EXPECT_EQ(state.interactionState.currentSession, nullptr);
  EXPECT_FALSE(state.interactionState.interactiveGeometry.has_value());
  EXPECT_FALSE(state.interactionState.interactiveOrdering.has_value());
  EXPECT_EQ(state.debugState, DebugState{});
  EXPECT_TRUE(state.canvasContent.orderedLayers().empty());
}

TEST(DocumentState, ACopyIsSeparateAndClonesTheRunningSession) {
  DocumentState state = storeTestStateWithObjects();
  state.interactionState.currentSession = std::make_unique<ElementCaptionEditSession>(
      ElementCaptionEditSessionParameters{storeTestElement("e0"), true, InteractiveOrdering{}},
      ElementCaptionEditSessionState{InteractiveGeometry{}, std::nullopt});

  DocumentState copy = state.copy();
  copy.canvasState.cursorState.baseCursor = Cursor::crosshair();
  copy.interactionState.currentSessionAs<ElementCaptionEditSession>()->state.newCaption =
      plexa_model::ElementCaption("typed");

  EXPECT_EQ(state.canvasState.cursorState.baseCursor, Cursor::arrow());
  EXPECT_EQ(state.interactionState.currentSessionAs<ElementCaptionEditSession>()->state.newCaption, std::nullopt);
  EXPECT_EQ(storeTestAllObjects(copy.canvasContent), storeTestAllObjects(state.canvasContent));
  EXPECT_NE(copy.interactionState.currentSession.get(), state.interactionState.currentSession.get());
}

TEST(DocumentStateDynamicColors, EveryObjectIsRestampedAndOnlyAdoptersRecoloured) {
  DocumentState state = storeTestStateWithObjects();
  state.canvasContent.appendObject(
      test_support::FakeScalableCanvasObject("plain", CanvasScaleContext(state.canvasState.scale)),
      vellox::CanvasLayer(5), vellox::CanvasChangeToken("initial"));
  const vellox::CanvasContent before = state.canvasContent;
  const DynamicColorSet colors{DynamicColors{vellox::Color::black, vellox::Color::white}, DynamicColors::initial};

  setDynamicColorSet(state, colors, vellox::CanvasChangeToken("colours"));

  EXPECT_EQ(state.canvasState.dynamicColorSet, colors);
  EXPECT_EQ(storeTestRestampedObjects(state.canvasContent, before), storeTestAllObjects(before));
  const auto element = state.canvasContent.object(vellox::CanvasObjectIdentifier("element_e0"));
  ASSERT_TRUE(element.has_value());
  const auto* colourable = dynamic_cast<const DynamicColorableCanvasObject*>(&element->get());
  ASSERT_NE(colourable, nullptr);
  EXPECT_EQ(colourable->dynamicColorSet(), colors);
}

TEST(DocumentStateDynamicColors, AnEmptyContentChangesOnlyTheStoredSet) {
  DocumentState state(storeTestConfiguration());
  const DynamicColorSet colors{DynamicColors::initial, DynamicColors{vellox::Color::white, vellox::Color::black}};
  setDynamicColorSet(state, colors, vellox::CanvasChangeToken("colours"));
  EXPECT_EQ(state.canvasState.dynamicColorSet, colors);
  EXPECT_TRUE(state.canvasContent.orderedLayers().empty());
}

TEST(DocumentStateZoom, TheSameZoomStillRestampsEveryObject) {
  DocumentState state = storeTestStateWithObjects();
  const vellox::CanvasContent before = state.canvasContent;
  setZoom(state, state.canvasState.scale.zoom, vellox::CanvasChangeToken("zoom"));
  EXPECT_EQ(storeTestRestampedObjects(state.canvasContent, before), storeTestAllObjects(before));

  const CanvasZoom zoomedIn = state.canvasState.scale.zoom.changingLevel(
      static_cast<std::int64_t>(state.canvasState.scale.zoom.levelScale.zoomLevels().size()) - 1, std::nullopt);
  setZoom(state, zoomedIn, vellox::CanvasChangeToken("zoom 2"));
  EXPECT_EQ(state.canvasState.scale.zoom, zoomedIn);
  EXPECT_EQ(state.canvasState.scale.gridSpacing, 18);
}

TEST(DocumentStateCanvasObjects, InsertionAndRemovalFollowTheDiagram) {
  DocumentState state = storeTestStateWithObjects();
  removeCanvasObjectsForDiagramObjects(state, {storeTestElement("e2")}, {storeTestRelationship("r1")}, {});
  EXPECT_EQ(storeTestAllObjects(state.canvasContent),
            (std::vector<std::string>{"element_e0", "element_e1", "relationshipLabel_l0", "relationship_r0"}));

  state.canvasState.selection = CanvasSelection::ofRelationships(std::vector{storeTestRelationship("r1")});
  insertCanvasObjectsForDiagramObjects(state, {storeTestElement("e2")}, {storeTestRelationship("r1")}, {},
                                       storeTestStrings(), std::make_shared<test_support::FakeTextMeasurer>(),
                                       vellox::CanvasChangeToken("back"));
  EXPECT_EQ(storeTestAllObjects(state.canvasContent).size(), 6u);
}

// A session that edits no text.
class StoreTestMovementLikeSession final : public InteractionSession {
 public:
  std::unique_ptr<InteractionSession> clone() const override {
    return std::make_unique<StoreTestMovementLikeSession>(*this);
  }
};

enum class RenameTestSession { none, elementCaptionEdit, labelInsertion, labelCaptionEdit, otherSession };

struct RenameCase {
  const char* name;
  RenameTestSession session;
  bool selectsElement;
  bool allowInteractionTermination;
  bool expected;
};

class RenameCommandTest : public testing::TestWithParam<RenameCase> {};

TEST_P(RenameCommandTest, AvailabilityFollowsTextEditsAndSelection) {
  const RenameCase& c = GetParam();
  DocumentState state = storeTestStateWithObjects();
  if (c.selectsElement) state.canvasState.selection = CanvasSelection::ofElements(std::vector{storeTestElement("e0")});
  switch (c.session) {
    case RenameTestSession::none:
      break;
    case RenameTestSession::elementCaptionEdit:
      state.interactionState.currentSession = std::make_unique<ElementCaptionEditSession>(
          ElementCaptionEditSessionParameters{storeTestElement("e0"), false, InteractiveOrdering{}},
          ElementCaptionEditSessionState{});
      break;
    case RenameTestSession::labelInsertion:
      state.interactionState.currentSession = std::make_unique<RelationshipLabelInsertionSession>(
          RelationshipLabelInsertionSessionParameters{storeTestRelationship("r0"),
                                                      plexa_model::RelationshipLabelPosition::body,
                                                      plexa_model::RelationshipTypeAttributes::default_.labelStyle},
          RelationshipLabelInsertionSessionState{
              plexa_model::RelationshipLabelGeometry(plexa_model::SubGridPoint(13, 1), plexa_model::GridSize(2, 1)),
              plexa_model::RelationshipLabelCaption("")});
      break;
    case RenameTestSession::labelCaptionEdit:
      state.interactionState.currentSession = std::make_unique<RelationshipLabelCaptionEditSession>(
          RelationshipLabelCaptionEditSessionParameters{storeTestRelationship("r0"), storeTestLabel("l0"),
                                                        InteractiveOrdering{}},
          RelationshipLabelCaptionEditSessionState{});
      break;
    case RenameTestSession::otherSession:
      state.interactionState.currentSession = std::make_unique<StoreTestMovementLikeSession>();
      break;
  }
  EXPECT_EQ(canPerformRenameObjectCommand(state, c.allowInteractionTermination), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RenameCommandTest,
    testing::Values(RenameCase{"captionEditRefusedWithoutTermination", RenameTestSession::elementCaptionEdit, true, false, false},
                    RenameCase{"captionEditAllowedWithTermination", RenameTestSession::elementCaptionEdit, true, true, true},
                    RenameCase{"labelEditWithoutSelection", RenameTestSession::labelCaptionEdit, false, true, true},
                    RenameCase{"labelInsertionWithoutTermination", RenameTestSession::labelInsertion, true, false, false},
                    RenameCase{"noSessionEmptySelection", RenameTestSession::none, false, true, false},
                    RenameCase{"noSessionSelection", RenameTestSession::none, true, false, true},
                    RenameCase{"otherSessionIsNoTextEdit", RenameTestSession::otherSession, false, true, false},
                    RenameCase{"otherSessionWithSelection", RenameTestSession::otherSession, true, false, true}),
    [](const testing::TestParamInfo<RenameCase>& info) { return info.param.name; });

}  // namespace
}  // namespace plexa_core
