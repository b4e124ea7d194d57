#pragma once

// The type editor's form of an element type: title, shape, colour scheme, and the format and
// alignment of the caption. Every control shows a value of the active form presenter and sends
// the user's change back to it; an inactive presenter (several types selected) disables them all.
// Main thread only.

// The core before Qt: Qt's keyword macros would break its declarations.
#include "plexa_app/type_editor/TypeEditorViewController.h"
#include "plexa_core/presenters/type_editor/TypeEditorFormPresenter.h"
#include "plexa_model/types/ElementTypeAttributes.h"

#include <memory>
#include <optional>
#include <unordered_map>

#include <QPointer>

#include "plexa_app/type_editor/TypeEditorMenuItem.h"

namespace color_picker {
class ColorPickerButton;
}
namespace panewerk {
class SegmentedControl;
}

namespace plexa_app {

class TypeEditorFormPopUpButton;
class TypeEditorFormTextField;

class ElementTypeEditorFormViewController final
    : public TypeEditorKindFormViewController<plexa_core::ElementTypeEditorActiveFormPresenter> {
 public:
  static constexpr qreal padding = 15;
  static constexpr qreal rowSpacing = 12;
  static constexpr qreal columnSpacing = 6;
  static constexpr qreal sectionHeaderRowTopPadding = 2;
  static constexpr qreal shapeButtonWidth = 66;
  static constexpr qreal colorButtonWidth = 66;

  explicit ElementTypeEditorFormViewController(std::optional<panewerk::UndoContinuationProvider> undoContinuationProvider);
  ~ElementTypeEditorFormViewController() override;

  QWidget* initialFirstResponder() override;

  // Each made on first use and kept for the form's life.
  TypeEditorFormTextField& titleTextField();
  TypeEditorFormPopUpButton& shapePopUpButton();
  color_picker::ColorPickerButton& colorSchemePickerButton();
  panewerk::SegmentedControl& formatSegmentedControl();
  panewerk::SegmentedControl& alignmentSegmentedControl();

  // The item of the shape, made on first use and kept.
  std::shared_ptr<const TypeEditorMenuItem> shapeMenuItem(plexa_model::ElementShape shape);

 protected:
  void loadView(QWidget& view) override;
  void bindActive(const std::shared_ptr<plexa_core::ElementTypeEditorActiveFormPresenter>& form,
                  reactive::CompositeDisposable bindings) override;
  void showInactive() override;
  void resetControls() override;

 private:

  std::optional<panewerk::UndoContinuationProvider> undoContinuationProvider_;
  QPointer<TypeEditorFormTextField> titleTextField_;
  QPointer<TypeEditorFormPopUpButton> shapePopUpButton_;
  QPointer<color_picker::ColorPickerButton> colorSchemePickerButton_;
  QPointer<panewerk::SegmentedControl> formatSegmentedControl_;
  QPointer<panewerk::SegmentedControl> alignmentSegmentedControl_;
  std::unordered_map<plexa_model::ElementShape, std::shared_ptr<const TypeEditorMenuItem>> shapesToMenuItems_;
  // Set while a presenter value is shown in the colour picker, whose callback also reports
  // selections made in code.
  bool isShowingPresenterColorScheme_ = false;
};

}  // namespace plexa_app
