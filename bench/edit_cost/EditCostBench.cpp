// One edit of one element must cost the same in a small diagram as in a large one: the editor
// runs every edit on the main thread. Each run edits the element in the middle of a row (so it has
// two relationships, one with a label) in diagrams of about 1k, 10k and 50k objects, computing the
// undo specification first as the document does. Copying a diagram (a background save's snapshot)
// must be cheap too, and so must the first edit after the copy.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "plexa_model/diagram/Diagram.h"
#include "plexa_model/operations/ElementCaptionEdit.h"
#include "plexa_model/operations/ElementResize.h"
#include "plexa_model/operations/ObjectsInsertion.h"
#include "plexa_model/operations/ObjectsMovement.h"
#include "plexa_model/operations/ObjectsOrderChange.h"
#include "support/RowDiagrams.h"

namespace {

using namespace plexa_model;

using plexa_bench::name;

constexpr std::int64_t columns = 40;

// A caption fits when its characters fill at most the element's area, one per half unit square.
class AreaProber : public ElementGeometryProbing {
 public:
  bool fitsElement(const ElementLayoutSpecification& layout, const ElementRelativeGeometry& geometry) override {
    const std::int64_t area = geometry.size.width.value * geometry.size.height.value * 4;
    return static_cast<std::int64_t>(layout.caption.string.size()) <= area;
  }
};

// Rows of elements, each joined to its right neighbour, a label on every other relationship: about
// 2.5 objects per element, so `objectCount` objects take objectCount / 2.5 elements.
struct EditDiagram {
  Diagram diagram;
  Diagram::ElementIdentifier edited;
};

EditDiagram editDiagram(std::int64_t objectCount) {
  const Palette& palette = Palette::universal();
  const std::int64_t elementCount = objectCount * 2 / 5;
  ObjectsInsertionSpecification insertion;
  for (std::int64_t i = 0; i < elementCount; ++i)
    insertion.elementSpecifications.emplace_back(
        Diagram::ElementIdentifier(name("e", i)), palette.elementTypes().front().identifier, ElementCaption("element"),
        ElementGeometry(GridRect((i % columns) * 12, (i / columns) * 10, 6, 4), SubGridSize(2, 1)),
        InsertionMode::append());
  plexa_bench::addRowRelationships(insertion, columns, palette);
  Diagram diagram(palette);
  insertObjects(diagram, insertion);
  // The middle of a row in the middle of the diagram, away from the union's edges.
  const std::int64_t row = elementCount / columns / 2;
  return {std::move(diagram), Diagram::ElementIdentifier(name("e", row * columns + columns / 2))};
}

// Moves the element by `dx`, its undo specification computed first.
void moveOnce(Diagram& diagram, const Diagram::ElementIdentifier& element, std::int64_t dx) {
  ObjectsMovementForwardSpecification forward{{element}, GridVector(dx, 0)};
  ObjectsMovementBackwardSpecification backward = computeBackwardObjectsMovementSpecification(diagram, forward);
  ObjectsMovementEffect effect = moveObjects(diagram, ObjectsMovementOperationSpecification::forward(forward));
  benchmark::DoNotOptimize(backward);
  benchmark::DoNotOptimize(effect);
}

void BM_MoveOneElement(benchmark::State& state) {
  EditDiagram fixture = editDiagram(state.range(0));
  std::int64_t dx = 1;
  for (auto _ : state) {
    moveOnce(fixture.diagram, fixture.edited, dx);
    dx = -dx;
  }
}

// The element, its two relationships and the label are in front already after the first round.
void BM_BringToFrontAlreadyInFront(benchmark::State& state) {
  EditDiagram fixture = editDiagram(state.range(0));
  const Diagram::ElementIdentifierSet elements{fixture.edited};
  applyOrderChange(fixture.diagram, makeBringToFrontOrderChange(fixture.diagram, elements, {}, {}));
  for (auto _ : state) {
    ObjectsOrderChange front = makeBringToFrontOrderChange(fixture.diagram, elements, {}, {});
    Diagram::RelationshipIdentifierSet relationships;
    for (const auto& [identifier, position] : front.relationshipIdentifiersToIndices()) relationships.insert(identifier);
    Diagram::RelationshipLabelIdentifierSet labels;
    for (const auto& [identifier, position] : front.relationshipLabelIdentifiersToIndices()) labels.insert(identifier);
    ObjectsOrderChange undo = makeOrderChange(fixture.diagram, elements, relationships, labels);
    applyOrderChange(fixture.diagram, front);
    benchmark::DoNotOptimize(undo);
  }
}

void BM_ResizeOneElement(benchmark::State& state) {
  EditDiagram fixture = editDiagram(state.range(0));
  AreaProber prober;
  std::int64_t delta = 2;
  for (auto _ : state) {
    ElementResizeForwardSpecification forward{
        fixture.edited, ElementResizeParameters(ElementResizeHandle::right, ElementResizeVerticalAlignment::oppositeEdge,
                                                GridScalar(delta))};
    ElementResizeBackwardSpecification backward = computeBackwardElementResizeSpecification(fixture.diagram, forward);
    ElementResizeEffect effect =
        resizeElement(fixture.diagram, ElementResizeOperationSpecification::forward(forward), prober);
    benchmark::DoNotOptimize(backward);
    benchmark::DoNotOptimize(effect);
    delta = -delta;
  }
}

void BM_EditOneCaption(benchmark::State& state) {
  EditDiagram fixture = editDiagram(state.range(0));
  AreaProber prober;
  bool longer = true;
  for (auto _ : state) {
    ElementCaptionEditForwardSpecification forward{fixture.edited,
                                                   ElementCaption(longer ? "a longer caption" : "element")};
    ElementCaptionEditBackwardSpecification backward =
        computeBackwardElementCaptionEditSpecification(fixture.diagram, forward);
    ElementCaptionEditEffect effect =
        editElementCaption(fixture.diagram, ElementCaptionEditOperationSpecification::forward(forward), prober);
    benchmark::DoNotOptimize(backward);
    benchmark::DoNotOptimize(effect);
    longer = !longer;
  }
}

// Taking a snapshot and letting it go again.
void BM_CopyDiagram(benchmark::State& state) {
  EditDiagram fixture = editDiagram(state.range(0));
  for (auto _ : state) {
    Diagram copy = fixture.diagram;
    benchmark::DoNotOptimize(copy);
  }
}

// A snapshot taken before each edit and held across it, as while a save is running: the edit is
// the first change after a copy.
void BM_MoveOneElementAfterCopy(benchmark::State& state) {
  EditDiagram fixture = editDiagram(state.range(0));
  std::int64_t dx = 1;
  for (auto _ : state) {
    Diagram snapshot = fixture.diagram;
    moveOnce(fixture.diagram, fixture.edited, dx);
    benchmark::DoNotOptimize(snapshot);
    dx = -dx;
  }
}

}  // namespace

#define PLEXA_EDIT_SIZES Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond)
BENCHMARK(BM_MoveOneElement)->PLEXA_EDIT_SIZES;
BENCHMARK(BM_BringToFrontAlreadyInFront)->PLEXA_EDIT_SIZES;
BENCHMARK(BM_ResizeOneElement)->PLEXA_EDIT_SIZES;
BENCHMARK(BM_EditOneCaption)->PLEXA_EDIT_SIZES;
BENCHMARK(BM_CopyDiagram)->PLEXA_EDIT_SIZES;
BENCHMARK(BM_MoveOneElementAfterCopy)->PLEXA_EDIT_SIZES;
