#include "vellox/scene/detail/PersistentHashTrie.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "scene/CopyCountedValue.h"

namespace vellox::detail {
namespace {

using CountedTrie = PersistentHashTrie<std::string, CopyCountedValue>;

CountedTrie countedTrieOf(int size) {
  CountedTrie trie;
  for (int i = 0; i < size; ++i) trie.insertOrAssign("key-" + std::to_string(i), CopyCountedValue(i));
  return trie;
}

// Far more keys than the trie has buckets, so every bucket holds several: a change of a copy
// must still copy no other key's value.
class PersistentHashTrieSharingTest : public testing::TestWithParam<int> {};

TEST_P(PersistentHashTrieSharingTest, ChangingACopyCopiesOnlyTheChangedValue) {
  const CountedTrie original = countedTrieOf(GetParam());
  CountedTrie copy = original;

  CopyCountedValue::copies = 0;
  copy.findMutable("key-7")->number = -7;
  EXPECT_EQ(CopyCountedValue::copies, 1);
  CopyCountedValue::copies = 0;
  copy.insertOrAssign("key-8", CopyCountedValue(-8));
  copy.insertOrAssign("new", CopyCountedValue(-1));
  EXPECT_TRUE(copy.erase("key-9"));
  EXPECT_EQ(CopyCountedValue::copies, 0);

  EXPECT_EQ(original.find("key-7")->number, 7);
  EXPECT_EQ(original.find("key-8")->number, 8);
  EXPECT_EQ(original.find("key-9")->number, 9);
  EXPECT_EQ(original.find("new"), nullptr);
  EXPECT_EQ(original.size(), static_cast<std::size_t>(GetParam()));
  EXPECT_EQ(copy.find("key-7")->number, -7);
  EXPECT_EQ(copy.find("key-8")->number, -8);
  EXPECT_EQ(copy.find("key-9"), nullptr);
  EXPECT_EQ(copy.find("new")->number, -1);
  EXPECT_EQ(copy.size(), static_cast<std::size_t>(GetParam()));
  // Every other key reads the same in both.
  int same = 0;
  original.forEach([&](const std::string& key, const CopyCountedValue& value) {
    if (const CopyCountedValue* other = copy.find(key); other != nullptr && other->number == value.number) ++same;
  });
  EXPECT_EQ(same, GetParam() - 3);
}

INSTANTIATE_TEST_SUITE_P(Sizes, PersistentHashTrieSharingTest, testing::Values(10, 20000));

TEST(PersistentHashTrieTest, AMapAloneChangesItsValuesInPlace) {
  CountedTrie trie = countedTrieOf(100);
  const CopyCountedValue* before = trie.find("key-1");
  CopyCountedValue::copies = 0;
  trie.findMutable("key-1")->number = 11;
  trie.insertOrAssign("key-1", CopyCountedValue(12));
  EXPECT_EQ(CopyCountedValue::copies, 0);
  EXPECT_EQ(trie.find("key-1"), before);
  EXPECT_EQ(trie.find("key-1")->number, 12);

  // Once a copy is gone, the survivor owns its items again.
  {
    const CountedTrie copy = trie;
    trie.findMutable("key-2")->number = 22;
    EXPECT_EQ(copy.find("key-2")->number, 2);
  }
  CopyCountedValue::copies = 0;
  trie.findMutable("key-2")->number = 23;
  trie.findMutable("key-3")->number = 33;
  EXPECT_EQ(CopyCountedValue::copies, 0);
  EXPECT_EQ(trie.find("key-2")->number, 23);
  EXPECT_EQ(trie.find("key-3")->number, 33);
}

// The map doubles its buckets at 16,384 and 32,768 items while a copy taken before holds the
// former nodes: the items move by pointer (no value copied), and the copy keeps what it had.
TEST(PersistentHashTrieTest, GrowingPastItsBucketsKeepsItemsAndCopiesApart) {
  CountedTrie trie = countedTrieOf(3000);
  const CountedTrie before = trie;

  CopyCountedValue::copies = 0;
  for (int i = 3000; i < 40000; ++i) trie.insertOrAssign("key-" + std::to_string(i), CopyCountedValue(i));
  EXPECT_EQ(CopyCountedValue::copies, 0);
  trie.findMutable("key-10")->number = -10;
  trie.erase("key-20");

  EXPECT_EQ(trie.size(), 39999u);
  for (int i = 0; i < 40000; ++i) {
    const CopyCountedValue* found = trie.find("key-" + std::to_string(i));
    if (i == 20) {
      EXPECT_EQ(found, nullptr);
      continue;
    }
    ASSERT_NE(found, nullptr) << i;
    EXPECT_EQ(found->number, i == 10 ? -10 : i);
  }
  EXPECT_EQ(before.size(), 3000u);
  for (int i = 0; i < 3000; ++i) EXPECT_EQ(before.find("key-" + std::to_string(i))->number, i);
  EXPECT_EQ(before.find("key-3000"), nullptr);
}

// Reserving more while a copy is held rebuilds the map around the same items, none of them
// copied, and leaves the copy as it was.
TEST(PersistentHashTrieTest, ReservingSparesTheGrowthOnTheWayAndKeepsCopiesApart) {
  CountedTrie trie;
  trie.reserve(40000);
  for (int i = 0; i < 20000; ++i) trie.insertOrAssign("key-" + std::to_string(i), CopyCountedValue(i));
  const CountedTrie midway = trie;
  for (int i = 20000; i < 40000; ++i) trie.insertOrAssign("key-" + std::to_string(i), CopyCountedValue(i));

  CopyCountedValue::copies = 0;
  trie.reserve(200000);
  trie.reserve(10);  // smaller than the map: nothing changes
  EXPECT_EQ(CopyCountedValue::copies, 0);
  EXPECT_EQ(trie.size(), 40000u);
  for (int i = 0; i < 40000; ++i) ASSERT_EQ(trie.find("key-" + std::to_string(i))->number, i) << i;
  EXPECT_EQ(midway.size(), 20000u);
  EXPECT_EQ(midway.find("key-20000"), nullptr);
  for (int i = 0; i < 20000; ++i) ASSERT_EQ(midway.find("key-" + std::to_string(i))->number, i) << i;
}

// Every key in one bucket: hashes that differ only above the bits that pick the bucket. Twenty
// keys fill the slots kept in the bucket's node and run on into the rest. The items are small
// enough to lie in the bucket itself.
struct OneBucketHash {
  std::size_t operator()(int key) const { return static_cast<std::size_t>(key) << 12; }
};
using OneBucketTrie = PersistentHashTrie<int, int, OneBucketHash>;

std::vector<int> sortedKeysOf(const OneBucketTrie& trie) {
  std::vector<int> keys;
  trie.forEach([&](int key, int value) {
    EXPECT_EQ(value, key * 10);
    keys.push_back(key);
  });
  std::ranges::sort(keys);
  return keys;
}

TEST(PersistentHashTrieTest, AFullBucketFindsErasesAndReinsertsAcrossItsSlots) {
  // Erased in turn: the first slot, one in the middle of the node's slots, the node's last, the
  // first past the node, the last of all; then every other key.
  const std::vector<std::vector<int>> erasures = {
      {0, 3, 5, 6, 19}, {19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5}, {6, 0, 6, 7, 1}};
  for (const std::vector<int>& erased : erasures) {
    OneBucketTrie trie;
    for (int key = 0; key < 20; ++key) trie.insertOrAssign(key, key * 10);
    const OneBucketTrie before = trie;

    std::vector<int> expected;
    for (int key = 0; key < 20; ++key)
      if (std::ranges::find(erased, key) == erased.end()) expected.push_back(key);
    for (int key : erased) trie.erase(key);

    EXPECT_EQ(trie.size(), expected.size());
    EXPECT_EQ(sortedKeysOf(trie), expected);
    for (int key = 0; key < 20; ++key) {
      const bool kept = std::ranges::find(expected, key) != expected.end();
      EXPECT_EQ(trie.contains(key), kept) << key;
      if (kept) {
        EXPECT_EQ(*trie.find(key), key * 10);
      }
      if (kept) *trie.findMutable(key) = key * 10;  // a write through every surviving slot
    }

    for (int key : erased) trie.insertOrAssign(key, key * 10);
    EXPECT_EQ(trie.size(), 20u);
    EXPECT_EQ(sortedKeysOf(trie), sortedKeysOf(before));
    // The copy taken before kept every key and value.
    EXPECT_EQ(before.size(), 20u);
    for (int key = 0; key < 20; ++key) EXPECT_EQ(*before.find(key), key * 10);
  }
}

}  // namespace
}  // namespace vellox::detail
