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
  toolwerk::precondition(canInsertObject(path), "The insertion position lies outside the layer");
  // Shares the object's text: the index and the layer list hold the same identifier.
  CanvasObjectIdentifier identifier = object.identifier();

  LayerList& list = layerCreatingIfNeeded(path.layer());
  const std::size_t count = list.count();
  std::size_t position = count;
  if (const auto* index = path.index().getIf<CanvasObjectInsertionIndex::Index>())
    position = static_cast<std::size_t>(index->value);
  else if (path.index().is<CanvasObjectInsertionIndex::Start>())
    position = 0;
  // Removed slots behind the front-most object do not disturb the order: no compaction.
  const bool appended = position == count;
  if (!appended && list.removedCount > 0) compact(list);
  const std::size_t slot = appended ? list.slots.size() : position;

  // One lookup both refuses an identifier held already and indexes the object.
  toolwerk::precondition(objectLocators_.insert(identifier, Locator{path.layer(), list.slotNumberOf(slot)}),
                         "The canvas content already holds an object with this identifier");
  Stored stored{std::move(identifier), std::move(object), std::move(changeToken)};
  if (appended) {
    list.slots.pushBack(std::move(stored));
  } else {
    list.slots.insertEmpty(slot);
    list.slots.mutableAt(slot) = std::move(stored);
    for (std::size_t later = slot + 1; later < list.slots.size(); ++later)
      locatorToChange(list.slots[later]->identifier).slotNumber = list.slotNumberOf(later);
  }
}

void CanvasContent::appendObject(AnyCanvasObject object, CanvasLayer layer, CanvasChangeToken changeToken) {
  insertObject(std::move(object), CanvasObjectInsertionPath(layer, CanvasObjectInsertionIndex::end()),
               std::move(changeToken));
}

void CanvasContent::prependObject(AnyCanvasObject object, CanvasLayer layer, CanvasChangeToken changeToken) {
  insertObject(std::move(object), CanvasObjectInsertionPath(layer, CanvasObjectInsertionIndex::start()),
               std::move(changeToken));
}

const CanvasContent::Stored* CanvasContent::storedFor(const CanvasObjectIdentifier& identifier) const {
  const Locator* found = objectLocators_.find(identifier);
  if (found == nullptr) return nullptr;
  const LayerList* list = findLayer(found->layer);
  return list != nullptr ? &*list->slots[list->slotOf(found->slotNumber)] : nullptr;
}

CanvasContent::Stored& CanvasContent::storedToChange(const CanvasObjectIdentifier& identifier) {
  const Locator* found = objectLocators_.find(identifier);
  toolwerk::precondition(found != nullptr, "The canvas content holds no object with this identifier");
  LayerList* list = findMutableLayer(found->layer);
  toolwerk::precondition(list != nullptr, "The object's layer does not list it");
  return *list->slots.mutableAt(list->slotOf(found->slotNumber));
}

CanvasContent::Locator& CanvasContent::locatorToChange(const CanvasObjectIdentifier& identifier) {
  Locator* found = objectLocators_.findMutable(identifier);
  toolwerk::precondition(found != nullptr, "The canvas content holds no object with this identifier");
  return *found;
}

void CanvasContent::requireUnchangedIdentifier(const CanvasObjectIdentifier& original,
                                               const CanvasObjectIdentifier& edited) {
  toolwerk::precondition(edited == original, "A change of a canvas object must keep its identifier");
}

void CanvasContent::changeEveryObject(const CanvasChangeToken& changeToken,
                                      const std::function<void(AnyCanvasObject&)>& edit) {
  // Straight through the layer lists, where the objects are stored, with no lookup: the index
  // is left alone, and the objects of a chunk are fetched while the chunk before is visited.
  for (const CanvasLayer layer : orderedLayers()) {
    LayerList& list = *findMutableLayer(layer);
    list.slots.forEachMutable(
        [&](std::size_t, std::optional<Stored>& slot) {
          if (!slot) return;
          const CanvasObject* before = &slot->object.get();
          edit(slot->object);
          if (&slot->object.get() != before) requireUnchangedIdentifier(slot->identifier, slot->object.identifier());
          slot->changeToken = changeToken;
        },
        [](const std::optional<Stored>& slot) {
          if (slot) __builtin_prefetch(&slot->object.get());
        });
  }
}

void CanvasContent::removeObject(const CanvasObjectIdentifier& identifier) {
  const Locator* found = objectLocators_.find(identifier);
  toolwerk::precondition(found != nullptr, "The canvas content holds no object with this identifier");
  const CanvasLayer layer = found->layer;
  const LayerList* listed = findLayer(layer);
  const std::size_t slot = listed != nullptr ? listed->slotOf(found->slotNumber) : 0;
  toolwerk::precondition(listed != nullptr && slot < listed->slots.size() && listed->slots[slot] &&
                             listed->slots[slot]->identifier == identifier,
                         "The object's layer does not list it");
  LayerList& list = *findMutableLayer(layer);
  list.slots.mutableAt(slot).reset();
  ++list.removedCount;
  objectLocators_.erase(identifier);

  if (list.count() == 0) {
    list.slots.clear();
    list.removedCount = 0;
  } else if (list.slots.size() >= minimumSlotsToCompact && list.removedCount * 2 > list.slots.size()) {
    compact(list);
  }
}

void CanvasContent::sort(CanvasLayer layer,
                         const std::unordered_map<CanvasObjectIdentifier, std::int64_t>& objectIdentifiersToIndices,
                         const CanvasChangeToken& changeToken) {
  const LayerList* current = findLayer(layer);
  if (current == nullptr) return;

  // The mapped objects are marked by slot, so the layer's other objects are never hashed.
  std::vector<bool> mappedSlots(current->slots.size(), false);
  std::vector<std::pair<std::int64_t, std::size_t>> targets;
  targets.reserve(objectIdentifiersToIndices.size());
  for (const auto& [identifier, index] : objectIdentifiersToIndices) {
    const Locator* found = objectLocators_.find(identifier);
    toolwerk::precondition(found != nullptr, "The canvas content holds no object with this identifier");
    // An object of another layer would end up listed in two layers.
    toolwerk::precondition(found->layer == layer, "A sorted object belongs to another layer");
    const std::size_t slot = current->slotOf(found->slotNumber);
    mappedSlots[slot] = true;
    targets.emplace_back(index, slot);
  }
  std::ranges::sort(targets, {}, &std::pair<std::int64_t, std::size_t>::first);

  std::vector<std::size_t> remaining;
  remaining.reserve(current->count());
  for (std::size_t slot = 0; slot < current->slots.size(); ++slot)
    if (current->slots[slot] && !mappedSlots[slot]) remaining.push_back(slot);

  // Inserting at ascending positions never moves anything in front of the position just
  // used, so the list is built front to back: objects inserted at one position wait on a
  // stack, whose top is the one inserted last, until a later position passes them.
  std::vector<std::size_t> sorted;
  sorted.reserve(current->count());
  std::vector<std::size_t> waiting;
  std::size_t nextRemaining = 0;
  auto emitNext = [&] {
    if (!waiting.empty()) {
      sorted.push_back(waiting.back());
      waiting.pop_back();
    } else {
      sorted.push_back(remaining[nextRemaining++]);
    }
  };
  for (const auto& [index, slot] : targets) {
    const std::size_t currentCount = sorted.size() + waiting.size() + (remaining.size() - nextRemaining);
    toolwerk::precondition(index >= 0 && static_cast<std::size_t>(index) <= currentCount,
                           "A target index lies outside the layer");
    while (sorted.size() < static_cast<std::size_t>(index)) emitNext();
    waiting.push_back(slot);
  }
  while (!waiting.empty() || nextRemaining < remaining.size()) emitNext();

  rebuildLayerList(*findMutableLayer(layer), sorted, mappedSlots, &changeToken);
}

void CanvasContent::sort(CanvasLayer layer, const std::vector<CanvasObjectIdentifier>& orderedObjectIdentifiers,
                         const CanvasChangeToken& changeToken) {
  const LayerList* current = findLayer(layer);
  if (current == nullptr) return;

  // The listed objects of the layer, in the listed order, with their current slots; the
  // layer's objects are marked by slot instead of hashed. The list is read beside the layer's
  // own order: an identifier naming the next object not listed yet is that object, found by one
  // comparison, so a list that mostly keeps the layer's order (the diagram's order after a
  // gesture raised a few objects) looks up only the objects out of place, never jumping across
  // the whole entry map.
  const auto& currentSlots = current->slots;
  std::vector<bool> listedSlots(currentSlots.size(), false);
  std::vector<std::pair<const CanvasObjectIdentifier*, std::size_t>> moving;
  moving.reserve(orderedObjectIdentifiers.size());
  // Listed identifiers outside the layer, only to refuse one listed twice; usually none.
  std::unordered_set<CanvasObjectIdentifier> listedOutside;
  std::size_t nextInOrder = 0;
  for (const auto& identifier : orderedObjectIdentifiers) {
    while (nextInOrder < currentSlots.size() && (!currentSlots[nextInOrder] || listedSlots[nextInOrder])) ++nextInOrder;
    if (nextInOrder < currentSlots.size() && currentSlots[nextInOrder]->identifier == identifier) {
      listedSlots[nextInOrder] = true;
      moving.emplace_back(&identifier, nextInOrder);
      ++nextInOrder;
      continue;
    }
    // A slot already marked never matches again, so an identifier listed twice always comes
    // here the second time and is refused below.
    const Locator* found = objectLocators_.find(identifier);
    if (found != nullptr && found->layer == layer) {
      const std::size_t slot = current->slotOf(found->slotNumber);
      toolwerk::precondition(!listedSlots[slot], "An object is listed twice");
      listedSlots[slot] = true;
      moving.emplace_back(&identifier, slot);
    } else {
      toolwerk::precondition(listedOutside.insert(identifier).second, "An object is listed twice");
    }
  }
  if (moving.empty()) return;

  // The objects left behind keep their order among themselves, and ahead of the listed ones.
  // A listed object keeps its place relative to all of them only if it stood in front of
  // every one already; among those, the longest run in ascending slot order keeps its order
  // too. Every other listed object crosses someone and is stamped, so that its frame (which
  // holds every place where the stacking changed) is redrawn.
  std::size_t frontMostStaying = 0;
  bool anyStaying = false;
  for (std::size_t slot = 0; slot < current->slots.size(); ++slot)
    if (current->slots[slot] && !listedSlots[slot]) {
      frontMostStaying = slot;
      anyStaying = true;
    }
  std::vector<bool> keepsOrder(moving.size(), false);
  {
    // Longest increasing run of slots (patience sorting), among the candidates only.
    std::vector<std::size_t> tails;     // index into `moving` of the smallest tail per length
    std::vector<std::ptrdiff_t> previous(moving.size(), -1);
    for (std::size_t index = 0; index < moving.size(); ++index) {
      const std::size_t slot = moving[index].second;
      if (anyStaying && slot < frontMostStaying) continue;
      // Tails ascend: a slot behind the last one extends the longest run (the usual case,
      // a list mostly in the layer's order) without a search.
      auto position = !tails.empty() && moving[tails.back()].second < slot
                          ? tails.end()
                          : std::ranges::lower_bound(tails, slot, {}, [&](std::size_t tail) { return moving[tail].second; });
      if (position != tails.begin()) previous[index] = static_cast<std::ptrdiff_t>(*(position - 1));
      if (position == tails.end())
        tails.push_back(index);
      else
        *position = index;
    }
    for (std::ptrdiff_t index = tails.empty() ? -1 : static_cast<std::ptrdiff_t>(tails.back()); index >= 0;
         index = previous[static_cast<std::size_t>(index)])
      keepsOrder[static_cast<std::size_t>(index)] = true;
  }

  LayerList& list = *findMutableLayer(layer);
  const std::size_t slotsAfterAppending = list.slots.size() + moving.size();
  const std::size_t removedAfterAppending = list.removedCount + moving.size();
  // Appending changes the slot of every listed object, through a lookup each; a rebuild leaves
  // the entries of objects that keep their slot alone.
  if (slotsAfterAppending >= minimumSlotsToCompact && removedAfterAppending * 2 >= slotsAfterAppending) {
    // Half the layer or more moves: the list is rebuilt at once, the objects left behind first.
    std::vector<std::size_t> order;
    order.reserve(list.count());
    std::vector<bool> stampedSlots(list.slots.size(), false);
    for (std::size_t slot = 0; slot < list.slots.size(); ++slot)
      if (list.slots[slot] && !listedSlots[slot]) order.push_back(slot);
    for (std::size_t index = 0; index < moving.size(); ++index) {
      order.push_back(moving[index].second);
      stampedSlots[moving[index].second] = !keepsOrder[index];
    }
    rebuildLayerList(list, order, stampedSlots, &changeToken);
    return;
  }

  // The listed objects leave empty slots behind and are appended in the listed order, so
  // only their own index entries change.
  for (std::size_t index = 0; index < moving.size(); ++index) {
    std::optional<Stored>& slot = list.slots.mutableAt(moving[index].second);
    std::optional<Stored> moved = std::move(slot);
    slot.reset();
    ++list.removedCount;
    if (!keepsOrder[index]) moved->changeToken = changeToken;
    list.slots.pushBack(std::move(moved));
    locatorToChange(*moving[index].first).slotNumber = list.slotNumberOf(list.slots.size() - 1);
  }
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
  const Stored* found = storedFor(identifier);
  if (found == nullptr) return std::nullopt;
  return found->object;
}

std::vector<AnyCanvasObject> CanvasContent::objects(const std::vector<CanvasObjectIdentifier>& identifiers) const {
  std::vector<AnyCanvasObject> result;
  result.reserve(identifiers.size());
  for (const auto& identifier : identifiers)
    if (const Stored* found = storedFor(identifier)) result.push_back(found->object);
  return result;
}

std::optional<CanvasLayer> CanvasContent::layer(const CanvasObjectIdentifier& identifier) const {
  const Locator* found = objectLocators_.find(identifier);
  if (found == nullptr) return std::nullopt;
  return found->layer;
}

std::optional<CanvasObjectPath> CanvasContent::path(const CanvasObjectIdentifier& identifier) const {
  const Locator* found = objectLocators_.find(identifier);
  if (found == nullptr) return std::nullopt;
  const LayerList* list = findLayer(found->layer);
  if (list == nullptr) return std::nullopt;
  const std::size_t slot = list->slotOf(found->slotNumber);
  if (slot >= list->slots.size() || !list->slots[slot] || list->slots[slot]->identifier != identifier)
    return std::nullopt;
  std::size_t index = slot;
  if (list->removedCount > 0)
    for (std::size_t earlier = 0; earlier < slot; ++earlier)
      if (!list->slots[earlier]) --index;
  return CanvasObjectPath(list->layer, static_cast<std::int64_t>(index));
}

std::optional<CanvasContent::OrderKey> CanvasContent::orderKey(const CanvasObjectIdentifier& identifier) const {
  const Locator* found = objectLocators_.find(identifier);
  if (found == nullptr) return std::nullopt;
  return OrderKey{found->layer, found->slotNumber};
}

std::vector<CanvasLayer> CanvasContent::orderedLayers() const {
  std::vector<CanvasLayer> layers;
  if (!hierarchy_) return layers;
  layers.reserve(hierarchy_->size());
  for (const auto& list : *hierarchy_) layers.push_back(list->layer);
  return layers;
}

CanvasContent::ObjectIdentifierSequence CanvasContent::orderedObjectIdentifiers() const {
  if (!hierarchy_) return ObjectIdentifierSequence(std::make_shared<const LayerLists>());
  return ObjectIdentifierSequence(hierarchy_);
}

CanvasContent::ObjectIdentifierSequence CanvasContent::orderedObjectIdentifiers(
    const std::unordered_set<CanvasLayer>& layers) const {
  auto lists = std::make_shared<LayerLists>();
  if (hierarchy_)
    for (const auto& list : *hierarchy_)
      if (layers.contains(list->layer)) lists->push_back(list);
  return ObjectIdentifierSequence(std::move(lists));
}

std::unordered_set<CanvasObjectIdentifier> CanvasContent::allObjectIdentifiers() const {
  std::unordered_set<CanvasObjectIdentifier> identifiers;
  identifiers.reserve(objectLocators_.size());
  objectLocators_.forEach([&](const CanvasObjectIdentifier& identifier, const Locator&) { identifiers.insert(identifier); });
  return identifiers;
}

std::unordered_set<CanvasContentDiffStep> CanvasContent::diffSteps(const CanvasContent& previous) const {
  std::unordered_set<CanvasContentDiffStep> steps;
  if (hierarchy_ == previous.hierarchy_) return steps;
  // Every object inserted, changed or moved since `previous` sits in a chunk the two contents
  // do not share, and so does every object's former slot: the walk reads those chunks only,
  // place by place. Where both hold the same object at a place, its tokens are compared there;
  // any other object is looked up in the other content.
  const auto newerSlot = [&](const std::optional<Stored>& slot) {
    if (!slot) return;
    if (const Stored* old = previous.storedFor(slot->identifier)) {
      if (old->changeToken.rawValue != slot->changeToken.rawValue)
        steps.insert({slot->identifier, CanvasContentDiffStep::Kind::change});
    } else {
      steps.insert({slot->identifier, CanvasContentDiffStep::Kind::insertion});
    }
  };
  const auto olderSlot = [&](const std::optional<Stored>& slot) {
    if (slot && !containsObject(slot->identifier))
      steps.insert({slot->identifier, CanvasContentDiffStep::Kind::removal});
  };
  const auto compareLists = [&](const LayerList* newer, const LayerList* older) {
    static const detail::PersistentChunkedSlots<Stored> noSlots;
    if (newer == older) return;
    detail::PersistentChunkedSlots<Stored>::compare(
        newer != nullptr ? newer->slots : noSlots, older != nullptr ? older->slots : noSlots,
        [&](const std::optional<Stored>& newerStored, const std::optional<Stored>& olderStored) {
          if (newerStored && olderStored && newerStored->identifier.sharesTextWith(olderStored->identifier)) {
            if (newerStored->changeToken.rawValue != olderStored->changeToken.rawValue)
              steps.insert({newerStored->identifier, CanvasContentDiffStep::Kind::change});
            return;
          }
          newerSlot(newerStored);
          olderSlot(olderStored);
        });
  };
  // Both hierarchies ascend by layer: they are walked side by side.
  static const LayerLists noLists;
  const LayerLists& newerLists = hierarchy_ ? *hierarchy_ : noLists;
  const LayerLists& olderLists = previous.hierarchy_ ? *previous.hierarchy_ : noLists;
  std::size_t newerIndex = 0;
  std::size_t olderIndex = 0;
  while (newerIndex < newerLists.size() || olderIndex < olderLists.size()) {
    const LayerList* newer = newerIndex < newerLists.size() ? newerLists[newerIndex].get() : nullptr;
    const LayerList* older = olderIndex < olderLists.size() ? olderLists[olderIndex].get() : nullptr;
    if (newer != nullptr && (older == nullptr || newer->layer < older->layer)) {
      compareLists(newer, nullptr);
      ++newerIndex;
    } else if (newer == nullptr || older->layer < newer->layer) {
      compareLists(nullptr, older);
      ++olderIndex;
    } else {
      compareLists(newer, older);
      ++newerIndex;
      ++olderIndex;
    }
  }
  return steps;
}

// ---- Layer lists ------------------------------------------------------------------------

namespace {

// Layers are found by bisection over the ascending lists.
template <class Lists>
auto canvasLayerLowerBound(Lists& lists, CanvasLayer layer) {
  return std::ranges::lower_bound(lists, layer, {}, [](const auto& list) { return list->layer; });
}

}  // namespace

const CanvasContent::LayerList* CanvasContent::findLayer(CanvasLayer layer) const {
  if (!hierarchy_) return nullptr;
  auto found = canvasLayerLowerBound(*hierarchy_, layer);
  return found != hierarchy_->end() && (*found)->layer == layer ? found->get() : nullptr;
}

CanvasContent::LayerLists& CanvasContent::mutableHierarchy() {
  if (!hierarchy_)
    hierarchy_ = std::make_shared<LayerLists>();
  else if (hierarchy_.use_count() != 1)
    hierarchy_ = std::make_shared<LayerLists>(*hierarchy_);
  // Held by this content alone, so changing it is unseen by anyone else.
  return const_cast<LayerLists&>(*hierarchy_);
}

CanvasContent::LayerList* CanvasContent::findMutableLayer(CanvasLayer layer) {
  if (findLayer(layer) == nullptr) return nullptr;
  LayerLists& lists = mutableHierarchy();
  std::shared_ptr<const LayerList>& list = *canvasLayerLowerBound(lists, layer);
  if (list.use_count() != 1) list = std::make_shared<LayerList>(*list);
  return const_cast<LayerList*>(list.get());
}

CanvasContent::LayerList& CanvasContent::layerCreatingIfNeeded(CanvasLayer layer) {
  if (LayerList* found = findMutableLayer(layer)) return *found;
  LayerLists& lists = mutableHierarchy();
  auto position = canvasLayerLowerBound(lists, layer);
  auto created = std::make_shared<LayerList>(LayerList{layer, {}, 0});
  LayerList& result = *created;
  lists.insert(position, std::move(created));
  return result;
}

void CanvasContent::compact(LayerList& list) {
  std::vector<std::size_t> order;
  order.reserve(list.count());
  for (std::size_t slot = 0; slot < list.slots.size(); ++slot)
    if (list.slots[slot]) order.push_back(slot);
  rebuildLayerList(list, order, {}, nullptr);
}

void CanvasContent::rebuildLayerList(LayerList& list, const std::vector<std::size_t>& order,
                                     const std::vector<bool>& stampedSlots, const CanvasChangeToken* changeToken) {
  // The new slot of the object at each old slot.
  std::vector<std::size_t> newSlots(list.slots.size(), 0);
  for (std::size_t slot = 0; slot < order.size(); ++slot) newSlots[order[slot]] = slot;
  // The shift shared by most objects (the one held by more than half of them, when there is
  // one: a majority vote) becomes the list's: their index entries keep their slot numbers.
  const auto shiftOf = [&](std::size_t oldSlot) {
    return static_cast<std::int64_t>(oldSlot) - static_cast<std::int64_t>(newSlots[oldSlot]);
  };
  std::int64_t shift = 0;
  std::size_t votes = 0;
  for (std::size_t oldSlot : order) {
    if (votes == 0) shift = shiftOf(oldSlot);
    if (shiftOf(oldSlot) == shift)
      ++votes;
    else
      --votes;
  }
  const std::int64_t firstSlotNumber = list.firstSlotNumber + shift;
  const auto stamped = [&](std::size_t oldSlot) { return !stampedSlots.empty() && stampedSlots[oldSlot]; };

  // Index entries that keep their slot number are left alone, so they stay shared with copies.
  // Each one that changes is looked up in the list's order, which is mostly the order the
  // objects were made in.
  for (std::size_t oldSlot : order)
    if (shiftOf(oldSlot) != shift)
      locatorToChange(list.slots[oldSlot]->identifier).slotNumber =
          firstSlotNumber + static_cast<std::int64_t>(newSlots[oldSlot]);

  // The slots in front of the first one that moves or is stamped stay where they are, shared
  // with copies.
  std::size_t kept = 0;
  while (kept < order.size() && order[kept] == kept && !stamped(kept)) ++kept;
  if (kept == order.size() && order.size() == list.slots.size()) return;  // already in order
  detail::PersistentChunkedSlots<Stored> rebuilt = list.slots.prefix(kept);
  for (std::size_t slot = kept; slot < order.size(); ++slot) {
    std::optional<Stored> stored = list.slots.take(order[slot]);
    if (stamped(order[slot])) stored->changeToken = *changeToken;
    rebuilt.pushBack(std::move(stored));
  }
  list.slots = std::move(rebuilt);
  list.removedCount = 0;
  list.firstSlotNumber = firstSlotNumber;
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
