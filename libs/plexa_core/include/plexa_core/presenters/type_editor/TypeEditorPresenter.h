#pragma once

#include <memory>
#include <optional>

#include "plexa_core/canvas/TypeEditorPreviewContentComponent.h"
#include "plexa_core/presenters/type_editor/TypeEditorFormPresenter.h"
#include "plexa_core/presenters/type_editor/TypeEditorPreviewPresenter.h"
#include "plexa_model/themes/ThemeValues.h"
#include "reactive/Property.h"
#include "vellox/scene/TextMeasurer.h"

namespace plexa_core {

// The localized texts of a type editor.
struct TypeEditorStrings {
  TypeEditorPreviewStrings previewStrings;

  bool operator==(const TypeEditorStrings&) const = default;
};

// The shell around the form a type editor shows, in the palette popover and in the palette
// editor alike: it follows the host's current form and, when a preview was asked for, feeds the
// preview with that form's attributes. Only the latest form is followed; a form that was
// switched away from no longer reaches the preview.
class TypeEditorPresenter {
 public:
  TypeEditorPresenter(reactive::Property<TypeEditorFormPresenter> formPresenterProperty, bool showPreview,
                      TypeEditorStrings strings, plexa_model::ThemeValues themeValues, bool showDebugRectsInPreview,
                      std::shared_ptr<const vellox::TextMeasurer> textMeasurer);
  TypeEditorPresenter(const TypeEditorPresenter&) = delete;
  TypeEditorPresenter& operator=(const TypeEditorPresenter&) = delete;

  const reactive::Property<TypeEditorFormPresenter>& formPresenterProperty() const { return formPresenterProperty_; }
  // Null unless the preview was asked for.
  const std::shared_ptr<TypeEditorPreviewPresenter>& previewPresenter() const { return previewPresenter_; }

  // Whether the current form holds an uncommitted draft: false for an inactive form and for
  // none, and at once the form's own flag for an active one.
  reactive::Property<bool> makeFormHasDraftProperty() const;

  // What the preview shows for the current form: the active form's attributes, the
  // multiple-selection note for an inactive form, nothing for none.
  static reactive::Property<std::optional<TypeEditorPreviewContent>> makePreviewContentProperty(
      const reactive::Property<TypeEditorFormPresenter>& formPresenterProperty);

 private:
  reactive::Property<TypeEditorFormPresenter> formPresenterProperty_;
  std::shared_ptr<TypeEditorPreviewPresenter> previewPresenter_;
};

}  // namespace plexa_core
