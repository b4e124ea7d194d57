// Writing and reading a document of 5,000 elements, 5,000 relationships with 6 mid points each
// and 2,000 labels, against libplist alone parsing the same bytes.

#include <benchmark/benchmark.h>
#include <plist/plist.h>

#include <string>
#include <vector>

#include "plexa_model/format/DocumentSerializer.h"

namespace {

using namespace plexa_model;

constexpr std::int64_t elementCount = 5000;
constexpr std::int64_t relationshipCount = 5000;
constexpr std::int64_t labelCount = 2000;
constexpr std::int64_t columns = 100;

std::string name(const char* prefix, std::int64_t i) { return prefix + std::to_string(i); }

GridRect frameOfElement(std::int64_t i) { return GridRect((i % columns) * 20, (i / columns) * 20, 4, 2); }

GridDirection stepDirection(const GridPoint& from, const GridPoint& to) {
  if (to.x.value > from.x.value) return GridDirection::right;
  if (to.x.value < from.x.value) return GridDirection::left;
  return to.y.value > from.y.value ? GridDirection::down : GridDirection::up;
}

// From the right edge of the source to the left edge of the target, bending six times.
Route routeBetween(const GridRect& source, const GridRect& target) {
  const std::int64_t sx = source.maxX().value, sy = source.minY().value + 1;
  const std::int64_t tx = target.minX().value, ty = target.minY().value + 1;
  std::vector<GridPoint> points = {GridPoint(sx, sy),     GridPoint(sx + 2, sy),     GridPoint(sx + 2, sy + 5),
                                   GridPoint(tx - 6, sy + 5), GridPoint(tx - 6, ty + 3), GridPoint(tx - 2, ty + 3),
                                   GridPoint(tx - 2, ty), GridPoint(tx, ty)};
  RouteData data;
  data.sourceEndPoint = {points.front(), GridDirection::left};
  data.targetEndPoint = {points.back(), GridDirection::right};
  for (std::size_t k = 1; k + 1 < points.size(); ++k)
    data.midPoints.push_back(
        {points[k], *gridDirectionChange(stepDirection(points[k - 1], points[k]), stepDirection(points[k], points[k + 1]))});
  return Route(std::move(data));
}

Diagram makeDiagram() {
  Diagram diagram(Palette({ElementType("et", "Box", ElementTypeAttributes::default_)},
                          {RelationshipType("rt", "Flow", RelationshipTypeAttributes::default_)}));
  DiagramMutableData& data = diagram.data;
  auto& elements = data.elements.mutate();
  for (std::int64_t i = 0; i < elementCount; ++i)
    elements.insert({toolwerk::IdentifierOf<Element>(name("E", i)),
                     Element(toolwerk::IdentifierOf<Element>(name("E", i)), "et", {},
                             ElementGeometry(frameOfElement(i), SubGridSize(2, 1)), ElementCaption(name("Element ", i)))});
  auto& relationships = data.relationships.mutate();
  auto& attachments = data.attachments.mutate();
  auto& labels = data.relationshipLabels.mutate();
  for (std::int64_t i = 0; i < relationshipCount; ++i) {
    std::int64_t source = i % elementCount, target = (i + 1) % elementCount;
    toolwerk::IdentifierOf<Relationship> identifier(name("R", i));
    toolwerk::IdentifierOf<Attachment> sourceAttachment(name("AS", i)), targetAttachment(name("AT", i));
    attachments.insert({sourceAttachment, Attachment(sourceAttachment, identifier, toolwerk::IdentifierOf<Element>(name("E", source)),
                                                     AttachmentKind::fixed(ElementAnchor(GridRectEdge::right)))});
    attachments.insert({targetAttachment, Attachment(targetAttachment, identifier, toolwerk::IdentifierOf<Element>(name("E", target)),
                                                     AttachmentKind::dynamic())});
    elements.at(toolwerk::IdentifierOf<Element>(name("E", source))).attachmentIdentifiers.insert(sourceAttachment);
    elements.at(toolwerk::IdentifierOf<Element>(name("E", target))).attachmentIdentifiers.insert(targetAttachment);
    RelationshipLabelIdentifiersByPosition labelIdentifiers;
    if (i < labelCount) {
      toolwerk::IdentifierOf<RelationshipLabel> label(name("L", i));
      labelIdentifiers.emplace(RelationshipLabelPosition::body, label);
      labels.insert({label, RelationshipLabel(label, identifier, RelationshipLabelGeometry(SubGridPoint(2 * i, 4), GridSize(4, 1)),
                                              RelationshipLabelCaption(name("label ", i)),
                                              RelationshipLabelAdjustmentState::default_)});
    }
    relationships.insert({identifier, Relationship(identifier, "rt", sourceAttachment, targetAttachment,
                                                   RelationshipGeometry(routeBetween(frameOfElement(source), frameOfElement(target))),
                                                   std::move(labelIdentifiers))});
  }
  diagram.updateObjectFrames(diagram.allElements(), diagram.allRelationships(), diagram.allRelationshipLabels());
  return diagram;
}

struct Fixture {
  DocumentSerializer serializer;
  DocumentContent content{makeDiagram()};
  std::vector<std::uint8_t> bytes = serializer.serialize(content).value();
};

Fixture& fixture() {
  static Fixture instance;
  return instance;
}

void reportSize(benchmark::State& state) { state.counters["bytes"] = static_cast<double>(fixture().bytes.size()); }

void BM_SerializeDocument(benchmark::State& state) {
  Fixture& f = fixture();
  for (auto _ : state) benchmark::DoNotOptimize(f.serializer.serialize(f.content));
  reportSize(state);
}

void BM_DeserializeDocument(benchmark::State& state) {
  Fixture& f = fixture();
  auto check = f.serializer.deserialize(f.bytes, false);
  if (!check || check->diagram.data.relationships->size() != relationshipCount) {
    state.SkipWithError(check ? "The document read back differs" : check.error().underlyingError.debugDescription().c_str());
    return;
  }
  // Releasing the diagram is left out of the time, as freeing is for libplist below.
  for (auto _ : state) {
    auto content = f.serializer.deserialize(f.bytes, false);
    benchmark::DoNotOptimize(content);
    state.PauseTiming();
    content = std::unexpected(DocumentDeserializationError{records::RecordTreeDeserializationError::migrationCancelled()});
    state.ResumeTiming();
  }
  reportSize(state);
}

void BM_LibplistParseAlone(benchmark::State& state) {
  const std::vector<std::uint8_t>& bytes = fixture().bytes;
  for (auto _ : state) {
    plist_t node = nullptr;
    plist_from_bin(reinterpret_cast<const char*>(bytes.data()), static_cast<std::uint32_t>(bytes.size()), &node);
    benchmark::DoNotOptimize(node);
    state.PauseTiming();
    plist_free(node);
    state.ResumeTiming();
  }
  reportSize(state);
}

BENCHMARK(BM_SerializeDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeserializeDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibplistParseAlone)->Unit(benchmark::kMillisecond);

}  // namespace
