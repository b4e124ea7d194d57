#pragma once

#include <QWidget>

#include <functional>
#include <memory>

#include "color_picker/rendering/ColorPickerSwatchColorSet.h"
#include "color_picker/rendering/ColorPickerSwatchRenderer.h"

namespace color_picker {

// The swatch of a menu cell: 44 × 22, its colour area 42 × 20 with corner radius 3, dark or
// light by its palette.
class ColorPickerMenuCellSwatchView : public QWidget {
 public:
  static constexpr QSize swatchSize{44, 22};

  explicit ColorPickerMenuCellSwatchView(ColorPickerSwatchColorSet colorSet, QWidget* parent = nullptr);
  ~ColorPickerMenuCellSwatchView() override;

  const ColorPickerSwatchColorSet& colorSet() const { return colorSet_; }
  QSize sizeHint() const override { return swatchSize; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  ColorPickerSwatchColorSet colorSet_;
  std::unique_ptr<ColorPickerSwatchRenderer> renderer_;  // made on the first draw
};

// The mark of the selected cell: a dark 14-point disc with a tick, centred in the cell.
class ColorPickerMenuCellCheckmarkView : public QWidget {
 public:
  static constexpr int diameter = 14;

  explicit ColorPickerMenuCellCheckmarkView(QWidget* parent = nullptr);
  QSize sizeHint() const override { return {diameter, diameter}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// One cell of the menu grid, 48 × 26: the swatch 2 inside it, the checkmark over it while the
// cell is selected and a rounded highlight (radius 6, the palette's highlight colour) behind it
// while the cell is highlighted. Pointer events pass through to the menu view.
class ColorPickerMenuCellView : public QWidget {
 public:
  static constexpr QSize cellSize{48, 26};
  static constexpr qreal highlightCornerRadius = 6.0;
  // How long a confirmed cell's highlight stays off.
  static constexpr double flashDurationSeconds = 0.05;

  explicit ColorPickerMenuCellView(ColorPickerSwatchColorSet colorSet, QWidget* parent = nullptr);

  const ColorPickerSwatchColorSet& colorSet() const { return colorSet_; }

  bool isSelected() const { return isSelected_; }
  // Shows the checkmark (made on first need, then only shown and hidden) or hides it.
  void setSelected(bool selected);

  bool isHighlighted() const { return isHighlighted_; }
  void setHighlighted(bool highlighted);

  // The confirmation flash: the highlight goes off, comes back after 50 ms on the main queue
  // when the cell is still highlighted then, and the completion runs on the turn after, once,
  // also when the cell is gone by then.
  void flashHighlight(std::function<void()> completion);

  // What the cell shows right now (a flash turns the highlight off while the cell stays
  // highlighted).
  bool isHighlightShown() const { return highlightShown_; }
  bool isCheckmarkShown() const;

  ColorPickerMenuCellSwatchView& swatchView() { return *swatchView_; }
  // None until the cell is first selected.
  ColorPickerMenuCellCheckmarkView* checkmarkView() { return checkmarkView_; }

  QSize sizeHint() const override { return cellSize; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void showHighlight(bool shown);

  ColorPickerSwatchColorSet colorSet_;
  bool isSelected_ = false;
  bool isHighlighted_ = false;
  bool highlightShown_ = false;
  ColorPickerMenuCellSwatchView* swatchView_ = nullptr;
  ColorPickerMenuCellCheckmarkView* checkmarkView_ = nullptr;
};

}  // namespace color_picker
