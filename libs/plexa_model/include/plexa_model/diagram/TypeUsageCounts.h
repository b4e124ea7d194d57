#pragma once

#include <cstddef>
#include <cstdint>

#include "plexa_model/collections/PersistentHashMap.h"
#include "plexa_model/diagram/CopyOnWrite.h"

namespace plexa_model {

// How many objects of one kind use each type, so that whether a type is used is read without
// touching the objects. Only types in use have an entry. The map is persistent: copies of a
// diagram share it, and a count change copies only the path to its entry.
//
// The counts belong to the change stamp of the object map they were kept for (see CopyOnWrite).
// The diagram's own changes keep them and stamp them again (DiagramMutableData::changeElements,
// elementsKeepingTypes, ...); a change of the map made any other way leaves them stale, and
// readers then count the objects themselves.
template <class TypeIdentifier>
class TypeUsageCounts {
 public:
  using Counts = PersistentHashMap<TypeIdentifier, std::size_t>;

  const Counts& counts() const { return counts_; }
  std::size_t count(const TypeIdentifier& type) const {
    const std::size_t* found = counts_.findValue(type);
    return found == nullptr ? 0 : *found;
  }

  // Whether the counts are those of `objects` as they are now. An empty map uses no type, so
  // empty counts describe it whatever its stamp.
  template <class Map>
  bool describes(const CopyOnWrite<Map>& objects) const {
    return stamp_ == objects.changeStamp() || (objects->empty() && counts_.empty());
  }

  // Counts the objects afresh.
  template <class Map>
  void recount(const CopyOnWrite<Map>& objects) {
    counts_.clear();
    for (const auto& [identifier, object] : objects->unorderedEntries()) add(object.typeIdentifier);
    stamp_ = objects.changeStamp();
  }
  // Declares the counts to be those of `objects`: after a change that kept them.
  template <class Map>
  void stampFor(const CopyOnWrite<Map>& objects) {
    stamp_ = objects.changeStamp();
  }

  void add(const TypeIdentifier& type) {
    if (std::size_t* count = counts_.findMutable(type))
      ++*count;
    else
      counts_.insert({type, 1});
  }
  void remove(const TypeIdentifier& type) {
    std::size_t* count = counts_.findMutable(type);
    if (count == nullptr) return;
    if (--*count == 0) counts_.erase(type);
  }

 private:
  Counts counts_;
  std::uint64_t stamp_ = 0;
};

// What a change that inserts, removes or retypes objects reports to: the counts when they were
// current as the change began, nothing otherwise (stale counts stay stale).
template <class TypeIdentifier>
class TypeUsageCounter {
 public:
  explicit TypeUsageCounter(TypeUsageCounts<TypeIdentifier>* counts) : counts_(counts) {}

  void inserted(const TypeIdentifier& type) {
    if (counts_ != nullptr) counts_->add(type);
  }
  void removed(const TypeIdentifier& type) {
    if (counts_ != nullptr) counts_->remove(type);
  }
  void retyped(const TypeIdentifier& from, const TypeIdentifier& to) {
    if (counts_ == nullptr || from == to) return;
    counts_->remove(from);
    counts_->add(to);
  }

 private:
  TypeUsageCounts<TypeIdentifier>* counts_;
};

}  // namespace plexa_model
