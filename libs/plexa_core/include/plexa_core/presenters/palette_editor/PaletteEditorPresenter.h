#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <variant>

#include "plexa_core/preferences/PreferenceMutableProperty.h"
#include "plexa_core/presenters/palette_editor/PaletteEditorStore.h"
#include "plexa_core/presenters/palette_editor/PaletteEditorTarget.h"
#include "plexa_core/presenters/palette_editor/PaletteEditorTypeEditorPanePresenter.h"
#include "plexa_core/presenters/palette_editor/PaletteEditorTypesPanePresenter.h"
#include "plexa_core/services/ErrorContext.h"
#include "plexa_core/services/UUIDGenerator.h"
#include "plexa_core/store/DocumentStrings.h"
#include "plexa_model/diagram/Diagram.h"
#include "plexa_model/themes/ThemeValues.h"
#include "plexa_model/types/PaletteEditChangeInfo.h"
#include "reactive/Disposable.h"
#include "reactive/Property.h"
#include "reactive/Signal.h"
#include "vellox/scene/TextMeasurer.h"

namespace plexa_core {

class PreferencesRepository;

struct PaletteEditorStrings {
  PaletteEditorTypesPaneStrings typesPaneStrings;
  PaletteEditorTypeEditorPaneStrings typeEditorPaneStrings;

  // The same card and preview texts the palette popover draws with.
  static PaletteEditorStrings of(const DocumentStrings& strings);

  bool operator==(const PaletteEditorStrings&) const = default;
};

// The model of the palette editor sheet. It owns the editor's store (over a working copy of the
// diagram's palette, with an undo history of its own) and both panes; a pending form draft lands
// as a step of its own ahead of every dispatch. Nothing reaches the document until Apply, which
// hands the edited palette to `applyPaletteHandler`; the sheet closes only when that handler
// reports the palette applied, so a refused palette keeps every edit. The shown tab is
// remembered in the preferences while the presenter lives. Main thread only.
class PaletteEditorPresenter : public std::enable_shared_from_this<PaletteEditorPresenter> {
 private:
  struct ConstructionToken {};

 public:
  // Answers whether the palette was applied to the document.
  using ApplyPaletteHandler = std::function<bool(const plexa_model::Palette&)>;
  using DiscardAlertCallback = std::function<void(bool confirmed)>;

  // The diagram is read only while the editor's state is made. Theme values must not be null.
  static std::shared_ptr<PaletteEditorPresenter> make(
      const std::optional<PaletteEditorTarget>& target, const plexa_model::Diagram& diagram,
      PaletteEditorStrings strings, bool showDebugRectsInPreview,
      std::shared_ptr<const plexa_model::ThemeValues> themeValues,
      std::shared_ptr<PreferencesRepository> preferencesRepository,
      std::shared_ptr<const vellox::TextMeasurer> textMeasurer, ErrorContext errorContext,
      std::shared_ptr<UUIDGenerator> uuidGenerator);

  PaletteEditorPresenter(ConstructionToken, PaletteEditorStrings strings, bool showDebugRectsInPreview,
                         std::shared_ptr<const plexa_model::ThemeValues> themeValues,
                         std::shared_ptr<PreferencesRepository> preferencesRepository,
                         std::shared_ptr<const vellox::TextMeasurer> textMeasurer, ErrorContext errorContext,
                         std::shared_ptr<UUIDGenerator> uuidGenerator);
  ~PaletteEditorPresenter();
  PaletteEditorPresenter(const PaletteEditorPresenter&) = delete;
  PaletteEditorPresenter& operator=(const PaletteEditorPresenter&) = delete;

  const std::shared_ptr<PaletteEditorStore>& store() const { return store_; }

  PaletteEditorTab selectedTab() const { return store_->state().viewState.tab; }
  void showElementTypes();
  void showRelationshipTypes();
  void createNewType();

  bool canUndo() const { return store_->state().undoState.canUndo(); }
  bool canRedo() const { return store_->state().undoState.canRedo(); }
  store::UndoMenuItemTitle<PaletteEditorUndoableActionTitle> undoMenuItemTitle() const {
    return store_->state().undoState.undoMenuItemTitle();
  }
  store::UndoMenuItemTitle<PaletteEditorUndoableActionTitle> redoMenuItemTitle() const {
    return store_->state().undoState.redoMenuItemTitle();
  }
  void undo();
  void redo();
  bool canRevertSelectedChanges() const;
  void revertSelectedChanges();

  void cancel();
  void discard();
  void apply();
  void showChangeCountDetailPane();

  const std::shared_ptr<PaletteEditorTypesPanePresenter>& typesPanePresenter();
  const std::shared_ptr<PaletteEditorTypeEditorPanePresenter>& typeEditorPanePresenter();

  const reactive::Property<bool>& showsCancelButtonProperty();
  const reactive::Property<bool>& showsDiscardButtonProperty();
  const reactive::Property<bool>& isApplyButtonEnabledProperty();
  const reactive::Property<std::int64_t>& changeCountBadgeValueProperty();
  const reactive::Property<bool>& showsChangeCountBadgeProperty();

  const reactive::Signal<std::monostate>& wantsCloseSheetSignal();
  const reactive::Signal<DiscardAlertCallback>& wantsShowDiscardAlertSignal();
  const reactive::Signal<plexa_model::PaletteEditChangeInfo>& wantsShowChangeCountDetailPaneSignal();

  // Set by the document presenter that made the editor.
  ApplyPaletteHandler applyPaletteHandler;

 private:
  const reactive::Property<plexa_model::PaletteEditChangeInfo>& paletteChangeInfoProperty();
  const reactive::Property<bool>& paletteHasCommittedChangesProperty();
  const reactive::Property<bool>& paletteHasCommittedOrDraftedChangesProperty();
  reactive::Pipe<std::monostate>& closeSheetPipe();

  std::shared_ptr<PaletteEditorStore> store_;
  PaletteEditorStrings strings_;
  bool showDebugRectsInPreview_;
  std::shared_ptr<const plexa_model::ThemeValues> themeValues_;
  std::shared_ptr<PreferencesRepository> preferencesRepository_;
  std::shared_ptr<const vellox::TextMeasurer> textMeasurer_;
  ErrorContext errorContext_;
  std::shared_ptr<UUIDGenerator> uuidGenerator_;

  reactive::Pipe<std::monostate> moveFocusToTypeEditorPipe_ = reactive::Signal<std::monostate>::pipe();
  std::optional<reactive::Pipe<std::monostate>> closeSheetPipe_;
  std::optional<reactive::Pipe<DiscardAlertCallback>> discardAlertPipe_;
  std::optional<reactive::Pipe<plexa_model::PaletteEditChangeInfo>> changeCountDetailPipe_;

  std::shared_ptr<PaletteEditorTypesPanePresenter> typesPanePresenter_;
  std::shared_ptr<PaletteEditorTypeEditorPanePresenter> typeEditorPanePresenter_;

  std::optional<reactive::Property<plexa_model::PaletteEditChangeInfo>> paletteChangeInfoProperty_;
  std::optional<reactive::Property<bool>> paletteHasCommittedChangesProperty_;
  std::optional<reactive::Property<bool>> paletteHasCommittedOrDraftedChangesProperty_;
  std::optional<reactive::Property<bool>> showsCancelButtonProperty_;
  std::optional<reactive::Property<bool>> showsDiscardButtonProperty_;
  std::optional<reactive::Property<bool>> isApplyButtonEnabledProperty_;
  std::optional<reactive::Property<std::int64_t>> changeCountBadgeValueProperty_;
  std::optional<reactive::Property<bool>> showsChangeCountBadgeProperty_;

  std::optional<PreferenceMutableProperty<std::optional<std::int64_t>>> tabPreference_;
  reactive::CompositeDisposable observations_;
};

}  // namespace plexa_core
