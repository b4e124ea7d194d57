#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "plexa_model/collections/PersistentHashMap.h"
#include "plexa_model/collections/PersistentOrderedMap.h"

namespace plexa_model {
namespace {

// Puts every key into one of four hashes, so that leaves hold several entries and the trie runs out
// of hash bits.
struct FourHashes {
  std::size_t operator()(const std::string& key) const { return std::hash<std::string>{}(key) % 4; }
};

template <class Map>
std::unordered_map<std::string, int> contentsOf(const Map& map) {
  std::unordered_map<std::string, int> contents;
  for (const auto& [key, value] : map) EXPECT_TRUE(contents.emplace(key, value).second) << key;
  return contents;
}

template <class Hash>
void checkHashMapAgainstReference(std::uint32_t seed) {
  std::mt19937 random(seed);
  PersistentHashMap<std::string, int, NoEntryExtra, Hash> map;
  std::unordered_map<std::string, int> reference;
  std::vector<std::pair<PersistentHashMap<std::string, int, NoEntryExtra, Hash>, std::unordered_map<std::string, int>>>
      snapshots;
  for (int step = 0; step < 3000; ++step) {
    const std::string key = "k" + std::to_string(random() % 300);
    switch (random() % 6) {
      case 0:
        EXPECT_EQ(map.insert({key, step}).second, reference.emplace(key, step).second);
        break;
      case 1:
        EXPECT_EQ(map.erase(key), reference.erase(key));
        break;
      case 2:
        if (int* value = map.findMutable(key)) {
          *value = -step;
          reference.at(key) = -step;
        } else {
          EXPECT_FALSE(reference.contains(key));
        }
        break;
      case 3: {
        // Found or stored in one walk; a change through it is the map's own, never a copy's.
        const auto [value, inserted] = map.insertOrFindMutable({key, step});
        EXPECT_EQ(inserted, reference.emplace(key, step).second);
        EXPECT_EQ(*value, reference.at(key));
        *value = 2 * step + 1;
        reference.at(key) = 2 * step + 1;
        break;
      }
      case 4:
        map.insert_or_assign(key, 3 * step);
        reference.insert_or_assign(key, 3 * step);
        break;
      default:
        if (step % 50 == 0) snapshots.emplace_back(map, reference);
        break;
    }
    ASSERT_EQ(map.size(), reference.size());
    ASSERT_EQ(map.contains(key), reference.contains(key)) << key;
    if (reference.contains(key)) {
      ASSERT_EQ(map.find(key)->second, reference.at(key));
    }
  }
  EXPECT_EQ(contentsOf(map), reference);
  // Later changes of the map never show in a copy taken before them.
  for (const auto& [copy, expected] : snapshots) EXPECT_EQ(contentsOf(copy), expected);
}

TEST(PersistentHashMapTests, AgreesWithAHashMapAndKeepsCopiesApart) {
  for (std::uint32_t seed : {1u, 2u, 3u}) checkHashMapAgainstReference<std::hash<std::string>>(seed);
}

TEST(PersistentHashMapTests, KeysWhoseHashesCollideStayApart) {
  checkHashMapAgainstReference<FourHashes>(4);
}

TEST(PersistentHashMapTests, ACopySharesNodesUntilAChange) {
  PersistentHashMap<std::string, int> map;
  for (int i = 0; i < 100; ++i) map.insert({std::to_string(i), i});
  PersistentHashMap<std::string, int> copy = map;
  EXPECT_TRUE(copy.sharesNodesWith(map));
  map.find("7")->second = 70;
  map.erase("8");
  EXPECT_EQ(copy.at("7"), 7);
  EXPECT_TRUE(copy.contains("8"));
  EXPECT_EQ(map.at("7"), 70);
  EXPECT_FALSE(map.contains("8"));
  EXPECT_FALSE(map == copy);
  copy.at("7") = 70;
  copy.erase("8");
  EXPECT_TRUE(map == copy);
}

// A vector of keys and a hash map of values: what the ordered map must agree with.
struct OrderedReference {
  std::vector<std::string> keys;
  std::unordered_map<std::string, int> values;
};

void expectSameSequence(const PersistentOrderedMap<std::string, int>& map, const OrderedReference& reference) {
  std::vector<std::string> forward;
  for (const auto& [key, value] : map) {
    forward.push_back(key);
    EXPECT_EQ(value, reference.values.at(key));
  }
  EXPECT_EQ(forward, reference.keys);
  std::vector<std::string> backward;
  for (auto entry = map.end(); entry != map.begin();) backward.push_back((--entry)->first);
  std::ranges::reverse(backward);
  EXPECT_EQ(backward, reference.keys);
  // The unordered walk visits each entry exactly once, with its value.
  std::vector<std::string> unordered;
  for (const auto& [key, value] : map.unorderedEntries()) {
    unordered.push_back(key);
    EXPECT_EQ(value, reference.values.at(key));
  }
  std::vector<std::string> sortedKeys = reference.keys;
  std::ranges::sort(sortedKeys);
  std::ranges::sort(unordered);
  EXPECT_EQ(unordered, sortedKeys);
}

TEST(PersistentOrderedMapTests, AgreesWithAVectorOfKeysOnEveryStep) {
  std::mt19937 random(11);
  PersistentOrderedMap<std::string, int> map;
  OrderedReference reference;
  std::vector<std::pair<PersistentOrderedMap<std::string, int>, OrderedReference>> snapshots;
  for (int step = 0; step < 4000; ++step) {
    const std::string key = "k" + std::to_string(random() % 200);
    const auto stored = std::ranges::find(reference.keys, key);
    const std::size_t count = reference.keys.size();
    switch (random() % 5) {
      case 0: {
        const std::size_t position = random() % (count + 1);
        const bool inserted = map.insertAt(position, {key, step});
        EXPECT_EQ(inserted, stored == reference.keys.end());
        if (inserted) {
          reference.keys.insert(reference.keys.begin() + static_cast<std::ptrdiff_t>(position), key);
          reference.values.emplace(key, step);
        }
        break;
      }
      case 1:
        EXPECT_EQ(map.erase(key), stored == reference.keys.end() ? 0u : 1u);
        if (stored != reference.keys.end()) {
          reference.keys.erase(stored);
          reference.values.erase(key);
        }
        break;
      case 2:
        if (stored != reference.keys.end()) {
          const std::size_t position = random() % count;
          EXPECT_TRUE(map.moveTo(key, position));
          reference.keys.erase(stored);
          reference.keys.insert(reference.keys.begin() + static_cast<std::ptrdiff_t>(position), key);
        } else {
          EXPECT_FALSE(map.moveTo(key, 0));
        }
        break;
      case 3:
        if (stored != reference.keys.end()) {
          map.find(key).value() = -step;
          reference.values.at(key) = -step;
        }
        break;
      default:
        if (step % 100 == 0) snapshots.emplace_back(map, reference);
        break;
    }
    ASSERT_EQ(map.size(), reference.keys.size());
    for (std::size_t position : {std::size_t{0}, reference.keys.size() / 2, reference.keys.size() - 1}) {
      if (position >= reference.keys.size()) continue;
      ASSERT_EQ(map.keyAt(position), reference.keys[position]);
      ASSERT_EQ(map.positionOf(reference.keys[position]), position);
      ASSERT_EQ(map.nth(position)->first, reference.keys[position]);
    }
    const auto found = std::ranges::find(reference.keys, key);
    ASSERT_EQ(map.positionOf(key), found == reference.keys.end()
                                       ? std::nullopt
                                       : std::optional<std::size_t>(found - reference.keys.begin()));
  }
  expectSameSequence(map, reference);
  for (const auto& [copy, expected] : snapshots) expectSameSequence(copy, expected);
}

// Each insertion between the same two entries halves the room between their order keys, until
// the keys are laid out again.
TEST(PersistentOrderedMapTests, InsertingAgainAndAgainAtOnePlaceKeepsTheSequence) {
  PersistentOrderedMap<std::string, int> map;
  OrderedReference reference;
  for (const std::string key : {"first", "last"}) {
    map.insert({key, 0});
    reference.keys.push_back(key);
    reference.values.emplace(key, 0);
  }
  for (int i = 0; i < 200; ++i) {
    const std::string key = "m" + std::to_string(i);
    map.insertAt(1, {key, i});
    reference.keys.insert(reference.keys.begin() + 1, key);
    reference.values.emplace(key, i);
    map.insertAt(0, {"front" + std::to_string(i), i});
    reference.keys.insert(reference.keys.begin(), "front" + std::to_string(i));
    reference.values.emplace("front" + std::to_string(i), i);
  }
  expectSameSequence(map, reference);
  for (std::size_t position = 0; position < reference.keys.size(); ++position)
    ASSERT_EQ(map.positionOf(reference.keys[position]), position);
}

TEST(PersistentOrderedMapTests, EqualityComparesTheSequenceNotTheOrderKeys) {
  PersistentOrderedMap<std::string, int> appended;
  for (const std::string key : {"a", "b", "c"}) appended.insert({key, 1});
  PersistentOrderedMap<std::string, int> built;
  built.insert({"c", 1});
  built.insertAt(0, {"a", 1});
  built.insertAt(1, {"b", 1});
  EXPECT_TRUE(appended == built);
  built.moveTo("a", 2);
  EXPECT_FALSE(appended == built);
}

}  // namespace
}  // namespace plexa_model
