#pragma once

// One card of the palette editor's types grid: a type cell bound to the type's item presenter
// (title, changed-type indicator, selection ring, focus look, card drawing). The card is drawn
// again only when the presenter asks for it. The grid handles the mouse and the keyboard; the
// item only shows. Main thread only.

// The core before Qt: Qt's keyword macros would break its declarations.
#include "plexa_core/presenters/palette_editor/PaletteEditorTypesItemPresenter.h"
#include "reactive/Disposable.h"
#include "reactive/Property.h"

#include <memory>
#include <optional>

#include "plexa_app/palette/TypeCellView.h"
#include "plexa_app/version/UIStyle.h"

namespace vellox_qt {
class QtRenderer;
}

namespace plexa_app {

class PaletteEditorTypesItemView final : public TypeCellReusableWrapperView {
 public:
  explicit PaletteEditorTypesItemView(QWidget* parent = nullptr);
  ~PaletteEditorTypesItemView() override;

  // Binds the item to `presenter`, ending the previous configuration's bindings.
  // `isFirstResponderProperty`: whether the grid has the keyboard focus; `isKeyWindowProperty`:
  // whether its window is the active one. A selected card shows the accent ring only with both.
  void configure(UIStyle uiStyle, std::shared_ptr<plexa_core::PaletteEditorTypesItemPresenter> presenter,
                 reactive::Property<bool> isFirstResponderProperty, reactive::Property<bool> isKeyWindowProperty,
                 std::shared_ptr<vellox_qt::QtRenderer> renderer);
  const std::shared_ptr<plexa_core::PaletteEditorTypesItemPresenter>& presenter() const { return presenter_; }
  // Whether the item lies above its neighbours (while its type is selected).
  bool isRaised() const { return isRaised_; }

  // Draws no card content and follows no presenter until configured again.
  void prepareForReuse() override;

 private:
  std::shared_ptr<plexa_core::PaletteEditorTypesItemPresenter> presenter_;
  std::optional<reactive::ScopedDisposable> bindingsDisposable_;
  bool isRaised_ = false;
};

}  // namespace plexa_app
