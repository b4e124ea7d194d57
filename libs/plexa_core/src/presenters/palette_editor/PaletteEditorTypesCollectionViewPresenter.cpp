#include "plexa_core/presenters/palette_editor/PaletteEditorTypesCollectionViewPresenter.h"

#include <exception>
#include <utility>

#include "toolwerk/FatalError.h"

namespace plexa_core {

namespace {

using plexa_model::ObjectTypeIdentifier;
using plexa_model::ObjectTypeIdentifierLists;

// Whether a collection still lists `identifiers` in this order; walks the collection's entries
// instead of building a list of them.
template <class T>
bool paletteEditorCollectionListsInOrder(const plexa_model::EditedPaletteTypesCollection<T>& collection,
                                         const std::vector<toolwerk::IdentifierOf<T>>& identifiers) {
  if (static_cast<std::int64_t>(identifiers.size()) != collection.count()) return false;
  auto expected = identifiers.begin();
  for (const auto& entry : collection.keyedTypeEntries())
    if (entry.first != *expected++) return false;
  return true;
}

bool paletteEditorShowsSameTypes(const ObjectTypeIdentifierLists& shown, const PaletteEditorState& state) {
  // An empty element list differs from an empty relationship list: a tab switch always counts.
  if (shown.kind() != state.shownTypeKind()) return false;
  if (const auto* elementTypes = shown.elementTypeValueIfPresent())
    return paletteEditorCollectionListsInOrder(state.palette.elementTypesCollection, *elementTypes);
  return paletteEditorCollectionListsInOrder(state.palette.relationshipTypesCollection, shown.relationshipTypeValue());
}

PaletteEditorTypesContent paletteEditorContentOf(const ObjectTypeIdentifierLists& shown) {
  std::vector<PaletteEditorTypesItem> items;
  for (ObjectTypeIdentifier& identifier : plexa_model::unscoped(shown)) items.push_back({std::move(identifier)});
  PaletteEditorTypesContent content;
  content.emplace(PaletteEditorTypesSection::main, std::move(items));
  return content;
}

// The token of a type's entry in the palette; null when the palette does not hold the type.
const std::optional<plexa_model::PaletteEditChangeToken>* paletteEditorEntryToken(const plexa_model::EditedPalette& palette,
                                                                                 const ObjectTypeIdentifier& identifier) {
  if (const auto* elementType = identifier.elementTypeValueIfPresent()) {
    const auto* entry = palette.elementTypesCollection.entry(*elementType);
    return entry != nullptr ? &entry->changeToken : nullptr;
  }
  const auto* entry = palette.relationshipTypesCollection.entry(identifier.relationshipTypeValue());
  return entry != nullptr ? &entry->changeToken : nullptr;
}

std::unordered_set<ObjectTypeIdentifier> paletteEditorSelectedIdentifiers(const PaletteEditorState& state) {
  return plexa_model::unscoped(state.palette.identifiersOfTypes(state.shownTypeKind(), state.viewState.selectionIndices));
}

}  // namespace

std::shared_ptr<PaletteEditorTypesCollectionViewPresenter> PaletteEditorTypesCollectionViewPresenter::make(
    std::shared_ptr<PaletteEditorStore> store, reactive::Observer<std::monostate> wantsMoveFocusToTypeEditorSignalObserver,
    PaletteEditorTypesItemStrings itemStrings, std::shared_ptr<const plexa_model::ThemeValues> themeValues,
    std::shared_ptr<UUIDGenerator> uuidGenerator, ErrorContext errorContext) {
  auto presenter = std::make_shared<PaletteEditorTypesCollectionViewPresenter>(
      ConstructionToken{}, std::move(store), std::move(wantsMoveFocusToTypeEditorSignalObserver), std::move(itemStrings),
      std::move(themeValues), std::move(uuidGenerator), std::move(errorContext));
  presenter->startFollowingStore();
  return presenter;
}

PaletteEditorTypesCollectionViewPresenter::PaletteEditorTypesCollectionViewPresenter(
    ConstructionToken, std::shared_ptr<PaletteEditorStore> store,
    reactive::Observer<std::monostate> wantsMoveFocusToTypeEditorSignalObserver, PaletteEditorTypesItemStrings itemStrings,
    std::shared_ptr<const plexa_model::ThemeValues> themeValues, std::shared_ptr<UUIDGenerator> uuidGenerator,
    ErrorContext errorContext)
    : store_(std::move(store)),
      wantsMoveFocusToTypeEditorSignalObserver_(std::move(wantsMoveFocusToTypeEditorSignalObserver)),
      itemStrings_(std::move(itemStrings)),
      themeValues_(std::move(themeValues)),
      uuidGenerator_(std::move(uuidGenerator)),
      errorContext_(std::move(errorContext)) {}

PaletteEditorTypesCollectionViewPresenter::~PaletteEditorTypesCollectionViewPresenter() { observations_.dispose(); }

// ---- Keeping item presenters in step

void PaletteEditorTypesCollectionViewPresenter::startFollowingStore() {
  const PaletteEditorState& state = store_->state();
  selectedIdentifiers_ = paletteEditorSelectedIdentifiers(state);
  highlightedIdentifiers_ = state.identifiersToHighlightKinds();
  std::weak_ptr<PaletteEditorTypesCollectionViewPresenter> weak = weak_from_this();
  observations_ += store_->observeState(reactive::weakly(weak, &PaletteEditorTypesCollectionViewPresenter::refreshTypeData));
  observations_ += store_->observeState(reactive::weakly(weak, &PaletteEditorTypesCollectionViewPresenter::refreshSelection));
  observations_ += store_->observeState(reactive::weakly(weak, &PaletteEditorTypesCollectionViewPresenter::refreshHighlights));
}

PaletteEditorTypesCollectionViewPresenter::Entry* PaletteEditorTypesCollectionViewPresenter::entryFor(
    const ObjectTypeIdentifier& identifier) {
  auto found = itemPresenterEntries_.find(identifier);
  return found != itemPresenterEntries_.end() ? found->second.get() : nullptr;
}

void PaletteEditorTypesCollectionViewPresenter::refreshTypeData(const PaletteEditorState& state) {
  // Collected first: a view told of new data may ask for item presenters, which adds entries.
  std::vector<std::pair<const ObjectTypeIdentifier*, Entry*>> stale;
  for (auto& [identifier, entry] : itemPresenterEntries_) {
    const std::optional<plexa_model::PaletteEditChangeToken>* token = paletteEditorEntryToken(state.palette, identifier);
    if (token != nullptr && *token != entry->changeToken) stale.emplace_back(&identifier, entry.get());
  }
  for (const auto& [identifier, entry] : stale) {
    std::optional<PaletteEditorTypeData> data;
    try {
      data = state.palette.dataForType(*identifier);
    } catch (...) {
      errorContext_.handleError(std::current_exception());
      return;
    }
    entry->changeToken = *paletteEditorEntryToken(state.palette, *identifier);
    entry->typeDataMutableProperty.setValue(std::move(*data));
  }
}

void PaletteEditorTypesCollectionViewPresenter::refreshSelection(const PaletteEditorState& state) {
  std::unordered_set<ObjectTypeIdentifier> selected = paletteEditorSelectedIdentifiers(state);
  std::unordered_set<ObjectTypeIdentifier> previous = std::exchange(selectedIdentifiers_, selected);
  for (const ObjectTypeIdentifier& identifier : previous)
    if (!selected.contains(identifier))
      if (Entry* entry = entryFor(identifier)) entry->isSelectedMutableProperty.setValue(false);
  for (const ObjectTypeIdentifier& identifier : selected)
    if (!previous.contains(identifier))
      if (Entry* entry = entryFor(identifier)) entry->isSelectedMutableProperty.setValue(true);
}

void PaletteEditorTypesCollectionViewPresenter::refreshHighlights(const PaletteEditorState& state) {
  auto highlighted = state.identifiersToHighlightKinds();
  auto previous = std::exchange(highlightedIdentifiers_, highlighted);
  for (const auto& [identifier, kind] : previous)
    if (!highlighted.contains(identifier))
      if (Entry* entry = entryFor(identifier)) entry->highlightKindMutableProperty.setValue(std::nullopt);
  for (const auto& [identifier, kind] : highlighted) {
    auto before = previous.find(identifier);
    if (before != previous.end() && before->second == kind) continue;
    if (Entry* entry = entryFor(identifier)) entry->highlightKindMutableProperty.setValue(kind);
  }
}

std::shared_ptr<PaletteEditorTypesItemPresenter> PaletteEditorTypesCollectionViewPresenter::presenterForItem(
    std::int64_t index) {
  const PaletteEditorState& state = store_->state();
  const plexa_model::ObjectTypeKind kind = state.shownTypeKind();
  if (index < 0 || index >= state.palette.numberOfTypes(kind))
    toolwerk::fatalError("There is no type at this position of the shown tab: the view asks only for the cells it shows.");
  ObjectTypeIdentifier identifier = state.palette.identifierOfType(kind, index);
  if (Entry* entry = entryFor(identifier)) return entry->presenter;

  std::optional<PaletteEditorTypeHighlightKind> highlightKind;
  if (auto found = state.viewState.indicesToHighlightKinds.find(index); found != state.viewState.indicesToHighlightKinds.end())
    highlightKind = found->second;
  auto entry = std::make_unique<Entry>(Entry{
      nullptr, reactive::MutableProperty<PaletteEditorTypeData>(dataForType(state.palette, state.viewState.tab, index)),
      reactive::MutableProperty<bool>(state.viewState.selectionIndices.contains(index)),
      reactive::MutableProperty<std::optional<PaletteEditorTypeHighlightKind>>(highlightKind),
      *paletteEditorEntryToken(state.palette, identifier)});
  entry->presenter = std::make_shared<PaletteEditorTypesItemPresenter>(
      reactive::Property<PaletteEditorTypeData>(entry->typeDataMutableProperty),
      reactive::Property<bool>(entry->isSelectedMutableProperty),
      reactive::Property<std::optional<PaletteEditorTypeHighlightKind>>(entry->highlightKindMutableProperty), itemStrings_,
      themeValues_);
  std::shared_ptr<PaletteEditorTypesItemPresenter> presenter = entry->presenter;
  itemPresenterEntries_.emplace(std::move(identifier), std::move(entry));
  return presenter;
}

// ---- Content

void PaletteEditorTypesCollectionViewPresenter::noteTabForAnimation(const PaletteEditorState& state) {
  shouldAnimate_ = state.viewState.tab == tabForAnimation_;
  tabForAnimation_ = state.viewState.tab;
}

const reactive::SignalProducer<PaletteEditorTypesContentUpdate>&
PaletteEditorTypesCollectionViewPresenter::contentSignalProducer() {
  if (contentSignalProducer_) return *contentSignalProducer_;
  std::weak_ptr<PaletteEditorTypesCollectionViewPresenter> weak = weak_from_this();
  // The flag follows the store from now on, ahead of every start of the producer: the store tells
  // its observers in the order they came, so content sent for a change carries that change's flag.
  tabForAnimation_ = store_->state().viewState.tab;
  observations_ += store_->observeState(reactive::weakly(weak, &PaletteEditorTypesCollectionViewPresenter::noteTabForAnimation));
  contentSignalProducer_.emplace([weak](reactive::Sink<PaletteEditorTypesContentUpdate> sink) -> reactive::Disposable {
    std::shared_ptr<PaletteEditorTypesCollectionViewPresenter> self = weak.lock();
    if (!self) return reactive::Disposable();
    // Each start keeps the list it sent last, and compares the next states with it.
    auto shown = std::make_shared<ObjectTypeIdentifierLists>(self->store_->state().orderedIdentifiersOfDisplayedTypes());
    sink(PaletteEditorTypesContentUpdate{paletteEditorContentOf(*shown), self->shouldAnimate_});
    reactive::Disposable observation =
        self->store_->observeState([weak, shown, sink = std::move(sink)](const PaletteEditorState& state) {
          std::shared_ptr<PaletteEditorTypesCollectionViewPresenter> self = weak.lock();
          if (!self || paletteEditorShowsSameTypes(*shown, state)) return;
          *shown = state.orderedIdentifiersOfDisplayedTypes();
          sink(PaletteEditorTypesContentUpdate{paletteEditorContentOf(*shown), self->shouldAnimate_});
        });
    self->observations_ += observation;
    return observation;
  });
  return *contentSignalProducer_;
}

const reactive::Property<PaletteEditorIndexSet>& PaletteEditorTypesCollectionViewPresenter::selectionIndicesProperty() {
  if (selectionIndicesProperty_) return *selectionIndicesProperty_;
  const PaletteEditorState& state = store_->state();
  reactive::MutableProperty<PaletteEditorIndexSet> selection(state.viewState.selectionIndices);
  // Equal selections of equally long lists are repeats; a new length re-sends the same set.
  observations_ += store_->observeState(
      [selection, count = state.palette.numberOfTypes(state.shownTypeKind())](const PaletteEditorState& next) mutable {
        const std::int64_t nextCount = next.palette.numberOfTypes(next.shownTypeKind());
        if (nextCount == count && next.viewState.selectionIndices == selection.value()) return;
        count = nextCount;
        selection.setValue(next.viewState.selectionIndices);
      });
  selectionIndicesProperty_.emplace(selection);
  return *selectionIndicesProperty_;
}

// ---- Queries

bool PaletteEditorTypesCollectionViewPresenter::canClearSelection() const {
  return !store_->state().viewState.selectionIndices.empty();
}

bool PaletteEditorTypesCollectionViewPresenter::canDuplicate() const {
  return !store_->state().viewState.selectionIndices.empty();
}

bool PaletteEditorTypesCollectionViewPresenter::canTriggerDelete() const {
  return store_->state().canTriggerDeleteForSelection();
}

PaletteEditorDeleteCommandTitle PaletteEditorTypesCollectionViewPresenter::deleteCommandTitle() const {
  const std::size_t selected = store_->state().viewState.selectionIndices.size();
  if (selected == 0 || canTriggerDelete()) return PaletteEditorDeleteCommandTitle::delete_();
  return PaletteEditorDeleteCommandTitle::deleteTypeInUse(selected > 1);
}

bool PaletteEditorTypesCollectionViewPresenter::canRevertChangesOnSelection() const {
  const PaletteEditorState& state = store_->state();
  return state.palette.canRevertChangesOfTypes(state.shownTypeKind(), state.viewState.selectionIndices);
}

bool PaletteEditorTypesCollectionViewPresenter::canReorderSelection(std::int64_t targetIndex) const {
  const PaletteEditorState& state = store_->state();
  return state.palette.canReorderTypes(state.shownTypeKind(), state.viewState.selectionIndices, targetIndex);
}

bool PaletteEditorTypesCollectionViewPresenter::canMoveFocusToTypeEditor() const {
  return store_->state().viewState.selectionIndices.size() == 1;
}

// ---- Requests

void PaletteEditorTypesCollectionViewPresenter::clearSelection() {
  store_->dispatch(PaletteEditorTypesSelectionAction::clear());
}

void PaletteEditorTypesCollectionViewPresenter::selectItems(PaletteEditorIndexSet indices) {
  store_->dispatch(PaletteEditorTypesSelectionAction::set(std::move(indices)));
}

void PaletteEditorTypesCollectionViewPresenter::updateSelectionForContextMenu(std::int64_t index) {
  store_->dispatch(PaletteEditorTypesSelectionAction::updateForContextMenu(index));
}

void PaletteEditorTypesCollectionViewPresenter::highlightItems(PaletteEditorIndexSet indices,
                                                              PaletteEditorTypeHighlightKind kind) {
  store_->dispatch(PaletteEditorTypesHighlightAction::highlight(std::move(indices), kind));
}

void PaletteEditorTypesCollectionViewPresenter::unhighlightItems(PaletteEditorIndexSet indices) {
  store_->dispatch(PaletteEditorTypesHighlightAction::unhighlight(std::move(indices)));
}

void PaletteEditorTypesCollectionViewPresenter::createNewType() {
  store_->dispatchFromState([uuidGenerator = uuidGenerator_](const PaletteEditorState& state) {
    return std::optional(makePaletteEditorTypeCreateAction(state, *uuidGenerator));
  });
}

void PaletteEditorTypesCollectionViewPresenter::duplicate() {
  if (!canDuplicate()) return;
  store_->dispatchFromState([uuidGenerator = uuidGenerator_](const PaletteEditorState& state) {
    return std::optional(PaletteEditorTypesDuplicateAction::make(state, *uuidGenerator));
  });
}

void PaletteEditorTypesCollectionViewPresenter::revertChangesOnSelection() {
  store_->dispatchFromState([](const PaletteEditorState& state) {
    return std::optional(PaletteEditorTypesChangesRevertAction::makeForSelection(state));
  });
}

void PaletteEditorTypesCollectionViewPresenter::reorderSelection(std::int64_t targetIndex) {
  if (!canReorderSelection(targetIndex)) return;
  store_->dispatchFromState([targetIndex](const PaletteEditorState& state) {
    return std::optional(PaletteEditorTypesReorderAction::make(state, targetIndex));
  });
}

void PaletteEditorTypesCollectionViewPresenter::triggerDelete() {
  if (canTriggerDelete() && wantsTriggerDeleteCallback) wantsTriggerDeleteCallback();
}

void PaletteEditorTypesCollectionViewPresenter::moveFocusToTypeEditor() {
  if (canMoveFocusToTypeEditor()) wantsMoveFocusToTypeEditorSignalObserver_.send(std::monostate{});
}

}  // namespace plexa_core
