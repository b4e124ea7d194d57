#include "plexa_core/presenters/palette_editor/PaletteEditorTypeEditorPanePresenter.h"

#include <utility>

namespace plexa_core {

namespace {

template <class T>
struct PaletteEditorPaneTypeTraits;

template <>
struct PaletteEditorPaneTypeTraits<plexa_model::ElementType> {
  static plexa_model::ObjectTypeIdentifier identifier(const toolwerk::IdentifierOf<plexa_model::ElementType>& raw) {
    return plexa_model::ObjectTypeIdentifier::elementType(raw);
  }
  static plexa_model::ObjectTypeAttributes attributes(const plexa_model::ElementTypeAttributes& attributes) {
    return plexa_model::ObjectTypeAttributes::Scoped::elementType(attributes);
  }
  static TypeEditorFormPresenter form(std::shared_ptr<ElementTypeEditorActiveFormPresenter> form) {
    return TypeEditorFormPresenter::elementType(ElementTypeEditorFormPresenter::active(std::move(form)));
  }
};

template <>
struct PaletteEditorPaneTypeTraits<plexa_model::RelationshipType> {
  static plexa_model::ObjectTypeIdentifier identifier(const toolwerk::IdentifierOf<plexa_model::RelationshipType>& raw) {
    return plexa_model::ObjectTypeIdentifier::relationshipType(raw);
  }
  static plexa_model::ObjectTypeAttributes attributes(const plexa_model::RelationshipTypeAttributes& attributes) {
    return plexa_model::ObjectTypeAttributes::Scoped::relationshipType(attributes);
  }
  static TypeEditorFormPresenter form(std::shared_ptr<RelationshipTypeEditorActiveFormPresenter> form) {
    return TypeEditorFormPresenter::relationshipType(RelationshipTypeEditorFormPresenter::active(std::move(form)));
  }
};

}  // namespace

std::shared_ptr<PaletteEditorTypeEditorPanePresenter> PaletteEditorTypeEditorPanePresenter::make(
    std::shared_ptr<PaletteEditorStore> store, reactive::Signal<std::monostate> wantsFocusSignal,
    PaletteEditorTypeEditorPaneStrings strings, bool showDebugRectsInPreview,
    std::shared_ptr<const plexa_model::ThemeValues> themeValues, std::shared_ptr<const vellox::TextMeasurer> textMeasurer,
    ErrorContext errorContext) {
  return std::make_shared<PaletteEditorTypeEditorPanePresenter>(
      ConstructionToken{}, std::move(store), std::move(wantsFocusSignal), std::move(strings), showDebugRectsInPreview,
      std::move(themeValues), std::move(textMeasurer), std::move(errorContext));
}

PaletteEditorTypeEditorPanePresenter::PaletteEditorTypeEditorPanePresenter(
    ConstructionToken, std::shared_ptr<PaletteEditorStore> store, reactive::Signal<std::monostate> wantsFocusSignal,
    PaletteEditorTypeEditorPaneStrings strings, bool showDebugRectsInPreview,
    std::shared_ptr<const plexa_model::ThemeValues> themeValues, std::shared_ptr<const vellox::TextMeasurer> textMeasurer,
    ErrorContext errorContext)
    : store_(std::move(store)),
      wantsFocusSignal_(std::move(wantsFocusSignal)),
      strings_(std::move(strings)),
      showDebugRectsInPreview_(showDebugRectsInPreview),
      themeValues_(std::move(themeValues)),
      textMeasurer_(std::move(textMeasurer)),
      errorContext_(std::move(errorContext)) {}

PaletteEditorTypeEditorPanePresenter::~PaletteEditorTypeEditorPanePresenter() {
  formObservation_.dispose();
  observations_.dispose();
}

PaletteEditorTypeEditorPanePresenter::FormKey PaletteEditorTypeEditorPanePresenter::formKey(
    const PaletteEditorState& state) {
  return FormKey{state.viewState.tab, state.viewState.selectionIndices,
                 state.palette.numberOfTypes(state.shownTypeKind())};
}

const reactive::Property<bool>& PaletteEditorTypeEditorPanePresenter::showsEmptySelectionViewProperty() {
  if (!showsEmptySelectionViewProperty_) {
    reactive::MutableProperty<bool> property(store_->state().viewState.selectionIndices.empty());
    observations_ += store_->observeState(
        [property](const PaletteEditorState& state) mutable { property.setValue(state.viewState.selectionIndices.empty()); });
    showsEmptySelectionViewProperty_.emplace(property);
  }
  return *showsEmptySelectionViewProperty_;
}

const reactive::Property<bool>& PaletteEditorTypeEditorPanePresenter::showsTypeEditorProperty() {
  if (!showsTypeEditorProperty_)
    showsTypeEditorProperty_.emplace(showsEmptySelectionViewProperty().map([](bool empty) { return !empty; }));
  return *showsTypeEditorProperty_;
}

reactive::MutableProperty<TypeEditorFormPresenter>& PaletteEditorTypeEditorPanePresenter::formStorage() {
  if (!formStorage_) {
    // Observed before the first form is made, so that a new form is chosen before the one it
    // replaces reads a palette that may have lost its type.
    auto lastKey = std::make_shared<FormKey>(formKey(store_->state()));
    observations_ += store_->observeState(
        [weak = weak_from_this(), lastKey](const PaletteEditorState& state) {
          std::shared_ptr<PaletteEditorTypeEditorPanePresenter> self = weak.lock();
          if (!self) return;
          FormKey key = formKey(state);
          if (key == *lastKey) return;
          *lastKey = std::move(key);
          self->formStorage_->setValue(self->makeFormPresenter(state));
        });
    formStorage_.emplace(makeFormPresenter(store_->state()));
  }
  return *formStorage_;
}

TypeEditorPresenter& PaletteEditorTypeEditorPanePresenter::typeEditorPresenter() {
  if (!typeEditorPresenter_)
    typeEditorPresenter_ = std::make_unique<TypeEditorPresenter>(
        reactive::Property<TypeEditorFormPresenter>(formStorage()), true, strings_.typeEditorStrings, *themeValues_,
        showDebugRectsInPreview_, textMeasurer_);
  return *typeEditorPresenter_;
}

const reactive::Property<bool>& PaletteEditorTypeEditorPanePresenter::hasDraftProperty() {
  if (!hasDraftProperty_) hasDraftProperty_.emplace(typeEditorPresenter().makeFormHasDraftProperty().skipRepeats());
  return *hasDraftProperty_;
}

TypeEditorFormPresenter PaletteEditorTypeEditorPanePresenter::makeFormPresenter(const PaletteEditorState& state) {
  // A draft of the form being replaced must not land through the store any more.
  commitEditing_ = nullptr;
  formObservation_.dispose();
  formObservation_ = reactive::Disposable();
  const PaletteEditorIndexSet& selection = state.viewState.selectionIndices;
  if (selection.empty()) return TypeEditorFormPresenter::empty();
  if (selection.size() > 1)
    return state.viewState.tab == PaletteEditorTab::elementTypes
               ? TypeEditorFormPresenter::elementType(ElementTypeEditorFormPresenter::inactive())
               : TypeEditorFormPresenter::relationshipType(RelationshipTypeEditorFormPresenter::inactive());
  const std::int64_t index = *selection.begin();
  std::optional<TypeEditorFormPresenter> form = errorContext_.execute([&] {
    plexa_model::PaletteEditObjectTypeValuesContext context =
        state.palette.valuesContextForType(state.shownTypeKind(), index);
    if (const auto* element = context.elementTypeValueIfPresent())
      return makeActiveForm<plexa_model::ElementType, ElementTypeEditorActiveFormPresenter>(*element);
    return makeActiveForm<plexa_model::RelationshipType, RelationshipTypeEditorActiveFormPresenter>(
        context.relationshipTypeValue());
  });
  return form ? std::move(*form) : TypeEditorFormPresenter::empty();
}

template <class T, class Form>
TypeEditorFormPresenter PaletteEditorTypeEditorPanePresenter::makeActiveForm(
    const plexa_model::PaletteEditTypeValuesContext<T>& context) {
  using Traits = PaletteEditorPaneTypeTraits<T>;
  using Values = typename T::Values;
  using Attributes = typename Values::Attributes;
  auto form = std::make_shared<Form>(context.initialValues, *themeValues_);
  const plexa_model::ObjectTypeIdentifier identifier = Traits::identifier(context.identifier);
  auto makeTitleAction = [identifier](const PaletteEditorState& state, const std::optional<std::string>& title) {
    return PaletteEditorTypeTitleChangeAction::make(state, identifier, title);
  };
  auto makeAttributesAction = [identifier](const PaletteEditorState& state, const Attributes& attributes) {
    return PaletteEditorTypeAttributesChangeAction::make(state, identifier, Traits::attributes(attributes));
  };
  std::weak_ptr<PaletteEditorTypeEditorPanePresenter> weakSelf = weak_from_this();

  // The form's own commits: built from the state when their turn comes. The observations end
  // with the form's pipes.
  form->didUpdateTitleSignal().observe([weakSelf, makeTitleAction](const std::optional<std::string>& title) {
    std::shared_ptr<PaletteEditorTypeEditorPanePresenter> self = weakSelf.lock();
    if (!self) return;
    self->store_->dispatchFromState([makeTitleAction, title](const PaletteEditorState& state) {
      return std::optional<PaletteEditorUndoableAction>(makeTitleAction(state, title));
    });
  });
  form->didUpdateAttributesSignal().observe([weakSelf, makeAttributesAction](const Attributes& attributes) {
    std::shared_ptr<PaletteEditorTypeEditorPanePresenter> self = weakSelf.lock();
    if (!self) return;
    self->store_->dispatchFromState([makeAttributesAction, attributes](const PaletteEditorState& state) {
      return std::optional<PaletteEditorUndoableAction>(makeAttributesAction(state, attributes));
    });
  });

  // A draft lands through the dispatch the middleware hands over, ahead of the incoming action.
  std::weak_ptr<Form> weakForm = form;
  commitEditing_ = [weakForm, weakSelf, makeTitleAction, makeAttributesAction](PaletteEditorStore& store) {
    std::shared_ptr<Form> form = weakForm.lock();
    std::shared_ptr<PaletteEditorTypeEditorPanePresenter> self = weakSelf.lock();
    if (!form || !self || !form->draftValues()) return;
    typename Form::CommitHandler handler;
    handler.didUpdateTitleCallback = [&store, &self, &makeTitleAction](const std::optional<std::string>& title) {
      self->errorContext_.execute([&] { store.dispatch(makeTitleAction(store.state(), title).wrapped()); });
      return true;
    };
    handler.didUpdateAttributesCallback = [&store, &self, &makeAttributesAction](const Attributes& attributes) {
      self->errorContext_.execute([&] { store.dispatch(makeAttributesAction(store.state(), attributes).wrapped()); });
      return true;
    };
    form->commitDraft(handler);
  };

  // Later states: the form takes the palette's values when they moved under it (undo, redo,
  // revert), after landing a draft of its own.
  formObservation_ = store_->observeState([weakForm, weakSelf, getValues = context.getValues](const PaletteEditorState& state) {
    std::shared_ptr<Form> form = weakForm.lock();
    std::shared_ptr<PaletteEditorTypeEditorPanePresenter> self = weakSelf.lock();
    if (!form || !self) return;
    self->errorContext_.execute([&] {
      Values palettesValues = getValues(state.palette);
      if (form->values() == palettesValues) return;
      form->commitDraft();
      palettesValues = getValues(state.palette);
      if (form->values() == palettesValues) return;
      form->resetValues(std::move(palettesValues));
    });
  });
  return Traits::form(std::move(form));
}

void PaletteEditorTypeEditorPanePresenter::commitDraft() {
  const TypeEditorFormPresenter form = typeEditorPresenter().formPresenterProperty().value();
  if (const auto* element = form.getIf<TypeEditorFormPresenter::ElementType>()) {
    if (element->form.isActive()) element->form.activeForm()->commitDraft();
  } else if (const auto* relationship = form.getIf<TypeEditorFormPresenter::RelationshipType>()) {
    if (relationship->form.isActive()) relationship->form.activeForm()->commitDraft();
  }
}

void PaletteEditorTypeEditorPanePresenter::deselect() {
  store_->dispatch(PaletteEditorTypesSelectionAction::clear());
}

}  // namespace plexa_core
