#pragma once

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "color_picker/button/ColorPickerItem.h"

#include <QMenu>

namespace color_picker {

class ColorPickerMenuView;
class ColorPickerPopUpButton;

// The swatch colour picker: a pop-up button whose face shows the selected swatch and whose menu
// shows every swatch in a grid of `numberOfColumns` columns.
//
// Every change of the items builds a new menu, whose selection starts at the first item without
// a callback; a caller that keeps a selection selects it again. The callback reports every other
// change of the selection: the user's pick and `selectItem` with another index.
class ColorPickerButton : public QWidget {
 public:
  // Fewer than one column stops the program.
  explicit ColorPickerButton(std::int64_t numberOfColumns, QWidget* parent = nullptr);
  ~ColorPickerButton() override;

  std::int64_t numberOfColumns() const { return numberOfColumns_; }

  const std::vector<ColorPickerItem>& items() const { return items_; }
  void setItems(std::vector<ColorPickerItem> items);
  void removeAllItems();

  // None without items.
  std::optional<std::int64_t> selectionIndex() const;
  // An index outside the items stops the program.
  void selectItem(std::int64_t index);

  void setSelectionDidChangeCallback(std::function<void(std::int64_t)> callback) {
    selectionDidChangeCallback_ = std::move(callback);
  }

  ColorPickerPopUpButton& popUpButton() const { return *popUpButton_; }
  // None without items.
  ColorPickerMenuView* menuView() const { return menuView_; }
  QMenu* menu() const { return menu_; }

 private:
  void rebuildMenu();

  std::int64_t numberOfColumns_;
  std::vector<ColorPickerItem> items_;
  std::function<void(std::int64_t)> selectionDidChangeCallback_;
  ColorPickerPopUpButton* popUpButton_ = nullptr;
  QPointer<QMenu> menu_;
  QPointer<ColorPickerMenuView> menuView_;
};

}  // namespace color_picker
