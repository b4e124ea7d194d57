#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "events/EventHandlingTestSupport.h"
#include "plexa_core/canvas/CanvasConvertors.h"
#include "plexa_core/canvas/ElementAttachmentOverlayAnchorsMap.h"
#include "plexa_core/events/CoreEvents.h"
#include "plexa_core/events/InputEvents.h"
#include "plexa_core/events/RelationshipInsertionTargetSelectionEventHandler.h"
#include "plexa_core/events/RelationshipInsertionViaKeyHoverEventHandler.h"
#include "plexa_core/events/UIRequests.h"
#include "plexa_core/events/ZoomEventHandler.h"
#include "plexa_core/interaction/RelationshipInsertionSession.h"
#include "plexa_core/presenters/palette/PaletteConfiguration.h"
#include "plexa_core/store/CanvasHover.h"
#include "plexa_core/store/DocumentActions.h"
#include "plexa_core/store/ElementAttachmentDisplayState.h"
#include "plexa_core/store/SessionActions.h"
#include "plexa_core/test_support/EventHandlingHarness.h"
#include "plexa_core/test_support/ServiceFakes.h"
#include "store/LoadedDocumentFixture.h"

// Drawing a relationship through the dispatcher, from the hover-menu button and with shift.
// Scripted default handlers hand over as the real ones do: the primary one, on a press with
// shift, to the source selection (forwarding the press) and, on any other press, to the target
// selection from the centre of `buttonElement` (as the create-relationship button does); the
// secondary one to the hover when shift alone goes down, and to the zoom handler on a pinch.
// The loaded document's elements lie at canvas (0, 0)-(108, 72), (144, 0)-(252, 72) and
// (288, 0)-(396, 72) (grid spacing 18, zoom 1); below y = 120 there is empty canvas.
namespace plexa_core {
namespace {

using events_test_support::scriptedHandler;
using events_test_support::transitionOutput;
using plexa_model::ElementAnchor;
using plexa_model::ElementInteractiveAnchor;
using plexa_model::ElementInteractiveAnchorPointer;
using plexa_model::GridPoint;
using plexa_model::GridRectEdge;
using plexa_model::RelationshipInteractiveAnchorTarget;
using plexa_model::RelationshipInteractiveInsertionTarget;
using plexa_model::RelationshipInteractiveTarget;
using store_test_support::storeTestElement;
using test_support::ScriptedEventHandler;
using vellox::Point;

const ModifierFlags insertionNoFlags;
const ModifierFlags insertionShift = ModifierFlags::shift;

ElementInteractiveAnchorPointer insertionCenterOf(const std::string& element) {
  return ElementInteractiveAnchorPointer{storeTestElement(element), ElementInteractiveAnchor::center()};
}
ElementInteractiveAnchorPointer insertionEdgeOf(const std::string& element, GridRectEdge edge) {
  return ElementInteractiveAnchorPointer{storeTestElement(element), ElementInteractiveAnchor::edge(ElementAnchor(edge))};
}
RelationshipInteractiveInsertionTarget insertionAnchorTarget(const ElementInteractiveAnchorPointer& pointer) {
  return RelationshipInteractiveInsertionTarget::regular(
      RelationshipInteractiveTarget::anchor(RelationshipInteractiveAnchorTarget{pointer}));
}
RelationshipInteractiveInsertionTarget insertionPointTarget(std::int64_t x, std::int64_t y) {
  return RelationshipInteractiveInsertionTarget::regular(RelationshipInteractiveTarget::mousePoint(GridPoint(x, y)));
}

// "hover", "elementAttachmentOverlayDisplay", ...
std::string insertionActionName(const DocumentAction& action) {
  return std::string(action.isRegular() ? action.regular().caseName() : action.caseName());
}

template <class A>
bool insertionRegularActionEquals(const DocumentAction& action, const A& expected) {
  return action.isRegular() && action.regular().template is<A>() && action.regular().template as<A>() == expected;
}

// Whether `actual` holds exactly the expected regular actions, in order.
template <class... A>
testing::AssertionResult insertionActionsAre(const std::vector<DocumentAction>& actual, const A&... expected) {
  std::optional<std::size_t> mismatch;
  if (actual.size() == sizeof...(A)) {
    std::size_t index = 0;
    ((mismatch = mismatch ? mismatch
                          : (insertionRegularActionEquals(actual[index], expected) ? std::nullopt
                                                                                   : std::optional<std::size_t>(index)),
      ++index),
     ...);
    if (!mismatch) return testing::AssertionSuccess();
  }
  testing::AssertionResult result = testing::AssertionFailure();
  if (mismatch) result << "action " << *mismatch << " differs;";
  result << " got " << actual.size() << " of " << sizeof...(A) << ":";
  for (const DocumentAction& action : actual) result << " " << insertionActionName(action);
  return result;
}

struct InsertionFixture {
  test_support::ManualMainQueue mainQueue;
  store_test_support::LoadedDocumentFixture document;
  std::shared_ptr<test_support::EventHandlerCallLog> log = std::make_shared<test_support::EventHandlerCallLog>();
  std::shared_ptr<ScriptedEventHandler> primary = scriptedHandler("Primary", log);
  std::shared_ptr<ScriptedEventHandler> secondary = scriptedHandler("Secondary", log);
  test_support::EventHandlingHarness harness{*document.store, ErrorContext(document.errors),
                                             {primary, secondary, std::nullopt, true}};
  std::string buttonElement = "e0";
  std::size_t seenActions = 0;
  std::size_t seenRequests = 0;

  InsertionFixture() {
    primary->onEvent = [this](const EventHandlerInput& input) -> std::optional<EventHandlerOutput> {
      const auto* press = eventAs<LeftMouseDownEvent>(*input.event);
      if (press == nullptr) return std::nullopt;
      if (press->modifierFlags().contains(ModifierFlags::shift))
        return transitionOutput(EventHandlerTransition::to(
            std::make_shared<RelationshipInsertionViaKeySourceSelectionEventHandler>(), input.event));
      return transitionOutput(EventHandlerTransition::to(std::make_shared<RelationshipInsertionTargetSelectionEventHandler>(
          *press, insertionCenterOf(buttonElement), ElementAttachmentOverlayTrigger::insertionViaButton())));
    };
    secondary->onEvent = [](const EventHandlerInput& input) -> std::optional<EventHandlerOutput> {
      if (eventIs<MagnificationEvent>(*input.event))
        return transitionOutput(
            EventHandlerTransition::to(std::make_shared<ZoomEventHandler>(ZoomEventHandlerLeaveMode::regular)));
      if (const auto* modifiers = eventAs<ModifierFlagsChangedEvent>(*input.event);
          modifiers != nullptr && modifiers->modifierFlags() == ModifierFlags::shift)
        return transitionOutput(EventHandlerTransition::to(
            std::make_shared<RelationshipInsertionViaKeyHoverEventHandler>(input.event), input.event));
      return std::nullopt;
    };
  }

  const DocumentState& state() const { return document.state(); }
  std::string_view primaryName() { return harness.dispatcher().primaryLoop().currentHandler()->typeName(); }
  std::string_view secondaryName() { return harness.dispatcher().secondaryLoop().currentHandler()->typeName(); }

  void press(Point at, ModifierFlags flags = insertionNoFlags) { harness.handleEvent(LeftMouseDownEvent(at, flags, 1)); }
  void drag(Point to, ModifierFlags flags = insertionNoFlags) { harness.handleEvent(LeftMouseDraggedEvent(to, flags)); }
  void release(Point at, ModifierFlags flags = insertionNoFlags) { harness.handleEvent(LeftMouseUpEvent(at, flags)); }
  void move(Point to, ModifierFlags flags = insertionShift) { harness.handleEvent(MouseMovedEvent(to, flags)); }
  void changeModifiers(Point at, ModifierFlags flags) { harness.handleEvent(ModifierFlagsChangedEvent(at, flags)); }
  void pinch(MagnificationPhase phase, Point at = Point(54, 36)) {
    harness.handleEvent(MagnificationEvent(at, insertionShift, 0, phase));
  }

  std::vector<DocumentAction> newActions() {
    std::vector<DocumentAction> actions;
    const std::vector<DocumentTaggedAction>& dispatched = harness.dispatchedActions();
    for (; seenActions < dispatched.size(); ++seenActions) actions.push_back(dispatched[seenActions].action);
    return actions;
  }
  std::vector<UIRequestPointer> newRequests() {
    const std::vector<UIRequestPointer>& requests = harness.uiRequests();
    std::vector<UIRequestPointer> result(requests.begin() + static_cast<std::ptrdiff_t>(seenRequests), requests.end());
    seenRequests = requests.size();
    return result;
  }
  const RelationshipInsertionSession* session() const {
    return state().interactionState.currentSessionAs<RelationshipInsertionSession>();
  }
  const ElementAttachmentOverlayDisplayState& overlay() const {
    return state().canvasState.elementAttachmentDisplayState.overlayDisplayState;
  }
  const std::optional<ElementAttachmentHighlightScope>& highlight() const {
    return state().canvasState.elementAttachmentDisplayState.highlightScope;
  }
};

ElementAttachmentOverlayDisplayAction insertionShowOverlay(const std::string& element,
                                                           ElementAttachmentOverlayAnchorsMap anchors) {
  return ElementAttachmentOverlayDisplayAction::show(ElementAttachmentOverlayTarget{storeTestElement(element), anchors},
                                                     std::nullopt);
}

// --- Button route ------------------------------------------------------------------------------

TEST(RelationshipInsertionButtonRoute, ThePressBeginsTheSessionAndHighlightsTheSourceWithoutOverlay) {
  InsertionFixture f;
  // Exactly on the centre's grid point (3, 2): the first target is one unit above it.
  f.press(Point(54, 36));

  EXPECT_EQ(f.primaryName(), RelationshipInsertionTargetSelectionEventHandler::debugTypeName);
  EXPECT_TRUE(insertionActionsAre(
      f.newActions(),
      RelationshipInsertionSessionAction::begin(insertionCenterOf("e0"),
                                                RelationshipInteractiveInsertionTarget::mousePointInsideSourceElement(GridPoint(3, 1))),
      ElementAttachmentHighlightAction::setSource(storeTestElement("e0"))));
  ASSERT_NE(f.session(), nullptr);
  EXPECT_EQ(f.highlight(), (ElementAttachmentHighlightScope{storeTestElement("e0"), std::nullopt}));

  // Within the element's band no overlay appears and the target stays a point inside it.
  f.drag(Point(60, 40));
  f.drag(Point(100, 10));
  EXPECT_TRUE(f.overlay().is<ElementAttachmentOverlayDisplayState::Hidden>());
  const std::vector<DocumentAction> actions = f.newActions();
  for (const DocumentAction& action : actions)
    EXPECT_EQ(insertionActionName(action), "relationshipInsertionSession");
  EXPECT_EQ(f.session()->state.target, RelationshipInteractiveInsertionTarget::mousePointInsideSourceElement(GridPoint(6, 1)));
}

TEST(RelationshipInsertionButtonRoute, TheDragThatShowsTheOverlayLeavesTheTargetTheNextUpdatesIt) {
  InsertionFixture f;
  f.press(Point(50, 30));
  f.newActions();

  f.drag(Point(198, 36));  // over the second element's centre
  EXPECT_TRUE(insertionActionsAre(f.newActions(), insertionShowOverlay("e1", ElementAttachmentOverlayAnchorsMap::center()),
                                  ElementAttachmentHighlightAction::setTarget(storeTestElement("e1"))));
  EXPECT_EQ(f.session()->state.target,
            RelationshipInteractiveInsertionTarget::mousePointInsideSourceElement(GridPoint(3, 1)));

  f.drag(Point(199, 37));
  EXPECT_TRUE(insertionActionsAre(f.newActions(),
                                  RelationshipInsertionSessionAction::updateTarget(insertionAnchorTarget(insertionCenterOf("e1")))));
  EXPECT_EQ(f.highlight(), (ElementAttachmentHighlightScope{storeTestElement("e0"), storeTestElement("e1")}));
}

TEST(RelationshipInsertionButtonRoute, BackOnEmptyCanvasTheOverlayHidesOnceThenOnlyGridChangesUpdate) {
  InsertionFixture f;
  f.press(Point(50, 30));
  f.drag(Point(198, 36));
  f.drag(Point(199, 37));
  f.newActions();

  f.drag(Point(200, 200));
  EXPECT_TRUE(insertionActionsAre(f.newActions(), ElementAttachmentOverlayDisplayAction::hide(),
                                  ElementAttachmentHighlightAction::resetTarget(),
                                  RelationshipInsertionSessionAction::updateTarget(insertionPointTarget(11, 11))));
  f.drag(Point(203, 201));  // the same grid point
  EXPECT_TRUE(insertionActionsAre(f.newActions()));
  f.drag(Point(235, 200));
  EXPECT_TRUE(insertionActionsAre(f.newActions(),
                                  RelationshipInsertionSessionAction::updateTarget(insertionPointTarget(13, 11))));
  EXPECT_EQ(f.highlight(), (ElementAttachmentHighlightScope{storeTestElement("e0"), std::nullopt}));
}

TEST(RelationshipInsertionButtonRoute, AReleaseOverAnAnchorAsksThePaletteAtTheRoutesMiddleAndKeepsTheSession) {
  InsertionFixture f;
  f.press(Point(50, 30));
  f.drag(Point(198, 36));
  f.drag(Point(199, 37));
  ASSERT_NE(f.session(), nullptr);
  const vellox::Point middle = SubGridToCanvasConvertor(f.state().canvasState.scale)
                                   .convert(f.session()->state.relationshipGeometry.route().pointAtMiddleLength());
  f.newActions();
  f.newRequests();

  f.release(Point(400, 400));  // the release position is not read

  EXPECT_TRUE(insertionActionsAre(f.newActions(), ElementAttachmentOverlayDisplayAction::hide(),
                                  ElementAttachmentHighlightAction::resetSource()));
  const std::vector<UIRequestPointer> requests = f.newRequests();
  ASSERT_EQ(requests.size(), 1u);
  const auto* palette = requestAs<PaletteUIRequest>(*requests[0]);
  ASSERT_NE(palette, nullptr);
  EXPECT_EQ(*palette, PaletteUIRequest::show(PaletteConfiguration(plexa_model::ObjectTypeKind::relationshipType,
                                                                  PalettePurpose::add, PaletteLocation::canvas(middle, true))));
  EXPECT_EQ(&*f.harness.dispatcher().primaryLoop().currentHandler(), f.primary.get());
  ASSERT_NE(f.session(), nullptr);
  EXPECT_EQ(f.session()->state.target, insertionAnchorTarget(insertionCenterOf("e1")));
  EXPECT_FALSE(f.highlight().has_value());
  EXPECT_TRUE(f.overlay().is<ElementAttachmentOverlayDisplayState::Hidden>());
}

TEST(RelationshipInsertionButtonRoute, AReleaseAnywhereElseBeepsAndFinishesTheSession) {
  for (const bool leftTheElement : {false, true}) {
    SCOPED_TRACE(leftTheElement ? "over empty canvas" : "without leaving the element");
    InsertionFixture f;
    f.press(Point(50, 30));
    if (leftTheElement) f.drag(Point(200, 200));
    f.newActions();
    f.newRequests();

    f.release(Point(200, 200));

    EXPECT_TRUE(insertionActionsAre(f.newActions(), RelationshipInsertionSessionAction::finish(),
                                    ElementAttachmentHighlightAction::resetSource()));
    const std::vector<UIRequestPointer> requests = f.newRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_NE(requestAs<BeepUIRequest>(*requests[0]), nullptr);
    EXPECT_EQ(f.session(), nullptr);
    EXPECT_EQ(f.state().canvasState.cursorState.momentaryCursor, std::nullopt);
    EXPECT_EQ(&*f.harness.dispatcher().primaryLoop().currentHandler(), f.primary.get());
    // Nothing was inserted.
    for (const DocumentTaggedAction& dispatched : f.harness.dispatchedActions()) EXPECT_FALSE(dispatched.action.isUndoable());
  }
}

TEST(RelationshipInsertionButtonRoute, AReleaseWithoutASessionEndsTheGestureAndClearsWhatItShowed) {
  InsertionFixture f;
  f.buttonElement = "gone";  // the source element was removed before the press's activation
  f.press(Point(50, 30));
  EXPECT_EQ(f.document.errors->errors().size(), 1u);
  EXPECT_EQ(f.session(), nullptr);
  f.release(Point(50, 30));

  EXPECT_EQ(&*f.harness.dispatcher().primaryLoop().currentHandler(), f.primary.get());
  EXPECT_FALSE(f.highlight().has_value());
  EXPECT_TRUE(f.overlay().is<ElementAttachmentOverlayDisplayState::Hidden>());
  EXPECT_EQ(f.document.errors->errors().size(), 1u);
}

// --- Shift route -------------------------------------------------------------------------------

TEST(RelationshipInsertionShiftRoute, TheHoversActivationShowsTheCrosshairAndTheOverlayUnderItsEvent) {
  InsertionFixture f;
  f.document.store->dispatch(HoverAction::set(CanvasHover::element(ElementHover{storeTestElement("e1")})).wrapped());
  f.newActions();

  f.changeModifiers(Point(54, 36), insertionShift);

  EXPECT_EQ(f.secondaryName(), RelationshipInsertionViaKeyHoverEventHandler::debugTypeName);
  // The activation, then the forwarded event's hover update, which adds only the hovered anchor.
  EXPECT_TRUE(insertionActionsAre(
      f.newActions(), HoverMenuDisplayAction::clear(), HoverAction::clear(),
      CursorAction::setMomentary(Cursor::crosshairRouteHead()),
      insertionShowOverlay("e0", ElementAttachmentOverlayAnchorsMap::edgeMiddlePointsAndCenter()),
      ElementAttachmentHighlightAction::setSource(storeTestElement("e0")),
      HoverAction::set(CanvasHover::elementInteractiveAnchor(ElementInteractiveAnchorHover{insertionCenterOf("e0")}))));
  const std::vector<UIRequestPointer> requests = f.newRequests();
  ASSERT_EQ(requests.size(), 1u);
  ASSERT_NE(requestAs<PaletteUIRequest>(*requests[0]), nullptr);
  EXPECT_EQ(*requestAs<PaletteUIRequest>(*requests[0]), PaletteUIRequest::hide());

  // Moving to empty canvas hides the overlay and drops the source.
  f.move(Point(130, 200));
  EXPECT_TRUE(insertionActionsAre(f.newActions(), ElementAttachmentOverlayDisplayAction::hide(),
                                  ElementAttachmentHighlightAction::resetSource(), HoverAction::set(CanvasHover::none())));
}

TEST(RelationshipInsertionShiftRoute, ShiftWithAnotherModifierEndsTheHover) {
  InsertionFixture f;
  f.changeModifiers(Point(54, 36), insertionShift);
  f.newActions();

  f.changeModifiers(Point(54, 36), ModifierFlags{ModifierFlags::shift, ModifierFlags::command});

  EXPECT_EQ(&*f.harness.dispatcher().secondaryLoop().currentHandler(), f.secondary.get());
  EXPECT_TRUE(insertionActionsAre(f.newActions(), HoverAction::clear(), CursorAction::resetMomentary(),
                                  ElementAttachmentOverlayDisplayAction::hide(),
                                  ElementAttachmentHighlightAction::resetSource()));
  EXPECT_EQ(f.state().canvasState.cursorState.momentaryCursor, std::nullopt);
  EXPECT_FALSE(f.highlight().has_value());
}

// An ended or cancelled pinch is a hover update at its position, read from the canvas as it was when
// the event arrived: the overlay it calls up is not on the canvas yet, so its anchor is hovered at the
// next update, exactly as for a mouse move.
TEST(RelationshipInsertionShiftRoute, APinchThatEndsOrIsCancelledOnlyRefreshesTheHover) {
  for (MagnificationPhase phase : {MagnificationPhase::ended, MagnificationPhase::cancelled}) {
    SCOPED_TRACE(static_cast<int>(phase));
    InsertionFixture f;
    f.changeModifiers(Point(130, 200), insertionShift);
    f.newActions();
    f.newRequests();

    f.pinch(phase, Point(54, 36));
    EXPECT_EQ(f.secondaryName(), RelationshipInsertionViaKeyHoverEventHandler::debugTypeName);
    EXPECT_TRUE(insertionActionsAre(
        f.newActions(), insertionShowOverlay("e0", ElementAttachmentOverlayAnchorsMap::edgeMiddlePointsAndCenter()),
        ElementAttachmentHighlightAction::setSource(storeTestElement("e0"))));

    f.pinch(phase, Point(54, 36));
    EXPECT_EQ(f.secondaryName(), RelationshipInsertionViaKeyHoverEventHandler::debugTypeName);
    EXPECT_TRUE(insertionActionsAre(
        f.newActions(),
        HoverAction::set(CanvasHover::elementInteractiveAnchor(ElementInteractiveAnchorHover{insertionCenterOf("e0")}))));
    EXPECT_TRUE(f.newRequests().empty());
  }
}

TEST(RelationshipInsertionShiftRoute, APinchFromTheHoverGoesToTheZoomHandler) {
  InsertionFixture f;
  f.changeModifiers(Point(54, 36), insertionShift);
  f.newActions();
  f.pinch(MagnificationPhase::began);
  EXPECT_EQ(f.secondaryName(), ZoomEventHandler::debugTypeName);
  EXPECT_TRUE(insertionActionsAre(f.newActions(), HoverAction::clear(), CursorAction::resetMomentary(),
                                  ElementAttachmentOverlayDisplayAction::hide(),
                                  ElementAttachmentHighlightAction::resetSource(), HoverAction::clear(),
                                  HoverMenuDisplayAction::clear()));
}
TEST(RelationshipInsertionShiftRoute, AShiftPressOnAnOfferedAnchorEndsTheHoverBeforeTheTargetSelectionBegins) {
  InsertionFixture f;
  f.changeModifiers(Point(54, 36), insertionShift);
  f.newActions();
  const std::size_t logged = f.log->size();

  f.press(Point(54, 36), insertionShift);

  EXPECT_EQ(f.primaryName(), RelationshipInsertionTargetSelectionEventHandler::debugTypeName);
  EXPECT_EQ(&*f.harness.dispatcher().secondaryLoop().currentHandler(), f.secondary.get());
  // The hover's overlay and cursor go first; the source stays highlighted, and the begin adds no
  // highlight of its own.
  EXPECT_TRUE(insertionActionsAre(
      f.newActions(), HoverAction::clear(), CursorAction::resetMomentary(), ElementAttachmentOverlayDisplayAction::hide(),
      RelationshipInsertionSessionAction::begin(insertionCenterOf("e0"),
                                                RelationshipInteractiveInsertionTarget::mousePointInsideSourceElement(GridPoint(3, 1)))));
  EXPECT_EQ(f.highlight(), (ElementAttachmentHighlightScope{storeTestElement("e0"), std::nullopt}));
  EXPECT_EQ(f.state().canvasState.cursorState.momentaryCursor, Cursor::crosshairRouteHead());
  // The secondary default handler only activated: the synchronisation event was not forwarded.
  EXPECT_EQ(std::vector<std::string>(f.log->begin() + static_cast<std::ptrdiff_t>(logged), f.log->end()),
            (std::vector<std::string>{"Primary.handle(LeftMouseDownEvent)", "Primary.deactivate", "Secondary.activate"}));
}

TEST(RelationshipInsertionShiftRoute, ThePressOutputsOneSyncEventAndOneTransitionWithTheKeyTargetTrigger) {
  InsertionFixture f;
  f.changeModifiers(Point(54, 36), insertionShift);
  RelationshipInsertionViaKeySourceSelectionEventHandler handler;
  const std::optional<EventHandlerOutput> output = handler.handleEvent(
      EventHandlerInput{std::make_shared<const LeftMouseDownEvent>(Point(104, 36), insertionShift, 1),
                        EventHandlingContext{f.state(), f.harness.canvas()}});
  ASSERT_TRUE(output);
  EXPECT_TRUE(output->actions.empty());
  EXPECT_TRUE(output->uiRequests.empty());
  ASSERT_EQ(output->syncEvents.size(), 1u);
  const auto* sync = eventAs<RelationshipInsertionViaKeyDeactivateHoverSyncEvent>(*output->syncEvents[0]);
  ASSERT_NE(sync, nullptr);
  EXPECT_EQ(sync->identifiersOfTargetLoops(), EventHandlingLoopIdentifierSet{EventHandlingLoopIdentifier::secondary});
  ASSERT_TRUE(output->transition);
  EXPECT_EQ(output->transition->forwardedEvent(), nullptr);
  const auto* target = dynamic_cast<const RelationshipInsertionTargetSelectionEventHandler*>(output->transition->target().get());
  ASSERT_NE(target, nullptr);
  const ElementInteractiveAnchorPointer right = insertionEdgeOf("e0", GridRectEdge::right);
  EXPECT_EQ(target->sourceAnchorPointer(), right);
  EXPECT_EQ(target->trigger(), ElementAttachmentOverlayTrigger::insertionViaKeyTarget(right));
}

TEST(RelationshipInsertionShiftRoute, FromAnEdgeAnchorTheFirstDragOverTheSourceOffersItsOtherEdgeMiddlePoints) {
  InsertionFixture f;
  f.changeModifiers(Point(104, 36), insertionShift);
  f.press(Point(104, 36), insertionShift);  // the right edge's anchor
  f.newActions();

  f.drag(Point(60, 40));

  const std::vector<DocumentAction> actions = f.newActions();
  ASSERT_GE(actions.size(), 2u);
  EXPECT_TRUE(insertionRegularActionEquals(
      actions[0], insertionShowOverlay("e0", ElementAttachmentOverlayAnchorsMap::edgeMiddlePoints(GridRectEdge::right))));
  EXPECT_TRUE(insertionRegularActionEquals(actions[1], ElementAttachmentHighlightAction::setTarget(storeTestElement("e0"))));
}

TEST(RelationshipInsertionShiftRoute, AShiftPressElsewhereBeepsAndWaitsAndTheReleaseEndsTheHover) {
  InsertionFixture f;
  f.changeModifiers(Point(54, 36), insertionShift);
  f.newActions();
  f.newRequests();

  f.press(Point(130, 200), insertionShift);
  EXPECT_EQ(f.primaryName(), RelationshipInsertionViaKeySourceSelectionEventHandler::debugTypeName);
  EXPECT_EQ(f.secondaryName(), RelationshipInsertionViaKeyHoverEventHandler::debugTypeName);
  const std::vector<UIRequestPointer> requests = f.newRequests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_NE(requestAs<BeepUIRequest>(*requests[0]), nullptr);
  EXPECT_TRUE(f.newActions().empty());

  f.release(Point(130, 200), insertionShift);
  EXPECT_EQ(&*f.harness.dispatcher().primaryLoop().currentHandler(), f.primary.get());
  EXPECT_EQ(&*f.harness.dispatcher().secondaryLoop().currentHandler(), f.secondary.get());
  EXPECT_EQ(f.session(), nullptr);
  EXPECT_TRUE(f.overlay().is<ElementAttachmentOverlayDisplayState::Hidden>());
}

}  // namespace
}  // namespace plexa_core
