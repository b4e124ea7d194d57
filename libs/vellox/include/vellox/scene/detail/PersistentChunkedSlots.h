#pragma once

// A list of slots, each empty or holding a T, stored in chunks of 8 slots that copies of the
// list share: copying a list copies one pointer per 512 slots (a group of 64 chunks), and
// changing a slot of a copy copies only the chunk that holds it and its group's pointers. A walk
// reads the slots where they are stored, chunk after chunk, so that a pass over a long list
// reads memory in order instead of jumping from one allocation to the next.
//
// Slots at or past the size are always empty. Nothing is changed while another list holds it,
// so lists may be read from any thread while their owners change their own copies.

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "vellox/scene/detail/UnsharedNode.h"

namespace vellox::detail {

template <class T>
class PersistentChunkedSlots {
 public:
  // Small enough that a chunk of objects' slots (64 bytes each) stays in the C library's
  // small allocation sizes, which larger chunks left for its slower search.
  static constexpr std::size_t slotsPerChunk = 8;
  static constexpr std::size_t chunksPerGroup = 64;
  static constexpr std::size_t slotsPerGroup = slotsPerChunk * chunksPerGroup;

 private:
  struct Chunk {
    std::array<std::optional<T>, slotsPerChunk> slots{};
  };
  struct Group {
    std::array<std::shared_ptr<Chunk>, chunksPerGroup> chunks{};
  };

 public:
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

  const std::optional<T>& operator[](std::size_t slot) const {
    return groups_[slot / slotsPerGroup]->chunks[slot / slotsPerChunk % chunksPerGroup]->slots[slot % slotsPerChunk];
  }

  // The slot to change in place, its chunk unshared first.
  std::optional<T>& mutableAt(std::size_t slot) {
    Group& group = unsharedNode(groups_[slot / slotsPerGroup]);
    return unsharedNode(group.chunks[slot / slotsPerChunk % chunksPerGroup]).slots[slot % slotsPerChunk];
  }

  void pushBack(std::optional<T> value) {
    if (size_ % slotsPerGroup == 0) groups_.push_back(std::make_shared<Group>());
    mutableAt(size_++) = std::move(value);
  }

  // Opens an empty slot at `slot`, which moves it and every later slot one place back.
  void insertEmpty(std::size_t slot) {
    pushBack(std::nullopt);
    for (std::size_t later = size_ - 1; later > slot; --later) mutableAt(later) = std::move(mutableAt(later - 1));
    mutableAt(slot).reset();
  }

  // The slot's content, moved out when no copy shares its chunk (which leaves the slot holding
  // a moved-from T) and copied otherwise.
  std::optional<T> take(std::size_t slot) {
    std::shared_ptr<Group>& group = groups_[slot / slotsPerGroup];
    std::shared_ptr<Chunk>& chunk = group->chunks[slot / slotsPerChunk % chunksPerGroup];
    if (group.use_count() == 1 && chunk.use_count() == 1) return std::move(chunk->slots[slot % slotsPerChunk]);
    return chunk->slots[slot % slotsPerChunk];
  }

  // A list of the first `count` slots (no more than this one holds), sharing their chunks but a
  // last partial one, which it copies. Slots past them keep their chunks unshared in this list.
  PersistentChunkedSlots prefix(std::size_t count) const {
    PersistentChunkedSlots result;
    result.size_ = std::min(count, size_);
    const std::size_t wholeGroups = result.size_ / slotsPerGroup;
    result.groups_.assign(groups_.begin(), groups_.begin() + static_cast<std::ptrdiff_t>(wholeGroups));
    if (const std::size_t restSlots = result.size_ % slotsPerGroup; restSlots != 0) {
      const Group& source = *groups_[wholeGroups];
      auto group = std::make_shared<Group>();
      const std::size_t wholeChunks = restSlots / slotsPerChunk;
      std::copy_n(source.chunks.begin(), wholeChunks, group->chunks.begin());
      if (const std::size_t partial = restSlots % slotsPerChunk; partial != 0) {
        auto chunk = std::make_shared<Chunk>();
        std::copy_n(source.chunks[wholeChunks]->slots.begin(), partial, chunk->slots.begin());
        group->chunks[wholeChunks] = std::move(chunk);
      }
      result.groups_.push_back(std::move(group));
    }
    return result;
  }

  void clear() {
    groups_.clear();
    size_ = 0;
  }

  // visit(slot, const std::optional<T>&) for every slot, in order.
  template <class Visit>
  void forEach(Visit&& visit) const {
    for (std::size_t slot = 0; slot < size_;) {
      const Chunk& chunk = *groups_[slot / slotsPerGroup]->chunks[slot / slotsPerChunk % chunksPerGroup];
      for (std::size_t position = 0; position < slotsPerChunk && slot < size_; ++position, ++slot)
        visit(slot, chunk.slots[position]);
    }
  }

  // visit(slot, std::optional<T>&) for every slot, in order, each chunk unshared as the walk
  // comes to it. As a chunk begins, prefetch(const std::optional<T>&) is called for each slot of
  // the next one, so that what the visits will read beyond the slots (the memory a slot points
  // at) is fetched while the chunk before is visited.
  template <class Visit, class Prefetch>
  void forEachMutable(Visit&& visit, Prefetch&& prefetch) {
    std::size_t slot = 0;
    for (std::size_t g = 0; g < groups_.size(); ++g) {
      Group& group = unsharedNode(groups_[g]);
      for (std::size_t c = 0; c < chunksPerGroup && slot < size_; ++c) {
        if (const Chunk* afterNext = chunkAt(g, c + 2)) {
          const char* bytes = reinterpret_cast<const char*>(afterNext);
          for (std::size_t offset = 0; offset < sizeof(Chunk); offset += 64) __builtin_prefetch(bytes + offset);
        }
        if (const Chunk* next = chunkAt(g, c + 1))
          for (const std::optional<T>& upcoming : next->slots) prefetch(upcoming);
        Chunk& chunk = unsharedNode(group.chunks[c]);
        for (std::size_t position = 0; position < slotsPerChunk && slot < size_; ++position, ++slot)
          visit(slot, chunk.slots[position]);
      }
    }
  }

  // visit(newerSlot, olderSlot) for every position whose chunk the two lists do not share,
  // a position past one list's end read as an empty slot there. Shared chunks are skipped
  // unread: their slots are the same in both.
  template <class Visit>
  static void compare(const PersistentChunkedSlots& newer, const PersistentChunkedSlots& older, Visit&& visit) {
    static const std::optional<T> none;
    const std::size_t size = std::max(newer.size_, older.size_);
    const std::size_t groups = std::max(newer.groups_.size(), older.groups_.size());
    for (std::size_t g = 0; g < groups; ++g) {
      const Group* newerGroup = g < newer.groups_.size() ? newer.groups_[g].get() : nullptr;
      const Group* olderGroup = g < older.groups_.size() ? older.groups_[g].get() : nullptr;
      if (newerGroup == olderGroup) continue;
      for (std::size_t c = 0; c < chunksPerGroup; ++c) {
        const Chunk* newerChunk = newerGroup != nullptr ? newerGroup->chunks[c].get() : nullptr;
        const Chunk* olderChunk = olderGroup != nullptr ? olderGroup->chunks[c].get() : nullptr;
        if (newerChunk == olderChunk) continue;
        const std::size_t first = g * slotsPerGroup + c * slotsPerChunk;
        for (std::size_t position = 0; position < slotsPerChunk && first + position < size; ++position)
          visit(newerChunk != nullptr ? newerChunk->slots[position] : none,
                olderChunk != nullptr ? olderChunk->slots[position] : none);
      }
    }
  }

 private:
  // The chunk `c` chunks after the first of group `g`, if the list has one there.
  const Chunk* chunkAt(std::size_t g, std::size_t c) const {
    g += c / chunksPerGroup;
    return g < groups_.size() ? groups_[g]->chunks[c % chunksPerGroup].get() : nullptr;
  }

  std::vector<std::shared_ptr<Group>> groups_;
  std::size_t size_ = 0;
};

}  // namespace vellox::detail
