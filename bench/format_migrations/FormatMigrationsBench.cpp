// Upgrading a version-1 document of 5,000 elements and 5,000 relationships (10,000 attachments,
// four bends a route) to the current format: the migration steps alone on the record tree, and
// the whole load from the file's bytes, against loading the same diagram written today.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "plexa_model/format/DocumentSerializer.h"
#include "plexa_model/format/FormatMigrationTable.h"
#include "plexa_model/grid/GridRect.h"
#include "plexa_model/routes/RouteEndPoint.h"
#include "plexa_model/routes/RouteMidPoint.h"
#include "records/tree/RecordTree.h"

namespace {

using namespace plexa_model;
using records::Record;

constexpr std::int64_t pairCount = 2500;
constexpr std::int64_t columns = 50;

std::string name(const char* prefix, std::int64_t i) { return prefix + std::to_string(i); }

Record keyedCollection(std::vector<std::pair<std::string, Record>> entries) {
  Record::Array keys, values;
  keys.reserve(entries.size());
  values.reserve(entries.size());
  for (auto& [key, value] : entries) {
    keys.push_back(Record::string(std::move(key)));
    values.push_back(std::move(value));
  }
  return Record{{"keys", Record::array(std::move(keys))}, {"values", Record::array(std::move(values))}};
}

Record midPoint(std::int64_t x, std::int64_t y, GridDirectionChange change) {
  return Record{{"case", "bend"}, {"payload", RouteMidPoint{GridPoint(x, y), change}}};
}

Record endPoint(std::int64_t x, std::int64_t y, GridDirection direction) {
  return RouteEndPoint{GridPoint(x, y), direction}.makeRecord();
}

// Elements come in pairs side by side, 6x4 each: "a" runs from the left one's right edge to the
// right one's left edge, "b" from the right one's bottom round to the left one's bottom. Sources
// are fixed, targets dynamic.
Record version1Root() {
  std::vector<std::pair<std::string, Record>> elements, relationships, attachments;
  for (std::int64_t k = 0; k < pairCount; ++k) {
    const std::int64_t x = (k % columns) * 20, y = (k / columns) * 20;
    const std::string left = name("E", 2 * k), right = name("E", 2 * k + 1);
    const std::string a = name("A", k), b = name("B", k);
    auto element = [&](const std::string& id, std::int64_t ex, std::vector<std::string> attachmentIds) {
      elements.emplace_back(id, Record{{"id", id},
                                       {"typeId", name("default-et-0", 1 + k % 9)},
                                       {"attachmentIds", std::move(attachmentIds)},
                                       {"frame", GridRect(ex, y, 6, 4)},
                                       {"caption", name("Element ", k)}});
    };
    element(left, x, {a + "s", b + "t"});
    element(right, x + 10, {a + "t", b + "s"});
    auto relationship = [&](const std::string& id, Record source, Record target, Record::Array midPoints) {
      relationships.emplace_back(
          id, Record{{"id", id},
                     {"typeId", name("default-rt-0", 1 + k % 6)},
                     {"sourceAttachmentId", id + "s"},
                     {"targetAttachmentId", id + "t"},
                     {"route", Record{{"sourceEndPoint", std::move(source)},
                                      {"targetEndPoint", std::move(target)},
                                      {"midPoints", Record::array(std::move(midPoints))},
                                      {"ordering", std::int64_t{0}}}}});
    };
    relationship(a, endPoint(x + 6, y + 2, GridDirection::left), endPoint(x + 10, y + 3, GridDirection::right),
                 {midPoint(x + 8, y + 2, GridDirectionChange::rightDown), midPoint(x + 8, y + 3, GridDirectionChange::downRight)});
    relationship(b, endPoint(x + 12, y + 4, GridDirection::up), endPoint(x + 2, y + 4, GridDirection::up),
                 {midPoint(x + 12, y + 6, GridDirectionChange::downLeft), midPoint(x + 2, y + 6, GridDirectionChange::leftUp)});
    auto attachment = [&](const std::string& id, const std::string& relationshipId, const std::string& elementId,
                          std::int64_t kind) {
      attachments.emplace_back(id, Record{{"id", id}, {"relationshipId", relationshipId}, {"elementId", elementId}, {"kind", kind}});
    };
    attachment(a + "s", a, left, 0);
    attachment(a + "t", a, right, 1);
    attachment(b + "s", b, right, 0);
    attachment(b + "t", b, left, 1);
  }
  std::vector<std::pair<std::string, Record>> elementTypes, relationshipTypes;
  for (int i = 1; i <= 9; ++i) elementTypes.emplace_back(name("default-et-0", i), Record{{"name", "old"}});
  for (int i = 1; i <= 6; ++i) relationshipTypes.emplace_back(name("default-rt-0", i), Record{{"name", "old"}});
  return Record{{"diagram", Record{{"elementTypes", keyedCollection(std::move(elementTypes))},
                                   {"relationshipTypes", keyedCollection(std::move(relationshipTypes))},
                                   {"elements", keyedCollection(std::move(elements))},
                                   {"relationships", keyedCollection(std::move(relationships))},
                                   {"attachments", keyedCollection(std::move(attachments))}}}};
}

const Record& pristineRoot() {
  static const Record root = version1Root();
  return root;
}

std::vector<std::uint8_t> fileBytes(std::int64_t version, const Record& root) {
  return records::encodeRecordTree({{version}, root}).value();
}

void BM_MigrateVersion1To24(benchmark::State& state) {
  const auto& table = formatMigrationTable();
  for (auto _ : state) {
    state.PauseTiming();
    // A tree of its own, as the serializer hands the steps one read from a file.
    Record root = records::decodeRecordTree(fileBytes(1, pristineRoot())).value().rootRecord;
    state.ResumeTiming();
    for (std::int64_t version = 2; version <= 24; ++version) table.at(version)(root);
    benchmark::DoNotOptimize(root);
  }
}
BENCHMARK(BM_MigrateVersion1To24)->Unit(benchmark::kMillisecond);

// One step on the tree the steps before it made, to see where the time of the chain goes.
void BM_MigrationStep(benchmark::State& state) {
  const auto& table = formatMigrationTable();
  const std::int64_t step = state.range(0);
  const std::vector<std::uint8_t> bytes = [&] {
    Record root = pristineRoot();
    for (std::int64_t version = 2; version < step; ++version) table.at(version)(root);
    return fileBytes(step - 1, root);
  }();
  for (auto _ : state) {
    state.PauseTiming();
    Record root = records::decodeRecordTree(bytes).value().rootRecord;
    state.ResumeTiming();
    table.at(step)(root);
    benchmark::DoNotOptimize(root);
    state.PauseTiming();
    root = Record();
    state.ResumeTiming();
  }
}
// A fixed count: the steps that change nothing would otherwise repeat the untimed set-up forever.
BENCHMARK(BM_MigrationStep)->DenseRange(2, 24)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_LoadVersion1File(benchmark::State& state) {
  const std::vector<std::uint8_t> bytes = fileBytes(1, pristineRoot());
  const DocumentSerializer serializer;
  for (auto _ : state) {
    auto content = serializer.deserialize(bytes, true);
    if (!content) state.SkipWithError(content.error().underlyingError.debugDescription().c_str());
    benchmark::DoNotOptimize(content);
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_LoadVersion1File)->Unit(benchmark::kMillisecond);

void BM_LoadSameDiagramAtVersion24(benchmark::State& state) {
  const DocumentSerializer serializer;
  const std::vector<std::uint8_t> bytes =
      serializer.serialize(serializer.deserialize(fileBytes(1, pristineRoot()), true).value()).value();
  for (auto _ : state) {
    auto content = serializer.deserialize(bytes, false);
    if (!content) state.SkipWithError(content.error().underlyingError.debugDescription().c_str());
    benchmark::DoNotOptimize(content);
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_LoadSameDiagramAtVersion24)->Unit(benchmark::kMillisecond);

}  // namespace
