#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <unordered_set>

#include "plexa_core/interaction/ElementResizeSession.h"
#include "plexa_core/interaction/SessionReductionContext.h"
#include "plexa_core/store/DocumentStateCanvasObjects.h"
#include "plexa_core/test_support/FakeTextMeasurer.h"
#include "plexa_model/diagram/Diagram.h"
#include "plexa_model/operations/ObjectsInsertion.h"
#include "plexa_model/types/Palette.h"
#include "support/DocumentStates.h"

// A width drag on an element with fifty attached relationships, each labelled, in documents of
// 1k and 10k objects: the cost of one drag step should not grow with the document.
namespace plexa_core {
namespace {

constexpr std::int64_t attachedRelationshipCount = 50;

// The hub "hub" at the left, fifty elements in a column to its right, each joined to the hub's
// right edge by a labelled relationship, and unconnected elements far below up to `objectCount`
// objects in all.
plexa_model::Diagram elementResizeBenchDiagram(std::int64_t objectCount) {
  using namespace plexa_model;
  const Palette& palette = Palette::universal();
  const auto elementType = palette.elementTypes().at(0).identifier;
  const auto relationshipType = palette.relationshipTypes().at(0).identifier;
  ObjectsInsertionSpecification insertion;
  const ElementGeometry hubGeometry(GridRect(0, 0, 8, 4), SubGridSize(2, 1));
  insertion.elementSpecifications.emplace_back(Diagram::ElementIdentifier("hub"), elementType, ElementCaption("Hub"),
                                               hubGeometry, InsertionMode::append());
  for (std::int64_t index = 0; index < attachedRelationshipCount; ++index) {
    const ElementGeometry geometry(GridRect(40, index * 6, 8, 4), SubGridSize(2, 1));
    insertion.elementSpecifications.emplace_back(Diagram::ElementIdentifier(plexa_bench::name("s", index)),
                                                 elementType, ElementCaption("S"), geometry, InsertionMode::append());
    insertion.relationshipSpecifications.emplace_back(
        Diagram::RelationshipIdentifier(plexa_bench::name("r", index)), relationshipType,
        AttachmentSpecification(Diagram::AttachmentIdentifier(plexa_bench::name("from", index)),
                                Diagram::ElementIdentifier("hub"), AttachmentKind::fixed(ElementAnchor(GridRectEdge::right))),
        AttachmentSpecification(Diagram::AttachmentIdentifier(plexa_bench::name("to", index)),
                                Diagram::ElementIdentifier(plexa_bench::name("s", index)),
                                AttachmentKind::fixed(ElementAnchor(GridRectEdge::left))),
        RelationshipGeometry(hubGeometry.portForAnchor(ElementAnchor(GridRectEdge::right), GridRectEdgeDirection::outwards),
                             geometry.portForAnchor(ElementAnchor(GridRectEdge::left), GridRectEdgeDirection::outwards)),
        InsertionMode::append());
    insertion.relationshipLabelSpecifications.emplace_back(
        Diagram::RelationshipLabelIdentifier(plexa_bench::name("l", index)),
        Diagram::RelationshipIdentifier(plexa_bench::name("r", index)), RelationshipLabelPosition::body,
        RelationshipLabelGeometry(SubGridPoint(48, index * 12 + 2), GridSize(2, 1)), RelationshipLabelCaption("label"),
        RelationshipLabelAdjustmentState::default_, InsertionMode::append());
  }
  const std::int64_t fillerCount = objectCount - 1 - 3 * attachedRelationshipCount;
  for (std::int64_t index = 0; index < fillerCount; ++index)
    insertion.elementSpecifications.emplace_back(
        Diagram::ElementIdentifier(plexa_bench::name("f", index)), elementType, ElementCaption("F"),
        ElementGeometry(GridRect((index % 100) * 10, 400 + (index / 100) * 6, 8, 4), SubGridSize(2, 1)),
        InsertionMode::append());
  Diagram diagram(palette);
  insertObjects(diagram, insertion);
  return diagram;
}

DocumentState elementResizeBenchState(std::int64_t objectCount,
                                      const std::shared_ptr<const vellox::TextMeasurer>& textMeasurer) {
  return plexa_bench::documentStateShowing(elementResizeBenchDiagram(objectCount), textMeasurer);
}

// One updateDelta per iteration, alternating 2 and 4, in a running resize session.
void BM_ElementResizeUpdateDelta(benchmark::State& benchState) {
  const DocumentStrings strings = plexa_bench::documentStrings();
  const std::shared_ptr<const vellox::TextMeasurer> textMeasurer = std::make_shared<test_support::FakeTextMeasurer>();
  DocumentState state = elementResizeBenchState(benchState.range(0), textMeasurer);
  std::int64_t tokenCounter = 0;
  const ElementResizeSessionReducer reducer(SessionReductionContext{
      strings, textMeasurer, [&tokenCounter] { return vellox::CanvasChangeToken("t" + std::to_string(++tokenCounter)); }});
  reducer.begin(plexa_model::Diagram::ElementIdentifier("hub"), plexa_model::ElementResizeHandle::right,
                plexa_model::ElementResizeVerticalAlignment::oppositeEdge, state);
  std::int64_t delta = 2;
  for (auto _ : benchState) {
    reducer.updateDelta(plexa_model::GridScalar(delta), state);
    delta = delta == 2 ? 4 : 2;
  }
  benchmark::DoNotOptimize(state.interactionState.interactiveGeometry);
  benchState.SetItemsProcessed(benchState.iterations());
}

BENCHMARK(BM_ElementResizeUpdateDelta)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace plexa_core
