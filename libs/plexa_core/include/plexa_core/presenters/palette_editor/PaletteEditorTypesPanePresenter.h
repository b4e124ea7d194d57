#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <variant>

#include "plexa_core/presenters/palette_editor/PaletteEditorStore.h"
#include "plexa_core/presenters/palette_editor/PaletteEditorTypesBarLabelValue.h"
#include "plexa_core/presenters/palette_editor/PaletteEditorTypesCollectionViewPresenter.h"
#include "plexa_core/presenters/palette_editor/PaletteEditorTypesDeleteButtonToolTip.h"
#include "plexa_core/presenters/palette_editor/PaletteEditorTypesItemPresenter.h"
#include "plexa_core/services/ErrorContext.h"
#include "plexa_core/services/UUIDGenerator.h"
#include "plexa_model/themes/ThemeValues.h"
#include "reactive/Disposable.h"
#include "reactive/Property.h"
#include "reactive/Signal.h"

namespace plexa_core {

struct PaletteEditorTypesPaneStrings {
  PaletteEditorTypesItemStrings itemStrings;
  bool operator==(const PaletteEditorTypesPaneStrings&) const = default;
};

// The popover that asks before a selection of used and unused types is deleted: confirming closes
// it first, then deletes. Dismissing it calls nothing.
class PaletteEditorTypesDeleteConfirmationPresenter {
 public:
  explicit PaletteEditorTypesDeleteConfirmationPresenter(std::function<void()> callback)
      : callback_(std::move(callback)) {}
  PaletteEditorTypesDeleteConfirmationPresenter(const PaletteEditorTypesDeleteConfirmationPresenter&) = delete;
  PaletteEditorTypesDeleteConfirmationPresenter& operator=(const PaletteEditorTypesDeleteConfirmationPresenter&) = delete;

  // The popover closes when it fires.
  const reactive::Signal<std::monostate>& wantsCloseSignal();
  void confirmDelete();

 private:
  std::function<void()> callback_;
  std::optional<reactive::Pipe<std::monostate>> closePipe_;
};

// The model of the palette editor's types pane: the tab control, the grid (owned here), and the
// bar below it with its add and remove buttons and count label. Only types the diagram does not
// use can be deleted; when the selection mixes used and unused ones the pane asks first and then
// deletes the unused ones, leaving the used ones selected. Nothing is observed or dispatched at
// creation; each property follows the store from its first use. Main thread only.
class PaletteEditorTypesPanePresenter : public std::enable_shared_from_this<PaletteEditorTypesPanePresenter> {
 private:
  struct ConstructionToken {};

 public:
  using ShowDeleteConfirmationCallback =
      std::function<void(std::shared_ptr<PaletteEditorTypesDeleteConfirmationPresenter>)>;

  // The theme values must not be null.
  static std::shared_ptr<PaletteEditorTypesPanePresenter> make(
      std::shared_ptr<PaletteEditorStore> store, reactive::Observer<std::monostate> wantsMoveFocusToTypeEditorSignalObserver,
      PaletteEditorTypesPaneStrings strings, std::shared_ptr<const plexa_model::ThemeValues> themeValues,
      ErrorContext errorContext, std::shared_ptr<UUIDGenerator> uuidGenerator);

  PaletteEditorTypesPanePresenter(ConstructionToken, std::shared_ptr<PaletteEditorStore> store,
                                  reactive::Observer<std::monostate> wantsMoveFocusToTypeEditorSignalObserver,
                                  PaletteEditorTypesPaneStrings strings,
                                  std::shared_ptr<const plexa_model::ThemeValues> themeValues, ErrorContext errorContext,
                                  std::shared_ptr<UUIDGenerator> uuidGenerator);
  ~PaletteEditorTypesPanePresenter();
  PaletteEditorTypesPanePresenter(const PaletteEditorTypesPanePresenter&) = delete;
  PaletteEditorTypesPanePresenter& operator=(const PaletteEditorTypesPanePresenter&) = delete;

  // The shown tab's index, repeats skipped.
  const reactive::Property<std::int64_t>& selectedTabIndexProperty();
  const reactive::Property<bool>& canTriggerDeleteProperty();
  const reactive::Property<PaletteEditorTypesDeleteButtonToolTip>& deleteButtonToolTip();
  const reactive::Property<bool>& showsTypesCountLabelProperty();
  const reactive::Property<PaletteEditorTypesBarLabelValue>& barLabelValue();
  const reactive::Property<bool>& showsEmptyStateViewProperty();

  // Made on first use; its delete requests come back to `triggerDelete()`.
  const std::shared_ptr<PaletteEditorTypesCollectionViewPresenter>& collectionViewPresenter();

  // 0 and 1 dispatch a tab change (also to the tab shown, which empties the selection); other
  // indices do nothing.
  void selectTab(std::int64_t index);
  void createNewType();
  // Deletes the selected unused types at once when none selected is used; asks first through
  // `wantsShowDeleteConfirmationPopoverCallback` when some are; does nothing when none is unused.
  void triggerDelete();

  // Set by the pane's view to show the confirmation popover.
  ShowDeleteConfirmationCallback wantsShowDeleteConfirmationPopoverCallback;

 private:
  template <class T>
  const reactive::Property<T>& following(std::optional<reactive::Property<T>>& made,
                                         T (*derive)(const PaletteEditorState&), bool skipsRepeats);

  std::shared_ptr<PaletteEditorStore> store_;
  reactive::Observer<std::monostate> wantsMoveFocusToTypeEditorSignalObserver_;
  PaletteEditorTypesPaneStrings strings_;
  std::shared_ptr<const plexa_model::ThemeValues> themeValues_;
  ErrorContext errorContext_;
  std::shared_ptr<UUIDGenerator> uuidGenerator_;

  std::optional<reactive::Property<std::int64_t>> selectedTabIndexProperty_;
  std::optional<reactive::Property<bool>> canTriggerDeleteProperty_;
  std::optional<reactive::Property<PaletteEditorTypesDeleteButtonToolTip>> deleteButtonToolTip_;
  std::optional<reactive::Property<bool>> showsTypesCountLabelProperty_;
  std::optional<reactive::Property<PaletteEditorTypesBarLabelValue>> barLabelValue_;
  std::optional<reactive::Property<bool>> showsEmptyStateViewProperty_;
  std::shared_ptr<PaletteEditorTypesCollectionViewPresenter> collectionViewPresenter_;
  reactive::CompositeDisposable observations_;
};

}  // namespace plexa_core
