#pragma once

#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "color_picker/button/ColorPickerItem.h"
#include "logging/Logger.h"

class QEvent;

namespace color_picker {

class ColorPickerMenuCellView;
class ColorPickerMenuModeDetector;

// The content of the swatch menu: a grid of cells, one per item in rows of `numberOfColumns`
// (spacing 2, margins 5 left and right, 1 top and bottom). One cell is selected (it shows the
// checkmark) and at most one highlighted. The pointer highlights the cell it is over and leaving
// the view clears the highlight; the arrow keys step through the grid. A mouse release, Return,
// Enter or Space confirms the highlighted cell: it flashes, then it becomes the selection and
// the enclosing menu closes.
//
// When the view is shown in its menu the selected cell starts highlighted and the mode detector
// decides how the menu was opened; in the sticky mode the view takes the keyboard focus. Escape
// and Tab are left to the menu, so Escape closes it.
class ColorPickerMenuView : public QWidget {
 public:
  // Fewer than one column or no items stops the program.
  ColorPickerMenuView(std::int64_t numberOfColumns, std::vector<ColorPickerItem> items, QWidget* parent = nullptr);
  ~ColorPickerMenuView() override;

  std::int64_t numberOfColumns() const { return numberOfColumns_; }
  const std::vector<ColorPickerItem>& items() const { return items_; }

  std::int64_t selectionIndex() const { return selectionIndex_; }
  // A different index moves the checkmark and then calls the callback; an index outside the
  // items stops the program.
  void setSelectionIndex(std::int64_t index);

  std::optional<std::int64_t> highlightIndex() const { return highlightIndex_; }
  void setHighlightIndex(std::optional<std::int64_t> index);

  void setSelectionDidChangeCallback(std::function<void(std::int64_t)> callback) {
    selectionDidChangeCallback_ = std::move(callback);
  }

  // The event that opens the menu this time (the button's press, or a key), kept until the view
  // is shown; none when the menu opens otherwise.
  void setOpeningEvent(const QEvent* event);

  ColorPickerMenuCellView& cellView(std::int64_t index) const;
  ColorPickerMenuModeDetector& modeDetector();

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  void confirmSelectionIfPossible();
  void closeEnclosingMenu();
  std::optional<std::int64_t> cellIndexAt(QPoint position) const;

  std::int64_t numberOfColumns_;
  std::vector<ColorPickerItem> items_;
  std::int64_t selectionIndex_ = 0;
  std::optional<std::int64_t> highlightIndex_;
  std::function<void(std::int64_t)> selectionDidChangeCallback_;
  std::vector<ColorPickerMenuCellView*> cellViews_;
  std::unique_ptr<ColorPickerMenuModeDetector> modeDetector_;
  std::unique_ptr<QEvent> openingEvent_;
  logging::Logger logger_;
};

}  // namespace color_picker
