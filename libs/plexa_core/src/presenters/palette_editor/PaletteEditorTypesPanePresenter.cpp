#include "plexa_core/presenters/palette_editor/PaletteEditorTypesPanePresenter.h"

#include <utility>

namespace plexa_core {

namespace {

using plexa_model::ObjectTypeIdentifierSets;
using plexa_model::PaletteEditTypeUseFlag;

std::int64_t paletteEditorSelectedCount(const PaletteEditorState& state, PaletteEditTypeUseFlag flag) {
  return state.palette.numberOfTypes(state.shownTypeKind(), state.viewState.selectionIndices, flag);
}

std::int64_t paletteEditorShownTabIndex(const PaletteEditorState& state) { return index(state.viewState.tab); }

bool paletteEditorCanTriggerDelete(const PaletteEditorState& state) { return state.canTriggerDeleteForSelection(); }

PaletteEditorTypesDeleteButtonToolTip paletteEditorDeleteButtonToolTip(const PaletteEditorState& state) {
  const std::int64_t used =
      state.viewState.selectionIndices.empty() ? 0 : paletteEditorSelectedCount(state, PaletteEditTypeUseFlag::used);
  return used >= 1 ? PaletteEditorTypesDeleteButtonToolTip::deleteInUse(used)
                   : PaletteEditorTypesDeleteButtonToolTip::delete_();
}

bool paletteEditorShowsTypesCountLabel(const PaletteEditorState& state) {
  return state.palette.numberOfTypes(state.shownTypeKind()) > 0;
}

bool paletteEditorShowsEmptyStateView(const PaletteEditorState& state) {
  return state.palette.numberOfTypes(state.shownTypeKind()) == 0;
}

PaletteEditorTypesBarLabelValue paletteEditorBarLabelValue(const PaletteEditorState& state) {
  const std::int64_t total = state.palette.numberOfTypes(state.shownTypeKind());
  const PaletteEditorIndexSet& selection = state.viewState.selectionIndices;
  if (selection.empty())
    return state.viewState.tab == PaletteEditorTab::elementTypes ? PaletteEditorTypesBarLabelValue::elementTypes(total)
                                                                  : PaletteEditorTypesBarLabelValue::relationshipTypes(total);
  return PaletteEditorTypesBarLabelValue::selection(static_cast<std::int64_t>(selection.size()), total,
                                                    paletteEditorSelectedCount(state, PaletteEditTypeUseFlag::used));
}

template <class T>
std::unordered_set<toolwerk::IdentifierOf<T>> paletteEditorTypesStillPresent(
    const plexa_model::EditedPaletteTypesCollection<T>& collection,
    const std::unordered_set<toolwerk::IdentifierOf<T>>& identifiers) {
  std::unordered_set<toolwerk::IdentifierOf<T>> present;
  for (const auto& identifier : identifiers)
    if (collection.entry(identifier) != nullptr) present.insert(identifier);
  return present;
}

ObjectTypeIdentifierSets paletteEditorTypesStillPresent(const plexa_model::EditedPalette& palette,
                                                        const ObjectTypeIdentifierSets& identifiers) {
  if (const auto* elementTypes = identifiers.elementTypeValueIfPresent())
    return ObjectTypeIdentifierSets::elementType(
        paletteEditorTypesStillPresent(palette.elementTypesCollection, *elementTypes));
  return ObjectTypeIdentifierSets::relationshipType(
      paletteEditorTypesStillPresent(palette.relationshipTypesCollection, identifiers.relationshipTypeValue()));
}

bool paletteEditorNoTypes(const ObjectTypeIdentifierSets& identifiers) {
  if (const auto* elementTypes = identifiers.elementTypeValueIfPresent()) return elementTypes->empty();
  return identifiers.relationshipTypeValue().empty();
}

// The deletion the user confirmed: the unused types selected when the popover opened, those still
// there, keeping selected the used ones still there. The selection may have changed meanwhile;
// what the user was asked about is what gets deleted.
std::optional<PaletteEditorTypesDeleteAction> paletteEditorConfirmedDeletion(const PaletteEditorState& state,
                                                                             const ObjectTypeIdentifierSets& unused,
                                                                             const ObjectTypeIdentifierSets& used) {
  ObjectTypeIdentifierSets deletable = paletteEditorTypesStillPresent(state.palette, unused);
  if (paletteEditorNoTypes(deletable)) return std::nullopt;
  ObjectTypeIdentifierSets kept = paletteEditorTypesStillPresent(state.palette, used);
  PaletteEditorTypesDeleteSelectionRequest request = paletteEditorNoTypes(kept)
                                                         ? PaletteEditorTypesDeleteSelectionRequest::nextType()
                                                         : PaletteEditorTypesDeleteSelectionRequest::usedTypes(std::move(kept));
  plexa_model::PaletteEditTypesRemovalPair pair = state.palette.specificationPairForDeletingTypes(deletable);
  return PaletteEditorTypesDeleteAction{std::move(request), pair.forwardSpecification(), pair.backwardSpecification()};
}

}  // namespace

// ---- Delete confirmation

const reactive::Signal<std::monostate>& PaletteEditorTypesDeleteConfirmationPresenter::wantsCloseSignal() {
  if (!closePipe_) closePipe_.emplace(reactive::Signal<std::monostate>::pipe());
  return closePipe_->output;
}

void PaletteEditorTypesDeleteConfirmationPresenter::confirmDelete() {
  // Nobody can be waiting for the close before the signal was asked for.
  if (closePipe_) closePipe_->input.send(std::monostate{});
  if (callback_) callback_();
}

// ---- Pane

std::shared_ptr<PaletteEditorTypesPanePresenter> PaletteEditorTypesPanePresenter::make(
    std::shared_ptr<PaletteEditorStore> store, reactive::Observer<std::monostate> wantsMoveFocusToTypeEditorSignalObserver,
    PaletteEditorTypesPaneStrings strings, std::shared_ptr<const plexa_model::ThemeValues> themeValues,
    ErrorContext errorContext, std::shared_ptr<UUIDGenerator> uuidGenerator) {
  return std::make_shared<PaletteEditorTypesPanePresenter>(
      ConstructionToken{}, std::move(store), std::move(wantsMoveFocusToTypeEditorSignalObserver), std::move(strings),
      std::move(themeValues), std::move(errorContext), std::move(uuidGenerator));
}

PaletteEditorTypesPanePresenter::PaletteEditorTypesPanePresenter(
    ConstructionToken, std::shared_ptr<PaletteEditorStore> store,
    reactive::Observer<std::monostate> wantsMoveFocusToTypeEditorSignalObserver, PaletteEditorTypesPaneStrings strings,
    std::shared_ptr<const plexa_model::ThemeValues> themeValues, ErrorContext errorContext,
    std::shared_ptr<UUIDGenerator> uuidGenerator)
    : store_(std::move(store)),
      wantsMoveFocusToTypeEditorSignalObserver_(std::move(wantsMoveFocusToTypeEditorSignalObserver)),
      strings_(std::move(strings)),
      themeValues_(std::move(themeValues)),
      errorContext_(std::move(errorContext)),
      uuidGenerator_(std::move(uuidGenerator)) {}

PaletteEditorTypesPanePresenter::~PaletteEditorTypesPanePresenter() { observations_.dispose(); }

template <class T>
const reactive::Property<T>& PaletteEditorTypesPanePresenter::following(std::optional<reactive::Property<T>>& made,
                                                                        T (*derive)(const PaletteEditorState&),
                                                                        bool skipsRepeats) {
  if (made) return *made;
  reactive::MutableProperty<T> property(derive(store_->state()));
  observations_ += store_->observeState([property, derive, skipsRepeats](const PaletteEditorState& state) mutable {
    T value = derive(state);
    if (skipsRepeats && value == property.value()) return;
    property.setValue(std::move(value));
  });
  made.emplace(property);
  return *made;
}

const reactive::Property<std::int64_t>& PaletteEditorTypesPanePresenter::selectedTabIndexProperty() {
  return following(selectedTabIndexProperty_, &paletteEditorShownTabIndex, true);
}

const reactive::Property<bool>& PaletteEditorTypesPanePresenter::canTriggerDeleteProperty() {
  return following(canTriggerDeleteProperty_, &paletteEditorCanTriggerDelete, false);
}

const reactive::Property<PaletteEditorTypesDeleteButtonToolTip>& PaletteEditorTypesPanePresenter::deleteButtonToolTip() {
  return following(deleteButtonToolTip_, &paletteEditorDeleteButtonToolTip, false);
}

const reactive::Property<bool>& PaletteEditorTypesPanePresenter::showsTypesCountLabelProperty() {
  return following(showsTypesCountLabelProperty_, &paletteEditorShowsTypesCountLabel, false);
}

const reactive::Property<PaletteEditorTypesBarLabelValue>& PaletteEditorTypesPanePresenter::barLabelValue() {
  return following(barLabelValue_, &paletteEditorBarLabelValue, false);
}

const reactive::Property<bool>& PaletteEditorTypesPanePresenter::showsEmptyStateViewProperty() {
  return following(showsEmptyStateViewProperty_, &paletteEditorShowsEmptyStateView, false);
}

const std::shared_ptr<PaletteEditorTypesCollectionViewPresenter>& PaletteEditorTypesPanePresenter::collectionViewPresenter() {
  if (!collectionViewPresenter_) {
    collectionViewPresenter_ = PaletteEditorTypesCollectionViewPresenter::make(
        store_, wantsMoveFocusToTypeEditorSignalObserver_, strings_.itemStrings, themeValues_, uuidGenerator_,
        errorContext_);
    collectionViewPresenter_->wantsTriggerDeleteCallback = [weak = weak_from_this()] {
      if (std::shared_ptr<PaletteEditorTypesPanePresenter> self = weak.lock()) self->triggerDelete();
    };
  }
  return collectionViewPresenter_;
}

void PaletteEditorTypesPanePresenter::selectTab(std::int64_t index) {
  if (std::optional<PaletteEditorTab> tab = paletteEditorTab(index)) store_->dispatch(PaletteEditorTabChangeAction{*tab});
}

void PaletteEditorTypesPanePresenter::createNewType() {
  store_->dispatchFromState([uuidGenerator = uuidGenerator_](const PaletteEditorState& state) {
    return std::optional(makePaletteEditorTypeCreateAction(state, *uuidGenerator));
  });
}

void PaletteEditorTypesPanePresenter::triggerDelete() {
  const PaletteEditorState& state = store_->state();
  if (state.viewState.selectionIndices.empty()) return;
  if (paletteEditorSelectedCount(state, PaletteEditTypeUseFlag::unused) < 1) return;
  if (paletteEditorSelectedCount(state, PaletteEditTypeUseFlag::used) == 0) {
    store_->dispatchFromState([](const PaletteEditorState& current) {
      return std::optional(PaletteEditorTypesDeleteAction::makeForUnusedSelectedTypes(current));
    });
    return;
  }
  const plexa_model::ObjectTypeKind kind = state.shownTypeKind();
  ObjectTypeIdentifierSets unused =
      state.palette.identifiersOfTypes(kind, state.viewState.selectionIndices, PaletteEditTypeUseFlag::unused);
  ObjectTypeIdentifierSets used =
      state.palette.identifiersOfTypes(kind, state.viewState.selectionIndices, PaletteEditTypeUseFlag::used);
  auto confirmation = std::make_shared<PaletteEditorTypesDeleteConfirmationPresenter>(
      [weak = weak_from_this(), unused = std::move(unused), used = std::move(used)] {
        std::shared_ptr<PaletteEditorTypesPanePresenter> self = weak.lock();
        if (!self) return;
        // Copies: a dispatch made while another is under way runs after this call returned.
        self->store_->dispatchFromState([unused, used](const PaletteEditorState& current) {
          return paletteEditorConfirmedDeletion(current, unused, used);
        });
      });
  if (wantsShowDeleteConfirmationPopoverCallback) wantsShowDeleteConfirmationPopoverCallback(std::move(confirmation));
}

}  // namespace plexa_core
