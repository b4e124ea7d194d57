#include "plexa_core/presenters/canvas/CanvasViewPresenter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "../store/DocumentStoreTestSupport.h"
#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_core/canvas/ThemeColorConversion.h"
#include "plexa_core/events/CanvasContextMenu.h"
#include "plexa_core/events/CoreEvents.h"
#include "plexa_core/events/EventDispatcher.h"
#include "plexa_core/events/InputEvents.h"
#include "plexa_core/events/UIRequests.h"
#include "plexa_core/events/Key.h"
#include "plexa_core/store/DocumentActions.h"
#include "plexa_core/store/DocumentEditActions.h"
#include "plexa_core/store/SelectionActions.h"
#include "plexa_core/store/SessionActions.h"
#include "plexa_core/test_support/ExportFakes.h"
#include "plexa_core/test_support/FakeTextMeasurer.h"
#include "plexa_core/test_support/ScriptedEventHandler.h"
#include "plexa_core/test_support/ServiceFakes.h"
#include "plexa_model/format/DocumentContent.h"
#include "plexa_model/operations/ObjectsInsertion.h"
#include "plexa_model/types/Palette.h"
#include "vellox/scene/Canvas.h"
#include "vellox/scene/CanvasBackground.h"

namespace plexa_core {
namespace {

using test_support::ScriptedEventHandler;

// Two elements whose bounding grid rectangle is (2, 3, 20, 10): "a" at (2, 3, 6, 4) and "b" at
// (16, 9, 6, 4).
plexa_model::Diagram presenterTestDiagram() {
  using namespace plexa_model;
  const Palette& palette = Palette::universal();
  Diagram diagram(palette);
  ObjectsInsertionSpecification insertion;
  insertion.elementSpecifications.emplace_back(
      Diagram::ElementIdentifier("a"), palette.elementTypes().at(0).identifier, ElementCaption("A"),
      ElementGeometry(GridRect(2, 3, 6, 4), SubGridSize(2, 1)), InsertionMode::append());
  insertion.elementSpecifications.emplace_back(
      Diagram::ElementIdentifier("b"), palette.elementTypes().at(0).identifier, ElementCaption("B"),
      ElementGeometry(GridRect(16, 9, 6, 4), SubGridSize(2, 1)), InsertionMode::append());
  insertObjects(diagram, insertion);
  return diagram;
}

DocumentLoadAction presenterTestLoad() { return DocumentLoadAction{plexa_model::DocumentContent(presenterTestDiagram())}; }

std::string presenterTestPoint(const vellox::Point& point) {
  std::ostringstream text;
  text << "(" << point.x << ", " << point.y << ")";
  return text.str();
}

// A real store and event dispatcher with scripted default handlers that log every event they
// see (type and, for positioned events, canvas position) into one log with everything the view
// is told.
struct CanvasViewPresenterFixture {
  test_support::ManualMainQueue mainQueue;
  std::shared_ptr<test_support::RecordingErrorCapturer> errors = std::make_shared<test_support::RecordingErrorCapturer>();
  std::shared_ptr<DocumentReducer> reducer = std::make_shared<DocumentReducer>(
      store_test_support::storeTestStrings(), ErrorContext(errors),
      std::make_shared<test_support::CountingUUIDGenerator>("token-"), std::make_shared<test_support::FakeTextMeasurer>());
  std::shared_ptr<DocumentStore> store =
      makeDocumentStore(reducer, DocumentState(store_test_support::storeTestConfiguration()));
  reactive::Pipe<DocumentTaggedAction> dispatched = reactive::Signal<DocumentTaggedAction>::pipe();
  reactive::Disposable dispatchedFeed;
  vellox::Rect scrollRect = vellox::Rect(0, 0, 1000, 700);
  std::shared_ptr<CanvasViewScrollRectProvider> scrollRectProvider =
      std::make_shared<CanvasViewScrollRectProvider>([this] { return scrollRect; });
  std::shared_ptr<ScriptedEventHandler> primary =
      ScriptedEventHandler::make({.name = "Primary", .requiresContinuousTracking = false, .supportsAutoscroll = true,
                                  .log = nullptr});
  std::shared_ptr<ScriptedEventHandler> secondary =
      ScriptedEventHandler::make({.name = "Secondary", .requiresContinuousTracking = false, .supportsAutoscroll = true,
                                  .log = nullptr});
  std::vector<std::string> log;
  // What each handler answers to an event, besides logging it.
  std::function<std::optional<EventHandlerOutput>(const Event&)> primaryAnswer;
  std::vector<reactive::Disposable> viewObservations;
  std::shared_ptr<CanvasViewPresenter> presenter;

  CanvasViewPresenterFixture() {
    // As the document presenter does: every dispatch, tagged, after the reducer ran.
    dispatchedFeed = store->observeDispatched(
        [input = dispatched.input](const DocumentStore::Dispatched& action) { input.send(action.action); });
    primary->onEvent = [this](const EventHandlerInput& input) -> std::optional<EventHandlerOutput> {
      log.push_back("primary " + describe(*input.event));
      return primaryAnswer ? primaryAnswer(*input.event) : std::nullopt;
    };
    secondary->onEvent = [this](const EventHandlerInput& input) -> std::optional<EventHandlerOutput> {
      if (eventIs<MouseTrackingEvent>(*input.event)) log.push_back("secondary " + describe(*input.event));
      return std::nullopt;
    };
  }
  ~CanvasViewPresenterFixture() {
    for (reactive::Disposable& observation : viewObservations) observation.dispose();
    dispatchedFeed.dispose();
  }

  static std::string describe(const Event& event) {
    std::string text(event.typeName());
    if (const auto* positioned = eventAs<PositionedEvent>(event)) text += " " + presenterTestPoint(positioned->position());
    if (const auto* dispatch = eventAs<DocumentActionDispatchEvent>(event))
      text += " " + std::string(dispatch->action().action.caseName());
    return text;
  }

  void makePresenter() {
    presenter = CanvasViewPresenter::make(
        store, dispatched.output, ErrorContext(errors), std::make_shared<test_support::CountingUUIDGenerator>(),
        TimerFactory::ofType<test_support::ManualTimer>(), scrollRectProvider,
        [this](CanvasViewPresenter::EventDispatcherParameters parameters) {
          return EventDispatcher::make(std::move(parameters.contextProvider), std::move(parameters.errorContext),
                                       std::move(parameters.timerFactory), primary, secondary);
        });
  }

  // What a canvas view would observe, logged in the order it arrives.
  void observeAsView() {
    viewObservations.push_back(
        presenter->didInvalidateCanvasViewSignal().observe([this](const CanvasViewInvalidation& invalidation) {
          log.push_back(invalidation.is<CanvasViewInvalidationWhole>() ? "whole" : "regions");
        }));
    viewObservations.push_back(presenter->wantsScrollToPointSignal().observe(
        [this](const vellox::Point& point) { log.push_back("scroll " + presenterTestPoint(point)); }));
  }

  // A loaded document at zoom 1.0 in a visible rectangle of 1000 x 700: the canvas origin is
  // shown at (384, 306).
  void makeLoadedPresenter() {
    makePresenter();
    store->dispatch(presenterTestLoad());
    mainQueue.scheduler().run();
    presenter->setScrollRectSize(vellox::Size(1000, 700));
    log.clear();
  }

  const DocumentState& state() const { return store->state(); }
};

// --- Coordinates

TEST(CanvasViewPresenterTest, EventsReachTheDispatcherRequestsTheViewAndDrawingTheCanvasInTheirOwnCoordinates) {
  CanvasViewPresenterFixture f;
  f.makeLoadedPresenter();
  ASSERT_EQ(f.presenter->currentGeometryProperty().value().boundingRectOrigin, vellox::Point(384, 306));

  f.presenter->handleEvent(LeftMouseDownEvent(vellox::Point(400, 320), ModifierFlags(), 1));
  EXPECT_EQ(f.log, std::vector<std::string>{"primary LeftMouseDownEvent (16, 14)"});

  // A request made at canvas (10, 10) reaches the view at (394, 316), on its own type's signal.
  std::vector<std::shared_ptr<const ContextMenuUIRequest>> menus;
  std::vector<std::shared_ptr<const TextEditorUIRequest>> textEditorRequests;
  f.viewObservations.push_back(f.presenter->didProduceContextMenuUIRequestSignal().observe(
      [&](const std::shared_ptr<const ContextMenuUIRequest>& request) { menus.push_back(request); }));
  f.viewObservations.push_back(f.presenter->didProduceTextEditorUIRequestSignal().observe(
      [&](const std::shared_ptr<const TextEditorUIRequest>& request) { textEditorRequests.push_back(request); }));
  f.primaryAnswer = [&](const Event&) {
    EventHandlerOutput output;
    output.addUIRequest(ContextMenuUIRequest(vellox::Point(10, 10), CanvasContextMenuDescriptor::canvas()));
    return std::optional<EventHandlerOutput>(output);
  };
  f.presenter->handleEvent(KeyDownEvent(Key::space, ModifierFlags()));
  ASSERT_EQ(menus.size(), 1u);
  EXPECT_EQ(menus[0]->position(), vellox::Point(394, 316));
  EXPECT_TRUE(menus[0]->descriptor() == CanvasContextMenuDescriptor::canvas());
  EXPECT_TRUE(textEditorRequests.empty());

  test_support::RecordingRenderer renderer;
  test_support::RecordedRenderOperations recorded;
  f.presenter->render({vellox::Rect(384, 306, 100, 100)}, renderer, recorded);
  ASSERT_FALSE(recorded.empty());
  EXPECT_EQ(recorded[0].operation,
            vellox::RenderOperation::translate(vellox::Vector(384, 306),
                                               f.presenter->canvasController().currentCanvas().generateRenderOperations(
                                                   {vellox::Rect(0, 0, 100, 100)})));
  EXPECT_EQ(f.presenter->visibleCanvasRect(), vellox::Rect(-384, -306, 1000, 700));
}

// --- The order of one zoom step

TEST(CanvasViewPresenterTest, OneZoomStepInvalidatesContentThenGridTellsHandlersThenMovesGeometryThenScrolls) {
  CanvasViewPresenterFixture f;
  f.makeLoadedPresenter();
  f.observeAsView();

  // Looking at (100, 100): the focus point (180, 90), at 40 % and 20 % of the extent, moves from
  // view (564, 396) to (555, 382.5), and the scroll point follows it.
  f.scrollRect = vellox::Rect(100, 100, 1000, 700);
  f.store->dispatch(ZoomAction::zoomIn(vellox::Point(180, 90)));

  EXPECT_EQ(f.log, (std::vector<std::string>{"regions", "whole", "primary ZoomDidChangeEvent",
                                             "primary CanvasViewGeometryDidChangeEvent", "whole",
                                             "scroll (91, 86.5)"}));
  EXPECT_EQ(f.presenter->currentGeometryProperty().value().boundingRectOrigin, vellox::Point(330, 270));
  const std::optional<vellox::CanvasGrid> grid = f.presenter->canvasController().currentCanvas().background().grid;
  ASSERT_TRUE(grid.has_value());
  EXPECT_FLOAT_EQ(grid->spacing, 22.5f);
  EXPECT_FLOAT_EQ(grid->dotSize, 2.15f);
  EXPECT_EQ(f.presenter->geometryAlgorithmProperty().value().currentState.boundingRect,
            vellox::Rect(45, 67.5f, 450, 225));

  // The feedback comes a turn later; a zoom changes no extent.
  f.log.clear();
  f.mainQueue.scheduler().advance();
  EXPECT_EQ(f.log, std::vector<std::string>{"primary DocumentActionDispatchEvent regular"});
}

// --- The diagram's extent

void presenterTestBeginMove(CanvasViewPresenterFixture& f) {
  f.store->dispatch(MovementSessionAction::begin(plexa_model::Diagram::ElementIdentifier("a"),
                                                 {plexa_model::Diagram::ElementIdentifier("a")})
                        .wrapped());
  f.store->dispatch(MovementSessionAction::update(plexa_model::GridVector(1, 1)).wrapped());
}

void presenterTestMove(CanvasViewPresenterFixture& f) {
  presenterTestBeginMove(f);
  const std::optional<MovementAction> movement = makeMovementAction(f.state());
  ASSERT_TRUE(movement.has_value());
  f.store->dispatch(MovementSessionAction::finish().wrapped());
  f.store->dispatch(movement->wrapped());
}

struct PresenterExtentCase {
  std::string name;
  std::function<void(CanvasViewPresenterFixture&)> prepare;
  std::function<void(CanvasViewPresenterFixture&)> act;
  // The fed-back event's action case, and whether the extent follows it.
  std::string actionCase;
  bool recomputesExtent;
};

TEST(CanvasViewPresenterTest, EditsUndoRedoAndLoadsRecomputeTheExtentOneTurnAfterTheirFeedbackOtherActionsNever) {
  const auto nothing = [](CanvasViewPresenterFixture&) {};
  // The move's session runs and finishes in the preparation; the case dispatches the move alone.
  auto movement = std::make_shared<std::optional<MovementAction>>();
  const std::vector<PresenterExtentCase> cases = {
      {"undoable move",
       [movement](CanvasViewPresenterFixture& f) {
         presenterTestBeginMove(f);
         *movement = makeMovementAction(f.state());
         f.store->dispatch(MovementSessionAction::finish().wrapped());
       },
       [movement](CanvasViewPresenterFixture& f) {
         ASSERT_TRUE(movement->has_value());
         f.store->dispatch((*movement)->wrapped());
       },
       "undoable", true},
      {"undo", presenterTestMove, [](CanvasViewPresenterFixture& f) { f.store->dispatch(DocumentAction::undo()); },
       "undo", true},
      {"redo",
       [](CanvasViewPresenterFixture& f) {
         presenterTestMove(f);
         f.store->dispatch(DocumentAction::undo());
       },
       [](CanvasViewPresenterFixture& f) { f.store->dispatch(DocumentAction::redo()); }, "redo", true},
      {"load", nothing, [](CanvasViewPresenterFixture& f) { f.store->dispatch(presenterTestLoad()); }, "regular",
       true},
      {"selection", nothing,
       [](CanvasViewPresenterFixture& f) {
         f.store->dispatch(
             SelectionAction::set(CanvasSelection::ofElements(std::vector{plexa_model::Diagram::ElementIdentifier("a")}))
                 .wrapped());
       },
       "regular", false},
      {"hover", nothing,
       [](CanvasViewPresenterFixture& f) {
         f.store->dispatch(
             HoverAction::set(CanvasHover::element(ElementHover{plexa_model::Diagram::ElementIdentifier("b")})).wrapped());
       },
       "regular", false},
      {"session", nothing,
       [](CanvasViewPresenterFixture& f) {
         f.store->dispatch(MovementSessionAction::begin(plexa_model::Diagram::ElementIdentifier("a"),
                                                        {plexa_model::Diagram::ElementIdentifier("a")})
                               .wrapped());
       },
       "regular", false},
  };
  for (const PresenterExtentCase& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    CanvasViewPresenterFixture f;
    f.makeLoadedPresenter();
    testCase.prepare(f);
    f.mainQueue.scheduler().run();
    f.viewObservations.push_back(f.presenter->geometryAlgorithmProperty().signal().observe(
        [&f](const CanvasViewGeometryAlgorithm&) { f.log.push_back("extent"); }));
    f.log.clear();

    testCase.act(f);
    EXPECT_EQ(std::count(f.log.begin(), f.log.end(), "extent"), 0);
    f.log.clear();
    f.mainQueue.scheduler().advance();

    std::vector<std::string> expected = {"primary DocumentActionDispatchEvent " + testCase.actionCase};
    if (testCase.recomputesExtent) {
      expected.push_back("primary CanvasViewGeometryDidChangeEvent");
      expected.push_back("extent");
    }
    EXPECT_EQ(f.log, expected);
    EXPECT_EQ(f.presenter->geometryAlgorithmProperty().value().currentState.boundingRect,
              computeCanvasBoundingRect(f.state().diagram, f.state().canvasState.scale));
  }
}

TEST(CanvasViewPresenterTest, AMoveShowsTheMovedDiagramAndItsNewExtent) {
  CanvasViewPresenterFixture f;
  f.makeLoadedPresenter();
  presenterTestMove(f);
  f.mainQueue.scheduler().run();
  // "a" moved by one grid unit down and right: the extent is (3, 4, 19, 9) in grid units.
  EXPECT_EQ(f.presenter->geometryAlgorithmProperty().value().currentState.boundingRect,
            vellox::Rect(54, 72, 342, 162));
  // The canvas shows the store's content as it is after the move.
  EXPECT_TRUE(f.state().canvasContent.diffSteps(f.presenter->canvasController().currentCanvas().content()).empty());
}

// --- What passes and what is skipped

TEST(CanvasViewPresenterTest, TheFirstStateAfterConstructionPassesEveryStepThenOnlyChangesDo) {
  CanvasViewPresenterFixture f;
  f.makePresenter();
  f.observeAsView();

  f.store->dispatch(CursorAction::setBase(Cursor::crosshair()));
  std::erase_if(f.log, [](const std::string& line) { return line.starts_with("scroll"); });
  EXPECT_EQ(f.log, (std::vector<std::string>{"regions", "whole", "whole", "primary ZoomDidChangeEvent",
                                             "primary HoverMenuDisplayStateDidChangeEvent",
                                             "primary CanvasViewGeometryDidChangeEvent", "whole"}));

  f.log.clear();
  f.store->dispatch(CursorAction::setBase(Cursor::openHand()));
  EXPECT_EQ(f.log, std::vector<std::string>{"regions"});
}

TEST(CanvasViewPresenterTest, ALoadWithTheCurrentThemeLeavesTheBackgroundUntouched) {
  CanvasViewPresenterFixture f;
  f.makeLoadedPresenter();
  f.observeAsView();
  const vellox::CanvasBackground before = f.presenter->canvasController().currentCanvas().background();

  f.store->dispatch(presenterTestLoad());
  EXPECT_EQ(f.log, std::vector<std::string>{"regions"});
  EXPECT_EQ(f.presenter->canvasController().currentCanvas().background(), before);
}

TEST(CanvasViewPresenterTest, AZoomThatKeepsTheLevelSendsNoZoomEventAndMovesNoGeometry) {
  CanvasViewPresenterFixture f;
  f.makeLoadedPresenter();
  const std::int64_t lastIndex = static_cast<std::int64_t>(f.state().canvasState.scale.zoom.levelScale.zoomLevels().size()) - 1;
  f.store->dispatch(ZoomAction::zoomToLevel(lastIndex));
  f.mainQueue.scheduler().run();
  f.observeAsView();
  f.log.clear();
  const CanvasViewGeometry before = f.presenter->currentGeometryProperty().value();

  f.store->dispatch(ZoomAction::zoomIn(vellox::Point(5, 5)));
  f.store->dispatch(ZoomAction::zoomToLevel(lastIndex));
  f.mainQueue.scheduler().run();
  for (const std::string& line : f.log) {
    EXPECT_NE(line, "primary ZoomDidChangeEvent");
    EXPECT_NE(line, "primary CanvasViewGeometryDidChangeEvent");
    EXPECT_FALSE(line.starts_with("scroll")) << line;
  }
  EXPECT_EQ(f.presenter->currentGeometryProperty().value(), before);
}

TEST(CanvasViewPresenterTest, AGeometryUpdateEqualToThePreviousOneStillInvalidatesTheWholeView) {
  CanvasViewPresenterFixture f;
  f.makeLoadedPresenter();
  f.observeAsView();

  f.presenter->setScrollRectSize(vellox::Size(1000, 700));
  f.presenter->setScrollRectSize(vellox::Size(1000, 700));
  // A change of the visible size never scrolls.
  EXPECT_EQ(f.log, (std::vector<std::string>{"primary CanvasViewGeometryDidChangeEvent", "whole",
                                             "primary CanvasViewGeometryDidChangeEvent", "whole"}));
}

TEST(CanvasViewPresenterTest, HandlersThatDispatchFromTheZoomEventHaveEachChangeProcessedOnceAndInOrder) {
  CanvasViewPresenterFixture f;
  f.makeLoadedPresenter();
  f.observeAsView();
  // The first zoom event makes the handler zoom in once more.
  bool zoomedAgain = false;
  f.primaryAnswer = [&](const Event& event) -> std::optional<EventHandlerOutput> {
    if (!eventIs<ZoomDidChangeEvent>(event) || zoomedAgain) return std::nullopt;
    zoomedAgain = true;
    EventHandlerOutput output;
    output.addAction(ZoomAction::zoomIn(std::nullopt));
    return output;
  };

  f.store->dispatch(ZoomAction::zoomIn(std::nullopt));
  std::erase_if(f.log, [](const std::string& line) { return line.starts_with("scroll") || line == "regions"; });
  EXPECT_EQ(f.log, (std::vector<std::string>{"whole", "primary ZoomDidChangeEvent",
                                             "primary CanvasViewGeometryDidChangeEvent", "whole", "whole",
                                             "primary ZoomDidChangeEvent", "primary CanvasViewGeometryDidChangeEvent",
                                             "whole"}));
  EXPECT_EQ(f.state().canvasState.scale.zoom.currentLevel.index, 5);
  EXPECT_EQ(f.presenter->geometryAlgorithmProperty().value().currentState.boundingRect,
            computeCanvasBoundingRect(f.state().diagram, f.state().canvasState.scale));
}

// --- Cursor, interaction, autoscroll

TEST(CanvasViewPresenterTest, TheCursorIsTheMomentaryOneWhileThereIsOneAndRepeatsAreSkipped) {
  CanvasViewPresenterFixture f;
  f.makeLoadedPresenter();
  std::vector<Cursor> cursors;
  f.viewObservations.push_back(
      f.presenter->currentCursorProperty().producer().start([&](const Cursor& cursor) { cursors.push_back(cursor); }));

  f.store->dispatch(CursorAction::setBase(Cursor::crosshair()));
  f.store->dispatch(CursorAction::setMomentary(Cursor::closedHand()));
  f.store->dispatch(CursorAction::setBase(Cursor::openHand()));  // hidden by the momentary one
  f.store->dispatch(SelectionAction::clear().wrapped());
  EXPECT_EQ(cursors, (std::vector<Cursor>{Cursor::arrow(), Cursor::crosshair(), Cursor::closedHand()}));
  EXPECT_EQ(f.presenter->currentCursorProperty().value(), Cursor::closedHand());
}

TEST(CanvasViewPresenterTest, CommitAndAbortWithNothingRunningReachTheDispatcherAsTerminateEvents) {
  CanvasViewPresenterFixture f;
  f.makeLoadedPresenter();
  std::vector<TerminateInteractionEvent::Case> received;
  f.primaryAnswer = [&](const Event& event) -> std::optional<EventHandlerOutput> {
    if (const auto* terminate = eventAs<TerminateInteractionEvent>(event)) received.push_back(terminate->caseValue());
    return std::nullopt;
  };
  f.presenter->commitInteraction();
  f.presenter->abortInteraction();
  EXPECT_EQ(received, (std::vector{TerminateInteractionEvent::Case::commit, TerminateInteractionEvent::Case::abort}));
  EXPECT_TRUE(f.errors->errors().empty());
}

TEST(CanvasViewPresenterTest, AutoscrollIsEnabledOnlyWhileBothLoopsCurrentHandlersSupportIt) {
  struct AutoscrollCase {
    bool primary;
    bool secondary;
    bool expected;
  };
  for (const AutoscrollCase testCase : {AutoscrollCase{true, true, true}, AutoscrollCase{false, true, false},
                                        AutoscrollCase{true, false, false}, AutoscrollCase{false, false, false}}) {
    SCOPED_TRACE(std::to_string(testCase.primary) + " " + std::to_string(testCase.secondary));
    CanvasViewPresenterFixture f;
    f.primary = ScriptedEventHandler::make({.name = "Primary", .requiresContinuousTracking = false,
                                            .supportsAutoscroll = testCase.primary, .log = nullptr});
    f.secondary = ScriptedEventHandler::make({.name = "Secondary", .requiresContinuousTracking = false,
                                              .supportsAutoscroll = testCase.secondary, .log = nullptr});
    f.makePresenter();
    EXPECT_EQ(f.presenter->isAutoscrollEnabledForMouseDraggedEvents(), testCase.expected);
  }
}

// --- Made after the document loaded; gone before its deliveries

TEST(CanvasViewPresenterTest, APresenterMadeAfterTheLoadDrawsTheLoadedObjectsOverTheThemesCanvasColourAtOnce) {
  CanvasViewPresenterFixture f;
  f.store->dispatch(presenterTestLoad());
  f.makePresenter();
  f.presenter->setScrollRectSize(vellox::Size(1000, 700));

  test_support::RecordingRenderer renderer;
  test_support::RecordedRenderOperations recorded;
  const vellox::Rect frame = f.presenter->currentGeometryProperty().value().frameRect;
  f.presenter->render({frame}, renderer, recorded);

  const plexa_model::ThemeValues& theme = f.state().theme.values();
  const CanvasScale& scale = f.state().canvasState.scale;
  const vellox::CanvasBackground background(
      theme_color::velloxColor(theme.canvasBackgroundColor),
      vellox::CanvasGrid(theme_color::velloxColor(theme.canvasGridColor), scale.gridSize(),
                         CanvasDimensions{scale}.gridDotDiameter()));
  const std::vector<vellox::Rect> canvasRects = {frame.translated(vellox::Vector(-384, -306))};
  ASSERT_FALSE(recorded.empty());
  EXPECT_EQ(recorded[0].operation,
            vellox::RenderOperation::translate(
                vellox::Vector(384, 306),
                vellox::Canvas(background, f.state().canvasContent).generateRenderOperations(canvasRects)));
  EXPECT_NE(recorded[0].operation,
            vellox::RenderOperation::translate(
                vellox::Vector(384, 306), vellox::Canvas(background).generateRenderOperations(canvasRects)));
}

TEST(CanvasViewPresenterTest, DeliveriesAndDispatchesAfterThePresenterIsGoneReachNothing) {
  CanvasViewPresenterFixture f;
  f.makeLoadedPresenter();
  std::weak_ptr<CanvasViewPresenter> weakPresenter = f.presenter;
  presenterTestMove(f);
  f.presenter.reset();
  EXPECT_TRUE(weakPresenter.expired());
  f.log.clear();

  f.mainQueue.scheduler().run();
  f.store->dispatch(ZoomAction::zoomIn(std::nullopt));
  f.store->dispatch(presenterTestLoad());
  f.mainQueue.scheduler().run();
  EXPECT_TRUE(f.log.empty());
  EXPECT_TRUE(f.errors->errors().empty());
}

TEST(CanvasViewPresenterDeathTest, MakingItOffTheMainThreadStops) {
  EXPECT_DEATH(
      {
        CanvasViewPresenterFixture f;
        std::thread([&] { f.makePresenter(); }).join();
      },
      "CanvasViewPresenter must be made on the main thread");
}

TEST(CanvasViewPresenterTest, WithTheRealDefaultHandlersThePointerHoversWhatIsUnderItInViewCoordinates) {
  CanvasViewPresenterFixture f;
  f.presenter = CanvasViewPresenter::make(f.store, f.dispatched.output, ErrorContext(f.errors),
                                          std::make_shared<test_support::CountingUUIDGenerator>(),
                                          TimerFactory::ofType<test_support::ManualTimer>(), f.scrollRectProvider);
  f.store->dispatch(presenterTestLoad());
  f.mainQueue.scheduler().run();
  f.presenter->setScrollRectSize(vellox::Size(1000, 700));
  ASSERT_EQ(f.presenter->currentGeometryProperty().value().boundingRectOrigin, vellox::Point(384, 306));

  // The middle of "a", canvas (90, 90), is shown at view (474, 396).
  f.presenter->handleEvent(MouseMovedEvent(vellox::Point(474, 396), ModifierFlags()));
  EXPECT_EQ(f.state().canvasState.hover, CanvasHover::element(ElementHover{plexa_model::Diagram::ElementIdentifier("a")}));
  f.presenter->handleEvent(MouseMovedEvent(vellox::Point(10, 10), ModifierFlags()));
  EXPECT_EQ(f.state().canvasState.hover, CanvasHover::none());
  EXPECT_TRUE(f.presenter->isAutoscrollEnabledForMouseDraggedEvents());
  f.mainQueue.scheduler().run();
  EXPECT_TRUE(f.errors->errors().empty());
}

}  // namespace
}  // namespace plexa_core
