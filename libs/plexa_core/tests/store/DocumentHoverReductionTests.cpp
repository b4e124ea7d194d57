#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "LoadedDocumentFixture.h"
#include "plexa_core/canvas/CanvasLayers.h"
#include "plexa_core/canvas/CanvasObjectIdentifiers.h"
#include "plexa_core/canvas/ElementCanvasObject.h"
#include "plexa_core/canvas/ElementHoverMenuCanvasObject.h"
#include "plexa_core/canvas/RelationshipCanvasObject.h"
#include "plexa_core/canvas/RelationshipHandleCanvasObject.h"
#include "plexa_core/canvas/RelationshipLabelCanvasObject.h"
#include "plexa_core/canvas/RelationshipSourceHoverPreviewCanvasObject.h"
#include "plexa_core/store/DocumentStateHover.h"
#include "plexa_core/store/DocumentStateSynchronization.h"
#include "plexa_model/diagram/DiagramError.h"
#include "plexa_model/operations/ObjectsGeometryChange.h"

namespace plexa_core {
namespace {

using namespace store_test_support;
using plexa_model::RouteEnd;
using plexa_model::RouteEndPointPointer;
using plexa_model::RoutePartPointer;
using plexa_model::RouteSegmentPointer;

CanvasHover hoverOnR0(const RelationshipHoverTarget& target) {
  return CanvasHover::relationship(RelationshipHover{storeTestRelationship("r0"), target});
}
RelationshipHoverTarget r0EndPoint(RouteEnd end) {
  return RelationshipHoverTarget::part(RoutePartPointer::endPoint(RouteEndPointPointer{end}));
}
RelationshipHoverTarget r0Segment() {
  return RelationshipHoverTarget::part(RoutePartPointer::segment(RouteSegmentPointer{0}));
}
CanvasHover anchorHover(const std::string& element) {
  return CanvasHover::elementInteractiveAnchor(
      {{storeTestElement(element), plexa_model::ElementInteractiveAnchor::center()}});
}
CanvasHover resizeButtonHover(ElementHoverMenuResizeButton side) {
  return CanvasHover::elementHoverMenuButton(ElementHoverMenuButton::resizeElement(side));
}
CanvasHoverMenuDisplayState menuOn(const std::string& element,
                                   CanvasHoverMenuTrigger trigger = CanvasHoverMenuTrigger::direct) {
  return CanvasHoverMenuDisplayState{CanvasHoverMenuTarget::element(storeTestElement(element)), trigger};
}

const RelationshipCanvasObject hoverTestRelationshipObject(const LoadedDocumentFixture& f) {
  return loadedDocumentObject<RelationshipCanvasObject>(f.state().canvasContent, "relationship_r0");
}
std::optional<Cursor> hoverTestMomentaryCursor(const LoadedDocumentFixture& f) {
  return f.state().canvasState.cursorState.momentaryCursor;
}
bool hoverTestStampedWith(const vellox::CanvasContent& content, const vellox::CanvasObjectIdentifier& identifier,
                          const std::string& token) {
  const std::vector<std::string> others = objectsNotStampedWith(content, token);
  return content.containsObject(identifier) &&
         std::find(others.begin(), others.end(), identifier.rawValue()) == others.end();
}
bool hoverTestShows(const LoadedDocumentFixture& f, const vellox::CanvasObjectIdentifier& identifier) {
  return f.state().canvasContent.containsObject(identifier);
}

// ---- Hover flags on the hovered objects ----

TEST(CanvasHoverReduction, HoverFlagsFollowTheHoveredObjectAndLeaveItOnExit) {
  struct FlagCase {
    const char* name;
    CanvasHover hover;
    std::string object;
  };
  const std::vector<FlagCase> cases{
      {"element", CanvasHover::element({storeTestElement("e1")}), "element_e1"},
      {"label", CanvasHover::relationshipLabel({storeTestLabel("l0")}), "relationshipLabel_l0"},
      {"whole relationship", hoverOnR0(RelationshipHoverTarget::whole()), "relationship_r0"},
  };
  const auto flagOf = [](const LoadedDocumentFixture& f, const std::string& object) {
    const vellox::CanvasContent& content = f.state().canvasContent;
    if (object == "element_e1")
      return loadedDocumentObject<ElementCanvasObject>(content, object).interactionState().isHovered;
    if (object == "relationshipLabel_l0")
      return loadedDocumentObject<RelationshipLabelCanvasObject>(content, object).interactionState().isHovered;
    return loadedDocumentObject<RelationshipCanvasObject>(content, object).interactionState().highlightState ==
           RelationshipInteractionHighlightState::hover();
  };
  for (const FlagCase& c : cases) {
    SCOPED_TRACE(c.name);
    LoadedDocumentFixture f;
    const vellox::CanvasContent before = f.state().canvasContent;
    f.store->dispatch(HoverAction::set(c.hover));
    EXPECT_EQ(f.state().canvasState.hover, c.hover);
    EXPECT_TRUE(flagOf(f, c.object));
    EXPECT_EQ(storeTestRestampedObjects(f.state().canvasContent, before), std::vector<std::string>{c.object});
    EXPECT_TRUE(hoverTestStampedWith(f.state().canvasContent, vellox::CanvasObjectIdentifier(c.object), f.lastToken()));
    // Neither cursor nor handle for these.
    EXPECT_EQ(hoverTestMomentaryCursor(f), std::nullopt);

    const vellox::CanvasContent hovered = f.state().canvasContent;
    const std::int64_t tokensBefore = f.tokens->count();
    f.store->dispatch(HoverAction::set(c.hover));
    EXPECT_TRUE(storeTestRestampedObjects(f.state().canvasContent, hovered).empty()) << "the same hover again";
    EXPECT_EQ(f.tokens->count(), tokensBefore + 1);

    f.store->dispatch(HoverAction::clear());
    EXPECT_EQ(f.state().canvasState.hover, CanvasHover::none());
    EXPECT_FALSE(flagOf(f, c.object));
    EXPECT_EQ(storeTestRestampedObjects(f.state().canvasContent, hovered), std::vector<std::string>{c.object});
  }
}

TEST(CanvasHoverReduction, AHoverOnAnObjectWithoutCanvasObjectOnlyStoresTheHover) {
  LoadedDocumentFixture f;
  const vellox::CanvasContent before = f.state().canvasContent;
  const CanvasHover hover = CanvasHover::element({storeTestElement("nowhere")});
  f.store->dispatch(HoverAction::set(hover));
  EXPECT_EQ(f.state().canvasState.hover, hover);
  EXPECT_TRUE(storeTestRestampedObjects(f.state().canvasContent, before).empty());
  EXPECT_TRUE(f.errors->errors().empty());
}

// ---- Route parts: handle and cursor ----

TEST(CanvasHoverReduction, ARoutePartGetsAHandleAndACursorThatTheWholeRelationshipDropsAgain) {
  LoadedDocumentFixture f;
  f.store->dispatch(HoverAction::set(hoverOnR0(r0Segment())));
  ASSERT_TRUE(f.errors->errors().empty());
  ASSERT_TRUE(hoverTestShows(f, canvas_object_identifier::relationshipHandle()));
  EXPECT_EQ(f.state().canvasContent.layer(canvas_object_identifier::relationshipHandle()), canvas_layer::interaction);
  EXPECT_EQ(
      loadedDocumentObject<RelationshipHandleCanvasObject>(f.state().canvasContent, "relationshipHandle").appearance(),
      RelationshipHandleAppearance::hover);
  EXPECT_EQ(hoverTestMomentaryCursor(f), Cursor::pointerRouteBody());
  EXPECT_EQ(hoverTestRelationshipObject(f).interactionState().highlightState,
            RelationshipInteractionHighlightState::hover());

  f.store->dispatch(HoverAction::set(hoverOnR0(RelationshipHoverTarget::whole())));
  EXPECT_FALSE(hoverTestShows(f, canvas_object_identifier::relationshipHandle()));
  EXPECT_EQ(hoverTestMomentaryCursor(f), std::nullopt);
  // Exit reset it to none, entry set it again.
  EXPECT_EQ(hoverTestRelationshipObject(f).interactionState().highlightState,
            RelationshipInteractionHighlightState::hover());
  EXPECT_TRUE(hoverTestStampedWith(f.state().canvasContent,
                                   canvas_object_identifier::relationship(storeTestRelationship("r0")), f.lastToken()));
}

TEST(CanvasHoverReduction, FromOneEndPointToTheOtherTheHandleIsReplacedAndTheCursorStays) {
  LoadedDocumentFixture f;
  // The element whose anchor the handle stands on.
  const auto handleElementGeometry = [&] {
    const plexa_model::RelationshipHandleTarget target =
        loadedDocumentObject<RelationshipHandleCanvasObject>(f.state().canvasContent, "relationshipHandle").target();
    return target.as<plexa_model::RelationshipHandlePointTarget>()
        .as<plexa_model::RelationshipEndAnchorAttachmentDescriptor>()
        .elementGeometry;
  };
  f.store->dispatch(HoverAction::set(hoverOnR0(r0EndPoint(RouteEnd::source))));
  ASSERT_TRUE(f.errors->errors().empty());
  EXPECT_EQ(handleElementGeometry(), f.state().diagram.loadElement(storeTestElement("e0")).geometry);
  EXPECT_EQ(hoverTestMomentaryCursor(f), Cursor::pointerRouteHead());

  f.store->dispatch(HoverAction::set(hoverOnR0(r0EndPoint(RouteEnd::target))));
  ASSERT_TRUE(f.errors->errors().empty());
  EXPECT_EQ(handleElementGeometry(), f.state().diagram.loadElement(storeTestElement("e1")).geometry);
  EXPECT_TRUE(
      hoverTestStampedWith(f.state().canvasContent, canvas_object_identifier::relationshipHandle(), f.lastToken()));
  EXPECT_EQ(hoverTestMomentaryCursor(f), Cursor::pointerRouteHead());
}

TEST(CanvasHoverReduction, AFailingHandleOrAnchorLookupLeavesHoverCursorAndCanvasAsTheyWere) {
  struct FailureCase {
    const char* name;
    CanvasHover hover;
  };
  const std::vector<FailureCase> cases{
      {"anchor of a missing element", anchorHover("nowhere")},
      {"part of a missing relationship",
       CanvasHover::relationship(RelationshipHover{storeTestRelationship("nowhere"), r0Segment()})},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    LoadedDocumentFixture f;
    // A hover with marks of its own, which must survive the failed change.
    f.store->dispatch(HoverAction::set(hoverOnR0(r0EndPoint(RouteEnd::source))));
    const DocumentState before = f.state().copy();

    f.store->dispatch(HoverAction::set(c.hover));
    ASSERT_EQ(f.errors->errors().size(), 1U);
    EXPECT_THROW(std::rethrow_exception(f.errors->errors().front()), plexa_model::DiagramError);
    EXPECT_EQ(f.state().canvasState, before.canvasState);
    EXPECT_TRUE(storeTestRestampedObjects(f.state().canvasContent, before.canvasContent).empty());

    // Nothing absent is removed when the hover later moves on.
    f.store->dispatch(HoverAction::clear());
    EXPECT_EQ(f.errors->errors().size(), 1U);
    EXPECT_FALSE(hoverTestShows(f, canvas_object_identifier::relationshipHandle()));
    EXPECT_EQ(hoverTestMomentaryCursor(f), std::nullopt);
  }
}

TEST(CanvasHoverReduction, AnAnchorGetsTheSourcePreviewOnTopOfTheInteractionLayer) {
  LoadedDocumentFixture f;
  f.store->dispatch(HoverMenuDisplayAction::set(menuOn("e1")));
  f.store->dispatch(HoverAction::set(anchorHover("e1")));
  ASSERT_TRUE(f.errors->errors().empty());
  const auto preview = loadedDocumentObject<RelationshipSourceHoverPreviewCanvasObject>(
      f.state().canvasContent, "relationshipSourceHoverPreview");
  EXPECT_EQ(preview.previewDescriptor().attachmentDescriptor.elementGeometry,
            f.state().diagram.loadElement(storeTestElement("e1")).geometry);
  const auto interactionLayer = f.state().canvasContent.orderedObjectIdentifiers({canvas_layer::interaction});
  const std::vector<vellox::CanvasObjectIdentifier> interaction(interactionLayer.begin(), interactionLayer.end());
  EXPECT_EQ(interaction,
            (std::vector<vellox::CanvasObjectIdentifier>{canvas_object_identifier::elementHoverMenu(),
                                                         canvas_object_identifier::relationshipSourceHoverPreview()}));
  EXPECT_EQ(hoverTestMomentaryCursor(f), std::nullopt);

  f.store->dispatch(HoverAction::set(CanvasHover::element({storeTestElement("e1")})));
  EXPECT_FALSE(hoverTestShows(f, canvas_object_identifier::relationshipSourceHoverPreview()));
}

// ---- Hover-menu buttons ----

TEST(CanvasHoverReduction, TheCreateRelationshipButtonChangesTheMenuStateButNotTheCursor) {
  LoadedDocumentFixture f;
  f.store->dispatch(HoverMenuDisplayAction::set(menuOn("e0")));
  f.store->dispatch(CursorAction::setMomentary(Cursor::closedHand()));
  const CanvasHover button = CanvasHover::elementHoverMenuButton(ElementHoverMenuButton::createRelationship());
  f.store->dispatch(HoverAction::set(button));
  const auto menuState = [&] {
    return loadedDocumentObject<ElementHoverMenuCanvasObject>(f.state().canvasContent, "elementHoverMenu").state();
  };
  EXPECT_EQ(menuState(), ElementHoverMenuState::hover(ElementHoverMenuButton::createRelationship()));
  EXPECT_EQ(hoverTestMomentaryCursor(f), Cursor::closedHand());

  f.store->dispatch(HoverAction::clear());
  EXPECT_EQ(menuState(), ElementHoverMenuState::normal());
  EXPECT_EQ(hoverTestMomentaryCursor(f), Cursor::closedHand());
}

TEST(CanvasHoverReduction, LeavingAResizeButtonClearsTheMomentaryCursorEvenWhenSetSince) {
  LoadedDocumentFixture f;
  f.store->dispatch(HoverMenuDisplayAction::set(menuOn("e0")));
  f.store->dispatch(HoverAction::set(resizeButtonHover(ElementHoverMenuResizeButton::left)));
  EXPECT_EQ(hoverTestMomentaryCursor(f), Cursor::resizeLeftRight());
  EXPECT_EQ(loadedDocumentObject<ElementHoverMenuCanvasObject>(f.state().canvasContent, "elementHoverMenu").state(),
            ElementHoverMenuState::hover(ElementHoverMenuButton::resizeElement(ElementHoverMenuResizeButton::left)));

  f.store->dispatch(CursorAction::setMomentary(Cursor::closedHand()));
  f.store->dispatch(HoverAction::set(CanvasHover::element({storeTestElement("e0")})));
  EXPECT_EQ(hoverTestMomentaryCursor(f), std::nullopt);
  EXPECT_EQ(loadedDocumentObject<ElementHoverMenuCanvasObject>(f.state().canvasContent, "elementHoverMenu").state(),
            ElementHoverMenuState::normal());
}

TEST(CanvasHoverReduction, AButtonHoverWithoutAMenuSetsOnlyTheHoverAndTheCursor) {
  LoadedDocumentFixture f;
  const vellox::CanvasContent before = f.state().canvasContent;
  f.store->dispatch(HoverAction::set(resizeButtonHover(ElementHoverMenuResizeButton::right)));
  EXPECT_TRUE(f.errors->errors().empty());
  EXPECT_EQ(hoverTestMomentaryCursor(f), Cursor::resizeLeftRight());
  EXPECT_TRUE(storeTestRestampedObjects(f.state().canvasContent, before).empty());
}

// ---- Hover-menu display state ----

TEST(HoverMenuDisplayReduction, MovingTheMenuFromOneElementToAnotherReplacesItUnderTheToken) {
  LoadedDocumentFixture f;
  f.store->dispatch(HoverMenuDisplayAction::set(menuOn("e0")));
  const auto menuA = loadedDocumentObject<ElementHoverMenuCanvasObject>(f.state().canvasContent, "elementHoverMenu");
  EXPECT_EQ(menuA.elementIdentifier(), storeTestElement("e0"));
  EXPECT_EQ(menuA.elementFrame(), f.state().diagram.loadElement(storeTestElement("e0")).geometry.frame);
  EXPECT_EQ(menuA.state(), ElementHoverMenuState::normal());
  EXPECT_EQ(f.state().canvasContent.layer(canvas_object_identifier::elementHoverMenu()), canvas_layer::interaction);

  const vellox::CanvasContent before = f.state().canvasContent;
  f.store->dispatch(HoverMenuDisplayAction::set(menuOn("e2")));
  EXPECT_EQ(f.state().canvasState.hoverMenuDisplayState, menuOn("e2"));
  const auto menuB = loadedDocumentObject<ElementHoverMenuCanvasObject>(f.state().canvasContent, "elementHoverMenu");
  EXPECT_EQ(menuB.elementIdentifier(), storeTestElement("e2"));
  EXPECT_EQ(menuB.elementFrame(), f.state().diagram.loadElement(storeTestElement("e2")).geometry.frame);
  EXPECT_EQ(storeTestRestampedObjects(f.state().canvasContent, before), std::vector<std::string>{"elementHoverMenu"});
  EXPECT_TRUE(
      hoverTestStampedWith(f.state().canvasContent, canvas_object_identifier::elementHoverMenu(), f.lastToken()));
  EXPECT_EQ(storeTestAllObjects(f.state().canvasContent), storeTestAllObjects(before));
}

TEST(HoverMenuDisplayReduction, OnlyAnEqualDisplayStateIsNoChange) {
  struct DisplayCase {
    const char* name;
    CanvasHoverMenuDisplayState stored;
    HoverMenuDisplayAction action;
    bool changes;
    // Whether a menu object goes or comes.
    bool restamps;
  };
  const std::vector<DisplayCase> cases{
      {"set of the stored state", menuOn("e1"), HoverMenuDisplayAction::set(menuOn("e1")), false, false},
      {"same element, other trigger", menuOn("e1"),
       HoverMenuDisplayAction::set(menuOn("e1", CanvasHoverMenuTrigger::timer)), true, true},
      {"clear while shown", menuOn("e1"), HoverMenuDisplayAction::clear(), true, true},
      {"clear of none by timer",
       CanvasHoverMenuDisplayState{CanvasHoverMenuTarget::none(), CanvasHoverMenuTrigger::timer},
       HoverMenuDisplayAction::clear(), true, false},
      {"clear of the initial state", CanvasHoverMenuDisplayState::initial(), HoverMenuDisplayAction::clear(), false,
       false},
  };
  for (const DisplayCase& c : cases) {
    SCOPED_TRACE(c.name);
    LoadedDocumentFixture f;
    f.store->dispatch(HoverMenuDisplayAction::set(c.stored));
    // A button hover on the shown menu, which a new menu does not carry over.
    f.store->dispatch(HoverAction::set(resizeButtonHover(ElementHoverMenuResizeButton::left)));
    const DocumentState before = f.state().copy();
    f.store->dispatch(c.action);
    const CanvasHoverMenuDisplayState expected = c.action.newDisplayState();
    EXPECT_EQ(f.state().canvasState.hoverMenuDisplayState, expected);
    EXPECT_EQ(f.state().canvasState.hoverMenuDisplayState != before.canvasState.hoverMenuDisplayState, c.changes);
    EXPECT_EQ(storeTestRestampedObjects(f.state().canvasContent, before.canvasContent),
              c.restamps ? std::vector<std::string>{"elementHoverMenu"} : std::vector<std::string>{});
    const bool shown = expected.target.is<CanvasHoverMenuTarget::Element>();
    ASSERT_EQ(hoverTestShows(f, canvas_object_identifier::elementHoverMenu()), shown);
    if (shown && c.changes) {
      EXPECT_EQ(loadedDocumentObject<ElementHoverMenuCanvasObject>(f.state().canvasContent, "elementHoverMenu").state(),
                ElementHoverMenuState::normal());
    }
  }
}

TEST(HoverMenuDisplayReduction, ATargetTheDiagramLacksIsIgnoredWithoutToken) {
  LoadedDocumentFixture f;
  f.store->dispatch(HoverMenuDisplayAction::set(menuOn("e0")));
  const DocumentState before = f.state().copy();
  const std::int64_t tokens = f.tokens->count();
  f.store->dispatch(HoverMenuDisplayAction::set(menuOn("removed")));
  EXPECT_EQ(f.state().canvasState, before.canvasState);
  EXPECT_TRUE(storeTestRestampedObjects(f.state().canvasContent, before.canvasContent).empty());
  EXPECT_EQ(f.tokens->count(), tokens);
  EXPECT_TRUE(f.errors->errors().empty());
}

TEST(HoverMenuDisplayReduction, TheMenuSitsAtTheInteractiveFrameAndFollowsTheElementOnSynchronisation) {
  DocumentState state = storeTestStateWithObjects();
  const auto e1 = storeTestElement("e1");
  const plexa_model::ElementGeometry moved(plexa_model::GridRect(8, 10, 6, 4), plexa_model::SubGridSize(2, 1));
  InteractiveGeometry geometry;
  geometry.geometryChange = plexa_model::ObjectsGeometryChange({{e1, moved}}, {}, {});
  state.interactionState.interactiveGeometry = geometry;
  const auto menuFrame = [&] {
    return loadedDocumentObject<ElementHoverMenuCanvasObject>(state.canvasContent, "elementHoverMenu").elementFrame();
  };

  setHoverMenuDisplayState(state, menuOn("e1"), vellox::CanvasChangeToken("show"));
  EXPECT_EQ(menuFrame(), moved.frame);

  // Reloaded while the session still runs: the interactive frame again.
  syncCanvasObjectsWithDiagramObjects(state, {e1}, {}, {}, vellox::CanvasChangeToken("sync-1"));
  EXPECT_EQ(menuFrame(), moved.frame);
  EXPECT_TRUE(hoverTestStampedWith(state.canvasContent, canvas_object_identifier::elementHoverMenu(), "sync-1"));

  // The edit lands elsewhere, the session ends: the diagram's frame.
  const plexa_model::ElementGeometry landed(plexa_model::GridRect(8, 20, 6, 4), plexa_model::SubGridSize(2, 1));
  plexa_model::applyGeometryChange(state.diagram, plexa_model::ObjectsGeometryChange({{e1, landed}}, {}, {}));
  state.interactionState.interactiveGeometry.reset();
  syncCanvasObjectsWithDiagramObjects(state, {e1}, {}, {}, vellox::CanvasChangeToken("sync-2"));
  EXPECT_EQ(menuFrame(), landed.frame);

  // Another element's reload leaves the menu alone.
  syncCanvasObjectsWithDiagramObjects(state, {storeTestElement("e0")}, {}, {}, vellox::CanvasChangeToken("sync-3"));
  EXPECT_TRUE(hoverTestStampedWith(state.canvasContent, canvas_object_identifier::elementHoverMenu(), "sync-2"));
}

TEST(HoverMenuDisplayReduction, AnElementMissingEverywhereThrowsAndChangesNothing) {
  DocumentState state = storeTestStateWithObjects();
  setHoverMenuDisplayState(state, menuOn("e0"), vellox::CanvasChangeToken("show"));
  const DocumentState before = state.copy();
  EXPECT_THROW(setHoverMenuDisplayState(state, menuOn("nowhere"), vellox::CanvasChangeToken("fail")),
               plexa_model::DiagramError);
  EXPECT_EQ(state.canvasState, before.canvasState);
  EXPECT_TRUE(storeTestRestampedObjects(state.canvasContent, before.canvasContent).empty());
  // The menu still shown is removed normally afterwards.
  setHoverMenuDisplayState(state, CanvasHoverMenuDisplayState::initial(), vellox::CanvasChangeToken("hide"));
  EXPECT_FALSE(state.canvasContent.containsObject(canvas_object_identifier::elementHoverMenu()));
}

TEST(HoverMenuDisplayState, EqualityComparesTargetAndTrigger) {
  EXPECT_EQ(CanvasHoverMenuDisplayState::initial(),
            (CanvasHoverMenuDisplayState{CanvasHoverMenuTarget::none(), CanvasHoverMenuTrigger::direct}));
  EXPECT_NE(menuOn("e1"), menuOn("e1", CanvasHoverMenuTrigger::timer));
  EXPECT_NE(menuOn("e1"), menuOn("e2"));
  EXPECT_EQ(HoverMenuDisplayAction::set(menuOn("e1")).debugDescription(),
            "HoverMenuDisplayAction.set(CanvasHoverMenuDisplayState(target=CanvasHoverMenuTarget.element(element=e1), "
            "trigger=direct))");
}

}  // namespace
}  // namespace plexa_core
