#include "vellox/scene/CanvasContent.h"

#include <algorithm>

namespace vellox {

namespace {

// Removed slots are compacted away once they are the majority of a list of at least this size.
constexpr std::size_t minimumSlotsToCompact = 16;

}  // namespace

std::string_view toString(CanvasContentDiffStep::Kind kind) {
  switch (kind) {
    case CanvasContentDiffStep::Kind::insertion:
      return "insertion";
    case CanvasContentDiffStep::Kind::change:
      return "change";
    case CanvasContentDiffStep::Kind::removal:
      return "removal";
  }
  return {};
}

// ---- Editing ----------------------------------------------------------------------------

void CanvasContent::insertObject(AnyCanvasObject object, const CanvasObjectInsertionPath& path,
                                 CanvasChangeToken changeToken) {
  const CanvasObjectIdentifier& identifier = object.identifier();
  toolwerk::precondition(!objectEntries_.contains(identifier),
                         "The canvas content already holds an object with this identifier");
  toolwerk::precondition(canInsertObject(path), "The insertion position lies outside the layer");

  LayerList& list = layerCreatingIfNeeded(path.layer());
  const std::size_t count = list.count();
  std::size_t position = count;
  if (const auto* index = path.index().getIf<CanvasObjectInsertionIndex::Index>())
    position = static_cast<std::size_t>(index->value);
  else if (path.index().is<CanvasObjectInsertionIndex::Start>())
    position = 0;

  std::size_t slot;
  if (position == count) {
    // Removed slots behind the front-most object do not disturb the order: no compaction.
    slot = list.slots.size();
    list.slots.emplace_back(identifier);
  } else {
    if (list.removedCount > 0) compact(list);
    slot = position;
    list.slots.emplace(list.slots.begin() + static_cast<std::ptrdiff_t>(slot), identifier);
    for (std::size_t later = slot + 1; later < list.slots.size(); ++later)
      objectEntries_.find(*list.slots[later])->second.slot = later;
  }
  CanvasObjectIdentifier key = identifier;
  objectEntries_.emplace(std::move(key), Entry{std::move(object), path.layer(), std::move(changeToken), slot});
}

void CanvasContent::appendObject(AnyCanvasObject object, CanvasLayer layer, CanvasChangeToken changeToken) {
  insertObject(std::move(object), CanvasObjectInsertionPath(layer, CanvasObjectInsertionIndex::end()),
               std::move(changeToken));
}

void CanvasContent::prependObject(AnyCanvasObject object, CanvasLayer layer, CanvasChangeToken changeToken) {
  insertObject(std::move(object), CanvasObjectInsertionPath(layer, CanvasObjectInsertionIndex::start()),
               std::move(changeToken));
}

CanvasContent::Entry& CanvasContent::entryToChange(const CanvasObjectIdentifier& identifier) {
  auto found = objectEntries_.find(identifier);
  toolwerk::precondition(found != objectEntries_.end(), "The canvas content holds no object with this identifier");
  return found->second;
}

void CanvasContent::requireUnchangedIdentifier(const CanvasObjectIdentifier& original,
                                               const CanvasObjectIdentifier& edited) {
  toolwerk::precondition(edited == original, "A change of a canvas object must keep its identifier");
}

void CanvasContent::removeObject(const CanvasObjectIdentifier& identifier) {
  auto found = objectEntries_.find(identifier);
  toolwerk::precondition(found != objectEntries_.end(), "The canvas content holds no object with this identifier");
  LayerList* list = findLayer(found->second.layer);
  const std::size_t slot = found->second.slot;
  toolwerk::precondition(list != nullptr && slot < list->slots.size() && list->slots[slot] == identifier,
                         "The object's layer does not list it");
  list->slots[slot].reset();
  ++list->removedCount;
  objectEntries_.erase(found);

  if (list->count() == 0) {
    list->slots.clear();
    list->removedCount = 0;
  } else if (list->slots.size() >= minimumSlotsToCompact && list->removedCount * 2 > list->slots.size()) {
    compact(*list);
  }
}

void CanvasContent::sort(CanvasLayer layer,
                         const std::unordered_map<CanvasObjectIdentifier, std::int64_t>& objectIdentifiersToIndices,
                         const CanvasChangeToken& changeToken) {
  LayerList* list = findLayer(layer);
  if (list == nullptr) return;

  std::vector<std::pair<std::int64_t, const CanvasObjectIdentifier*>> targets;
  targets.reserve(objectIdentifiersToIndices.size());
  for (const auto& [identifier, index] : objectIdentifiersToIndices) {
    auto found = objectEntries_.find(identifier);
    toolwerk::precondition(found != objectEntries_.end(), "The canvas content holds no object with this identifier");
    // An object of another layer would end up listed in two layers.
    toolwerk::precondition(found->second.layer == layer, "A sorted object belongs to another layer");
    targets.emplace_back(index, &identifier);
  }
  std::ranges::sort(targets, {}, &std::pair<std::int64_t, const CanvasObjectIdentifier*>::first);

  std::vector<const CanvasObjectIdentifier*> remaining;
  remaining.reserve(list->count());
  for (const auto& slot : list->slots)
    if (slot && !objectIdentifiersToIndices.contains(*slot)) remaining.push_back(&*slot);

  // Inserting at ascending positions never moves anything in front of the position just
  // used, so the list is built front to back: objects inserted at one position wait on a
  // stack, whose top is the one inserted last, until a later position passes them.
  std::vector<std::optional<CanvasObjectIdentifier>> sorted;
  sorted.reserve(list->count());
  std::vector<const CanvasObjectIdentifier*> waiting;
  std::size_t nextRemaining = 0;
  auto emitNext = [&] {
    if (!waiting.empty()) {
      sorted.emplace_back(*waiting.back());
      waiting.pop_back();
    } else {
      sorted.emplace_back(*remaining[nextRemaining++]);
    }
  };
  for (const auto& [index, identifier] : targets) {
    const std::size_t currentCount = sorted.size() + waiting.size() + (remaining.size() - nextRemaining);
    toolwerk::precondition(index >= 0 && static_cast<std::size_t>(index) <= currentCount,
                           "A target index lies outside the layer");
    while (sorted.size() < static_cast<std::size_t>(index)) emitNext();
    waiting.push_back(identifier);
  }
  while (!waiting.empty() || nextRemaining < remaining.size()) emitNext();

  assignSlots(*list, std::move(sorted));
  for (const auto& [identifier, index] : objectIdentifiersToIndices)
    objectEntries_.find(identifier)->second.changeToken = changeToken;
}

void CanvasContent::sort(CanvasLayer layer, const std::vector<CanvasObjectIdentifier>& orderedObjectIdentifiers,
                         const CanvasChangeToken& changeToken) {
  LayerList* list = findLayer(layer);
  if (list == nullptr) return;

  std::unordered_set<CanvasObjectIdentifier> listed;
  listed.reserve(orderedObjectIdentifiers.size());
  for (const auto& identifier : orderedObjectIdentifiers)
    toolwerk::precondition(listed.insert(identifier).second, "An object is listed twice");

  std::vector<std::optional<CanvasObjectIdentifier>> sorted;
  sorted.reserve(list->count());
  for (const auto& slot : list->slots)
    if (slot && !listed.contains(*slot)) sorted.emplace_back(*slot);
  for (const auto& identifier : orderedObjectIdentifiers) {
    auto found = objectEntries_.find(identifier);
    if (found != objectEntries_.end() && found->second.layer == layer) sorted.emplace_back(identifier);
  }

  // An object that changes place changes what it covers or what covers it: stamp it so
  // that its frame is redrawn.
  std::size_t position = 0;
  for (const auto& slot : list->slots) {
    if (!slot) continue;
    if (*sorted[position] != *slot) objectEntries_.find(*sorted[position])->second.changeToken = changeToken;
    ++position;
  }
  assignSlots(*list, std::move(sorted));
}

// ---- Queries ----------------------------------------------------------------------------

bool CanvasContent::canInsertObject(const CanvasObjectInsertionPath& path) const {
  const auto* index = path.index().getIf<CanvasObjectInsertionIndex::Index>();
  if (index == nullptr) return true;
  const LayerList* list = findLayer(path.layer());
  const std::size_t count = list != nullptr ? list->count() : 0;
  return index->value >= 0 && static_cast<std::uint64_t>(index->value) <= count;
}

std::optional<AnyCanvasObject> CanvasContent::object(const CanvasObjectIdentifier& identifier) const {
  auto found = objectEntries_.find(identifier);
  if (found == objectEntries_.end()) return std::nullopt;
  return found->second.object;
}

std::vector<AnyCanvasObject> CanvasContent::objects(const std::vector<CanvasObjectIdentifier>& identifiers) const {
  std::vector<AnyCanvasObject> result;
  result.reserve(identifiers.size());
  for (const auto& identifier : identifiers) {
    auto found = objectEntries_.find(identifier);
    if (found != objectEntries_.end()) result.push_back(found->second.object);
  }
  return result;
}

std::optional<CanvasLayer> CanvasContent::layer(const CanvasObjectIdentifier& identifier) const {
  auto found = objectEntries_.find(identifier);
  if (found == objectEntries_.end()) return std::nullopt;
  return found->second.layer;
}

std::optional<CanvasObjectPath> CanvasContent::path(const CanvasObjectIdentifier& identifier) const {
  auto found = objectEntries_.find(identifier);
  if (found == objectEntries_.end()) return std::nullopt;
  const LayerList* list = findLayer(found->second.layer);
  const std::size_t slot = found->second.slot;
  if (list == nullptr || slot >= list->slots.size() || list->slots[slot] != identifier) return std::nullopt;
  std::size_t index = slot;
  if (list->removedCount > 0)
    index -= static_cast<std::size_t>(std::count(list->slots.begin(), list->slots.begin() + static_cast<std::ptrdiff_t>(slot),
                                                 std::nullopt));
  return CanvasObjectPath(list->layer, static_cast<std::int64_t>(index));
}

std::vector<CanvasLayer> CanvasContent::orderedLayers() const {
  std::vector<CanvasLayer> layers;
  layers.reserve(hierarchy_.size());
  for (const auto& list : hierarchy_) layers.push_back(list.layer);
  return layers;
}

CanvasContent::ObjectIdentifierSequence CanvasContent::orderedObjectIdentifiers() const {
  std::vector<const LayerList*> lists;
  lists.reserve(hierarchy_.size());
  for (const auto& list : hierarchy_) lists.push_back(&list);
  return ObjectIdentifierSequence(std::move(lists));
}

CanvasContent::ObjectIdentifierSequence CanvasContent::orderedObjectIdentifiers(
    const std::unordered_set<CanvasLayer>& layers) const {
  std::vector<const LayerList*> lists;
  for (const auto& list : hierarchy_)
    if (layers.contains(list.layer)) lists.push_back(&list);
  return ObjectIdentifierSequence(std::move(lists));
}

std::unordered_set<CanvasObjectIdentifier> CanvasContent::allObjectIdentifiers() const {
  std::unordered_set<CanvasObjectIdentifier> identifiers;
  identifiers.reserve(objectEntries_.size());
  for (const auto& [identifier, entry] : objectEntries_) identifiers.insert(identifier);
  return identifiers;
}

std::unordered_set<CanvasContentDiffStep> CanvasContent::diffSteps(const CanvasContent& previous) const {
  std::unordered_set<CanvasContentDiffStep> steps;
  std::size_t kept = 0;
  for (const auto& [identifier, entry] : objectEntries_) {
    auto old = previous.objectEntries_.find(identifier);
    if (old == previous.objectEntries_.end()) {
      steps.insert({identifier, CanvasContentDiffStep::Kind::insertion});
      continue;
    }
    ++kept;
    if (old->second.changeToken.rawValue != entry.changeToken.rawValue)
      steps.insert({identifier, CanvasContentDiffStep::Kind::change});
  }
  // Usually nothing was removed: then every previous identifier was met above.
  if (kept < previous.objectEntries_.size()) {
    for (const auto& [identifier, entry] : previous.objectEntries_)
      if (!objectEntries_.contains(identifier)) steps.insert({identifier, CanvasContentDiffStep::Kind::removal});
  }
  return steps;
}

// ---- Layer lists ------------------------------------------------------------------------

const CanvasContent::LayerList* CanvasContent::findLayer(CanvasLayer layer) const {
  auto found = std::ranges::lower_bound(hierarchy_, layer, {}, &LayerList::layer);
  return found != hierarchy_.end() && found->layer == layer ? &*found : nullptr;
}

CanvasContent::LayerList* CanvasContent::findLayer(CanvasLayer layer) {
  return const_cast<LayerList*>(std::as_const(*this).findLayer(layer));
}

CanvasContent::LayerList& CanvasContent::layerCreatingIfNeeded(CanvasLayer layer) {
  auto found = std::ranges::lower_bound(hierarchy_, layer, {}, &LayerList::layer);
  if (found != hierarchy_.end() && found->layer == layer) return *found;
  return *hierarchy_.insert(found, LayerList{layer, {}, 0});
}

void CanvasContent::compact(LayerList& list) {
  std::vector<std::optional<CanvasObjectIdentifier>> live;
  live.reserve(list.count());
  for (auto& slot : list.slots)
    if (slot) live.push_back(std::move(slot));
  assignSlots(list, std::move(live));
}

void CanvasContent::assignSlots(LayerList& list, std::vector<std::optional<CanvasObjectIdentifier>> identifiers) {
  list.slots = std::move(identifiers);
  list.removedCount = 0;
  for (std::size_t slot = 0; slot < list.slots.size(); ++slot) objectEntries_.find(*list.slots[slot])->second.slot = slot;
}

// ---- Identifier sequence ----------------------------------------------------------------

CanvasContent::ObjectIdentifierSequence::Iterator CanvasContent::ObjectIdentifierSequence::begin() const {
  Iterator first(lists_.get(), 0, 0);
  first.settleForward();
  return first;
}

void CanvasContent::ObjectIdentifierSequence::Iterator::settleForward() {
  while (list_ < lists_->size()) {
    const auto& slots = (*lists_)[list_]->slots;
    while (slot_ < slots.size() && !slots[slot_]) ++slot_;
    if (slot_ < slots.size()) return;
    ++list_;
    slot_ = 0;
  }
  slot_ = 0;
}

CanvasContent::ObjectIdentifierSequence::Iterator& CanvasContent::ObjectIdentifierSequence::Iterator::operator++() {
  ++slot_;
  settleForward();
  return *this;
}

CanvasContent::ObjectIdentifierSequence::Iterator& CanvasContent::ObjectIdentifierSequence::Iterator::operator--() {
  // Steps back to the nearest filled slot before the current position; callers never step
  // back from the first identifier.
  for (;;) {
    if (slot_ == 0) {
      --list_;
      slot_ = (*lists_)[list_]->slots.size();
      continue;
    }
    --slot_;
    if ((*lists_)[list_]->slots[slot_]) return *this;
  }
}

}  // namespace vellox
