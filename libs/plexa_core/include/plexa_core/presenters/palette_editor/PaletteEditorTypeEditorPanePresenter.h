#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <variant>

#include "plexa_core/presenters/palette_editor/PaletteEditorStore.h"
#include "plexa_core/presenters/type_editor/TypeEditorFormPresenter.h"
#include "plexa_core/presenters/type_editor/TypeEditorPresenter.h"
#include "plexa_core/services/ErrorContext.h"
#include "plexa_model/themes/ThemeValues.h"
#include "reactive/Disposable.h"
#include "reactive/Property.h"
#include "reactive/Signal.h"
#include "vellox/scene/TextMeasurer.h"

namespace plexa_core {

struct PaletteEditorTypeEditorPaneStrings {
  TypeEditorStrings typeEditorStrings;
  bool operator==(const PaletteEditorTypeEditorPaneStrings&) const = default;
};

// The model of the palette editor's pane that edits the selected type: an active form for one
// selected type, an inactive one of the shown kind for several, the empty form for none. Every
// committed edit of the form becomes an undoable editor action; a pending draft (a title still
// being typed) can be committed ahead of any other dispatch through `commitEditing`, which the
// editor's store middleware calls. A new form is made only when the tab, the selection or the
// number of shown types changes; otherwise the form follows the palette itself. Main thread only.
class PaletteEditorTypeEditorPanePresenter : public std::enable_shared_from_this<PaletteEditorTypeEditorPanePresenter> {
 private:
  struct ConstructionToken {};

 public:
  // Dispatches an action through the store the middleware was handed.
  using CommitEditing = std::function<void(PaletteEditorStore& store)>;

  // The theme values must not be null.
  static std::shared_ptr<PaletteEditorTypeEditorPanePresenter> make(
      std::shared_ptr<PaletteEditorStore> store, reactive::Signal<std::monostate> wantsFocusSignal,
      PaletteEditorTypeEditorPaneStrings strings, bool showDebugRectsInPreview,
      std::shared_ptr<const plexa_model::ThemeValues> themeValues,
      std::shared_ptr<const vellox::TextMeasurer> textMeasurer, ErrorContext errorContext);

  PaletteEditorTypeEditorPanePresenter(ConstructionToken, std::shared_ptr<PaletteEditorStore> store,
                                       reactive::Signal<std::monostate> wantsFocusSignal,
                                       PaletteEditorTypeEditorPaneStrings strings, bool showDebugRectsInPreview,
                                       std::shared_ptr<const plexa_model::ThemeValues> themeValues,
                                       std::shared_ptr<const vellox::TextMeasurer> textMeasurer,
                                       ErrorContext errorContext);
  ~PaletteEditorTypeEditorPanePresenter();
  PaletteEditorTypeEditorPanePresenter(const PaletteEditorTypeEditorPanePresenter&) = delete;
  PaletteEditorTypeEditorPanePresenter& operator=(const PaletteEditorTypeEditorPanePresenter&) = delete;

  const reactive::Property<bool>& showsEmptySelectionViewProperty();
  const reactive::Property<bool>& showsTypeEditorProperty();
  TypeEditorPresenter& typeEditorPresenter();
  const reactive::Signal<std::monostate>& wantsFocusSignal() const { return wantsFocusSignal_; }
  // Whether the latest form holds an uncommitted draft; repeats skipped.
  const reactive::Property<bool>& hasDraftProperty();

  // Commits the active form's draft through the form's own signals; nothing for another form.
  void commitDraft();
  void deselect();

  // Set by the latest active form, cleared whenever a form is about to be chosen; called by the
  // store's middleware ahead of every dispatch.
  const CommitEditing& commitEditing() const { return commitEditing_; }

 private:
  struct FormKey {
    PaletteEditorTab tab;
    PaletteEditorIndexSet selection;
    std::int64_t shownTypeCount;
    bool operator==(const FormKey&) const = default;
  };
  static FormKey formKey(const PaletteEditorState& state);

  reactive::MutableProperty<TypeEditorFormPresenter>& formStorage();
  TypeEditorFormPresenter makeFormPresenter(const PaletteEditorState& state);
  template <class T, class Form>
  TypeEditorFormPresenter makeActiveForm(const plexa_model::PaletteEditTypeValuesContext<T>& context);

  std::shared_ptr<PaletteEditorStore> store_;
  reactive::Signal<std::monostate> wantsFocusSignal_;
  PaletteEditorTypeEditorPaneStrings strings_;
  bool showDebugRectsInPreview_;
  std::shared_ptr<const plexa_model::ThemeValues> themeValues_;
  std::shared_ptr<const vellox::TextMeasurer> textMeasurer_;
  ErrorContext errorContext_;

  std::optional<reactive::Property<bool>> showsEmptySelectionViewProperty_;
  std::optional<reactive::Property<bool>> showsTypeEditorProperty_;
  std::optional<reactive::Property<bool>> hasDraftProperty_;
  std::unique_ptr<TypeEditorPresenter> typeEditorPresenter_;
  std::optional<reactive::MutableProperty<TypeEditorFormPresenter>> formStorage_;
  CommitEditing commitEditing_;
  // The latest active form's palette observation; replaced with the form.
  reactive::Disposable formObservation_;
  reactive::CompositeDisposable observations_;
};

}  // namespace plexa_core
