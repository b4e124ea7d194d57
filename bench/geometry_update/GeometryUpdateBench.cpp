// The geometry update that follows a group move: 500 moved elements with 2,000 attached
// relationships, half with one end on a moved element and half with both, each with a label.
// Measures the re-routing step, the label step and the two together, as a move's update runs them.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "plexa_model/diagram/AttachedGeometryUpdate.h"
#include "plexa_model/diagram/Diagram.h"
#include "plexa_model/diagram/RelationshipInitialGeometry.h"
#include "plexa_model/diagram/RelationshipLabelPlacement.h"
#include "plexa_model/types/Palette.h"

namespace {

using namespace plexa_model;

constexpr int movedCount = 500;
constexpr int columns = 25;

std::string movedName(int index) { return "m" + std::to_string(index % movedCount); }
std::string staticName(int index) { return "s" + std::to_string(index % movedCount); }

class GeometryUpdateFixture {
 public:
  GeometryUpdateFixture() : diagram_(Palette::universal()) {
    // Moved elements on even rows, unmoved ones on odd rows, 20 units apart.
    for (int index = 0; index < movedCount; ++index) {
      const GridScalar x = 20 * (index % columns);
      const GridScalar y = 40 * (index / columns);
      addElement(movedName(index), GridRect(x, y, 8, 4));
      addElement(staticName(index), GridRect(x, y + 20, 8, 4));
    }
    const AttachmentKind bottom = AttachmentKind::fixed(ElementAnchor(GridRectEdge::bottom));
    const AttachmentKind dynamic = AttachmentKind::dynamic();
    for (int index = 0; index < movedCount; ++index) {
      addRelationship(movedName(index), staticName(index), bottom, dynamic);
      addRelationship(movedName(index), staticName(index + 1), dynamic, dynamic);
      addRelationship(movedName(index), movedName(index + 1), dynamic, dynamic);
      addRelationship(movedName(index), movedName(index + columns), dynamic, bottom);
    }
    diagram_.updateObjectFrames(diagram_.allElements(), diagram_.allRelationships(), diagram_.allRelationshipLabels());

    for (int index = 0; index < movedCount; ++index) {
      const Element& element = diagram_.loadElement(Diagram::ElementIdentifier(movedName(index)));
      GridRect frame = element.geometry.frame;
      frame.origin = frame.origin + GridVector(3, 2);
      movedGeometries_.emplace(element.identifier, ElementGeometry(frame, element.geometry.captionInset));
    }
  }

  const Diagram& diagram() const { return diagram_; }
  const ElementIdentifiersToGeometries& movedGeometries() const { return movedGeometries_; }

 private:
  void addElement(const std::string& name, const GridRect& frame) {
    Element element(Diagram::ElementIdentifier(name), diagram_.data.elementTypes->begin()->first, {},
                    ElementGeometry(frame, SubGridSize(2, 1)), ElementCaption(name));
    diagram_.data.elements.mutate().insert({element.identifier, std::move(element)});
  }

  void addRelationship(const std::string& source, const std::string& target, AttachmentKind sourceKind,
                       AttachmentKind targetKind) {
    const std::string name = "r" + std::to_string(diagram_.data.relationships->size());
    const Diagram::RelationshipIdentifier identifier(name);
    const Diagram::AttachmentIdentifier sourceAttachment(name + ".source");
    const Diagram::AttachmentIdentifier targetAttachment(name + ".target");
    attach(sourceAttachment, identifier, source, sourceKind);
    attach(targetAttachment, identifier, target, targetKind);
    // Built first with a placeholder route, then given the route its attachments make.
    Relationship relationship(identifier, diagram_.data.relationshipTypes->begin()->first, sourceAttachment,
                              targetAttachment, RelationshipGeometry(GridPort(0, 0, GridDirection::right),
                                                                     GridPort(1, 0, GridDirection::left)),
                              {{RelationshipLabelPosition::body, Diagram::RelationshipLabelIdentifier(name + ".label")}});
    diagram_.data.relationships.mutate().insert({identifier, std::move(relationship)});
    RelationshipGeometry geometry = computeInitialGeometryForExistingRelationship(diagram_, identifier);
    const SubGridPoint middle = geometry.connectionPointForLabel(RelationshipLabelPosition::body);
    diagram_.data.relationships.mutate().at(identifier).geometry = std::move(geometry);
    RelationshipLabel label(Diagram::RelationshipLabelIdentifier(name + ".label"), identifier,
                            RelationshipLabelGeometry(middle + SubGridPoint(1, -2), GridSize(4, 1)),
                            RelationshipLabelCaption("label"), RelationshipLabelAdjustmentState::default_);
    diagram_.data.relationshipLabels.mutate().insert({label.identifier, std::move(label)});
  }

  void attach(const Diagram::AttachmentIdentifier& identifier, const Diagram::RelationshipIdentifier& relationship,
              const std::string& element, AttachmentKind kind) {
    diagram_.data.attachments.mutate().insert_or_assign(
        identifier, Attachment(identifier, relationship, Diagram::ElementIdentifier(element), kind));
    diagram_.data.elements.mutate().at(Diagram::ElementIdentifier(element)).attachmentIdentifiers.insert(identifier);
  }

  Diagram diagram_;
  ElementIdentifiersToGeometries movedGeometries_;
};

const GeometryUpdateFixture& fixture() {
  static const GeometryUpdateFixture shared;
  return shared;
}

void relationshipStep(benchmark::State& state) {
  const GeometryUpdateFixture& f = fixture();
  const bool passingMovedElements = state.range(0) != 0;
  for (auto _ : state) {
    auto relationships = computeGeometriesOfRelationshipsAttachedToElements(f.diagram(), f.movedGeometries(),
                                                                            passingMovedElements, {});
    benchmark::DoNotOptimize(relationships);
  }
  state.counters["relationships"] = 4 * movedCount;
}

void labelStep(benchmark::State& state) {
  const GeometryUpdateFixture& f = fixture();
  RelationshipIdentifiersToGeometries geometries;
  for (auto& [identifier, entry] :
       computeGeometriesOfRelationshipsAttachedToElements(f.diagram(), f.movedGeometries(), false, {}))
    geometries.emplace(identifier, std::move(entry.geometry));
  for (auto _ : state) {
    auto labels = computeGeometriesOfLabelsAttachedToRelationships(f.diagram(), geometries);
    benchmark::DoNotOptimize(labels);
  }
  state.counters["labels"] = static_cast<double>(geometries.size());
}

void wholeUpdate(benchmark::State& state) {
  const GeometryUpdateFixture& f = fixture();
  for (auto _ : state) {
    auto relationships = computeGeometriesOfRelationshipsAttachedToElements(f.diagram(), f.movedGeometries(), true, {});
    RelationshipIdentifiersToGeometries geometries;
    geometries.reserve(relationships.size());
    for (auto& [identifier, entry] : relationships) geometries.emplace(identifier, std::move(entry.geometry));
    auto labels = computeGeometriesOfLabelsAttachedToRelationships(f.diagram(), geometries);
    benchmark::DoNotOptimize(labels);
  }
}

BENCHMARK(relationshipStep)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(labelStep)->Unit(benchmark::kMillisecond);
BENCHMARK(wholeUpdate)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
