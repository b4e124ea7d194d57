#include "plexa_core/presenters/type_editor/TypeEditorPresenter.h"

#include <utility>

namespace plexa_core {

namespace {

template <class T>
reactive::Property<T> typeEditorConstantProperty(T value) {
  return reactive::Property<T>(reactive::MutableProperty<T>(std::move(value)));
}



reactive::Property<std::optional<TypeEditorPreviewContent>> previewContentOfForm(const TypeEditorFormPresenter& form) {
  if (const auto* element = form.getIf<TypeEditorFormPresenter::ElementType>()) {
    if (!element->form.isActive())
      return typeEditorConstantProperty(std::optional(TypeEditorPreviewContent::multipleSelection()));
    return element->form.activeForm()->attributesProperty().map(
        [](const plexa_model::ElementTypeAttributes& attributes) {
          return std::optional(TypeEditorPreviewContent::elementType(attributes));
        });
  }
  if (const auto* relationship = form.getIf<TypeEditorFormPresenter::RelationshipType>()) {
    if (!relationship->form.isActive())
      return typeEditorConstantProperty(std::optional(TypeEditorPreviewContent::multipleSelection()));
    return relationship->form.activeForm()->attributesProperty().map(
        [](const plexa_model::RelationshipTypeAttributes& attributes) {
          return std::optional(TypeEditorPreviewContent::relationshipType(attributes));
        });
  }
  return typeEditorConstantProperty(std::optional<TypeEditorPreviewContent>());
}

reactive::Property<bool> draftFlagOfForm(const TypeEditorFormPresenter& form) {
  if (const auto* element = form.getIf<TypeEditorFormPresenter::ElementType>(); element && element->form.isActive())
    return element->form.activeForm()->hasDraftProperty();
  if (const auto* relationship = form.getIf<TypeEditorFormPresenter::RelationshipType>();
      relationship && relationship->form.isActive())
    return relationship->form.activeForm()->hasDraftProperty();
  return typeEditorConstantProperty(false);
}

}  // namespace

TypeEditorPresenter::TypeEditorPresenter(reactive::Property<TypeEditorFormPresenter> formPresenterProperty,
                                         bool showPreview, TypeEditorStrings strings,
                                         plexa_model::ThemeValues themeValues, bool showDebugRectsInPreview,
                                         std::shared_ptr<const vellox::TextMeasurer> textMeasurer)
    : formPresenterProperty_(std::move(formPresenterProperty)) {
  if (showPreview)
    previewPresenter_ = std::make_shared<TypeEditorPreviewPresenter>(
        makePreviewContentProperty(formPresenterProperty_), std::move(strings.previewStrings), showDebugRectsInPreview,
        std::move(themeValues), std::move(textMeasurer));
}

reactive::Property<bool> TypeEditorPresenter::makeFormHasDraftProperty() const {
  return formPresenterProperty_.flatMapLatest(&draftFlagOfForm);
}

reactive::Property<std::optional<TypeEditorPreviewContent>> TypeEditorPresenter::makePreviewContentProperty(
    const reactive::Property<TypeEditorFormPresenter>& formPresenterProperty) {
  return formPresenterProperty.flatMapLatest(&previewContentOfForm);
}

}  // namespace plexa_core
