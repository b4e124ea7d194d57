// Applying a customized palette, end to end: the palette editor's Apply hands its palette to the
// document presenter, which computes the backward specification and dispatches one palette
// customization to the document's store; the reducer refits every element of the changed type and
// brings their canvas objects (and those of their relationships) in step. Then the document's
// Undo takes it back. Documents of 1k to 40k elements in rows, each joined to its right
// neighbour, a label on every other relationship; every fifth element is of the one type whose
// shape the editor changes. 10k should cost within 12 times 1k.
//
// Comparing times per object across sizes: run with --benchmark_min_warmup_time=1. From 10k
// elements on, an Apply takes long enough that the library measures one or two, and the first
// in a process faults in the memory the document grows into (some 13 us a page on a virtual
// machine), where at 1k the time is the mean of dozens that reuse it.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "plexa_core/preferences/DictionaryPreferencesStore.h"
#include "plexa_core/preferences/PreferencesRepository.h"
#include "plexa_core/preferences/ReviewDialogTriggerer.h"
#include "plexa_core/presenters/DocumentPresenter.h"
#include "plexa_core/presenters/palette_editor/PaletteEditorActions.h"
#include "plexa_core/presenters/palette_editor/PaletteEditorPresenter.h"
#include "plexa_core/store/DocumentActions.h"
#include "plexa_core/test_support/FakeTextMeasurer.h"
#include "plexa_core/test_support/ServiceFakes.h"
#include "plexa_model/format/DocumentContent.h"
#include "plexa_model/operations/ObjectsInsertion.h"
#include "records/tree/RecordTree.h"
#include "support/CountedInstructions.h"
#include "support/DocumentStates.h"
#include "support/RowDiagrams.h"

namespace {

using namespace plexa_core;

constexpr std::int64_t paletteCustomizationBenchColumns = 40;

const plexa_model::ElementType& paletteCustomizationBenchChangedType() {
  return plexa_model::Palette::universal().elementTypes().at(1);
}

// `elementCount` elements in rows; every fifth is of the changed type, the others of the first.
plexa_model::Diagram paletteCustomizationBenchDiagram(std::int64_t elementCount) {
  using namespace plexa_model;
  const Palette& palette = Palette::universal();
  ObjectsInsertionSpecification insertion;
  for (std::int64_t i = 0; i < elementCount; ++i) {
    const ElementType& type = i % 5 == 0 ? paletteCustomizationBenchChangedType() : palette.elementTypes().front();
    insertion.elementSpecifications.emplace_back(
        Diagram::ElementIdentifier(plexa_bench::name("e", i)), type.identifier, ElementCaption("element"),
        ElementGeometry(GridRect((i % paletteCustomizationBenchColumns) * 12, (i / paletteCustomizationBenchColumns) * 10,
                                 6, 4),
                        SubGridSize(2, 1)),
        InsertionMode::append());
  }
  plexa_bench::addRowRelationships(insertion, paletteCustomizationBenchColumns, palette);
  Diagram diagram(palette);
  insertObjects(diagram, insertion);
  return diagram;
}

// A loaded document with its canvas view presenter, as a document window has it.
struct PaletteCustomizationBenchDocument {
  test_support::ManualMainQueue mainQueue;
  std::shared_ptr<test_support::RecordingErrorCapturer> errors = std::make_shared<test_support::RecordingErrorCapturer>();
  std::shared_ptr<PreferencesRepository> preferences =
      std::make_shared<PreferencesRepository>(std::make_shared<DictionaryPreferencesStore>());
  std::shared_ptr<DocumentPresenter> presenter = DocumentPresenter::make(DocumentPresenter::Services{
      .strings = plexa_bench::documentStrings(),
      .preferencesRepository = preferences,
      .reviewDialogTriggerer =
          std::make_shared<ReviewDialogTriggerer>(ReviewDialogTriggerThresholdChecker({100}), preferences),
      .errorCapturer = errors,
      .uuidGenerator = std::make_shared<test_support::CountingUUIDGenerator>(),
      .timerFactory = TimerFactory::ofType<test_support::ManualTimer>(),
      .textMeasurer = std::make_shared<test_support::FakeTextMeasurer>(),
      .canvasViewScrollRectProvider =
          std::make_shared<CanvasViewScrollRectProvider>([] { return vellox::Rect(0, 0, 1600, 1000); }),
      .dynamicColorSetProvider = std::make_shared<test_support::SettableDynamicColorSetProvider>(),
      .systemVersionString = "bench",
  });
  std::shared_ptr<PaletteEditorPresenter> editor;

  explicit PaletteCustomizationBenchDocument(std::int64_t elementCount) {
    auto bytes = records::encodeRecordTree(
        {{24}, plexa_model::DocumentContent(paletteCustomizationBenchDiagram(elementCount)).makeRecord()});
    (void)presenter->loadDocument(*bytes, [] { return true; });
    mainQueue.scheduler().run();
    // A window's canvas view draws the canvas from the start.
    (void)presenter->canvasViewPresenter()->canvasController();
  }

  // Opens the editor and changes the shape of the type every fifth element has.
  void openEditorAndChangeShape() {
    editor = presenter->makePaletteEditorPresenter(PaletteEditorTarget::tab(PaletteEditorTab::elementTypes),
                                                   PaletteEditorStrings::of(plexa_bench::documentStrings()));
    plexa_model::ElementTypeAttributes attributes = paletteCustomizationBenchChangedType().attributes();
    attributes.shape = attributes.shape == plexa_model::ElementShape::ellipse ? plexa_model::ElementShape::pill
                                                                               : plexa_model::ElementShape::ellipse;
    editor->store()->dispatch(PaletteEditorTypeAttributesChangeAction::make(
        editor->store()->state(), plexa_model::ObjectTypeIdentifier::elementType(paletteCustomizationBenchChangedType().identifier),
        plexa_model::ObjectTypeAttributes(plexa_model::ObjectTypeAttributes::Scoped::elementType(attributes))));
  }

  // Apply, and what the canvas does on the main queue's next turn: the event handlers learn of the
  // action, and the canvas's extent follows the diagram's.
  void apply() {
    editor->apply();
    mainQueue.scheduler().run();
  }
  void undo() {
    presenter->store()->dispatch(DocumentAction::undo());
    mainQueue.scheduler().run();
  }
  bool applied() const { return presenter->store()->state().undoState.canUndo(); }
};

void reportPaletteCustomizationBenchCounts(benchmark::State& state, PaletteCustomizationBenchDocument& document) {
  const plexa_model::Diagram& diagram = document.presenter->store()->state().diagram;
  state.counters["elements"] = static_cast<double>(diagram.allElementIdentifiers().size());
  state.counters["objects"] =
      static_cast<double>(diagram.allElementIdentifiers().size() + diagram.allRelationshipIdentifiers().size() +
                          diagram.allRelationshipLabelIdentifiers().size());
  if (!document.errors->errors().empty()) state.SkipWithError("the document captured an error");
}

// The editor's Apply: the palette handed to the document presenter and reduced as one step, the
// canvas brought in step.
void BM_PaletteCustomizationApply(benchmark::State& state) {
  PaletteCustomizationBenchDocument document(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    document.openEditorAndChangeShape();
    state.ResumeTiming();
    plexa_bench::startCountingInstructions();
    document.apply();
    plexa_bench::stopCountingInstructions();
    state.PauseTiming();
    if (!document.applied()) state.SkipWithError("the palette was not applied");
    document.undo();
    document.editor.reset();
    state.ResumeTiming();
  }
  reportPaletteCustomizationBenchCounts(state, document);
}
BENCHMARK(BM_PaletteCustomizationApply)->Arg(1000)->Arg(3000)->Arg(10000)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);

// The document's Undo of the applied palette.
void BM_PaletteCustomizationUndo(benchmark::State& state) {
  PaletteCustomizationBenchDocument document(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    document.openEditorAndChangeShape();
    document.apply();
    if (!document.applied()) state.SkipWithError("the palette was not applied");
    document.editor.reset();
    state.ResumeTiming();
    plexa_bench::startCountingInstructions();
    document.undo();
    plexa_bench::stopCountingInstructions();
  }
  reportPaletteCustomizationBenchCounts(state, document);
}
BENCHMARK(BM_PaletteCustomizationUndo)->Arg(1000)->Arg(3000)->Arg(10000)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);

// The whole session: opening the editor on the document, the shape change, Apply, Undo.
void BM_PaletteCustomizationSession(benchmark::State& state) {
  PaletteCustomizationBenchDocument document(state.range(0));
  for (auto _ : state) {
    document.openEditorAndChangeShape();
    document.apply();
    document.undo();
    document.editor.reset();
  }
  reportPaletteCustomizationBenchCounts(state, document);
}
BENCHMARK(BM_PaletteCustomizationSession)->Arg(1000)->Arg(3000)->Arg(10000)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);

}  // namespace
