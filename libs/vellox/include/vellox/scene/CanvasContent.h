#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "toolwerk/FatalError.h"
#include "vellox/scene/CanvasLayer.h"
#include "vellox/scene/CanvasObject.h"
#include "vellox/scene/CanvasObjectPath.h"
#include "vellox/scene/detail/PersistentChunkedSlots.h"
#include "vellox/scene/detail/PersistentHashTrie.h"

namespace vellox {

// One difference between two canvas contents.
struct CanvasContentDiffStep {
  enum class Kind { insertion, change, removal };

  CanvasObjectIdentifier objectIdentifier;
  Kind kind;

  bool operator==(const CanvasContentDiffStep&) const = default;
};

std::string_view toString(CanvasContentDiffStep::Kind kind);

}  // namespace vellox

// One comparison yields at most one step per identifier, so the identifier alone is hashed.
template <>
struct std::hash<vellox::CanvasContentDiffStep> {
  std::size_t operator()(const vellox::CanvasContentDiffStep& step) const noexcept {
    return std::hash<vellox::CanvasObjectIdentifier>{}(step.objectIdentifier);
  }
};

namespace vellox {

// The scene's objects by layer: layers in ascending order, each an ordered list of objects from
// back to front that holds every object with its identifier and change token, and an index
// from identifier to layer and place. A value: copies are independent. A copy shares all
// storage with the content it was made from, so copying costs a few pointers; changing an
// object of a copy copies the one chunk of its layer list that holds it, and adding, removing
// or reordering copies the chunks from the first place that changed on.
//
// Broken contracts of the calling code (an identifier inserted twice, an absent object
// changed or removed, an invalid position) stop the process.
class CanvasContent {
  struct LayerList;

 public:
  class ObjectIdentifierSequence;

  CanvasContent() = default;
  // Fills a new content in place; an exception thrown by `fill` drops the content and
  // propagates.
  template <class Fill>
    requires std::invocable<Fill&, CanvasContent&>
  explicit CanvasContent(Fill&& fill) {
    fill(*this);
  }

  // ---- Editing ----

  // Makes room for `objectCount` objects in all, so that inserting up to that many never
  // rebuilds the index by identifier on the way (a new content filled from a known count).
  void reserve(std::size_t objectCount) { objectLocators_.reserve(objectCount); }

  void insertObject(AnyCanvasObject object, const CanvasObjectInsertionPath& path, CanvasChangeToken changeToken);
  void appendObject(AnyCanvasObject object, CanvasLayer layer, CanvasChangeToken changeToken);
  void prependObject(AnyCanvasObject object, CanvasLayer layer, CanvasChangeToken changeToken);

  // Lets `edit` change the object, which must be exactly a T, through a `T&`; keeps the edit
  // and stamps the token only when `edit` returns normally. The identifier must not change.
  template <class T, class Edit>
    requires std::invocable<Edit&, T&>
  void changeTypedObject(const CanvasObjectIdentifier& identifier, CanvasChangeToken changeToken, Edit&& edit) {
    Stored& stored = storedToChange(identifier);
    toolwerk::precondition(stored.object.is<T>(), "The canvas object to change is of another type");
    stored.object.editAs<T>([&](T& object) {
      edit(object);
      requireUnchangedIdentifier(identifier, object.identifier());
    });
    stored.changeToken = std::move(changeToken);
  }

  // As changeTypedObject, with the object seen type-erased; `edit` may replace it by any
  // canvas object that keeps the identifier.
  template <class Edit>
    requires std::invocable<Edit&, AnyCanvasObject&>
  void changeUntypedObject(const CanvasObjectIdentifier& identifier, CanvasChangeToken changeToken, Edit&& edit) {
    Stored& stored = storedToChange(identifier);
    AnyCanvasObject edited = stored.object;
    edit(edited);
    requireUnchangedIdentifier(identifier, edited.identifier());
    stored.object = std::move(edited);
    stored.changeToken = std::move(changeToken);
  }

  // Lets `edit` change every object of the content, seen type-erased, and stamps each with the
  // token, changing each entry where it is stored (no move in its layer). `edit` may replace
  // the object by any canvas object that keeps the identifier, or change it through
  // AnyCanvasObject::getIfUnshared() when no copy of the content shares it (an object keeps its
  // identifier for life, so only a replaced one is checked). Objects come layer by layer, each
  // layer from back to front. An exception thrown by `edit` propagates; the objects changed
  // before it keep their change and stamp.
  void changeEveryObject(const CanvasChangeToken& changeToken, const std::function<void(AnyCanvasObject&)>& edit);

  // A layer whose last object goes stays, empty.
  void removeObject(const CanvasObjectIdentifier& identifier);

  // Moves the mapped objects of the layer to their target positions, applied in ascending
  // order of position into the list without them, and stamps each mapped object. Nothing
  // happens for a layer the content lacks.
  void sort(CanvasLayer layer, const std::unordered_map<CanvasObjectIdentifier, std::int64_t>& objectIdentifiersToIndices,
            const CanvasChangeToken& changeToken);
  // Moves the listed objects of the layer to its front, in the listed order; identifiers
  // outside the layer are ignored. Only the listed objects that had to move are stamped: the
  // fewest whose redrawn frames cover every place where the stacking changed (the other
  // objects keep their order among themselves). Nothing happens for a layer the content lacks.
  void sort(CanvasLayer layer, const std::vector<CanvasObjectIdentifier>& orderedObjectIdentifiers,
            const CanvasChangeToken& changeToken);

  // ---- Queries ----

  // Whether insertObject would accept the path's position (identifiers are not looked at).
  bool canInsertObject(const CanvasObjectInsertionPath& path) const;

  bool containsObject(const CanvasObjectIdentifier& identifier) const { return objectLocators_.contains(identifier); }
  template <class T>
  bool containsObject(const CanvasObjectIdentifier& identifier) const {
    const Stored* found = storedFor(identifier);
    return found != nullptr && found->object.is<T>();
  }
  bool containsLayer(CanvasLayer layer) const { return findLayer(layer) != nullptr; }

  std::optional<AnyCanvasObject> object(const CanvasObjectIdentifier& identifier) const;
  // The objects in the order given; identifiers without an object are skipped.
  std::vector<AnyCanvasObject> objects(const std::vector<CanvasObjectIdentifier>& identifiers) const;
  std::optional<CanvasLayer> layer(const CanvasObjectIdentifier& identifier) const;
  std::optional<CanvasObjectPath> path(const CanvasObjectIdentifier& identifier) const;

  // Ascending, empty layers included.
  std::vector<CanvasLayer> orderedLayers() const;
  // Every layer's list, layers ascending, each from back to front; a lazy view, walkable in
  // both directions, valid while the content lives unchanged.
  ObjectIdentifierSequence orderedObjectIdentifiers() const;
  // The same, restricted to the given layers.
  ObjectIdentifierSequence orderedObjectIdentifiers(const std::unordered_set<CanvasLayer>& layers) const;
  std::unordered_set<CanvasObjectIdentifier> allObjectIdentifiers() const;

  // The steps from `previous` to this content: an insertion for every identifier only here,
  // a change for every identifier in both whose change tokens differ, a removal for every
  // identifier only in `previous`. Layers and order are not compared. Chunks of a layer list
  // that a copy still shares with `previous` are skipped without being looked at.
  std::unordered_set<CanvasContentDiffStep> diffSteps(const CanvasContent& previous) const;

 private:
  // An object where its layer list holds it.
  struct Stored {
    CanvasObjectIdentifier identifier;
    AnyCanvasObject object;
    CanvasChangeToken changeToken;
  };
  // Where the index finds an object.
  struct Locator {
    CanvasLayer layer;
    // The object's slot number in its layer list (see LayerList::firstSlotNumber).
    std::int64_t slotNumber;
  };

  // Removal and moving to the front leave an empty slot behind instead of shifting the list,
  // and the list is compacted once half of it is empty, so removing or reordering many
  // objects stays linear.
  //
  // The index holds slot numbers, which count up from `firstSlotNumber` at the first slot: when
  // a rebuild shifts most objects by the same number of places (a few objects moved to the back,
  // or the empty slots before most of them dropped), the first number moves instead, and only
  // the index entries of the other objects change.
  struct LayerList {
    CanvasLayer layer;
    detail::PersistentChunkedSlots<Stored> slots;
    std::size_t removedCount = 0;
    std::int64_t firstSlotNumber = 0;

    std::size_t count() const { return slots.size() - removedCount; }
    // The slot of a slot number; slots.size() or more for a number outside the list.
    std::size_t slotOf(std::int64_t slotNumber) const {
      return slotNumber < firstSlotNumber ? slots.size() : static_cast<std::size_t>(slotNumber - firstSlotNumber);
    }
    std::int64_t slotNumberOf(std::size_t slot) const { return firstSlotNumber + static_cast<std::int64_t>(slot); }
  };

  const Stored* storedFor(const CanvasObjectIdentifier& identifier) const;
  // The object's slot, unshared for changing; the object must be there.
  Stored& storedToChange(const CanvasObjectIdentifier& identifier);
  Locator& locatorToChange(const CanvasObjectIdentifier& identifier);
  // A closure that changed the identifier would have the object stored under a key that no
  // longer names it, and could overwrite another object's entry.
  static void requireUnchangedIdentifier(const CanvasObjectIdentifier& original, const CanvasObjectIdentifier& edited);

  using LayerLists = std::vector<std::shared_ptr<const LayerList>>;

  const LayerList* findLayer(CanvasLayer layer) const;
  // The layer's list, unshared for changing; null for a layer the content lacks.
  LayerList* findMutableLayer(CanvasLayer layer);
  LayerList& layerCreatingIfNeeded(CanvasLayer layer);
  LayerLists& mutableHierarchy();
  void compact(LayerList& list);
  // Rebuilds the list, without empty slots, from its objects at the old slots `order` gives
  // (back to front), points every index entry whose slot changed at its new one and stamps the
  // objects whose old slot `stampedSlots` marks (empty: none). The slots in front of the first
  // one that changes are kept as they are, shared with copies.
  void rebuildLayerList(LayerList& list, const std::vector<std::size_t>& order, const std::vector<bool>& stampedSlots,
                        const CanvasChangeToken* changeToken);

  // The canvas orders the objects its spatial index finds: the layer, then the slot number,
  // which grows from back to front inside a layer.
  friend class Canvas;
  struct OrderKey {
    CanvasLayer layer;
    std::int64_t slotNumber;
    auto operator<=>(const OrderKey&) const = default;
  };
  std::optional<OrderKey> orderKey(const CanvasObjectIdentifier& identifier) const;

  // Both shared between copies until one of them changes.
  std::shared_ptr<const LayerLists> hierarchy_;
  detail::PersistentHashTrie<CanvasObjectIdentifier, Locator> objectLocators_;
};

// A lazy, bidirectional view of the identifiers of some of a content's layers.
class CanvasContent::ObjectIdentifierSequence {
 public:
  class Iterator {
   public:
    using iterator_category = std::bidirectional_iterator_tag;
    using iterator_concept = std::bidirectional_iterator_tag;
    using value_type = CanvasObjectIdentifier;
    using difference_type = std::ptrdiff_t;
    using pointer = const CanvasObjectIdentifier*;
    using reference = const CanvasObjectIdentifier&;

    Iterator() = default;

    reference operator*() const { return (*lists_)[list_]->slots[slot_]->identifier; }
    pointer operator->() const { return &**this; }
    Iterator& operator++();
    Iterator operator++(int) {
      Iterator previous = *this;
      ++*this;
      return previous;
    }
    Iterator& operator--();
    Iterator operator--(int) {
      Iterator previous = *this;
      --*this;
      return previous;
    }
    bool operator==(const Iterator& other) const { return list_ == other.list_ && slot_ == other.slot_; }

   private:
    friend class ObjectIdentifierSequence;
    Iterator(const LayerLists* lists, std::size_t list, std::size_t slot) : lists_(lists), list_(list), slot_(slot) {}
    // Moves forward to the first filled slot at or after the current one.
    void settleForward();

    const LayerLists* lists_ = nullptr;
    std::size_t list_ = 0;
    std::size_t slot_ = 0;
  };

  Iterator begin() const;
  Iterator end() const { return Iterator(lists_.get(), lists_->size(), 0); }

 private:
  friend class CanvasContent;
  explicit ObjectIdentifierSequence(std::shared_ptr<const LayerLists> lists) : lists_(std::move(lists)) {}

  // Shared so that copies of the view (and their iterators) stay valid; the lists are never
  // changed while shared, so the view outlives changes of the content too.
  std::shared_ptr<const LayerLists> lists_;
};

}  // namespace vellox
