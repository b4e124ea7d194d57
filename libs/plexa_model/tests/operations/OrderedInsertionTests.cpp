#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "plexa_model/operations/OrderedInsertion.h"

namespace plexa_model {
namespace {

using Map = InsertionOrderedMap<std::string, int>;

std::vector<std::string> keysOf(const Map& map) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : map) keys.push_back(key);
  return keys;
}

// The same entries inserted one by one at their positions into a plain list.
std::vector<std::string> insertedOneByOne(std::vector<std::string> keys, const std::vector<PositionedEntry<std::string, int>>& entries) {
  for (const auto& entry : entries) keys.insert(keys.begin() + entry.position, entry.entry.first);
  return keys;
}

TEST(OrderedInsertionTests, EntriesLandWhereInsertingThemOneByOneWouldPutThem) {
  std::mt19937 random(7);
  // Appends, single entries and large batches, also with positions that repeat or descend.
  for (int round = 0; round < 200; ++round) {
    const int existing = std::uniform_int_distribution<int>(0, 30)(random);
    const int inserted = std::uniform_int_distribution<int>(1, round % 2 == 0 ? 3 : 40)(random);
    Map map;
    for (int i = 0; i < existing; ++i) map.insert({"old" + std::to_string(i), i});
    std::vector<PositionedEntry<std::string, int>> entries;
    for (int j = 0; j < inserted; ++j) {
      std::int64_t position = std::uniform_int_distribution<std::int64_t>(0, existing + j)(random);
      entries.push_back({position, {"new" + std::to_string(j), 100 + j}});
    }
    const std::vector<std::string> expected = insertedOneByOne(keysOf(map), entries);

    insertEntriesAtPositions(map, entries);

    ASSERT_EQ(keysOf(map), expected) << "round " << round;
    // Every key is still found by hash, at its place in the order.
    for (std::size_t i = 0; i < expected.size(); ++i) ASSERT_EQ(map.find(expected[i]) - map.begin(), std::ptrdiff_t(i));
    for (int j = 0; j < inserted; ++j) ASSERT_EQ(map.at("new" + std::to_string(j)), 100 + j);
    for (int i = 0; i < existing; ++i) ASSERT_EQ(map.at("old" + std::to_string(i)), i);
  }
}

}  // namespace
}  // namespace plexa_model
