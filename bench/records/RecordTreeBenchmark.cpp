// Writing and reading a record tree shaped like a large diagram (about 200,000 records), against
// libplist alone writing and parsing the same property list.

#include <benchmark/benchmark.h>
#include <plist/plist.h>

#include <string>

#include "records/tree/RecordTree.h"

namespace {

using records::Record;

Record point(std::int64_t x, std::int64_t y) { return {{"x", x}, {"y", y}}; }

Record element(std::int64_t i) {
  return {{"id", "E" + std::to_string(i)},
          {"typeId", "T" + std::to_string(i % 12)},
          {"frame", Record{{"origin", point(i * 7 % 900, i * 3 % 700)}, {"size", Record{{"width", 8}, {"height", 4}}}}},
          {"caption", "Element number " + std::to_string(i)}};
}

Record end(std::int64_t element, std::int64_t edge) {
  return {{"case", "fixed"}, {"payload", Record{{"element", "E" + std::to_string(element)}, {"edge", edge}, {"offset", 2}}}};
}

Record relationship(std::int64_t i, std::int64_t elements) {
  Record::Array points;
  for (std::int64_t k = 0; k < 4; ++k) points.push_back(point(i + k, i - k));
  return {{"id", "R" + std::to_string(i)},
          {"typeId", "RT" + std::to_string(i % 5)},
          {"source", end(i % elements, i % 4)},
          {"target", end((i * 31 + 7) % elements, (i + 1) % 4)},
          {"route", Record{{"points", Record::array(std::move(points))}, {"locked", i % 3 == 0}}},
          {"label", Record{{"caption", "label " + std::to_string(i)}, {"position", 0.5}}}};
}

std::size_t countRecords(const Record& record) {
  std::size_t count = 1;
  if (record.type() == records::RecordType::array)
    for (const Record& element : record.arrayValue()) count += countRecords(element);
  else if (record.type() == records::RecordType::dictionary)
    for (const auto& [key, value] : record.dictionaryValue()) count += countRecords(value);
  return count;
}

struct Fixture {
  records::RecordTree tree;
  std::vector<std::uint8_t> bytes;
  std::size_t recordCount = 0;

  Fixture() {
    const std::int64_t elements = 8000, relationships = 3600;
    Record::Array elementRecords, relationshipRecords;
    for (std::int64_t i = 0; i < elements; ++i) elementRecords.push_back(element(i));
    for (std::int64_t i = 0; i < relationships; ++i) relationshipRecords.push_back(relationship(i, elements));
    Record diagram{{"elements", Record::array(std::move(elementRecords))},
                   {"relationships", Record::array(std::move(relationshipRecords))},
                   {"id", "D1"}};
    tree = {{24}, Record{{"diagram", diagram}, {"theme", "default"}}};
    bytes = *records::encodeRecordTree(tree);
    recordCount = countRecords(tree.rootRecord);
  }
};

const Fixture& fixture() {
  static const Fixture instance;
  return instance;
}

plist_t parse(const std::vector<std::uint8_t>& bytes) {
  plist_t node = nullptr;
  plist_from_bin(reinterpret_cast<const char*>(bytes.data()), static_cast<std::uint32_t>(bytes.size()), &node);
  return node;
}

void reportSize(benchmark::State& state) {
  state.counters["records"] = static_cast<double>(fixture().recordCount);
  state.counters["bytes"] = static_cast<double>(fixture().bytes.size());
}

void BM_WriteRecordTree(benchmark::State& state) {
  const auto& f = fixture();
  for (auto _ : state) benchmark::DoNotOptimize(records::encodeRecordTree(f.tree));
  reportSize(state);
}

void BM_WriteLibplistAlone(benchmark::State& state) {
  plist_t node = parse(fixture().bytes);
  for (auto _ : state) {
    char* bytes = nullptr;
    std::uint32_t length = 0;
    plist_to_bin(node, &bytes, &length);
    benchmark::DoNotOptimize(bytes);
    plist_to_bin_free(bytes);
  }
  plist_free(node);
  reportSize(state);
}

void BM_ReadRecordTree(benchmark::State& state) {
  const auto& f = fixture();
  auto check = records::decodeRecordTree(f.bytes);
  if (!check || *check != f.tree) {
    state.SkipWithError(check ? "The tree read back differs" : check.error().message.c_str());
    return;
  }
  // As for libplist below, releasing the result is left out of the time.
  for (auto _ : state) {
    auto tree = records::decodeRecordTree(f.bytes);
    benchmark::DoNotOptimize(tree);
    state.PauseTiming();
    tree = {};
    state.ResumeTiming();
  }
  reportSize(state);
}

// Parsing only: freeing the parsed tree is left out of the time.
void BM_FreeLibplistTree(benchmark::State& state) {
  const auto& f = fixture();
  for (auto _ : state) {
    state.PauseTiming();
    plist_t node = parse(f.bytes);
    state.ResumeTiming();
    plist_free(node);
  }
  reportSize(state);
}

void BM_ReadLibplistAlone(benchmark::State& state) {
  const auto& f = fixture();
  for (auto _ : state) {
    plist_t node = parse(f.bytes);
    benchmark::DoNotOptimize(node);
    state.PauseTiming();
    plist_free(node);
    state.ResumeTiming();
  }
  reportSize(state);
}

BENCHMARK(BM_WriteRecordTree)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteLibplistAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadRecordTree)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadLibplistAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FreeLibplistTree)->Unit(benchmark::kMillisecond);

}  // namespace
