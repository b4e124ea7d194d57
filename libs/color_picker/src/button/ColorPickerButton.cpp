#include "color_picker/button/ColorPickerButton.h"

#include <QMenu>
#include <QWidgetAction>

#include "color_picker/button/ColorPickerPopUpButton.h"
#include "color_picker/menu/ColorPickerMenuView.h"
#include "panewerk/views/ViewHelpers.h"
#include "toolwerk/FatalError.h"

namespace color_picker {

ColorPickerButton::ColorPickerButton(std::int64_t numberOfColumns, QWidget* parent)
    : QWidget(parent), numberOfColumns_(numberOfColumns) {
  toolwerk::precondition(numberOfColumns_ >= 1, "A colour picker button needs at least one column.");
  popUpButton_ = new ColorPickerPopUpButton(this);
  QPointer<ColorPickerButton> button(this);
  popUpButton_->setSwatchColorSetProvider([button]() -> std::optional<ColorPickerSwatchColorSet> {
    if (!button || !button->menuView_) return std::nullopt;
    const std::int64_t index = button->menuView_->selectionIndex();
    return button->items_.at(static_cast<std::size_t>(index)).colorSet;
  });
  popUpButton_->setMouseDownEndedWithoutMovementCallback([button] {
    if (!button || !button->menuView_) return;
    if (const std::optional<std::int64_t> highlight = button->menuView_->highlightIndex())
      button->menuView_->setSelectionIndex(*highlight);
  });
  panewerk::embedSubview(*this, *popUpButton_, QMarginsF());
  setFocusProxy(popUpButton_);
}

ColorPickerButton::~ColorPickerButton() = default;

void ColorPickerButton::setItems(std::vector<ColorPickerItem> items) {
  items_ = std::move(items);
  rebuildMenu();
}

void ColorPickerButton::removeAllItems() { setItems({}); }

std::optional<std::int64_t> ColorPickerButton::selectionIndex() const {
  if (!menuView_) return std::nullopt;
  return menuView_->selectionIndex();
}

void ColorPickerButton::selectItem(std::int64_t index) {
  toolwerk::precondition(index >= 0 && index < static_cast<std::int64_t>(items_.size()),
                         "Colour picker item index out of range.");
  if (menuView_) menuView_->setSelectionIndex(index);
}

void ColorPickerButton::rebuildMenu() {
  // The old menu may be open or its view mid-flash: it is closed, cut off from this button and
  // deleted once control is back in the event loop, so a late confirmation changes nothing here.
  popUpButton_->setMenu(nullptr);
  if (menuView_) menuView_->setSelectionDidChangeCallback({});
  if (menu_) {
    menu_->hide();
    menu_->deleteLater();
  }
  menuView_ = nullptr;

  auto* menu = new QMenu(popUpButton_);
  auto* action = new QWidgetAction(menu);
  if (!items_.empty()) {
    auto* view = new ColorPickerMenuView(numberOfColumns_, items_);
    QPointer<ColorPickerButton> button(this);
    view->setSelectionDidChangeCallback([button](std::int64_t index) {
      if (!button) return;
      if (button->selectionDidChangeCallback_) {
        auto callback = button->selectionDidChangeCallback_;
        callback(index);
      }
      if (button) button->popUpButton_->update();
    });
    action->setDefaultWidget(view);
    menuView_ = view;
  }
  menu->addAction(action);
  menu_ = menu;
  popUpButton_->setMenu(menu);
  popUpButton_->update();
}

}  // namespace color_picker
