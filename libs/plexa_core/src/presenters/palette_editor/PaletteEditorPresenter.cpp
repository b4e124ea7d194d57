#include "plexa_core/presenters/palette_editor/PaletteEditorPresenter.h"

#include <utility>

#include "plexa_core/preferences/PreferenceKeys.h"
#include "plexa_core/preferences/PreferencesRepository.h"
#include "plexa_core/presenters/palette/PalettePresenter.h"

namespace plexa_core {

namespace {

PaletteEditorTab paletteEditorInitialTab(const std::optional<PaletteEditorTarget>& target,
                                         PreferencesRepository& preferencesRepository) {
  if (target) return target->targetTab();
  // Anything but a known index counts as nothing stored.
  std::optional<std::int64_t> stored = preferencesRepository.value(preference_keys::paletteEditorSelectedTabIndex());
  if (stored)
    if (std::optional<PaletteEditorTab> tab = paletteEditorTab(*stored)) return *tab;
  return PaletteEditorTab::elementTypes;
}

}  // namespace

PaletteEditorStrings PaletteEditorStrings::of(const DocumentStrings& strings) {
  const PaletteStrings palette = PaletteStrings::of(strings);
  return PaletteEditorStrings{PaletteEditorTypesPaneStrings{PaletteEditorTypesItemStrings{palette.itemStrings.typeCellCardStrings}},
                              PaletteEditorTypeEditorPaneStrings{palette.typeEditorStrings}};
}

std::shared_ptr<PaletteEditorPresenter> PaletteEditorPresenter::make(
    const std::optional<PaletteEditorTarget>& target, const plexa_model::Diagram& diagram, PaletteEditorStrings strings,
    bool showDebugRectsInPreview, std::shared_ptr<const plexa_model::ThemeValues> themeValues,
    std::shared_ptr<PreferencesRepository> preferencesRepository,
    std::shared_ptr<const vellox::TextMeasurer> textMeasurer, ErrorContext errorContext,
    std::shared_ptr<UUIDGenerator> uuidGenerator) {
  const PaletteEditorTab initialTab = paletteEditorInitialTab(target, *preferencesRepository);
  auto presenter = std::make_shared<PaletteEditorPresenter>(
      ConstructionToken{}, std::move(strings), showDebugRectsInPreview, std::move(themeValues),
      std::move(preferencesRepository), std::move(textMeasurer), errorContext, uuidGenerator);

  // The one middleware: a pending form draft lands as its own step before whatever comes.
  auto middleware = [weak = std::weak_ptr<PaletteEditorPresenter>(presenter)](const PaletteEditorStore::Incoming&,
                                                                               PaletteEditorStore& store) {
    std::shared_ptr<PaletteEditorPresenter> self = weak.lock();
    if (!self || !self->typeEditorPanePresenter_) return;
    // A copy: landing the draft may make a new form, which clears the pane's hook.
    PaletteEditorTypeEditorPanePresenter::CommitEditing commit = self->typeEditorPanePresenter_->commitEditing();
    if (commit) commit(store);
  };
  presenter->store_ = makePaletteEditorStore(std::make_shared<PaletteEditorReducer>(errorContext, uuidGenerator),
                                             PaletteEditorState(PaletteEditorStateConfiguration{initialTab, diagram}),
                                             std::move(middleware));

  if (target && target->is<PaletteEditorTarget::Type>())
    presenter->store_->dispatchFromState(
        [identifier = target->as<PaletteEditorTarget::Type>().type](const PaletteEditorState& state) {
          return std::optional<PaletteEditorRegularAction>(
              PaletteEditorTypesSelectionAction::set(PaletteEditorIndexSet{state.palette.indexOfType(identifier)}));
        });

  // The shown tab goes to the preferences at once and at every change, while the editor lives.
  PaletteEditorPresenter& self = *presenter;
  self.tabPreference_.emplace(
      self.preferencesRepository_->mutableProperty(preference_keys::paletteEditorSelectedTabIndex()));
  self.tabPreference_->setValue(index(self.store_->state().viewState.tab));
  auto lastTab = std::make_shared<PaletteEditorTab>(self.store_->state().viewState.tab);
  self.observations_ += self.store_->observeState(
      [preference = *self.tabPreference_, lastTab](const PaletteEditorState& state) mutable {
        if (state.viewState.tab == *lastTab) return;
        *lastTab = state.viewState.tab;
        preference.setValue(index(state.viewState.tab));
      });
  return presenter;
}

PaletteEditorPresenter::PaletteEditorPresenter(ConstructionToken, PaletteEditorStrings strings,
                                               bool showDebugRectsInPreview,
                                               std::shared_ptr<const plexa_model::ThemeValues> themeValues,
                                               std::shared_ptr<PreferencesRepository> preferencesRepository,
                                               std::shared_ptr<const vellox::TextMeasurer> textMeasurer,
                                               ErrorContext errorContext, std::shared_ptr<UUIDGenerator> uuidGenerator)
    : strings_(std::move(strings)),
      showDebugRectsInPreview_(showDebugRectsInPreview),
      themeValues_(std::move(themeValues)),
      preferencesRepository_(std::move(preferencesRepository)),
      textMeasurer_(std::move(textMeasurer)),
      errorContext_(std::move(errorContext)),
      uuidGenerator_(std::move(uuidGenerator)) {}

PaletteEditorPresenter::~PaletteEditorPresenter() { observations_.dispose(); }

void PaletteEditorPresenter::showElementTypes() {
  store_->dispatch(PaletteEditorTabChangeAction{PaletteEditorTab::elementTypes});
}

void PaletteEditorPresenter::showRelationshipTypes() {
  store_->dispatch(PaletteEditorTabChangeAction{PaletteEditorTab::relationshipTypes});
}

void PaletteEditorPresenter::createNewType() {
  store_->dispatchFromState([uuidGenerator = uuidGenerator_](const PaletteEditorState& state) {
    return std::optional<PaletteEditorUndoableAction>(makePaletteEditorTypeCreateAction(state, *uuidGenerator));
  });
}

void PaletteEditorPresenter::undo() { store_->dispatch(PaletteEditorAction::undo()); }
void PaletteEditorPresenter::redo() { store_->dispatch(PaletteEditorAction::redo()); }

bool PaletteEditorPresenter::canRevertSelectedChanges() const {
  const PaletteEditorState& state = store_->state();
  return state.palette.canRevertChangesOfTypes(state.shownTypeKind(), state.viewState.selectionIndices);
}

void PaletteEditorPresenter::revertSelectedChanges() {
  store_->dispatchFromState([](const PaletteEditorState& state) {
    return std::optional<PaletteEditorUndoableAction>(PaletteEditorTypesChangesRevertAction::makeForSelection(state));
  });
}

void PaletteEditorPresenter::cancel() {
  if (!paletteHasCommittedOrDraftedChangesProperty().value()) closeSheetPipe().input.send(std::monostate{});
}

void PaletteEditorPresenter::discard() {
  if (!paletteHasCommittedOrDraftedChangesProperty().value()) return;
  if (!discardAlertPipe_) return;  // nobody could answer the alert
  discardAlertPipe_->input.send([weak = weak_from_this()](bool confirmed) {
    if (!confirmed) return;
    if (std::shared_ptr<PaletteEditorPresenter> self = weak.lock()) self->closeSheetPipe().input.send(std::monostate{});
  });
}

void PaletteEditorPresenter::apply() {
  typeEditorPanePresenter()->commitDraft();
  if (!paletteHasCommittedChangesProperty().value()) return;
  const plexa_model::Palette palette = store_->state().palette.makePalette();
  // A palette the document refused leaves the sheet open with every edit.
  if (!applyPaletteHandler || !applyPaletteHandler(palette)) return;
  closeSheetPipe().input.send(std::monostate{});
}

void PaletteEditorPresenter::showChangeCountDetailPane() {
  plexa_model::PaletteEditChangeInfo info = store_->state().palette.changeInfo();
  wantsShowChangeCountDetailPaneSignal();
  changeCountDetailPipe_->input.send(info);
}

const std::shared_ptr<PaletteEditorTypesPanePresenter>& PaletteEditorPresenter::typesPanePresenter() {
  if (!typesPanePresenter_)
    typesPanePresenter_ = PaletteEditorTypesPanePresenter::make(store_, moveFocusToTypeEditorPipe_.input,
                                                                strings_.typesPaneStrings, themeValues_, errorContext_,
                                                                uuidGenerator_);
  return typesPanePresenter_;
}

const std::shared_ptr<PaletteEditorTypeEditorPanePresenter>& PaletteEditorPresenter::typeEditorPanePresenter() {
  if (!typeEditorPanePresenter_)
    typeEditorPanePresenter_ = PaletteEditorTypeEditorPanePresenter::make(
        store_, moveFocusToTypeEditorPipe_.output, strings_.typeEditorPaneStrings, showDebugRectsInPreview_,
        themeValues_, textMeasurer_, errorContext_);
  return typeEditorPanePresenter_;
}

const reactive::Property<plexa_model::PaletteEditChangeInfo>& PaletteEditorPresenter::paletteChangeInfoProperty() {
  if (!paletteChangeInfoProperty_) {
    reactive::MutableProperty<plexa_model::PaletteEditChangeInfo> property(store_->state().palette.changeInfo());
    observations_ += store_->observeState([property](const PaletteEditorState& state) mutable {
      plexa_model::PaletteEditChangeInfo info = state.palette.changeInfo();
      if (!(info == property.value())) property.setValue(std::move(info));
    });
    paletteChangeInfoProperty_.emplace(property);
  }
  return *paletteChangeInfoProperty_;
}

const reactive::Property<bool>& PaletteEditorPresenter::paletteHasCommittedChangesProperty() {
  if (!paletteHasCommittedChangesProperty_)
    paletteHasCommittedChangesProperty_.emplace(
        paletteChangeInfoProperty()
            .map([](const plexa_model::PaletteEditChangeInfo& info) { return info.hasChanges(); })
            .skipRepeats());
  return *paletteHasCommittedChangesProperty_;
}

const reactive::Property<bool>& PaletteEditorPresenter::paletteHasCommittedOrDraftedChangesProperty() {
  if (!paletteHasCommittedOrDraftedChangesProperty_)
    paletteHasCommittedOrDraftedChangesProperty_.emplace(
        reactive::combineLatest(paletteHasCommittedChangesProperty(), typeEditorPanePresenter()->hasDraftProperty())
            .map([](const std::pair<bool, bool>& flags) { return flags.first || flags.second; })
            .skipRepeats());
  return *paletteHasCommittedOrDraftedChangesProperty_;
}

const reactive::Property<bool>& PaletteEditorPresenter::showsCancelButtonProperty() {
  if (!showsCancelButtonProperty_)
    showsCancelButtonProperty_.emplace(paletteHasCommittedOrDraftedChangesProperty().map([](bool changed) { return !changed; }));
  return *showsCancelButtonProperty_;
}

const reactive::Property<bool>& PaletteEditorPresenter::showsDiscardButtonProperty() {
  if (!showsDiscardButtonProperty_) showsDiscardButtonProperty_.emplace(paletteHasCommittedOrDraftedChangesProperty());
  return *showsDiscardButtonProperty_;
}

const reactive::Property<bool>& PaletteEditorPresenter::isApplyButtonEnabledProperty() {
  if (!isApplyButtonEnabledProperty_) isApplyButtonEnabledProperty_.emplace(paletteHasCommittedOrDraftedChangesProperty());
  return *isApplyButtonEnabledProperty_;
}

const reactive::Property<std::int64_t>& PaletteEditorPresenter::changeCountBadgeValueProperty() {
  if (!changeCountBadgeValueProperty_)
    changeCountBadgeValueProperty_.emplace(paletteChangeInfoProperty().map(
        [](const plexa_model::PaletteEditChangeInfo& info) { return info.totalCount(); }));
  return *changeCountBadgeValueProperty_;
}

const reactive::Property<bool>& PaletteEditorPresenter::showsChangeCountBadgeProperty() {
  if (!showsChangeCountBadgeProperty_)
    showsChangeCountBadgeProperty_.emplace(paletteChangeInfoProperty().map(
        [](const plexa_model::PaletteEditChangeInfo& info) { return info.totalCount() > 0; }));
  return *showsChangeCountBadgeProperty_;
}

reactive::Pipe<std::monostate>& PaletteEditorPresenter::closeSheetPipe() {
  if (!closeSheetPipe_) closeSheetPipe_.emplace(reactive::Signal<std::monostate>::pipe());
  return *closeSheetPipe_;
}

const reactive::Signal<std::monostate>& PaletteEditorPresenter::wantsCloseSheetSignal() { return closeSheetPipe().output; }

const reactive::Signal<PaletteEditorPresenter::DiscardAlertCallback>& PaletteEditorPresenter::wantsShowDiscardAlertSignal() {
  if (!discardAlertPipe_) discardAlertPipe_.emplace(reactive::Signal<DiscardAlertCallback>::pipe());
  return discardAlertPipe_->output;
}

const reactive::Signal<plexa_model::PaletteEditChangeInfo>& PaletteEditorPresenter::wantsShowChangeCountDetailPaneSignal() {
  if (!changeCountDetailPipe_)
    changeCountDetailPipe_.emplace(reactive::Signal<plexa_model::PaletteEditChangeInfo>::pipe());
  return changeCountDetailPipe_->output;
}

}  // namespace plexa_core
