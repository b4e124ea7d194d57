#include "vellox/scene/detail/PersistentHashTrie.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace vellox::detail {
namespace {

// A value that counts how often any of its kind was copied, so that a test can see which
// items a change of a shared map copies.
struct CopyCountedValue {
  static inline int copies = 0;

  int number = 0;

  explicit CopyCountedValue(int number) : number(number) {}
  CopyCountedValue(const CopyCountedValue& other) : number(other.number) { ++copies; }
  CopyCountedValue(CopyCountedValue&&) noexcept = default;
  CopyCountedValue& operator=(const CopyCountedValue& other) {
    number = other.number;
    ++copies;
    return *this;
  }
  CopyCountedValue& operator=(CopyCountedValue&&) noexcept = default;
};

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

TEST_P(PersistentHashTrieSharingTest, ComparingACopyVisitsOnlyWhatChanged) {
  const CountedTrie older = countedTrieOf(GetParam());
  CountedTrie newer = older;
  newer.findMutable("key-3")->number = 30;
  newer.insertOrAssign("key-4", CopyCountedValue(4));  // a new value, equal to the old one
  newer.insertOrAssign("added", CopyCountedValue(0));
  newer.erase("key-5");

  std::vector<std::string> onlyInNewer, inBoth, onlyInOlder;
  CountedTrie::compare(
      newer, older, [&](const std::string& key, const CopyCountedValue&) { onlyInNewer.push_back(key); },
      [&](const std::string& key, const CopyCountedValue& now, const CopyCountedValue& before) {
        inBoth.push_back(key + ":" + std::to_string(before.number) + "->" + std::to_string(now.number));
      },
      [&](const std::string& key, const CopyCountedValue&) { onlyInOlder.push_back(key); });

  EXPECT_EQ(onlyInNewer, std::vector<std::string>{"added"});
  std::ranges::sort(inBoth);
  EXPECT_EQ(inBoth, (std::vector<std::string>{"key-3:3->30", "key-4:4->4"}));
  EXPECT_EQ(onlyInOlder, std::vector<std::string>{"key-5"});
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
// former nodes: the items move by pointer (no value copied), the copy keeps what it had, and
// comparing the two across their different shapes still finds each difference once.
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

  std::size_t onlyInNewer = 0;
  std::vector<std::string> inBoth, onlyInOlder;
  CountedTrie::compare(
      trie, before, [&](const std::string&, const CopyCountedValue&) { ++onlyInNewer; },
      [&](const std::string& key, const CopyCountedValue&, const CopyCountedValue&) { inBoth.push_back(key); },
      [&](const std::string& key, const CopyCountedValue&) { onlyInOlder.push_back(key); });
  EXPECT_EQ(onlyInNewer, 37000u);
  EXPECT_EQ(inBoth, std::vector<std::string>{"key-10"});
  EXPECT_EQ(onlyInOlder, std::vector<std::string>{"key-20"});
}

// Reserving for 40,000 items sets the root those inserts would have grown to: none of them
// rebuilds the map, so the nodes a copy took midway stay shared with the reserving map. Reserving
// more while a copy is held rebuilds the map around the same items.
TEST(PersistentHashTrieTest, ReservingSparesTheGrowthOnTheWayAndKeepsCopiesApart) {
  CountedTrie trie;
  trie.reserve(40000);
  for (int i = 0; i < 20000; ++i) trie.insertOrAssign("key-" + std::to_string(i), CopyCountedValue(i));
  const CountedTrie midway = trie;
  for (int i = 20000; i < 40000; ++i) trie.insertOrAssign("key-" + std::to_string(i), CopyCountedValue(i));

  // Same root size, so only the buckets that took new items differ: key-0 is in both, unchanged.
  std::size_t onlyInNewer = 0, inBoth = 0, onlyInOlder = 0;
  const auto compareWithMidway = [&] {
    onlyInNewer = inBoth = onlyInOlder = 0;
    CountedTrie::compare(
        trie, midway, [&](const std::string&, const CopyCountedValue&) { ++onlyInNewer; },
        [&](const std::string&, const CopyCountedValue&, const CopyCountedValue&) { ++inBoth; },
        [&](const std::string&, const CopyCountedValue&) { ++onlyInOlder; });
  };
  compareWithMidway();
  EXPECT_EQ(onlyInNewer, 20000u);
  EXPECT_EQ(inBoth, 0u);
  EXPECT_EQ(onlyInOlder, 0u);

  CopyCountedValue::copies = 0;
  trie.reserve(200000);
  trie.reserve(10);  // smaller than the map: nothing changes
  EXPECT_EQ(CopyCountedValue::copies, 0);
  EXPECT_EQ(trie.size(), 40000u);
  for (int i = 0; i < 40000; ++i) ASSERT_EQ(trie.find("key-" + std::to_string(i))->number, i) << i;
  EXPECT_EQ(midway.size(), 20000u);
  EXPECT_EQ(midway.find("key-20000"), nullptr);
  compareWithMidway();
  EXPECT_EQ(onlyInNewer, 20000u);
  EXPECT_EQ(inBoth, 0u);
  EXPECT_EQ(onlyInOlder, 0u);
}

// Walking every item to change it: each is met once with its own key and, for a map a copy
// shares, copied first so that the copy keeps its values; prefetch sees every value before it
// is visited.
class PersistentHashTrieMutableWalkTest : public testing::TestWithParam<int> {};

TEST_P(PersistentHashTrieMutableWalkTest, MeetsEveryItemOnceAndLeavesCopiesAlone) {
  const int size = GetParam();
  CountedTrie trie = countedTrieOf(size);
  trie.erase("key-1");
  const CountedTrie copy = trie;

  std::vector<int> met;
  std::size_t prefetched = 0;
  CopyCountedValue::copies = 0;
  trie.forEachMutable(
      [&](const std::string& key, CopyCountedValue& value) {
        EXPECT_EQ(key, "key-" + std::to_string(value.number));
        met.push_back(value.number);
        value.number = -value.number - 1;
      },
      [&](const CopyCountedValue&) { ++prefetched; });

  std::ranges::sort(met);
  std::vector<int> expected;
  for (int i = 0; i < size; ++i)
    if (i != 1) expected.push_back(i);
  EXPECT_EQ(met, expected);
  EXPECT_EQ(prefetched, expected.size());
  EXPECT_EQ(CopyCountedValue::copies, static_cast<int>(expected.size())) << "each shared value copied once";
  for (int i : expected) {
    EXPECT_EQ(trie.find("key-" + std::to_string(i))->number, -i - 1);
    EXPECT_EQ(copy.find("key-" + std::to_string(i))->number, i);
  }

  // Held alone now: a second walk changes every value where it is.
  CopyCountedValue::copies = 0;
  const CopyCountedValue* stored = trie.find("key-0");
  trie.forEachMutable([](const std::string&, CopyCountedValue& value) { value.number = 0; },
                      [](const CopyCountedValue&) {});
  EXPECT_EQ(CopyCountedValue::copies, 0);
  EXPECT_EQ(trie.find("key-0"), stored);
}

// Fewer items than the walk looks ahead, a few lower nodes, and a map past its first growth.
INSTANTIATE_TEST_SUITE_P(Sizes, PersistentHashTrieMutableWalkTest, testing::Values(2, 5, 300, 20000));

TEST(PersistentHashTrieTest, WalkingAnEmptyMapToChangeItMeetsNothing) {
  CountedTrie trie;
  int met = 0;
  trie.forEachMutable([&](const std::string&, CopyCountedValue&) { ++met; }, [](const CopyCountedValue&) {});
  trie.reserve(100);
  trie.forEachMutable([&](const std::string&, CopyCountedValue&) { ++met; }, [](const CopyCountedValue&) {});
  EXPECT_EQ(met, 0);
  EXPECT_TRUE(trie.empty());
}

// Every key in one bucket: hashes that differ only above the bits that pick the bucket. Twenty
// keys fill the slots kept in the bucket's node and run on into the rest.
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

TEST(PersistentHashTrieTest, ComparingFullBucketsFindsChangesInEverySlot) {
  OneBucketTrie older;
  for (int key = 0; key < 20; ++key) older.insertOrAssign(key, key * 10);
  OneBucketTrie newer = older;
  *newer.findMutable(2) = 0;    // in the node's slots
  *newer.findMutable(15) = 0;   // past them
  newer.erase(4);
  newer.erase(18);
  newer.insertOrAssign(25, 250);

  std::vector<int> onlyInNewer, inBoth, onlyInOlder;
  OneBucketTrie::compare(
      newer, older, [&](int key, int) { onlyInNewer.push_back(key); },
      [&](int key, int, int) { inBoth.push_back(key); }, [&](int key, int) { onlyInOlder.push_back(key); });
  std::ranges::sort(inBoth);
  std::ranges::sort(onlyInOlder);
  EXPECT_EQ(onlyInNewer, std::vector<int>{25});
  EXPECT_EQ(inBoth, (std::vector<int>{2, 15}));
  EXPECT_EQ(onlyInOlder, (std::vector<int>{4, 18}));
}

}  // namespace
}  // namespace vellox::detail
