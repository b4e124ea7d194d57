#pragma once

#include <tsl/ordered_map.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <variant>
#include <vector>

#include "plexa_core/presenters/palette_editor/PaletteEditorDeleteCommandTitle.h"
#include "plexa_core/presenters/palette_editor/PaletteEditorStore.h"
#include "plexa_core/presenters/palette_editor/PaletteEditorTypesItemPresenter.h"
#include "plexa_core/services/ErrorContext.h"
#include "plexa_core/services/UUIDGenerator.h"
#include "plexa_model/themes/ThemeValues.h"
#include "plexa_model/types/ObjectType.h"
#include "reactive/Disposable.h"
#include "reactive/Property.h"
#include "reactive/Signal.h"

namespace plexa_core {

enum class PaletteEditorTypesSection { main };

// One card of the palette editor's types grid: the type it stands for, so that a type keeps its
// cell when it moves.
struct PaletteEditorTypesItem {
  plexa_model::ObjectTypeIdentifier typeIdentifier;
  bool operator==(const PaletteEditorTypesItem&) const = default;
};

}  // namespace plexa_core

template <>
struct std::hash<plexa_core::PaletteEditorTypesItem> {
  std::size_t operator()(const plexa_core::PaletteEditorTypesItem& item) const noexcept {
    return std::hash<plexa_model::ObjectTypeIdentifier>()(item.typeIdentifier);
  }
};

namespace plexa_core {

// Always the one section `main` with the shown tab's types in palette order.
using PaletteEditorTypesContent = tsl::ordered_map<PaletteEditorTypesSection, std::vector<PaletteEditorTypesItem>>;

struct PaletteEditorTypesContentUpdate {
  PaletteEditorTypesContent content;
  // Whether the grid animates to the new content: a change within the tab, not a tab switch.
  bool shouldAnimate = false;
  bool operator==(const PaletteEditorTypesContentUpdate&) const = default;
};

// The collection presenter's bookkeeping for one type: the item presenter handed to the view and
// the three inputs it follows.
struct PaletteEditorTypesItemPresenterEntry {
  std::shared_ptr<PaletteEditorTypesItemPresenter> presenter;
  reactive::MutableProperty<PaletteEditorTypeData> typeDataMutableProperty;
  reactive::MutableProperty<bool> isSelectedMutableProperty;
  reactive::MutableProperty<std::optional<PaletteEditorTypeHighlightKind>> highlightKindMutableProperty;
  // The change token of the type's entry when its data was last read: the data is read again
  // when the palette's token differs.
  std::optional<plexa_model::PaletteEditChangeToken> changeToken;
};

// The model behind the palette editor's grid of type cards, on the editor's store: the content
// of the shown tab with its animation flag, one item presenter per type (made on first request,
// kept for this presenter's life and kept in step with the store by type identifier), the
// selected indices, the view's selection, highlight and reorder requests and the grid's commands.
// Per dispatch it compares only what it kept of the state before: the shown identifiers (while
// the content is observed), the selected and highlighted identifiers and the tokens of the types
// that have an item presenter. Main thread only.
class PaletteEditorTypesCollectionViewPresenter
    : public std::enable_shared_from_this<PaletteEditorTypesCollectionViewPresenter> {
 private:
  struct ConstructionToken {};

 public:
  // Starts following the store for the item presenters; the theme values must not be null.
  static std::shared_ptr<PaletteEditorTypesCollectionViewPresenter> make(
      std::shared_ptr<PaletteEditorStore> store, reactive::Observer<std::monostate> wantsMoveFocusToTypeEditorSignalObserver,
      PaletteEditorTypesItemStrings itemStrings, std::shared_ptr<const plexa_model::ThemeValues> themeValues,
      std::shared_ptr<UUIDGenerator> uuidGenerator, ErrorContext errorContext);

  PaletteEditorTypesCollectionViewPresenter(ConstructionToken, std::shared_ptr<PaletteEditorStore> store,
                                            reactive::Observer<std::monostate> wantsMoveFocusToTypeEditorSignalObserver,
                                            PaletteEditorTypesItemStrings itemStrings,
                                            std::shared_ptr<const plexa_model::ThemeValues> themeValues,
                                            std::shared_ptr<UUIDGenerator> uuidGenerator, ErrorContext errorContext);
  ~PaletteEditorTypesCollectionViewPresenter();
  PaletteEditorTypesCollectionViewPresenter(const PaletteEditorTypesCollectionViewPresenter&) = delete;
  PaletteEditorTypesCollectionViewPresenter& operator=(const PaletteEditorTypesCollectionViewPresenter&) = delete;

  PaletteEditorStore& store() const { return *store_; }

  // Each start sends the current content first, then the content whenever the shown types or
  // their order change (not for edits of a type's values, the selection or highlights).
  const reactive::SignalProducer<PaletteEditorTypesContentUpdate>& contentSignalProducer();

  // The item presenter of the type at a position of the shown tab: the same one for a type for
  // as long as this presenter lives, also after the type moved or came back through undo. A
  // position outside the shown types stops the program.
  std::shared_ptr<PaletteEditorTypesItemPresenter> presenterForItem(std::int64_t index);

  // Sent again when the number of shown types changes, so that the view re-applies the selection
  // to its new content.
  const reactive::Property<PaletteEditorIndexSet>& selectionIndicesProperty();

  bool canClearSelection() const;
  bool canDuplicate() const;
  // Something selected that the diagram does not use.
  bool canTriggerDelete() const;
  PaletteEditorDeleteCommandTitle deleteCommandTitle() const;
  bool canRevertChangesOnSelection() const;
  // A gap from 0 to the number of shown types, with something selected.
  bool canReorderSelection(std::int64_t targetIndex) const;
  bool canMoveFocusToTypeEditor() const;

  // Requests of the view, each dispatched at once; undoable ones are made from the state at
  // their turn, and what making them throws goes to the store's error handler.
  void clearSelection();
  void selectItems(PaletteEditorIndexSet indices);
  void updateSelectionForContextMenu(std::int64_t index);
  void highlightItems(PaletteEditorIndexSet indices, PaletteEditorTypeHighlightKind kind);
  void unhighlightItems(PaletteEditorIndexSet indices);
  void createNewType();
  // Nothing without a selection.
  void duplicate();
  void revertChangesOnSelection();
  // Nothing unless `canReorderSelection(targetIndex)`.
  void reorderSelection(std::int64_t targetIndex);
  // Calls `wantsTriggerDeleteCallback` when `canTriggerDelete()`.
  void triggerDelete();
  // Sends on the observer when exactly one type is selected.
  void moveFocusToTypeEditor();

  // Set by the owner, which decides how to delete.
  std::function<void()> wantsTriggerDeleteCallback;

 private:
  using Entry = PaletteEditorTypesItemPresenterEntry;

  void startFollowingStore();
  void refreshTypeData(const PaletteEditorState& state);
  void refreshSelection(const PaletteEditorState& state);
  void refreshHighlights(const PaletteEditorState& state);
  void noteTabForAnimation(const PaletteEditorState& state);
  PaletteEditorTypesContentUpdate currentContentUpdate(const PaletteEditorState& state) const;
  Entry* entryFor(const plexa_model::ObjectTypeIdentifier& identifier);

  std::shared_ptr<PaletteEditorStore> store_;
  reactive::Observer<std::monostate> wantsMoveFocusToTypeEditorSignalObserver_;
  PaletteEditorTypesItemStrings itemStrings_;
  std::shared_ptr<const plexa_model::ThemeValues> themeValues_;
  std::shared_ptr<UUIDGenerator> uuidGenerator_;
  ErrorContext errorContext_;

  // Entries are added, never removed.
  std::unordered_map<plexa_model::ObjectTypeIdentifier, std::unique_ptr<Entry>> itemPresenterEntries_;
  std::unordered_set<plexa_model::ObjectTypeIdentifier> selectedIdentifiers_;
  std::unordered_map<plexa_model::ObjectTypeIdentifier, PaletteEditorTypeHighlightKind> highlightedIdentifiers_;

  std::optional<reactive::SignalProducer<PaletteEditorTypesContentUpdate>> contentSignalProducer_;
  // The animation flag: whether the latest state kept the tab of the one before.
  bool shouldAnimate_ = false;
  PaletteEditorTab tabForAnimation_ = PaletteEditorTab::elementTypes;

  std::optional<reactive::Property<PaletteEditorIndexSet>> selectionIndicesProperty_;

  reactive::CompositeDisposable observations_;
};

}  // namespace plexa_core
