// A dispatch must cost the same in a small document as in a large one: the store reduces every
// pointer event of a gesture on the main thread. Documents of 1k and 10k elements in rows, each
// joined to its right neighbour, a label on every other relationship, and a canvas object for
// every diagram object. Measured: cursor and paste-location dispatches through the document's
// store (a state observer and a dispatch observer attached, as the presenters are); hover set
// and clear and selection set dispatches as the pointer moves over elements and relationships
// (hover flags, a route edit handle, the hover menu, the selection difference with labels); and
// one element moved, undone and redone through the generic store with undo; the movement
// gesture of ten elements (one update alone, and begin, 50 updates, finish, movement and undo).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "plexa_core/store/DocumentEditActions.h"
#include "plexa_core/store/DocumentReducer.h"
#include "plexa_core/store/DocumentState.h"
#include "plexa_core/store/DocumentStateCanvasObjects.h"
#include "plexa_core/test_support/FakeTextMeasurer.h"
#include "plexa_core/test_support/ServiceFakes.h"
#include "plexa_model/operations/ObjectsInsertion.h"
#include "plexa_model/operations/ObjectsMovement.h"
#include "store/Reducers.h"
#include "store/Store.h"
#include "support/DocumentStates.h"
#include "support/RowDiagrams.h"

namespace {

using namespace plexa_core;
using plexa_model::Diagram;

constexpr std::int64_t benchColumns = 40;

// The document of `elementCount` elements with every canvas object in place.
DocumentState benchDocument(std::int64_t elementCount, const std::shared_ptr<const vellox::TextMeasurer>& measurer) {
  return plexa_bench::documentStateShowing(plexa_bench::rowDocumentDiagram(elementCount, benchColumns), measurer);
}

// The element in the middle of a row in the middle of the document: two relationships, one label.
Diagram::ElementIdentifier benchMiddleElement(std::int64_t elementCount) {
  const std::int64_t row = elementCount / benchColumns / 2;
  return Diagram::ElementIdentifier(plexa_bench::name("e", row * benchColumns + benchColumns / 2));
}

constexpr std::int64_t dispatchesPerRound = 10000;

void BM_CursorAndPasteLocationDispatches(benchmark::State& state) {
  const auto measurer = std::make_shared<test_support::FakeTextMeasurer>();
  auto reducer = std::make_shared<DocumentReducer>(plexa_bench::documentStrings(),
                                                   ErrorContext(std::make_shared<test_support::RecordingErrorCapturer>()),
                                                   std::make_shared<test_support::CountingUUIDGenerator>(), measurer);
  std::unique_ptr<DocumentStore> store = makeDocumentStore(reducer, benchDocument(state.range(0), measurer));
  std::int64_t observed = 0;
  reactive::Disposable states = store->observeState([&](const DocumentState& s) {
    observed += s.canvasState.cursorState.momentaryCursor ? 1 : 0;
  });
  reactive::Disposable dispatches =
      store->observeDispatched([&](const DocumentStore::Dispatched& d) { observed += d.historyChange ? 1 : 0; });

  for (auto _ : state) {
    for (std::int64_t i = 0; i < dispatchesPerRound; i += 4) {
      store->dispatch(CursorAction::setMomentary(Cursor::closedHand()), DocumentActionSource::eventHandling);
      store->dispatch(PasteLocationAction::changeAfterClick(vellox::Point(static_cast<double>(i), 10)),
                      DocumentActionSource::eventHandling);
      store->dispatch(CursorAction::resetMomentary(), DocumentActionSource::eventHandling);
      store->dispatch(PasteLocationAction::reset("payload"));
    }
  }
  benchmark::DoNotOptimize(observed);
  state.SetItemsProcessed(state.iterations() * dispatchesPerRound);
}
BENCHMARK(BM_CursorAndPasteLocationDispatches)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Per round: 10,000 dispatches in the middle of the document, in groups of four: hover an element,
// hover a route segment of a labelled relationship (its handle and cursor come and go), clear the
// hover, and select that element with the relationship (its label and the previous selection's
// objects marked again); every 16th group also moves the hover menu to the element. Each
// dispatch touches a few objects whatever the document's size.
void BM_HoverAndSelectionDispatches(benchmark::State& state) {
  const auto measurer = std::make_shared<test_support::FakeTextMeasurer>();
  const auto errors = std::make_shared<test_support::RecordingErrorCapturer>();
  auto reducer = std::make_shared<DocumentReducer>(plexa_bench::documentStrings(), ErrorContext(errors),
                                                   std::make_shared<test_support::CountingUUIDGenerator>(), measurer);
  const std::int64_t elementCount = state.range(0);
  std::unique_ptr<DocumentStore> store = makeDocumentStore(reducer, benchDocument(elementCount, measurer));
  std::int64_t observed = 0;
  reactive::Disposable states =
      store->observeState([&](const DocumentState& s) { observed += s.canvasState.hover.isNone() ? 1 : 0; });
  reactive::Disposable dispatches =
      store->observeDispatched([&](const DocumentStore::Dispatched& d) { observed += d.historyChange ? 1 : 0; });

  // The pointer sweeps along the two middle rows, as over the part of a diagram in view: every
  // labelled relationship there (at even indices inside a row; the left element shares the index).
  std::vector<std::int64_t> labelled;
  const std::int64_t firstRow = elementCount / benchColumns / 2 - 1;
  for (std::int64_t i = firstRow * benchColumns; i < (firstRow + 2) * benchColumns; i += 2)
    if ((i + 1) % benchColumns != 0) labelled.push_back(i);
  const auto segment = RelationshipHoverTarget::part(
      plexa_model::RoutePartPointer::segment(plexa_model::RouteSegmentPointer{0}));

  std::size_t next = 0;
  std::int64_t dispatched = 0;
  for (auto _ : state) {
    for (std::int64_t i = 0; i < dispatchesPerRound; i += 4) {
      next = (next + 1) % labelled.size();
      const std::int64_t index = labelled[next];
      const Diagram::ElementIdentifier element(plexa_bench::name("e", index));
      const Diagram::RelationshipIdentifier relationship(plexa_bench::name("r", index));
      store->dispatch(HoverAction::set(CanvasHover::element({element})), DocumentActionSource::eventHandling);
      store->dispatch(HoverAction::set(CanvasHover::relationship({relationship, segment})),
                      DocumentActionSource::eventHandling);
      store->dispatch(HoverAction::clear(), DocumentActionSource::eventHandling);
      store->dispatch(SelectionAction::set(CanvasSelection::ofObjects(std::vector{element}, std::vector{relationship})),
                      DocumentActionSource::eventHandling);
      if (i % 64 == 0)
        store->dispatch(HoverMenuDisplayAction::set(
                            CanvasHoverMenuDisplayState{CanvasHoverMenuTarget::element(element),
                                                        CanvasHoverMenuTrigger::timer}),
                        DocumentActionSource::eventHandling);
      dispatched += i % 64 == 0 ? 5 : 4;
    }
  }
  if (!errors->errors().empty()) state.SkipWithError("a dispatch failed");
  benchmark::DoNotOptimize(observed);
  // Items are dispatches, the menu moves included.
  state.SetItemsProcessed(dispatched);
}
BENCHMARK(BM_HoverAndSelectionDispatches)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// A store over the document state whose only undoable handler moves elements as the document's
// movement handler does: the operation in place, then the canvas objects of what it changed
// built again from the diagram under the dispatch's token.
struct MovementStore {
  using Tagged = DocumentTaggedAction;
  std::shared_ptr<const vellox::TextMeasurer> measurer;
  store::TokenReducer<Tagged, DocumentState> tokenReducer;
  std::unique_ptr<DocumentStore> store;

  MovementStore(DocumentState initial, std::shared_ptr<const vellox::TextMeasurer> textMeasurer)
      : measurer(std::move(textMeasurer)) {
    auto undoReducer = store::makeUndoReducer<DocumentState, DocumentRegularAction, DocumentUndoableAction>(
        [](const DocumentRegularAction&, DocumentState&) {},
        [this](const DocumentUndoableAction& action, DocumentState& state, store::UndoMode mode) {
          const MovementAction& movement = action.as<MovementAction>();
          const auto specification =
              mode == store::UndoMode::undo
                  ? plexa_model::ObjectsMovementOperationSpecification::backward(movement.backwardSpecification)
                  : plexa_model::ObjectsMovementOperationSpecification::forward(movement.forwardSpecification);
          const plexa_model::ObjectsMovementEffect effect = plexa_model::moveObjects(state.diagram, specification);
          removeCanvasObjectsForDiagramObjects(state, effect.elementIdentifiers, effect.relationshipIdentifiers,
                                               effect.relationshipLabelIdentifiers);
          insertCanvasObjectsForDiagramObjects(state, effect.elementIdentifiers, effect.relationshipIdentifiers,
                                               effect.relationshipLabelIdentifiers, plexa_bench::documentStrings(), measurer,
                                               vellox::CanvasChangeToken(tokenReducer.getToken()));
        });
    tokenReducer = store::makeTokenReducer<Tagged, DocumentState>(
        [undoReducer](const Tagged& action, DocumentState& state) { return undoReducer(action.action, state); },
        [count = std::int64_t(0)]() mutable { return "token-" + std::to_string(++count); });
    store = std::make_unique<DocumentStore>(std::move(initial), tokenReducer.reducerFunction);
  }
};

void BM_UndoableMoveUndoRedo(benchmark::State& state) {
  const auto measurer = std::make_shared<test_support::FakeTextMeasurer>();
  MovementStore fixture(benchDocument(state.range(0), measurer), measurer);
  const Diagram::ElementIdentifier element = benchMiddleElement(state.range(0));
  std::int64_t dx = 1;
  for (auto _ : state) {
    const plexa_model::ObjectsMovementForwardSpecification forward{{element}, plexa_model::GridVector(dx, 0)};
    MovementAction action{forward,
                          plexa_model::computeBackwardObjectsMovementSpecification(fixture.store->state().diagram, forward)};
    fixture.store->dispatch(action);
    fixture.store->dispatch(DocumentAction::undo());
    fixture.store->dispatch(DocumentAction::redo());
    dx = -dx;
  }
  if (fixture.store->state().undoState.undoSteps().size() != static_cast<std::size_t>(state.iterations()))
    state.SkipWithError("a move was not recorded");
  state.SetItemsProcessed(state.iterations() * 3);
}
BENCHMARK(BM_UndoableMoveUndoRedo)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The movement gesture through the document's own reducer: ten neighbouring elements in the middle
// of a row (nine relationships between them move whole, two at the ends are re-routed, labels
// follow) dragged by the session. Per update, only what the step names is recomputed and
// re-stamped, so an update costs the same on 1k and 10k elements.
std::unordered_set<Diagram::ElementIdentifier> benchMovedElements(std::int64_t elementCount) {
  const std::int64_t row = elementCount / benchColumns / 2;
  std::unordered_set<Diagram::ElementIdentifier> moved;
  for (std::int64_t column = 10; column < 20; ++column)
    moved.insert(Diagram::ElementIdentifier(plexa_bench::name("e", row * benchColumns + column)));
  return moved;
}

std::unique_ptr<DocumentStore> benchDocumentStore(std::int64_t elementCount) {
  const auto measurer = std::make_shared<test_support::FakeTextMeasurer>();
  auto reducer = std::make_shared<DocumentReducer>(plexa_bench::documentStrings(),
                                                   ErrorContext(std::make_shared<test_support::RecordingErrorCapturer>()),
                                                   std::make_shared<test_support::CountingUUIDGenerator>(), measurer);
  return makeDocumentStore(reducer, benchDocument(elementCount, measurer));
}

constexpr std::int64_t movementUpdatesPerGesture = 50;

// Per iteration: one drag update of the running session (the total offset alternating between two
// values, as the pointer sends it).
void BM_MovementSessionUpdate(benchmark::State& state) {
  std::unique_ptr<DocumentStore> store = benchDocumentStore(state.range(0));
  const auto moved = benchMovedElements(state.range(0));
  store->dispatch(MovementSessionAction::begin(*moved.begin(), moved).wrapped(), DocumentActionSource::eventHandling);
  std::int64_t dx = 1;
  for (auto _ : state) {
    store->dispatch(MovementSessionAction::update(plexa_model::GridVector(dx, 1)).wrapped(),
                    DocumentActionSource::eventHandling);
    dx = dx == 1 ? 2 : 1;
  }
  if (store->state().interactionState.currentSession == nullptr) state.SkipWithError("the movement did not start");
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MovementSessionUpdate)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Per iteration: the whole gesture (begin, 50 updates, finish, the undoable movement) and its undo,
// which puts the document back for the next round.
void BM_MovementGesture(benchmark::State& state) {
  std::unique_ptr<DocumentStore> store = benchDocumentStore(state.range(0));
  const auto moved = benchMovedElements(state.range(0));
  for (auto _ : state) {
    store->dispatch(MovementSessionAction::begin(*moved.begin(), moved).wrapped(), DocumentActionSource::eventHandling);
    for (std::int64_t step = 1; step <= movementUpdatesPerGesture; ++step)
      store->dispatch(MovementSessionAction::update(plexa_model::GridVector(step % 7, step % 3)).wrapped(),
                      DocumentActionSource::eventHandling);
    std::optional<MovementAction> movement = makeMovementAction(store->state());
    store->dispatch(MovementSessionAction::finish().wrapped(), DocumentActionSource::eventHandling);
    if (movement) store->dispatch(*movement, DocumentActionSource::eventHandling);
    store->dispatch(DocumentAction::undo());
  }
  if (store->state().undoState.canUndo() || !store->state().undoState.canRedo())
    state.SkipWithError("the movement was not recorded once");
  state.SetItemsProcessed(state.iterations() * (movementUpdatesPerGesture + 4));
}
BENCHMARK(BM_MovementGesture)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
