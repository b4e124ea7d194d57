// One title change in the palette editor, end to end: the change is made from the store's state,
// reduced under its own token and recorded for undo, and everything the open editor's types pane
// observes follows it (the pane's bar properties, the grid's content, selection and the 200 item
// presenters made for the cards shown so far, whose titles a view observes). Run with 100 + 100
// and 500 + 500 types: what a dispatch costs should grow with what changed, not with the palette.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "plexa_core/presenters/palette_editor/PaletteEditorReducer.h"
#include "plexa_core/presenters/palette_editor/PaletteEditorState.h"
#include "plexa_core/presenters/palette_editor/PaletteEditorStore.h"
#include "plexa_core/presenters/palette_editor/PaletteEditorTypesPanePresenter.h"
#include "plexa_core/test_support/ServiceFakes.h"
#include "plexa_model/themes/Theme.h"
#include "plexa_model/types/EditedPalette.h"
#include "plexa_model/types/Palette.h"

namespace {

using namespace plexa_core;

constexpr std::int64_t paletteEditorBenchItemsPerTab = 100;

// `count` element types and `count` relationship types, every tenth one in use.
PaletteEditorState paletteEditorBenchState(std::int64_t count) {
  std::vector<plexa_model::ElementType> elementTypes;
  std::vector<plexa_model::RelationshipType> relationshipTypes;
  plexa_model::ElementTypeIdentifierSet usedElementTypes;
  plexa_model::RelationshipTypeIdentifierSet usedRelationshipTypes;
  for (std::int64_t i = 0; i < count; ++i) {
    const std::string number = std::to_string(i);
    elementTypes.emplace_back(toolwerk::IdentifierOf<plexa_model::ElementType>("element-" + number), "Element " + number,
                              plexa_model::ElementTypeAttributes::default_);
    relationshipTypes.emplace_back(toolwerk::IdentifierOf<plexa_model::RelationshipType>("relationship-" + number),
                                   "Relationship " + number, plexa_model::RelationshipTypeAttributes::default_);
    if (i % 10 == 0) {
      usedElementTypes.insert(elementTypes.back().identifier);
      usedRelationshipTypes.insert(relationshipTypes.back().identifier);
    }
  }
  plexa_model::Palette palette(std::move(elementTypes), std::move(relationshipTypes));
  return PaletteEditorState({}, plexa_model::EditedPalette(palette, usedElementTypes, usedRelationshipTypes),
                            PaletteEditorViewState{PaletteEditorTab::elementTypes, {}, {}});
}

void BM_PaletteEditorTitleChangeDispatch(benchmark::State& benchmarkState) {
  const std::int64_t count = benchmarkState.range(0);
  auto errors = std::make_shared<test_support::RecordingErrorCapturer>();
  auto identifiers = std::make_shared<test_support::CountingUUIDGenerator>();
  ErrorContext errorContext(errors);
  std::shared_ptr<PaletteEditorStore> store =
      makePaletteEditorStore(std::make_shared<PaletteEditorReducer>(errorContext, identifiers), paletteEditorBenchState(count));
  reactive::Pipe<std::monostate> moveFocus = reactive::Signal<std::monostate>::pipe();
  std::shared_ptr<PaletteEditorTypesPanePresenter> pane = PaletteEditorTypesPanePresenter::make(
      store, moveFocus.input, PaletteEditorTypesPaneStrings{{TypeCellCardStrings::english()}},
      std::make_shared<const plexa_model::ThemeValues>(plexa_model::Theme::default_().values()), errorContext, identifiers);
  const std::shared_ptr<PaletteEditorTypesCollectionViewPresenter>& grid = pane->collectionViewPresenter();

  // What the pane's and the grid's views observe.
  reactive::CompositeDisposable views;
  std::int64_t deliveries = 0;
  auto count_ = [&deliveries](const auto&) { ++deliveries; };
  views += pane->selectedTabIndexProperty().producer().start(count_);
  views += pane->canTriggerDeleteProperty().producer().start(count_);
  views += pane->deleteButtonToolTip().producer().start(count_);
  views += pane->showsTypesCountLabelProperty().producer().start(count_);
  views += pane->barLabelValue().producer().start(count_);
  views += pane->showsEmptyStateViewProperty().producer().start(count_);
  views += grid->contentSignalProducer().start(count_);
  views += grid->selectionIndicesProperty().producer().start(count_);
  for (PaletteEditorTab tab : {PaletteEditorTab::relationshipTypes, PaletteEditorTab::elementTypes}) {
    store->dispatch(PaletteEditorTabChangeAction{tab});
    for (std::int64_t index = 0; index < paletteEditorBenchItemsPerTab; ++index)
      views += grid->presenterForItem(index)->titleProperty().signal().observe(count_);
  }
  grid->selectItems({5});

  // The type in the middle of the shown list, renamed back and forth.
  const plexa_model::ObjectTypeIdentifier renamed =
      plexa_model::ObjectTypeIdentifier::elementType(toolwerk::IdentifierOf<plexa_model::ElementType>("element-5"));
  std::int64_t iteration = 0;
  deliveries = 0;
  for (auto _ : benchmarkState) {
    std::optional<std::string> title = (iteration++ % 2 == 0) ? "Renamed" : "Element 5";
    store->dispatchFromState([&renamed, &title](const PaletteEditorState& state) {
      return std::optional(PaletteEditorTypeTitleChangeAction::make(state, renamed, std::move(title)));
    });
  }
  views.dispose();
  if (!errors->errors().empty()) benchmarkState.SkipWithError("a dispatch was refused");
  benchmarkState.counters["deliveriesPerDispatch"] =
      benchmark::Counter(static_cast<double>(deliveries) / static_cast<double>(benchmarkState.iterations()));
}

BENCHMARK(BM_PaletteEditorTitleChangeDispatch)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
