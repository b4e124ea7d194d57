#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "../store/DocumentStoreTestSupport.h"
#include "plexa_core/events/EventDispatcher.h"
#include "plexa_core/presenters/canvas/CanvasViewPresenter.h"
#include "plexa_core/store/DebugState.h"
#include "plexa_core/store/DocumentActions.h"
#include "plexa_core/store/DocumentUndoableActionTitle.h"
#include "plexa_core/test_support/FakeTextMeasurer.h"
#include "plexa_core/test_support/ScriptedEventHandler.h"
#include "plexa_core/test_support/ServiceFakes.h"
#include "plexa_model/diagram/Diagram.h"
#include "plexa_model/diagram/DiagramTypeQueries.h"
#include "plexa_model/format/DocumentContent.h"
#include "plexa_model/types/Palette.h"

namespace plexa_core {
namespace canvas_view_debug_commands_tests {

// One document's canvas presenter over a real store, its diagram loaded from `palette` with no
// objects; every dispatch the store reduces is kept.
struct DebugCommandsDocument {
  explicit DebugCommandsDocument(const plexa_model::Palette& palette = plexa_model::Palette::universal()) {
    dispatchedFeed = store->observeDispatched([this](const DocumentStore::Dispatched& dispatch) {
      dispatchedActions.push_back(dispatch.action);
      dispatched.input.send(dispatch.action);
    });
    presenter = CanvasViewPresenter::make(
        store, dispatched.output, ErrorContext(errors), identifiers, TimerFactory::ofType<test_support::ManualTimer>(),
        std::make_shared<CanvasViewScrollRectProvider>([] { return vellox::Rect(0, 0, 800, 600); }),
        [](CanvasViewPresenter::EventDispatcherParameters parameters) {
          const auto handler = [](const char* name) {
            return test_support::ScriptedEventHandler::make(
                {.name = name, .requiresContinuousTracking = false, .supportsAutoscroll = true, .log = nullptr});
          };
          return EventDispatcher::make(std::move(parameters.contextProvider), std::move(parameters.errorContext),
                                       std::move(parameters.timerFactory), handler("Primary"), handler("Secondary"));
        });
    store->dispatch(DocumentLoadAction{plexa_model::DocumentContent(plexa_model::Diagram(palette))});
    mainQueue.scheduler().run();
    dispatchedActions.clear();
  }
  ~DebugCommandsDocument() { dispatchedFeed.dispose(); }

  const DocumentState& state() const { return store->state(); }

  test_support::ManualMainQueue mainQueue;
  std::shared_ptr<test_support::RecordingErrorCapturer> errors = std::make_shared<test_support::RecordingErrorCapturer>();
  std::shared_ptr<test_support::CountingUUIDGenerator> identifiers =
      std::make_shared<test_support::CountingUUIDGenerator>("sample-");
  std::shared_ptr<DocumentReducer> reducer = std::make_shared<DocumentReducer>(
      store_test_support::storeTestStrings(), ErrorContext(errors),
      std::make_shared<test_support::CountingUUIDGenerator>("token-"), std::make_shared<test_support::FakeTextMeasurer>());
  std::shared_ptr<DocumentStore> store =
      makeDocumentStore(reducer, DocumentState(store_test_support::storeTestConfiguration()));
  reactive::Pipe<DocumentTaggedAction> dispatched = reactive::Signal<DocumentTaggedAction>::pipe();
  reactive::Disposable dispatchedFeed;
  std::vector<DocumentTaggedAction> dispatchedActions;
  std::shared_ptr<CanvasViewPresenter> presenter;
};

// The debug action a dispatch carried; none for any other action.
std::optional<DebugAction> debugActionOf(const DocumentTaggedAction& dispatched) {
  if (!dispatched.action.isRegular() || !dispatched.action.regular().is<DebugAction>()) return std::nullopt;
  return dispatched.action.regular().as<DebugAction>();
}

TEST(DuplicationCursorRawValue, OnlyZeroToTwoNameACursor) {
  const std::vector<std::pair<std::int64_t, std::optional<DuplicationCursor>>> cases{
      {-1, std::nullopt},
      {0, DuplicationCursor::variantA},
      {1, DuplicationCursor::variantB},
      {2, DuplicationCursor::system},
      {3, std::nullopt},
      {INT64_MAX, std::nullopt},
  };
  for (const auto& [raw, cursor] : cases) EXPECT_EQ(duplicationCursorFromRawValue(raw), cursor) << raw;
}

TEST(CanvasViewDebugCommands, EachToggleFlipsItsOwnFlagOnceFromCommand) {
  struct Toggle {
    const char* name;
    bool (CanvasViewPresenter::*getter)() const;
    void (CanvasViewPresenter::*toggle)();
    DebugAction::Toggle action;
    bool DebugState::*flag;
  };
  using P = CanvasViewPresenter;
  using A = DebugAction::Toggle;
  const std::vector<Toggle> toggles{
      {"text appearance", &P::isDebugTextAppearanceEnabled, &P::toggleDebugTextAppearance,
       A::toggleDebugTextAppearance, &DebugState::textDebugAppearanceEnabled},
      {"body geometry", &P::isElementBodyGeometryOverlayShown, &P::toggleShowElementBodyGeometryOverlay,
       A::toggleShowElementBodyGeometryOverlay, &DebugState::elementBodyGeometryOverlayShown},
      {"caption geometry", &P::isElementCaptionGeometryOverlayShown, &P::toggleShowElementCaptionGeometryOverlay,
       A::toggleShowElementCaptionGeometryOverlay, &DebugState::elementCaptionGeometryOverlayShown},
      {"hover menu area", &P::isElementHoverMenuActiveAreaShown, &P::toggleShowElementHoverMenuActiveArea,
       A::toggleShowElementHoverMenuActiveArea, &DebugState::elementHoverMenuActiveAreaShown},
      {"fragment map", &P::isElementAttachmentOverlayFragmentMapShown, &P::toggleShowElementAttachmentOverlayFragmentMap,
       A::toggleShowElementAttachmentOverlayFragmentMap, &DebugState::elementAttachmentOverlayFragmentMapShown},
      {"relationship areas", &P::areRelationshipsActiveAreasShown, &P::toggleShowRelationshipsActiveAreas,
       A::toggleShowRelationshipsActiveAreas, &DebugState::relationshipsActiveAreasShown},
      {"relationship bounds", &P::areRelationshipsBoundingRectsShown, &P::toggleShowRelationshipsBoundingRects,
       A::toggleShowRelationshipsBoundingRects, &DebugState::relationshipsBoundingRectsShown},
      {"loop removal", &P::disableLoopsRemovalForRelationshipRouteAdjustment,
       &P::toggleDisableLoopsRemovalForRelationshipRouteAdjustment,
       A::toggleDisableLoopsRemovalForRelationshipRouteAdjustment,
       &DebugState::disableLoopsRemovalForRelationshipRouteAdjustment},
  };
  for (const Toggle& t : toggles) {
    SCOPED_TRACE(t.name);
    DebugCommandsDocument document;
    CanvasViewPresenter& presenter = *document.presenter;
    const DebugState initial = document.state().debugState;
    EXPECT_FALSE((presenter.*t.getter)());

    (presenter.*t.toggle)();
    EXPECT_TRUE((presenter.*t.getter)());
    DebugState expected = initial;
    expected.*t.flag = true;
    EXPECT_EQ(document.state().debugState, expected) << "only its own flag";
    ASSERT_EQ(document.dispatchedActions.size(), 1u);
    EXPECT_EQ(document.dispatchedActions[0].tag, DocumentActionSource::command);
    EXPECT_EQ(debugActionOf(document.dispatchedActions[0]), DebugAction::toggle(t.action));

    (presenter.*t.toggle)();
    EXPECT_FALSE((presenter.*t.getter)());
    EXPECT_EQ(document.state().debugState, initial);
    EXPECT_EQ(document.dispatchedActions.size(), 2u);
    EXPECT_FALSE(document.state().undoState.canUndo());
  }
}

TEST(CanvasViewDebugCommands, CursorAndHoverDelayFollowTheirSetters) {
  DebugCommandsDocument document;
  CanvasViewPresenter& presenter = *document.presenter;
  EXPECT_EQ(presenter.currentDuplicationCursor(), DuplicationCursor::system);
  EXPECT_EQ(presenter.currentElementHoverMenuTimerInterval(), 0.2);

  presenter.setDuplicationCursor(DuplicationCursor::variantB);
  EXPECT_EQ(presenter.currentDuplicationCursor(), DuplicationCursor::variantB);
  presenter.setElementHoverMenuTimerInterval(1.5);
  EXPECT_EQ(presenter.currentElementHoverMenuTimerInterval(), 1.5);
  EXPECT_EQ(document.state().canvasState.constants.hoverMenuTimerInterval, 1.5);

  ASSERT_EQ(document.dispatchedActions.size(), 2u);
  EXPECT_EQ(debugActionOf(document.dispatchedActions[0]), DebugAction::changeDuplicationCursor(DuplicationCursor::variantB));
  EXPECT_EQ(debugActionOf(document.dispatchedActions[1]), DebugAction::changeElementHoverMenuTimerInterval(1.5));
  for (const DocumentTaggedAction& action : document.dispatchedActions)
    EXPECT_EQ(action.tag, DocumentActionSource::command);
  EXPECT_FALSE(document.state().undoState.canUndo());
}

TEST(CanvasViewDebugCommands, SettingsBelongToTheirOwnDocument) {
  DebugCommandsDocument first;
  DebugCommandsDocument second;
  first.presenter->toggleShowRelationshipsBoundingRects();
  first.presenter->setDuplicationCursor(DuplicationCursor::variantA);
  first.presenter->setElementHoverMenuTimerInterval(0.5);
  EXPECT_TRUE(first.presenter->areRelationshipsBoundingRectsShown());
  EXPECT_EQ(second.state().debugState, DebugState{});
  EXPECT_EQ(second.presenter->currentDuplicationCursor(), DuplicationCursor::system);
  EXPECT_EQ(second.presenter->currentElementHoverMenuTimerInterval(), 0.2);
}

TEST(CanvasViewDebugCommands, SampleElementsLandNearTheOriginEachAsOneUndoStep) {
  DebugCommandsDocument document;
  const auto& elementTypes = *document.state().diagram.data.elementTypes;
  std::mt19937_64 randomSource(83);
  const plexa_model::ElementCaption caption("Lorem ipsum dolor sit");
  const int count = 200;
  std::unordered_set<std::string> typesUsed;
  bool reachedX = false;
  for (int index = 1; index <= count; ++index) {
    document.presenter->insertSampleElement(caption, randomSource);
    const plexa_model::Diagram::ElementIdentifier identifier("sample-" + std::to_string(index));
    ASSERT_TRUE(document.state().diagram.data.elements->contains(identifier)) << index;
    const plexa_model::Element& element = document.state().diagram.data.elements->at(identifier);
    EXPECT_EQ(element.caption, caption);
    ASSERT_TRUE(elementTypes.contains(element.typeIdentifier));
    typesUsed.insert(element.typeIdentifier.rawIdentifier());
    // Centred on a grid point inside (-30, -30)-(30, 30): the frame's centre, to the half unit.
    const plexa_model::GridRect& frame = element.geometry.frame;
    const std::int64_t doubledCentreX = 2 * frame.minX().value + frame.size.width.value;
    const std::int64_t doubledCentreY = 2 * frame.minY().value + frame.size.height.value;
    EXPECT_LE(std::abs(doubledCentreX), 61) << index;
    EXPECT_LE(std::abs(doubledCentreY), 61) << index;
    reachedX = reachedX || std::abs(doubledCentreX) >= 40;

    ASSERT_EQ(document.state().undoState.undoSteps().size(), static_cast<std::size_t>(index));
    EXPECT_EQ(document.state().undoState.undoActionTitle(),
              DocumentUndoableActionTitle::of(DocumentUndoableActionTitle::Case::addSampleElement));
  }
  EXPECT_GT(typesUsed.size(), 1u) << "types are picked at random";
  EXPECT_TRUE(reachedX) << "centres spread over the square";
  for (const DocumentTaggedAction& action : document.dispatchedActions) {
    EXPECT_TRUE(action.action.isUndoable());
    EXPECT_EQ(action.tag, DocumentActionSource::command);
  }
  EXPECT_TRUE(document.errors->errors().empty());

  // The same seed gives the same samples.
  DebugCommandsDocument again;
  std::mt19937_64 sameSource(83);
  again.presenter->insertSampleElement(caption, sameSource);
  const plexa_model::Diagram::ElementIdentifier firstSample("sample-1");
  EXPECT_EQ(again.state().diagram.data.elements->at(firstSample).geometry,
            document.state().diagram.data.elements->at(firstSample).geometry);
  EXPECT_EQ(again.state().diagram.data.elements->at(firstSample).typeIdentifier,
            document.state().diagram.data.elements->at(firstSample).typeIdentifier);

  // The form without a source inserts one sample too.
  again.presenter->insertSampleElement(caption);
  EXPECT_EQ(again.state().diagram.data.elements->size(), 2u);
}

TEST(CanvasViewDebugCommands, NoElementTypesNoSample) {
  const plexa_model::Palette& universal = plexa_model::Palette::universal();
  DebugCommandsDocument document(plexa_model::Palette({}, universal.relationshipTypes()));
  std::mt19937_64 randomSource(1);
  document.presenter->insertSampleElement(plexa_model::ElementCaption("Sample"), randomSource);
  document.presenter->insertSampleElement(plexa_model::ElementCaption("Sample"));
  EXPECT_TRUE(document.state().diagram.data.elements->empty());
  EXPECT_FALSE(document.state().undoState.canUndo());
  EXPECT_TRUE(document.dispatchedActions.empty());
  EXPECT_EQ(document.identifiers->count(), 0);
}

}  // namespace canvas_view_debug_commands_tests
}  // namespace plexa_core
