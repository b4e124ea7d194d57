#include <gtest/gtest.h>

#include "LoadedDocumentFixture.h"
#include "plexa_core/canvas/ElementCanvasObject.h"
#include "plexa_core/canvas/RelationshipCanvasObject.h"
#include "plexa_core/canvas/RelationshipLabelCanvasObject.h"
#include "plexa_core/store/DocumentStateReset.h"
#include "plexa_core/store/DocumentStateZoom.h"
#include "plexa_model/diagram/DiagramError.h"

namespace plexa_core {
namespace {

using namespace store_test_support;

const std::vector<std::string> resetTestAllDiagramObjects{
    "element_e0", "element_e1", "element_e2", "relationshipLabel_l0", "relationship_r0", "relationship_r1"};

DynamicColorSet resetTestColors() {
  DynamicColorSet colors = DynamicColorSet::initial;
  colors.lightThemeColors.selectionColor = vellox::Color(0.1, 0.2, 0.3, 1);
  return colors;
}

TEST(DocumentStateReset, LoadGivesEveryDiagramObjectAnUnselectedObjectUnderTheLoadToken) {
  LoadedDocumentFixture f;
  const DocumentState& state = f.state();

  EXPECT_TRUE(f.errors->errors().empty());
  EXPECT_EQ(storeTestAllObjects(state.canvasContent), resetTestAllDiagramObjects);
  EXPECT_EQ(objectsNotStampedWith(state.canvasContent, "token-1"), std::vector<std::string>{});
  EXPECT_FALSE(state.undoState.canUndo());
  EXPECT_FALSE(state.undoState.canRedo());
  const auto e2 = loadedDocumentObject<ElementCanvasObject>(state.canvasContent, "element_e2");
  EXPECT_FALSE(e2.interactionState().isSelected);
  EXPECT_EQ(e2.elementType().identifier, loadedDocumentPalette().elementTypes().at(0).identifier);
  const auto r1 = loadedDocumentObject<RelationshipCanvasObject>(state.canvasContent, "relationship_r1");
  EXPECT_EQ(r1.relationshipType().identifier, loadedDocumentPalette().relationshipTypes().at(1).identifier);
}

TEST(DocumentStateReset, ResetDropsZoomSelectionHoverAndSessionAndKeepsColoursAndDebugSwitches) {
  LoadedDocumentFixture f;
  DocumentState state = f.state().copy();
  const CanvasZoom zoomed = state.canvasState.scale.zoom.changingLevel(6, vellox::Point(3, 4));
  setZoom(state, zoomed, vellox::CanvasChangeToken("zoom"));
  state.canvasState.selection = CanvasSelection::ofElements(std::vector{storeTestElement("e0")});
  state.canvasState.hover = CanvasHover::element(ElementHover{storeTestElement("e1")});
  state.canvasState.constants.hoverMenuTimerInterval = 0.5;
  state.canvasState.dynamicColorSet = resetTestColors();
  state.interactionState.interactiveGeometry = InteractiveGeometry{};
  bool terminated = false;
  state.interactionState.terminationRoutine = [&](InteractionState&, vellox::CanvasContent&,
                                                  const InteractionStateValues&, const vellox::CanvasChangeToken&) {
    terminated = true;
  };
  state.debugState.textDebugAppearanceEnabled = true;
  state.debugState.relationshipsActiveAreasShown = true;

  resetStateForDiagram(state, loadedDocumentDiagram(), plexa_model::Theme::default_(), storeTestStrings(),
                       f.textMeasurer, vellox::CanvasChangeToken("reset"));

  const CanvasZoom& zoom = state.canvasState.scale.zoom;
  EXPECT_EQ(zoom.levelScale, CanvasZoomLevelScale::default_());
  EXPECT_EQ(zoom.currentLevel, CanvasZoomLevelScale::default_().baseZoomLevel());
  EXPECT_EQ(zoom.currentFocusPoint, std::nullopt);
  EXPECT_TRUE(state.canvasState.selection.items.empty());
  EXPECT_EQ(state.canvasState.hover, CanvasHover::none());
  EXPECT_EQ(state.canvasState.constants.hoverMenuTimerInterval, CanvasConstants().hoverMenuTimerInterval);
  EXPECT_EQ(state.interactionState.currentSession, nullptr);
  EXPECT_FALSE(state.interactionState.interactiveGeometry.has_value());
  EXPECT_FALSE(state.interactionState.terminationRoutine);
  EXPECT_FALSE(terminated);
  EXPECT_EQ(state.canvasState.dynamicColorSet, resetTestColors());
  EXPECT_TRUE(state.debugState.textDebugAppearanceEnabled);

  EXPECT_EQ(objectsNotStampedWith(state.canvasContent, "reset"), std::vector<std::string>{});
  const auto e0 = loadedDocumentObject<ElementCanvasObject>(state.canvasContent, "element_e0");
  EXPECT_FALSE(e0.interactionState().isSelected);
  EXPECT_EQ(e0.dynamicColorSet(), resetTestColors());
  EXPECT_TRUE(e0.debugAppearance().captionDebugAppearance.textHasDebugAppearance);
  EXPECT_EQ(e0.scaleContext(), CanvasScaleContext(state.canvasState.scale));
  const auto r0 = loadedDocumentObject<RelationshipCanvasObject>(state.canvasContent, "relationship_r0");
  EXPECT_TRUE(r0.debugAppearance().showsActiveAreas);
  EXPECT_EQ(r0.dynamicColorSet(), resetTestColors());
  const auto l0 = loadedDocumentObject<RelationshipLabelCanvasObject>(state.canvasContent, "relationshipLabel_l0");
  EXPECT_TRUE(l0.debugAppearance().textHasDebugAppearance);
}

TEST(DocumentStateReset, InitWithAPaletteGivesAContentWithoutLayers) {
  LoadedDocumentFixture f;
  f.store->dispatch(DocumentInitAction{loadedDocumentPalette(), plexa_model::Theme::default_()});

  EXPECT_TRUE(f.errors->errors().empty());
  EXPECT_TRUE(f.state().canvasContent.orderedLayers().empty());
  EXPECT_TRUE(f.state().canvasContent.allObjectIdentifiers().empty());
  EXPECT_EQ(f.state().diagram.allElementIdentifiers().size(), 0u);
}

TEST(DocumentStateReset, ABrokenDiagramFailsTheResetAndKeepsTheFormerDocument) {
  LoadedDocumentFixture f;
  f.store->dispatch(ZoomAction::zoomToLevel(6));
  const vellox::CanvasContent before = f.state().canvasContent;

  // A relationship whose target attachment is gone, in a diagram of other element identifiers.
  plexa_model::Diagram broken(plexa_model::Palette::universal());
  plexa_model::ObjectsInsertionSpecification insertion = storeTestInsertion();
  plexa_model::insertObjects(broken, insertion);
  broken.data.attachments.mutate().erase(plexa_model::Diagram::AttachmentIdentifier("t1"));
  f.store->dispatch(DocumentLoadAction{plexa_model::DocumentContent(std::move(broken))});

  ASSERT_EQ(f.errors->errors().size(), 1u);
  EXPECT_THROW(std::rethrow_exception(f.errors->errors().front()), plexa_model::DiagramError);
  const DocumentState& state = f.state();
  EXPECT_EQ(state.canvasState.scale.zoom.currentLevel.index, 6);
  EXPECT_FALSE(state.undoState.canUndo());
  EXPECT_EQ(state.theme.kind(), plexa_model::Theme::default_().kind());
  // Still the two types of each kind of the loaded palette, not the universal palette's.
  EXPECT_EQ(state.diagram.data.elementTypes->size(), 2u);
  EXPECT_EQ(state.diagram.allElementIdentifiers().size(), 3u);
  EXPECT_EQ(storeTestRestampedObjects(state.canvasContent, before), std::vector<std::string>{});
  EXPECT_EQ(storeTestAllObjects(state.canvasContent), resetTestAllDiagramObjects);
}

TEST(DocumentStateReset, TheBuilderRunsOnceBeforeTheStateChanges) {
  LoadedDocumentFixture f;
  DocumentState state = f.state().copy();
  state.debugState.elementBodyGeometryOverlayShown = true;
  int calls = 0;
  EXPECT_THROW(resetFor(state, plexa_model::Diagram(plexa_model::Palette::empty()), plexa_model::Theme::default_(),
                        [&](const plexa_model::Diagram& diagram, const plexa_model::Theme&, const DynamicColorSet&,
                            const CanvasScaleContext& scaleContext, const DebugState& debugState) -> vellox::CanvasContent {
                          ++calls;
                          EXPECT_EQ(diagram.allElementIdentifiers().size(), 0u);
                          EXPECT_EQ(scaleContext.scale.zoom.currentLevel, CanvasZoomLevelScale::default_().baseZoomLevel());
                          EXPECT_TRUE(debugState.elementBodyGeometryOverlayShown);
                          // The state is still the former one while the builder runs.
                          EXPECT_EQ(state.diagram.allElementIdentifiers().size(), 3u);
                          throw std::runtime_error("builder failed");
                        }),
               std::runtime_error);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(state.diagram.allElementIdentifiers().size(), 3u);
  EXPECT_EQ(storeTestAllObjects(state.canvasContent), resetTestAllDiagramObjects);
}

}  // namespace
}  // namespace plexa_core
