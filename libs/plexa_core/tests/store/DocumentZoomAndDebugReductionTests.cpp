#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "LoadedDocumentFixture.h"
#include "plexa_core/canvas/CanvasLayers.h"
#include "plexa_core/canvas/CanvasObjectIdentifiers.h"
#include "plexa_core/canvas/ElementCanvasObject.h"
#include "plexa_core/canvas/ElementHoverMenuCanvasObject.h"
#include "plexa_core/canvas/RelationshipCanvasObject.h"
#include "plexa_core/canvas/RelationshipLabelCanvasObject.h"
#include "plexa_core/store/DocumentDebugReduction.h"
#include "plexa_core/store/DocumentStateReset.h"

namespace plexa_core {
namespace {

using namespace store_test_support;

const std::vector<std::string> zoomDebugTestAllDiagramObjects{
    "element_e0", "element_e1", "element_e2", "relationshipLabel_l0", "relationship_r0", "relationship_r1"};

TEST(DocumentZoomReduction, MovesAlongTheLevelsAndReStampsEveryObject) {
  const vellox::Point p1(10, 20);
  const vellox::Point p2(30, 40);
  struct ZoomCase {
    const char* name;
    std::vector<ZoomAction> setup;
    ZoomAction action;
    std::int64_t expectedIndex;
    std::optional<vellox::Point> expectedFocus;
  };
  // The default scale: nine levels, base index 3.
  const std::vector<ZoomCase> cases{
      {"in takes its focus", {}, ZoomAction::zoomIn(p1), 4, p1},
      {"out without focus clears it", {ZoomAction::zoomIn(p1)}, ZoomAction::zoomOut(std::nullopt), 3, std::nullopt},
      {"in at the last level keeps level and focus",
       {ZoomAction::zoomToLevel(7), ZoomAction::zoomIn(p1)},
       ZoomAction::zoomIn(p2),
       8,
       p1},
      {"out at the first level keeps level and focus",
       {ZoomAction::zoomToLevel(1), ZoomAction::zoomOut(p1)},
       ZoomAction::zoomOut(p2),
       0,
       p1},
      {"to level -1 changes nothing", {ZoomAction::zoomIn(p1)}, ZoomAction::zoomToLevel(-1), 4, p1},
      {"to the level count changes nothing", {ZoomAction::zoomIn(p1)}, ZoomAction::zoomToLevel(9), 4, p1},
      {"to the current level keeps the focus", {ZoomAction::zoomIn(p1)}, ZoomAction::zoomToLevel(4), 4, p1},
      {"to another level clears the focus", {ZoomAction::zoomIn(p1)}, ZoomAction::zoomToLevel(6), 6, std::nullopt},
      {"to base clears the focus", {ZoomAction::zoomIn(p1), ZoomAction::zoomIn(p2)}, ZoomAction::zoomToBase(), 3,
       std::nullopt},
  };
  for (const ZoomCase& c : cases) {
    SCOPED_TRACE(c.name);
    LoadedDocumentFixture f;
    for (const ZoomAction& action : c.setup) f.store->dispatch(action);
    f.store->dispatch(c.action);

    const DocumentState& state = f.state();
    EXPECT_TRUE(f.errors->errors().empty());
    const CanvasZoom& zoom = state.canvasState.scale.zoom;
    EXPECT_EQ(zoom.currentLevel, CanvasZoomLevelScale::default_().zoomLevels().at(c.expectedIndex));
    EXPECT_EQ(zoom.currentFocusPoint, c.expectedFocus);
    EXPECT_EQ(objectsNotStampedWith(state.canvasContent, f.lastToken()), std::vector<std::string>{});
    const CanvasScaleContext expectedContext(state.canvasState.scale);
    EXPECT_EQ(loadedDocumentObject<ElementCanvasObject>(state.canvasContent, "element_e1").scaleContext(),
              expectedContext);
    EXPECT_EQ(loadedDocumentObject<RelationshipCanvasObject>(state.canvasContent, "relationship_r0").scaleContext(),
              expectedContext);
    EXPECT_EQ(
        loadedDocumentObject<RelationshipLabelCanvasObject>(state.canvasContent, "relationshipLabel_l0").scaleContext(),
        expectedContext);
  }
}

struct DebugAppearancesOfLoadedDocument {
  ElementDebugAppearance element;
  RelationshipDebugAppearance relationship;
  RelationshipLabelDebugAppearance label;

  static DebugAppearancesOfLoadedDocument of(const vellox::CanvasContent& content) {
    return {loadedDocumentObject<ElementCanvasObject>(content, "element_e2").debugAppearance(),
            loadedDocumentObject<RelationshipCanvasObject>(content, "relationship_r1").debugAppearance(),
            loadedDocumentObject<RelationshipLabelCanvasObject>(content, "relationshipLabel_l0").debugAppearance()};
  }
  bool operator==(const DebugAppearancesOfLoadedDocument&) const = default;
};

TEST(DocumentDebugReduction, ObjectSwitchesShowOnEveryObjectAndTogglingTwiceRestoresThem) {
  using Toggle = DebugAction::Toggle;
  struct ObjectSwitchCase {
    Toggle toggle;
    bool DebugState::*flag;
    // Whether the switch shows on the element, the relationship and the label.
    bool (*shows)(const DebugAppearancesOfLoadedDocument&);
  };
  const std::vector<ObjectSwitchCase> cases{
      {Toggle::toggleDebugTextAppearance, &DebugState::textDebugAppearanceEnabled,
       [](const DebugAppearancesOfLoadedDocument& a) {
         return a.element.captionDebugAppearance.textHasDebugAppearance && a.label.textHasDebugAppearance;
       }},
      {Toggle::toggleShowElementBodyGeometryOverlay, &DebugState::elementBodyGeometryOverlayShown,
       [](const DebugAppearancesOfLoadedDocument& a) { return a.element.bodyDebugAppearance.showsGeometryOverlay; }},
      {Toggle::toggleShowElementCaptionGeometryOverlay, &DebugState::elementCaptionGeometryOverlayShown,
       [](const DebugAppearancesOfLoadedDocument& a) { return a.element.captionDebugAppearance.showsGeometryOverlay; }},
      {Toggle::toggleShowRelationshipsActiveAreas, &DebugState::relationshipsActiveAreasShown,
       [](const DebugAppearancesOfLoadedDocument& a) { return a.relationship.showsActiveAreas; }},
      {Toggle::toggleShowRelationshipsBoundingRects, &DebugState::relationshipsBoundingRectsShown,
       [](const DebugAppearancesOfLoadedDocument& a) { return a.relationship.showsBoundingRect; }},
  };
  for (const ObjectSwitchCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.toggle));
    LoadedDocumentFixture f;
    const auto first = DebugAppearancesOfLoadedDocument::of(f.state().canvasContent);
    ASSERT_FALSE(c.shows(first));

    f.store->dispatch(DebugAction::toggle(c.toggle));
    EXPECT_TRUE(f.state().debugState.*c.flag);
    const auto toggled = DebugAppearancesOfLoadedDocument::of(f.state().canvasContent);
    EXPECT_TRUE(c.shows(toggled));
    // Only the one switch changed.
    DebugState onlyThisSwitch;
    onlyThisSwitch.*c.flag = true;
    EXPECT_EQ(f.state().debugState, onlyThisSwitch);
    EXPECT_EQ(objectsNotStampedWith(f.state().canvasContent, f.lastToken()), std::vector<std::string>{});

    f.store->dispatch(DebugAction::toggle(c.toggle));
    EXPECT_FALSE(f.state().debugState.*c.flag);
    EXPECT_EQ(DebugAppearancesOfLoadedDocument::of(f.state().canvasContent), first);
    EXPECT_EQ(f.lastToken(), "token-3");
    EXPECT_EQ(objectsNotStampedWith(f.state().canvasContent, "token-3"), std::vector<std::string>{});
  }
}

TEST(DocumentDebugReduction, TheHoverMenuSwitchChangesOnlyTheFlagWithoutAMenuAndTheMenuWhenShown) {
  LoadedDocumentFixture f;
  const vellox::CanvasContent before = f.state().canvasContent;
  f.store->dispatch(DebugAction::toggle(DebugAction::Toggle::toggleShowElementHoverMenuActiveArea));
  EXPECT_TRUE(f.errors->errors().empty());
  EXPECT_TRUE(f.state().debugState.elementHoverMenuActiveAreaShown);
  EXPECT_EQ(storeTestRestampedObjects(f.state().canvasContent, before), std::vector<std::string>{});

  DocumentState state = f.state().copy();
  state.canvasContent.appendObject(
      ElementHoverMenuCanvasObject(storeTestElement("e0"), plexa_model::GridRect(0, 0, 6, 4), ElementHoverMenuState::normal(),
                                   ElementHoverMenuDebugAppearance{true}, CanvasScaleContext(state.canvasState.scale)),
      canvas_layer::interaction, vellox::CanvasChangeToken("menu"));
  const vellox::CanvasContent withMenu = state.canvasContent;
  reduceDebugAction(state, DebugAction::toggle(DebugAction::Toggle::toggleShowElementHoverMenuActiveArea),
                    vellox::CanvasChangeToken("debug"));
  EXPECT_EQ(storeTestRestampedObjects(state.canvasContent, withMenu), std::vector<std::string>{std::string(canvas_object_identifier::elementHoverMenu().rawValue())});
  EXPECT_FALSE(loadedDocumentObject<ElementHoverMenuCanvasObject>(state.canvasContent,
                                                             std::string(canvas_object_identifier::elementHoverMenu().rawValue()))
                   .debugAppearance()
                   .showsHitArea);
}

TEST(DocumentDebugReduction, CursorIntervalAndLoopsSwitchTouchNoObject) {
  LoadedDocumentFixture f;
  const vellox::CanvasContent before = f.state().canvasContent;
  const double initialInterval = f.state().canvasState.constants.hoverMenuTimerInterval;

  f.store->dispatch(DebugAction::changeDuplicationCursor(DuplicationCursor::variantB));
  EXPECT_EQ(f.state().debugState.duplicationCursor, DuplicationCursor::variantB);
  f.store->dispatch(
      DebugAction::toggle(DebugAction::Toggle::toggleDisableLoopsRemovalForRelationshipRouteAdjustment));
  EXPECT_TRUE(f.state().debugState.disableLoopsRemovalForRelationshipRouteAdjustment);
  f.store->dispatch(DebugAction::toggle(DebugAction::Toggle::toggleShowElementAttachmentOverlayFragmentMap));
  EXPECT_TRUE(f.state().debugState.elementAttachmentOverlayFragmentMapShown);

  struct IntervalCase {
    double interval;
    double expected;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double infinity = std::numeric_limits<double>::infinity();
  for (const IntervalCase& c : std::vector<IntervalCase>{{0.5, 0.5}, {nan, 0.5}, {infinity, 0.5}, {-1, 0}, {0.75, 0.75}}) {
    SCOPED_TRACE(c.interval);
    f.store->dispatch(DebugAction::changeElementHoverMenuTimerInterval(c.interval));
    EXPECT_EQ(f.state().canvasState.constants.hoverMenuTimerInterval, c.expected);
  }
  EXPECT_TRUE(f.errors->errors().empty());
  EXPECT_EQ(storeTestRestampedObjects(f.state().canvasContent, before), std::vector<std::string>{});

  // A new document keeps the switches and returns the interval to its first value.
  f.store->dispatch(DocumentLoadAction{plexa_model::DocumentContent(loadedDocumentDiagram())});
  EXPECT_EQ(f.state().canvasState.constants.hoverMenuTimerInterval, initialInterval);
  EXPECT_EQ(f.state().debugState.duplicationCursor, DuplicationCursor::variantB);
  EXPECT_TRUE(f.state().debugState.disableLoopsRemovalForRelationshipRouteAdjustment);
}

}  // namespace
}  // namespace plexa_core
