// A type change refits every element of the type, and the caption-fitting search asks the prober
// about H²/4 times for an element of height H. Elements of one type share widths and captions, so
// the change searches each (width, caption) pair once; these runs show what that costs and saves
// on a type with 2,000 elements joined in rows by relationships with labels.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "plexa_model/diagram/Diagram.h"
#include "plexa_model/diagram/DiagramTypeQueries.h"
#include "plexa_model/operations/ElementTypeChange.h"
#include "plexa_model/operations/ObjectsInsertion.h"
#include "support/RowDiagrams.h"

namespace {

using namespace plexa_model;

constexpr std::int64_t elementCount = 2000;
constexpr std::int64_t columns = 45;

using plexa_bench::name;

// Lays the caption out word by word at the caption area's width, a character being one half unit
// wide and a line one unit high, as a text layout would: each probe walks the whole caption.
class WrappingProber : public ElementGeometryProbing {
 public:
  bool fitsElement(const ElementLayoutSpecification& layout, const ElementRelativeGeometry& geometry) override {
    ++probeCount;
    const std::int64_t lineWidth = 2 * geometry.size.width.value - 2 * geometry.captionInset.width.value;
    const std::int64_t areaHeight = geometry.size.height.value - geometry.captionInset.height.value;
    if (lineWidth <= 0) return false;
    std::int64_t lines = 1, column = 0, word = 0;
    for (char character : layout.caption.string + " ") {
      if (character != ' ') {
        ++word;
        continue;
      }
      if (column > 0 && column + 1 + word > lineWidth) {
        ++lines;
        column = 0;
      }
      column += (column > 0 ? 1 : 0) + word;
      word = 0;
      while (column > lineWidth) {
        ++lines;
        column -= lineWidth;
      }
    }
    return areaHeight >= lines;
  }
  std::int64_t probeCount = 0;
};

// A caption of `words` words; `variant` makes it differ from the others of the same length.
std::string caption(std::int64_t words, std::int64_t variant) {
  std::string text = "item" + std::to_string(variant);
  for (std::int64_t i = 1; i < words; ++i) text += " word";
  return text;
}

// 2,000 elements of the palette's first type, 8 to 14 wide, with captions of 4 to 24 words: a few
// dozen distinct captions when `distinctCaptions` is off, one per element when it is on. Each
// element is joined to its right neighbour, and every other relationship has a label.
Diagram typeDiagram(bool distinctCaptions) {
  const Palette& palette = Palette::universal();
  ObjectsInsertionSpecification insertion;
  for (std::int64_t i = 0; i < elementCount; ++i) {
    const std::int64_t width = 8 + 2 * (i % 4);
    insertion.elementSpecifications.emplace_back(
        Diagram::ElementIdentifier(name("e", i)), palette.elementTypes().front().identifier,
        ElementCaption(caption(4 + 4 * (i % 6), distinctCaptions ? i : i % 7)),
        ElementGeometry(GridRect((i % columns) * 24, (i / columns) * 40, width, 4), SubGridSize(2, 3)),
        InsertionMode::append());
  }
  plexa_bench::addRowRelationships(insertion, columns, palette);
  Diagram diagram(palette);
  insertObjects(diagram, insertion);
  return diagram;
}

// Alternates the type between a rectangle and a diamond, so that every run refits every element
// and re-routes every relationship.
void BM_TypeChange(benchmark::State& state) {
  Diagram diagram = typeDiagram(state.range(0) != 0);
  const ElementTypeIdentifier type = Palette::universal().elementTypes().front().identifier;
  ElementTypeValues values = loadElementType(diagram, type).values;
  WrappingProber prober;
  std::int64_t runs = 0;
  for (auto _ : state) {
    values.attributes.shape = runs % 2 == 0 ? ElementShape::diamond : ElementShape::rect;
    ElementTypeChangeEffect effect =
        changeElementType(diagram, ElementTypeChangeOperationSpecification::forward({type, values}), prober);
    benchmark::DoNotOptimize(effect);
    ++runs;
  }
  state.counters["probes/run"] = static_cast<double>(prober.probeCount) / static_cast<double>(runs);
  state.SetItemsProcessed(runs * elementCount);
}
BENCHMARK(BM_TypeChange)->ArgName("distinctCaptions")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The geometry step alone, without writing: what an uncached search per element would cost is
// measured beside it by running the search once for every element.
void BM_TypeChangeGeometry(benchmark::State& state) {
  const Diagram diagram = typeDiagram(false);
  const ElementTypeIdentifier type = Palette::universal().elementTypes().front().identifier;
  const Diagram::ElementIdentifierSet elements = identifiersOfElements(diagram, type);
  ElementTypeAttributes attributes = loadElementType(diagram, type).attributes();
  attributes.shape = ElementShape::diamond;
  WrappingProber prober;
  std::int64_t runs = 0;
  for (auto _ : state) {
    ObjectsGeometryChange change = computeElementTypeChangeGeometryChange(diagram, attributes, elements, prober);
    benchmark::DoNotOptimize(change);
    ++runs;
  }
  state.counters["probes/run"] = static_cast<double>(prober.probeCount) / static_cast<double>(runs);
}
BENCHMARK(BM_TypeChangeGeometry)->Unit(benchmark::kMillisecond);

void BM_SearchEveryElementUncached(benchmark::State& state) {
  const Diagram diagram = typeDiagram(false);
  ElementTypeAttributes attributes = ElementTypeAttributes::default_;
  attributes.shape = ElementShape::diamond;
  const ElementSizingRule& rule = ElementSizingRule::forShape(attributes.shape);
  WrappingProber prober;
  const ElementRelativeGeometryComputationAlgorithm algorithm(prober);
  std::int64_t runs = 0;
  for (auto _ : state) {
    for (const Element& element : diagram.allElements()) {
      ElementRelativeGeometry geometry = algorithm.computeGeometry(
          ElementRelativeGeometryComputationAlgorithm::StartGeometryDescriptor::minGeometryForWidth(
              element.geometry.frame.size.width),
          rule, ElementLayoutSpecification(element.caption, attributes));
      benchmark::DoNotOptimize(geometry);
    }
    ++runs;
  }
  state.counters["probes/run"] = static_cast<double>(prober.probeCount) / static_cast<double>(runs);
}
BENCHMARK(BM_SearchEveryElementUncached)->Unit(benchmark::kMillisecond);

}  // namespace
