#include "vellox/scene/detail/PersistentChunkedSlots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "scene/CopyCountedValue.h"

namespace vellox::detail {
namespace {

using Slots = PersistentChunkedSlots<CopyCountedValue>;
constexpr int slotsPerChunk = static_cast<int>(Slots::slotsPerChunk);
constexpr int slotsPerGroup = static_cast<int>(Slots::slotsPerGroup);

Slots slotsOf(int size) {
  Slots slots;
  for (int i = 0; i < size; ++i) slots.pushBack(CopyCountedValue(i));
  return slots;
}

// The numbers in order, -1 for an empty slot.
std::vector<int> numbers(const Slots& slots) {
  std::vector<int> result;
  slots.forEach([&](std::size_t slot, const std::optional<CopyCountedValue>& value) {
    EXPECT_EQ(slot, result.size());
    result.push_back(value ? value->number : -1);
  });
  EXPECT_EQ(result.size(), slots.size());
  return result;
}

std::vector<int> range(int first, int end) {
  std::vector<int> result;
  for (int i = first; i < end; ++i) result.push_back(i);
  return result;
}

// Sizes within one chunk, across chunks, and across groups of chunks.
class PersistentChunkedSlotsSizes : public testing::TestWithParam<int> {};

TEST_P(PersistentChunkedSlotsSizes, ChangingACopyCopiesOneChunkAndLeavesTheOtherAlone) {
  const int size = GetParam();
  const Slots original = slotsOf(size);
  Slots copy = original;
  CopyCountedValue::copies = 0;
  const int changed = size - 1;
  copy.mutableAt(static_cast<std::size_t>(changed))->number = 1000;
  const int inChunk = size - changed / slotsPerChunk * slotsPerChunk;
  EXPECT_EQ(CopyCountedValue::copies, inChunk) << "the values of the changed slot's chunk, nothing else";
  copy.mutableAt(static_cast<std::size_t>(changed))->number = 1001;
  EXPECT_EQ(CopyCountedValue::copies, inChunk) << "a chunk this list alone holds is changed in place";

  std::vector<int> expected = range(0, size);
  EXPECT_EQ(numbers(original), expected);
  expected.back() = 1001;
  EXPECT_EQ(numbers(copy), expected);
}

TEST_P(PersistentChunkedSlotsSizes, InsertingAnEmptySlotMovesTheLaterOnesBack) {
  const int size = GetParam();
  const Slots original = slotsOf(size);
  for (const int at : {0, size / 2, size}) {
    SCOPED_TRACE(at);
    Slots slots = original;
    slots.insertEmpty(static_cast<std::size_t>(at));
    slots.mutableAt(static_cast<std::size_t>(at)) = CopyCountedValue(-5);
    std::vector<int> expected = range(0, size);
    expected.insert(expected.begin() + at, -5);
    EXPECT_EQ(numbers(slots), expected);
    EXPECT_EQ(numbers(original), range(0, size));
  }
}

// A prefix shares the source's whole chunks and copies a partial last one, so the slots after
// it can still be taken from the source by moving, not copying.
TEST_P(PersistentChunkedSlotsSizes, APrefixSharesWholeChunksAndLeavesTheRestToTake) {
  const int size = GetParam();
  for (const int count : {0, size / 2, size - 1, size, size + 3}) {
    SCOPED_TRACE(count);
    Slots source = slotsOf(size);
    CopyCountedValue::copies = 0;
    Slots prefix = source.prefix(static_cast<std::size_t>(count));
    const int kept = std::min(count, size);
    EXPECT_EQ(CopyCountedValue::copies, kept % slotsPerChunk);
    EXPECT_EQ(numbers(prefix), range(0, kept));

    CopyCountedValue::copies = 0;
    for (int slot = kept; slot < size; ++slot) prefix.pushBack(source.take(static_cast<std::size_t>(slot)));
    EXPECT_EQ(CopyCountedValue::copies, 0) << "slots past the prefix are moved out of the source";
    EXPECT_EQ(numbers(prefix), range(0, size));
    if (kept > 0) {
      EXPECT_EQ(source[0]->number, 0) << "the shared chunks are left as they were";
    }
  }
}

TEST_P(PersistentChunkedSlotsSizes, TakingFromASharedChunkCopies) {
  const int size = GetParam();
  Slots slots = slotsOf(size);
  const Slots copy = slots;
  CopyCountedValue::copies = 0;
  const std::optional<CopyCountedValue> taken = slots.take(static_cast<std::size_t>(size - 1));
  EXPECT_EQ(taken->number, size - 1);
  EXPECT_EQ(CopyCountedValue::copies, 1);
  EXPECT_EQ(slots[static_cast<std::size_t>(size - 1)]->number, size - 1);
  EXPECT_EQ(numbers(copy), range(0, size));
}

// The walk to change meets every slot once, in order, unsharing only what it walks, and hands
// each slot of the next chunk to the prefetch before it gets there.
TEST_P(PersistentChunkedSlotsSizes, WalkingToChangeMeetsEverySlotInOrderAndLeavesCopiesAlone) {
  const int size = GetParam();
  Slots slots = slotsOf(size);
  slots.mutableAt(1).reset();
  const Slots copy = slots;

  std::vector<std::size_t> met;
  std::vector<int> prefetched;
  CopyCountedValue::copies = 0;
  slots.forEachMutable(
      [&](std::size_t slot, std::optional<CopyCountedValue>& value) {
        met.push_back(slot);
        if (value) {
          EXPECT_TRUE(std::find(prefetched.begin(), prefetched.end(), value->number) != prefetched.end() ||
                      value->number < slotsPerChunk)
              << "slot " << slot << " was not prefetched";
          value->number += 1000;
        }
      },
      [&](const std::optional<CopyCountedValue>& value) {
        if (value) prefetched.push_back(value->number);
      });

  std::vector<std::size_t> expectedSlots;
  for (int i = 0; i < size; ++i) expectedSlots.push_back(static_cast<std::size_t>(i));
  EXPECT_EQ(met, expectedSlots);
  EXPECT_EQ(CopyCountedValue::copies, size - 1) << "every value a copy shares is copied once";
  std::vector<int> expected = range(1000, 1000 + size);
  expected[1] = -1;
  EXPECT_EQ(numbers(slots), expected);
  expected = range(0, size);
  expected[1] = -1;
  EXPECT_EQ(numbers(copy), expected);

  CopyCountedValue::copies = 0;
  slots.forEachMutable([](std::size_t, std::optional<CopyCountedValue>&) {}, [](const std::optional<CopyCountedValue>&) {});
  EXPECT_EQ(CopyCountedValue::copies, 0) << "held alone, nothing is copied again";
}

// Comparing a list with an edited copy visits the positions of the chunks they do not share,
// positions past the shorter one's end read as empty.
TEST_P(PersistentChunkedSlotsSizes, ComparingACopyVisitsOnlyTheChunksThatDiffer) {
  const int size = GetParam();
  const Slots original = slotsOf(size);
  Slots copy = original;
  copy.mutableAt(static_cast<std::size_t>(size / 2))->number = -7;
  copy.pushBack(CopyCountedValue(size));

  std::vector<std::pair<int, int>> visited;
  Slots::compare(copy, original, [&](const std::optional<CopyCountedValue>& newer, const std::optional<CopyCountedValue>& older) {
    visited.emplace_back(newer ? newer->number : -1, older ? older->number : -1);
  });

  // Unchanged slots of the two chunks that differ, and the two changes.
  for (const auto& [newer, older] : visited)
    EXPECT_TRUE(newer == older || (newer == -7 && older == size / 2) || (newer == size && older == -1))
        << newer << " / " << older;
  EXPECT_TRUE(std::find(visited.begin(), visited.end(), std::pair(-7, size / 2)) != visited.end());
  EXPECT_TRUE(std::find(visited.begin(), visited.end(), std::pair(size, -1)) != visited.end());
  EXPECT_LE(visited.size(), static_cast<std::size_t>(2 * slotsPerChunk)) << "shared chunks are skipped";

  std::size_t unchanged = 0;
  Slots::compare(original, Slots(original), [&](const auto&, const auto&) { ++unchanged; });
  EXPECT_EQ(unchanged, 0u);
}

INSTANTIATE_TEST_SUITE_P(Sizes, PersistentChunkedSlotsSizes,
                         testing::Values(3, slotsPerChunk, 40, slotsPerGroup, 3 * slotsPerGroup + 5));

TEST(PersistentChunkedSlots, AnEmptyListHasNothingToWalkOrCompare) {
  Slots slots;
  int met = 0;
  slots.forEachMutable([&](std::size_t, std::optional<CopyCountedValue>&) { ++met; }, [&](const std::optional<CopyCountedValue>&) { ++met; });
  slots.forEach([&](std::size_t, const std::optional<CopyCountedValue>&) { ++met; });
  Slots::compare(slots, Slots(), [&](const auto&, const auto&) { ++met; });
  EXPECT_EQ(met, 0);
  EXPECT_TRUE(slots.prefix(4).empty());
  slots.insertEmpty(0);
  EXPECT_EQ(numbers(slots), std::vector<int>{-1});
  slots.clear();
  EXPECT_TRUE(slots.empty());
}

}  // namespace
}  // namespace vellox::detail
