#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "LoadedDocumentFixture.h"
#include "plexa_core/canvas/CanvasLayers.h"
#include "plexa_core/canvas/CanvasObjectIdentifiers.h"
#include "plexa_core/canvas/ElementAttachmentOverlayCanvasObject.h"
#include "plexa_core/canvas/ElementCanvasObject.h"
#include "plexa_core/store/DocumentEditActions.h"
#include "plexa_core/store/DocumentStateAttachmentHighlight.h"
#include "plexa_core/store/DocumentStateAttachmentOverlay.h"
#include "plexa_model/diagram/DiagramError.h"
#include "plexa_model/diagram/DiagramTypeQueries.h"
#include "vellox/scene/Canvas.h"
#include "vellox/scene/CanvasBackground.h"

namespace plexa_core {
namespace {

using namespace store_test_support;
using plexa_model::ElementAnchor;
using plexa_model::ElementInteractiveAnchor;
using plexa_model::GridRectEdge;
using AnchorsMap = ElementAttachmentOverlayAnchorsMap;
using Scope = ElementAttachmentHighlightScope;

// e0 spans 0–108 × 0–72, e1 144–252, e2 288–396 (one grid unit is 18 points).
const vellox::Point overE0(54, 36);
const vellox::Point alsoOverE0(70, 20);
const vellox::Point overE1(198, 36);
const vellox::Point belowTheElements(200, 130);
const vellox::Point farBelowTheElements(20, 160);

ElementAttachmentOverlayTarget overlayTarget(const std::string& element, AnchorsMap anchorsMap) {
  return ElementAttachmentOverlayTarget{storeTestElement(element), std::move(anchorsMap)};
}
ElementAttachmentOverlayDisplayAction showOn(const std::string& element, AnchorsMap anchorsMap,
                                             std::optional<ElementInteractiveAnchor> covered = std::nullopt) {
  return ElementAttachmentOverlayDisplayAction::show(overlayTarget(element, std::move(anchorsMap)), std::move(covered));
}
ElementInteractiveAnchor edgeAnchor(GridRectEdge edge) { return ElementInteractiveAnchor::edge(ElementAnchor(edge)); }

struct AttachmentDisplayFixture : LoadedDocumentFixture {
  void dispatch(const DocumentRegularAction& action) { store->dispatch(action); }

  ElementInteractionHighlightState highlightOf(const std::string& element) const {
    return loadedDocumentObject<ElementCanvasObject>(state().canvasContent, "element_" + element)
        .interactionState()
        .highlightState;
  }
  const std::optional<Scope>& scope() const { return state().canvasState.elementAttachmentDisplayState.highlightScope; }
  const ElementAttachmentOverlayDisplayState& overlayState() const {
    return state().canvasState.elementAttachmentDisplayState.overlayDisplayState;
  }
  bool overlayPresent() const {
    return state().canvasContent.containsObject(canvas_object_identifier::elementAttachmentOverlay());
  }
  ElementAttachmentOverlayCanvasObject overlay() const {
    return loadedDocumentObject<ElementAttachmentOverlayCanvasObject>(state().canvasContent, "elementAttachmentOverlay");
  }
  vellox::Canvas canvas() const {
    return vellox::Canvas(vellox::CanvasBackground(std::nullopt, std::nullopt), state().canvasContent);
  }
  std::optional<ElementAttachmentOverlayDisplayAction> dragAction(const vellox::Point& position,
                                                                  const ElementAttachmentOverlayTrigger& trigger) const {
    return ElementAttachmentOverlayDisplayAction::forMouseDrag(position, canvas(), state().canvasState, trigger);
  }
  // The objects a dispatch re-stamped or changed.
  std::vector<std::string> restampedBy(const DocumentRegularAction& action) {
    const vellox::CanvasContent before = state().canvasContent;
    dispatch(action);
    return storeTestRestampedObjects(state().canvasContent, before);
  }
};

// ---- Highlight scope -----------------------------------------------------------------------

TEST(ElementAttachmentHighlight, TheScopeMarksEachElementOnceAndLeavingItSetsNone) {
  using Highlight = ElementInteractionHighlightState;
  AttachmentDisplayFixture f;
  EXPECT_EQ(f.restampedBy(ElementAttachmentHighlightAction::setSource(storeTestElement("e0"))),
            std::vector<std::string>{"element_e0"});
  EXPECT_EQ(f.highlightOf("e0"), Highlight::relationshipAttachment);
  EXPECT_EQ(f.scope(), (Scope{storeTestElement("e0"), std::nullopt}));

  // The source is not re-stamped when a target joins it.
  EXPECT_EQ(f.restampedBy(ElementAttachmentHighlightAction::setTarget(storeTestElement("e1"))),
            std::vector<std::string>{"element_e1"});
  EXPECT_EQ(f.highlightOf("e1"), Highlight::relationshipAttachment);

  EXPECT_EQ(f.restampedBy(ElementAttachmentHighlightAction::setTarget(storeTestElement("e2"))),
            (std::vector<std::string>{"element_e1", "element_e2"}));
  EXPECT_EQ(f.highlightOf("e0"), Highlight::relationshipAttachment);
  EXPECT_EQ(f.highlightOf("e1"), Highlight::none);
  EXPECT_EQ(f.highlightOf("e2"), Highlight::relationshipAttachment);
  EXPECT_EQ(f.scope(), (Scope{storeTestElement("e0"), storeTestElement("e2")}));

  // A target is never kept without its source.
  EXPECT_EQ(f.restampedBy(ElementAttachmentHighlightAction::resetSource()),
            (std::vector<std::string>{"element_e0", "element_e2"}));
  EXPECT_EQ(f.highlightOf("e0"), Highlight::none);
  EXPECT_EQ(f.highlightOf("e2"), Highlight::none);
  EXPECT_EQ(f.scope(), std::nullopt);
  EXPECT_TRUE(f.errors->errors().empty());
}

TEST(ElementAttachmentHighlight, EachActionGivesItsScopeAndTouchesOnlyTheElementsThatChange) {
  using Action = ElementAttachmentHighlightAction;
  const auto e0 = storeTestElement("e0");
  const auto e1 = storeTestElement("e1");
  struct Case {
    std::string name;
    std::vector<Action> before;
    Action action;
    std::optional<Scope> scope;
    std::vector<std::string> restamped;
  };
  const std::vector<Case> cases{
      {"the same source again", {Action::setSource(e0)}, Action::setSource(e0), Scope{e0, std::nullopt}, {}},
      {"a new source drops the target",
       {Action::setSource(e0), Action::setTarget(e1)},
       Action::setSource(e1),
       Scope{e1, std::nullopt},
       {"element_e0"}},
      {"the source as its own target", {Action::setSource(e0)}, Action::setTarget(e0), Scope{e0, e0}, {}},
      {"a target without a scope", {}, Action::setTarget(e1), std::nullopt, {}},
      {"a target reset without a scope", {}, Action::resetTarget(), std::nullopt, {}},
      {"a target reset", {Action::setSource(e0), Action::setTarget(e1)}, Action::resetTarget(), Scope{e0, std::nullopt},
       {"element_e1"}},
      {"a reset", {Action::setSource(e0), Action::setTarget(e1)}, Action::reset(), std::nullopt,
       {"element_e0", "element_e1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AttachmentDisplayFixture f;
    for (const Action& action : c.before) f.dispatch(action);
    EXPECT_EQ(f.restampedBy(c.action), c.restamped);
    EXPECT_EQ(f.scope(), c.scope);
    for (const char* element : {"e0", "e1", "e2"}) {
      const bool inScope = c.scope && c.scope->elementIdentifiers().contains(storeTestElement(element));
      EXPECT_EQ(f.highlightOf(element), inScope ? ElementInteractionHighlightState::relationshipAttachment
                                                : ElementInteractionHighlightState::none)
          << element;
    }
  }
}

TEST(ElementAttachmentHighlight, AMovedElementInTheScopeShowsTheAttachmentThenNone) {
  AttachmentDisplayFixture f;
  f.dispatch(MovementSessionAction::begin(storeTestElement("e0"), {storeTestElement("e0")}));
  ASSERT_EQ(f.highlightOf("e0"), ElementInteractionHighlightState::movement);
  f.dispatch(ElementAttachmentHighlightAction::setSource(storeTestElement("e0")));
  EXPECT_EQ(f.highlightOf("e0"), ElementInteractionHighlightState::relationshipAttachment);
  // Leaving the scope does not bring the movement back.
  f.dispatch(ElementAttachmentHighlightAction::reset());
  EXPECT_EQ(f.highlightOf("e0"), ElementInteractionHighlightState::none);
}

TEST(ElementAttachmentHighlight, AnElementWithoutCanvasObjectIsSkipped) {
  AttachmentDisplayFixture f;
  EXPECT_EQ(f.restampedBy(ElementAttachmentHighlightAction::setSource(storeTestElement("ghost"))),
            std::vector<std::string>{});
  EXPECT_EQ(f.scope(), (Scope{storeTestElement("ghost"), std::nullopt}));
  EXPECT_TRUE(f.errors->errors().empty());
}

// ---- Overlay display actions ---------------------------------------------------------------

TEST(ElementAttachmentOverlayDisplayAction, ADragGivesAnActionOnlyWhenTheTargetUnderThePointerChanges) {
  AttachmentDisplayFixture f;
  const auto trigger = ElementAttachmentOverlayTrigger::insertionViaButton();
  EXPECT_EQ(f.dragAction(belowTheElements, trigger), std::nullopt);

  const auto first = f.dragAction(overE0, trigger);
  ASSERT_EQ(first, std::optional(showOn("e0", AnchorsMap::center())));
  f.dispatch(*first);
  EXPECT_EQ(f.dragAction(alsoOverE0, trigger), std::nullopt);
  EXPECT_EQ(f.dragAction(overE1, trigger), std::optional(showOn("e1", AnchorsMap::center())));
  // Another anchors map on the same element is another target.
  EXPECT_EQ(f.dragAction(overE0, ElementAttachmentOverlayTrigger::insertionViaKeySource()),
            std::optional(showOn("e0", AnchorsMap::edgeMiddlePointsAndCenter())));

  const auto leaving = f.dragAction(belowTheElements, trigger);
  ASSERT_EQ(leaving, std::optional(ElementAttachmentOverlayDisplayAction::hide()));
  f.dispatch(*leaving);
  EXPECT_EQ(f.dragAction(farBelowTheElements, trigger), std::nullopt);
}

TEST(ElementAttachmentOverlayDisplayAction, TheTriggerDecidesTheAnchorsOffered) {
  using Trigger = ElementAttachmentOverlayTrigger;
  const auto e0 = storeTestElement("e0");
  const auto attachmentOnE0 = [&](plexa_model::AttachmentKind kind) {
    return plexa_model::Attachment(plexa_model::Diagram::AttachmentIdentifier("other"),
                                   storeTestRelationship("r0"), e0, kind);
  };
  struct Case {
    std::string name;
    Trigger trigger;
    vellox::Point position;
    AnchorsMap anchorsMap;
  };
  const std::vector<Case> cases{
      {"reattachment, other end fixed on top of the element",
       Trigger::reattachment(attachmentOnE0(plexa_model::AttachmentKind::fixed(ElementAnchor(GridRectEdge::top)))),
       overE0, AnchorsMap::edgeMiddlePoints(GridRectEdge::top)},
      {"reattachment, other end fixed elsewhere",
       Trigger::reattachment(attachmentOnE0(plexa_model::AttachmentKind::fixed(ElementAnchor(GridRectEdge::top)))),
       overE1, AnchorsMap::edgeMiddlePointsAndCenter()},
      {"reattachment, other end dynamic on the element",
       Trigger::reattachment(attachmentOnE0(plexa_model::AttachmentKind::dynamic())), overE0, AnchorsMap::center()},
      {"key target, source on the element's centre",
       Trigger::insertionViaKeyTarget({e0, ElementInteractiveAnchor::center()}), overE0, AnchorsMap::center()},
      {"key target, source on the element's left edge",
       Trigger::insertionViaKeyTarget({e0, edgeAnchor(GridRectEdge::left)}), overE0,
       AnchorsMap::edgeMiddlePoints(GridRectEdge::left)},
      {"key target, another element", Trigger::insertionViaKeyTarget({e0, edgeAnchor(GridRectEdge::left)}), overE1,
       AnchorsMap::edgeMiddlePointsAndCenter()},
      {"button, the source element", Trigger::insertionViaButton(), overE0, AnchorsMap::center()},
      {"button, another element", Trigger::insertionViaButton(), overE1, AnchorsMap::center()},
      {"key source", Trigger::insertionViaKeySource(), overE1, AnchorsMap::edgeMiddlePointsAndCenter()},
  };
  AttachmentDisplayFixture f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto action = f.dragAction(c.position, c.trigger);
    ASSERT_TRUE(action.has_value());
    ASSERT_TRUE(action->is<ElementAttachmentOverlayDisplayAction::Show>());
    EXPECT_EQ(action->as<ElementAttachmentOverlayDisplayAction::Show>().target.anchorsMap, c.anchorsMap);
    EXPECT_EQ(action->as<ElementAttachmentOverlayDisplayAction::Show>().coveredAnchor, std::nullopt);
  }
}

TEST(ElementAttachmentOverlayDisplayAction, TheKeyboardInsertionSkipsTheElementWhoseCaptionIsEdited) {
  AttachmentDisplayFixture f;
  const auto viaKey = [&](const vellox::Point& position) {
    return ElementAttachmentOverlayDisplayAction::forRelationshipInsertionViaKeyWithHoverUpdating(position, f.canvas(),
                                                                                                  f.state());
  };
  const auto overE0Action = viaKey(overE0);
  ASSERT_EQ(overE0Action, std::optional(showOn("e0", AnchorsMap::edgeMiddlePointsAndCenter())));
  f.dispatch(*overE0Action);
  EXPECT_EQ(viaKey(alsoOverE0), std::nullopt);

  f.dispatch(ElementCaptionEditSessionAction::begin(storeTestElement("e0"), plexa_model::ElementCaption("Element 0"),
                                                    false));
  ASSERT_TRUE(f.errors->errors().empty()) << f.errors->messages().front();
  EXPECT_EQ(viaKey(overE0), std::optional(ElementAttachmentOverlayDisplayAction::hide()));
  EXPECT_EQ(viaKey(overE1), std::optional(showOn("e1", AnchorsMap::edgeMiddlePointsAndCenter())));
}

TEST(ElementAttachmentOverlayDisplayAction, DebugDescriptionNamesTheCaseAndTheSetValues) {
  EXPECT_EQ(ElementAttachmentOverlayDisplayAction::hide().debugDescription(),
            toolwerk::DebugDescriptionBuilder()
                .addLabelComponent("ElementAttachmentOverlayDisplayAction")
                .addLabelComponent("hide")
                .build());
  const ElementAttachmentOverlayTarget target = overlayTarget("e0", AnchorsMap::center());
  EXPECT_EQ(showOn("e0", AnchorsMap::center()).debugDescription(),
            toolwerk::DebugDescriptionBuilder()
                .addLabelComponent("ElementAttachmentOverlayDisplayAction")
                .addLabelComponent("show")
                .addBodyComponent("target", target)
                .build());
  EXPECT_EQ(showOn("e0", AnchorsMap::center(), ElementInteractiveAnchor::center()).debugDescription(),
            toolwerk::DebugDescriptionBuilder()
                .addLabelComponent("ElementAttachmentOverlayDisplayAction")
                .addLabelComponent("show")
                .addBodyComponent("target", target)
                .addBodyComponent("coveredAnchor", ElementInteractiveAnchor::center())
                .build());
}

// ---- Overlay display state -----------------------------------------------------------------

TEST(ElementAttachmentOverlayDisplayState, ShowingPutsTheObjectUnderTheInteractionLayerAndHidingRemovesIt) {
  AttachmentDisplayFixture f;
  f.dispatch(HoverMenuDisplayAction::set(CanvasHoverMenuDisplayState{
      CanvasHoverMenuTarget::element(storeTestElement("e1")), CanvasHoverMenuTrigger::direct}));
  f.dispatch(DebugAction::toggle(DebugAction::Toggle::toggleShowElementAttachmentOverlayFragmentMap));

  EXPECT_EQ(f.restampedBy(showOn("e1", AnchorsMap::edgeMiddlePoints(GridRectEdge::left), ElementInteractiveAnchor::center())),
            std::vector<std::string>{"elementAttachmentOverlay"});
  EXPECT_EQ(f.overlayState(), ElementAttachmentOverlayDisplayState::shown(
                                  overlayTarget("e1", AnchorsMap::edgeMiddlePoints(GridRectEdge::left)),
                                  ElementInteractiveAnchor::center()));
  const ElementAttachmentOverlayCanvasObject object = f.overlay();
  const plexa_model::Element& e1 = f.state().diagram.loadElement(storeTestElement("e1"));
  EXPECT_EQ(object.elementIdentifier(), e1.identifier);
  EXPECT_EQ(object.anchorsMap(), AnchorsMap::edgeMiddlePoints(GridRectEdge::left));
  EXPECT_EQ(object.coveredAnchor(), std::optional(ElementInteractiveAnchor::center()));
  EXPECT_EQ(object.elementGeometry(), e1.geometry);
  EXPECT_EQ(object.elementShape(),
            plexa_model::loadElementType(f.state().diagram, e1.typeIdentifier).attributes().shape);
  EXPECT_TRUE(object.debugAppearance().showsFragmentMap);
  std::vector<std::string> interactionObjects;
  for (const vellox::CanvasObjectIdentifier& identifier :
       f.state().canvasContent.orderedObjectIdentifiers({canvas_layer::interaction}))
    interactionObjects.emplace_back(identifier.rawValue());
  EXPECT_EQ(interactionObjects, (std::vector<std::string>{"elementAttachmentOverlay", "elementHoverMenu"}));

  // A new covered anchor alone replaces the object.
  EXPECT_EQ(f.restampedBy(showOn("e1", AnchorsMap::edgeMiddlePoints(GridRectEdge::left))),
            std::vector<std::string>{"elementAttachmentOverlay"});
  EXPECT_EQ(f.overlay().coveredAnchor(), std::nullopt);

  f.dispatch(ElementAttachmentOverlayDisplayAction::hide());
  EXPECT_EQ(f.overlayState(), ElementAttachmentOverlayDisplayState::hidden());
  EXPECT_FALSE(f.overlayPresent());
  EXPECT_EQ(f.restampedBy(ElementAttachmentOverlayDisplayAction::hide()), std::vector<std::string>{});
  EXPECT_TRUE(f.errors->errors().empty());
}

TEST(ElementAttachmentOverlayDisplayState, AnEqualShowChangesNothingAfterTheHoverCoveredAnAnchor) {
  AttachmentDisplayFixture f;
  f.dispatch(showOn("e0", AnchorsMap::edgeMiddlePointsAndCenter()));
  const ElementInteractiveAnchor left = edgeAnchor(GridRectEdge::left);
  f.dispatch(HoverAction::set(CanvasHover::elementInteractiveAnchor({{storeTestElement("e0"), left}})));
  ASSERT_TRUE(f.errors->errors().empty()) << f.errors->messages().front();
  EXPECT_EQ(f.overlay().coveredAnchor(), std::optional(left));
  // The stored state keeps its action's covered anchor.
  EXPECT_EQ(f.overlayState(), ElementAttachmentOverlayDisplayState::shown(
                                  overlayTarget("e0", AnchorsMap::edgeMiddlePointsAndCenter()), std::nullopt));

  EXPECT_EQ(f.restampedBy(showOn("e0", AnchorsMap::edgeMiddlePointsAndCenter())), std::vector<std::string>{});
  EXPECT_EQ(f.overlay().coveredAnchor(), std::optional(left));
}

TEST(ElementAttachmentOverlayDisplayState, TheHoverMarksOnlyAHoveredAnchorCovered) {
  AttachmentDisplayFixture f;
  f.dispatch(showOn("e0", AnchorsMap::edgeMiddlePointsAndCenter()));
  // The overlay's element is not compared with the anchor's.
  const ElementInteractiveAnchor top = edgeAnchor(GridRectEdge::top);
  EXPECT_EQ(f.restampedBy(HoverAction::set(CanvasHover::elementInteractiveAnchor({{storeTestElement("e2"), top}}))),
            (std::vector<std::string>{"elementAttachmentOverlay", "relationshipSourceHoverPreview"}));
  EXPECT_EQ(f.overlay().coveredAnchor(), std::optional(top));

  f.dispatch(HoverAction::set(CanvasHover::element({storeTestElement("e1")})));
  f.dispatch(HoverAction::clear());
  EXPECT_EQ(f.overlay().coveredAnchor(), std::optional(top));
  EXPECT_TRUE(f.errors->errors().empty());
}

TEST(ElementAttachmentOverlayDisplayState, TheOverlayOfAMovedElementSitsAtItsLiveGeometry) {
  AttachmentDisplayFixture f;
  f.dispatch(MovementSessionAction::begin(storeTestElement("e0"), {storeTestElement("e0")}));
  f.dispatch(MovementSessionAction::update(plexa_model::GridVector(2, 1)));
  f.dispatch(showOn("e0", AnchorsMap::center()));
  ASSERT_TRUE(f.errors->errors().empty()) << f.errors->messages().front();

  const auto& interactive = f.state().interactionState.interactiveGeometry;
  ASSERT_TRUE(interactive.has_value());
  const plexa_model::ElementGeometry& live = interactive->elementIdentifiersToGeometries().at(storeTestElement("e0"));
  EXPECT_EQ(f.overlay().elementGeometry(), live);
  EXPECT_NE(f.overlay().elementGeometry(), f.state().diagram.loadElement(storeTestElement("e0")).geometry);
}

// Showing the overlay of an element the diagram does not hold hides the shown one instead of
// claiming an overlay that is not there.
TEST(ElementAttachmentOverlayDisplayState, AMissingElementHidesTheShownOverlayAndReportsTheError) {
  AttachmentDisplayFixture f;
  f.dispatch(showOn("e0", AnchorsMap::center()));
  ASSERT_TRUE(f.overlayPresent());

  f.dispatch(showOn("ghost", AnchorsMap::center()));
  EXPECT_EQ(f.overlayState(), ElementAttachmentOverlayDisplayState::hidden());
  EXPECT_FALSE(f.overlayPresent());
  ASSERT_EQ(f.errors->errors().size(), 1u);
  EXPECT_THROW(std::rethrow_exception(f.errors->errors().front()), plexa_model::DiagramError);

  // The next show starts from a consistent state.
  f.dispatch(showOn("e1", AnchorsMap::center()));
  EXPECT_EQ(f.overlay().elementIdentifier(), storeTestElement("e1"));
  EXPECT_EQ(f.errors->errors().size(), 1u);
}

TEST(ElementAttachmentOverlayDisplayState, RemovingTheOverlaysElementHidesIt) {
  AttachmentDisplayFixture f;
  f.dispatch(showOn("e0", AnchorsMap::center()));
  f.dispatch(SelectionAction::set(CanvasSelection::ofElements(std::vector{storeTestElement("e2")})));
  std::optional<RemovalAction> removal = makeRemovalAction(RemovalActionIntent::delete_, f.state());
  ASSERT_TRUE(removal.has_value());
  f.store->dispatch(removal->wrapped());
  EXPECT_TRUE(f.overlayPresent());

  f.dispatch(SelectionAction::set(CanvasSelection::ofElements(std::vector{storeTestElement("e0")})));
  removal = makeRemovalAction(RemovalActionIntent::delete_, f.state());
  ASSERT_TRUE(removal.has_value());
  f.store->dispatch(removal->wrapped());
  EXPECT_EQ(f.overlayState(), ElementAttachmentOverlayDisplayState::hidden());
  EXPECT_FALSE(f.overlayPresent());
  // A later display action has nothing left to remove.
  f.dispatch(showOn("e1", AnchorsMap::center()));
  EXPECT_TRUE(f.overlayPresent());
  EXPECT_TRUE(f.errors->errors().empty());
}

TEST(ElementAttachmentOverlayDisplayState, TheCoveredAnchorSetterNeedsAShownOverlayWithItsObject) {
  AttachmentDisplayFixture f;
  DocumentState hidden = f.state().copy();
  setElementAttachmentOverlayCoveredAnchor(hidden, ElementInteractiveAnchor::center(), vellox::CanvasChangeToken("x"));
  EXPECT_TRUE(storeTestRestampedObjects(hidden.canvasContent, f.state().canvasContent).empty());

  // A state that says shown without an object: nothing to change, nothing stops.
  DocumentState objectless = f.state().copy();
  objectless.canvasState.elementAttachmentDisplayState.overlayDisplayState =
      ElementAttachmentOverlayDisplayState::shown(overlayTarget("e0", AnchorsMap::center()), std::nullopt);
  setElementAttachmentOverlayCoveredAnchor(objectless, ElementInteractiveAnchor::center(),
                                           vellox::CanvasChangeToken("x"));
  EXPECT_TRUE(storeTestRestampedObjects(objectless.canvasContent, f.state().canvasContent).empty());
}

}  // namespace
}  // namespace plexa_core
