#pragma once

#include <QPoint>
#include <QPointer>
#include <QRectF>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

#include "color_picker/rendering/ColorPickerSwatchColorSet.h"
#include "color_picker/rendering/ColorPickerSwatchRenderer.h"

#include <QMenu>

namespace color_picker {

// The pop-up button of the colour picker: a combo-box face (frame and arrow drawn by the style)
// showing the swatch its provider names, and a menu that opens with its right edge on the
// button's right edge at the button's top, whatever is selected.
class ColorPickerPopUpButton : public QWidget {
 public:
  explicit ColorPickerPopUpButton(QWidget* parent = nullptr);
  ~ColorPickerPopUpButton() override;

  // The rectangle of the face's swatch in a face of this frame: inset 3 at the top, 6 left,
  // 6 at the bottom and 25 right, which leaves the arrow free.
  static QRectF swatchRect(const QRectF& faceFrame);

  // The colours the face shows; none (or no provider) leaves the face without a swatch.
  void setSwatchColorSetProvider(std::function<std::optional<ColorPickerSwatchColorSet>()> provider) {
    swatchColorSetProvider_ = std::move(provider);
  }
  // Called when a menu opened by a press closes with the pointer where the press began (both
  // coordinates compared as truncated integers).
  void setMouseDownEndedWithoutMovementCallback(std::function<void()> callback) {
    mouseDownEndedWithoutMovementCallback_ = std::move(callback);
  }

  QMenu* menu() const { return menu_; }
  // The menu to open; the button does not own it.
  void setMenu(QMenu* menu);
  // Opens the menu in its place. `openingEvent` is the press or key that opens it.
  void showMenu(const QEvent* openingEvent);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void menuWillHide();

  std::function<std::optional<ColorPickerSwatchColorSet>()> swatchColorSetProvider_;
  std::function<void()> mouseDownEndedWithoutMovementCallback_;
  QPointer<QMenu> menu_;
  std::optional<QPoint> pressPosition_;  // global, while a menu opened by a press is open
  std::unique_ptr<ColorPickerSwatchRenderer> swatchRenderer_;  // made on the first draw
};

}  // namespace color_picker
