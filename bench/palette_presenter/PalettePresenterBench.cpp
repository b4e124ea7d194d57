// Opening a palette popover on a document whose palette holds 500 element types: the document
// presenter makes a PalettePresenter, and the popover reads its header, content and size at
// once. Measured: making the presenter (with its session handler) and reading the content, which
// copies the types of the kind and builds the card items; then the same with an item presenter
// made for every card, as a popover that shows all of them does.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "plexa_core/canvas/CanvasViewGeometry.h"
#include "plexa_core/presenters/palette/PalettePresenter.h"
#include "plexa_core/store/DocumentReducer.h"
#include "plexa_core/store/DocumentState.h"
#include "plexa_core/test_support/FakeTextMeasurer.h"
#include "plexa_core/test_support/ServiceFakes.h"
#include "plexa_model/types/Palette.h"
#include "support/DocumentStates.h"

namespace {

using namespace plexa_core;

constexpr std::int64_t palettePresenterBenchTypeCount = 500;

// 500 titled element types cycling through the universal palette's looks, and its relationship
// types.
plexa_model::Palette palettePresenterBenchPalette() {
  const plexa_model::Palette& universal = plexa_model::Palette::universal();
  std::vector<plexa_model::ElementType> elementTypes;
  elementTypes.reserve(palettePresenterBenchTypeCount);
  for (std::int64_t i = 0; i < palettePresenterBenchTypeCount; ++i) {
    const plexa_model::ElementType& look = universal.elementTypes().at(static_cast<std::size_t>(i) % universal.elementTypes().size());
    elementTypes.emplace_back(toolwerk::IdentifierOf<plexa_model::ElementType>("type-" + std::to_string(i)),
                              std::optional<std::string>("Type " + std::to_string(i)), look.values.attributes);
  }
  return plexa_model::Palette(std::move(elementTypes), universal.relationshipTypes());
}

struct PalettePresenterBenchDocument {
  std::shared_ptr<test_support::FakeTextMeasurer> measurer = std::make_shared<test_support::FakeTextMeasurer>();
  std::shared_ptr<test_support::RecordingErrorCapturer> errors = std::make_shared<test_support::RecordingErrorCapturer>();
  std::shared_ptr<DocumentStore> store;
  std::shared_ptr<test_support::CountingUUIDGenerator> identifiers = std::make_shared<test_support::CountingUUIDGenerator>();
  std::shared_ptr<CanvasViewScrollRectProvider> scrollRect =
      std::make_shared<CanvasViewScrollRectProvider>([] { return vellox::Rect(0, 0, 1000, 700); });
  std::shared_ptr<CanvasViewCoordinatesConvertor> convertor =
      std::make_shared<CanvasViewCoordinatesConvertor>([] { return CanvasViewGeometry::zero; });

  PalettePresenterBenchDocument() {
    auto reducer = std::make_shared<DocumentReducer>(plexa_bench::documentStrings(), ErrorContext(errors), identifiers,
                                                     measurer);
    store = makeDocumentStore(reducer, plexa_bench::documentStateShowing(
                                           plexa_model::Diagram(palettePresenterBenchPalette()), measurer));
  }

  std::shared_ptr<PalettePresenter> makePresenter() const {
    return PalettePresenter::make(
        PaletteConfiguration(plexa_model::ObjectTypeKind::elementType, PalettePurpose::add, PaletteLocation::toolbar()),
        PaletteStrings::of(plexa_bench::documentStrings()), false, store, measurer, ErrorContext(errors), identifiers,
        scrollRect, convertor);
  }
};

void BM_PalettePresenterContent(benchmark::State& state) {
  PalettePresenterBenchDocument document;
  for (auto _ : state) {
    std::shared_ptr<PalettePresenter> presenter = document.makePresenter();
    benchmark::DoNotOptimize(presenter->headerTitle());
    const std::shared_ptr<PaletteCollectionViewPresenter> collection =
        presenter->contentViewPresenter().collectionViewPresenter();
    benchmark::DoNotOptimize(collection->content());
    benchmark::DoNotOptimize(presenter->sizingParameters());
    if (collection->numberOfItems() != palettePresenterBenchTypeCount) state.SkipWithError("wrong item count");
  }
  state.SetItemsProcessed(state.iterations() * palettePresenterBenchTypeCount);
}
BENCHMARK(BM_PalettePresenterContent)->Unit(benchmark::kMicrosecond);

void BM_PalettePresenterContentWithEveryCard(benchmark::State& state) {
  PalettePresenterBenchDocument document;
  for (auto _ : state) {
    std::shared_ptr<PalettePresenter> presenter = document.makePresenter();
    const std::shared_ptr<PaletteCollectionViewPresenter> collection =
        presenter->contentViewPresenter().collectionViewPresenter();
    benchmark::DoNotOptimize(presenter->sizingParameters());
    for (std::int64_t i = 0; i < collection->numberOfItems(); ++i)
      benchmark::DoNotOptimize(collection->presenterForItem(i)->title());
  }
  state.SetItemsProcessed(state.iterations() * palettePresenterBenchTypeCount);
}
BENCHMARK(BM_PalettePresenterContentWithEveryCard)->Unit(benchmark::kMicrosecond);

}  // namespace
