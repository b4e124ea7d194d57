#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

#include "plexa_model/diagram/InsertionOrderedMap.h"

namespace plexa_model {

// One entry to insert into an ordered map, at `position` among the entries present just before it
// goes in.
template <class Key, class Value>
struct PositionedEntry {
  std::int64_t position;
  std::pair<Key, Value> entry;
};

namespace detail {

// The final slot of each entry after inserting them one after the other. Walking backwards, an
// entry takes the slot with its position among the slots no later entry took: removing the later
// entries from the final order gives the order right after it went in. O(total log total).
template <class Key, class Value>
std::vector<std::size_t> finalSlots(const std::vector<PositionedEntry<Key, Value>>& entries, std::size_t total) {
  // A Fenwick tree of free slots: every slot starts free.
  std::vector<std::int64_t> tree(total + 1, 0);
  for (std::size_t i = 1; i <= total; ++i) {
    tree[i] += 1;
    std::size_t parent = i + (i & (~i + 1));
    if (parent <= total) tree[parent] += tree[i];
  }
  const std::size_t topStep = std::bit_floor(total);
  std::vector<std::size_t> slots(entries.size());
  for (std::size_t j = entries.size(); j-- > 0;) {
    // The free slot with `position` free slots before it.
    std::int64_t remaining = entries[j].position;
    std::size_t index = 0;
    for (std::size_t step = topStep; step > 0; step >>= 1) {
      std::size_t next = index + step;
      if (next <= total && tree[next] <= remaining) {
        index = next;
        remaining -= tree[next];
      }
    }
    slots[j] = index;
    for (std::size_t i = index + 1; i <= total; i += i & (~i + 1)) tree[i] -= 1;
  }
  return slots;
}

}  // namespace detail

// Inserts the entries one after the other, each at its position in the map as it is at that
// moment; the positions must have been checked (0 up to the count at that moment) and the keys
// must be new. The map only ever grows or shrinks at its end: the installed tsl map loses track of
// keys when it inserts in the middle, since it looks up a shifted entry's old index while the new
// entry already holds it. So the entries behind the first new slot come off the back and go on
// again in their final order: linear in what moves, whatever the number of entries.
template <class Key, class Value>
void insertEntriesAtPositions(InsertionOrderedMap<Key, Value>& map, std::vector<PositionedEntry<Key, Value>> entries) {
  if (entries.empty()) return;
  const std::size_t total = map.size() + entries.size();
  map.reserve(total);
  bool appendsOnly = true;
  for (std::size_t j = 0; j < entries.size(); ++j)
    appendsOnly = appendsOnly && static_cast<std::size_t>(entries[j].position) == map.size() + j;
  if (appendsOnly) {
    for (PositionedEntry<Key, Value>& positioned : entries) map.insert(std::move(positioned.entry));
    return;
  }
  const std::vector<std::size_t> slots = detail::finalSlots(entries, total);
  const std::size_t firstSlot = *std::ranges::min_element(slots);
  std::vector<std::pair<Key, Value>> tail;  // last entry first
  tail.reserve(map.size() - firstSlot);
  while (map.size() > firstSlot) {
    auto last = std::prev(map.end());
    tail.emplace_back(last->first, std::move(last.value()));
    map.pop_back();
  }
  std::vector<PositionedEntry<Key, Value>*> entryAtSlot(total - firstSlot, nullptr);
  for (std::size_t j = 0; j < entries.size(); ++j) entryAtSlot[slots[j] - firstSlot] = &entries[j];
  for (PositionedEntry<Key, Value>* positioned : entryAtSlot) {
    if (positioned != nullptr) {
      map.insert(std::move(positioned->entry));
    } else {
      map.insert(std::move(tail.back()));
      tail.pop_back();
    }
  }
}

// The same for the object maps, which insert in the middle directly: O(log n) per entry.
template <class Key, class Value>
void insertEntriesAtPositions(PersistentOrderedMap<Key, Value>& map, std::vector<PositionedEntry<Key, Value>> entries) {
  for (PositionedEntry<Key, Value>& positioned : entries)
    map.insertAt(static_cast<std::size_t>(positioned.position), std::move(positioned.entry));
}

}  // namespace plexa_model
