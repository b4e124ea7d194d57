#pragma once

// The palette editor sheet's frame: the title strip on top (`PaletteEditorHeaderView`), the
// rounded frame of each pane (`PaletteEditorPaneView`) and the tinted strip of a pane's top or
// bottom controls (`PaletteEditorBarView`). Each paints itself by style and by whether its
// appearance is dark, which it reads again on every palette change. Main thread only.

#include <optional>

#include <QColor>
#include <QPainterPath>
#include <QWidget>

#include "plexa_app/version/UIStyle.h"

class QLabel;
class QToolButton;

namespace plexa_app {

// Dark: the window colour's lightness is below one half.
bool isDarkPaletteEditorAppearance(const QWidget& view);

class PaletteEditorHeaderView final : public QWidget {
 public:
  static constexpr int horizontalPadding = 20;
  static constexpr int height_ = 48;
  static constexpr int titleFontSize = 15;
  // Only the legacy style paints the strip: black at 30 % when dark, else white.
  static std::optional<QColor> backgroundColor(UIStyle uiStyle, bool dark);

  explicit PaletteEditorHeaderView(UIStyle uiStyle, QWidget* parent = nullptr);

  UIStyle uiStyle() const { return uiStyle_; }
  bool isDark() const { return isDark_; }
  QLabel& titleLabel() const { return *titleLabel_; }
  QToolButton& helpButton() const { return *helpButton_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  UIStyle uiStyle_;
  bool isDark_;
  QLabel* titleLabel_;
  QToolButton* helpButton_;
};

class PaletteEditorBarView final : public QWidget {
 public:
  static QColor backgroundColor(UIStyle uiStyle, bool dark);

  // The bar holds `contentView` filling it.
  PaletteEditorBarView(QWidget* contentView, UIStyle uiStyle, QWidget* parent = nullptr);

  UIStyle uiStyle() const { return uiStyle_; }
  bool isDark() const { return isDark_; }
  QColor currentBackgroundColor() const { return backgroundColor(uiStyle_, isDark_); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  UIStyle uiStyle_;
  bool isDark_;
};

// The content covers the whole pane, reaching under the border, which is drawn over it; bars in
// the content keep inside the rounded corners.
class PaletteEditorPaneView final : public QWidget {
 public:
  static constexpr qreal borderWidth = 1;
  static constexpr qreal modernCornerRadius = 10;
  static constexpr qreal legacyCornerRadius = 5;
  static qreal cornerRadius(UIStyle uiStyle);
  static QColor backgroundColor(UIStyle uiStyle, bool dark);
  static QColor borderColor(UIStyle uiStyle, bool dark);

  PaletteEditorPaneView(QWidget* contentView, UIStyle uiStyle, QWidget* parent = nullptr);

  UIStyle uiStyle() const { return uiStyle_; }
  bool isDark() const { return isDark_; }
  QWidget* contentView() const { return contentView_; }
  QColor currentBackgroundColor() const { return backgroundColor(uiStyle_, isDark_); }
  QColor currentBorderColor() const { return borderColor(uiStyle_, isDark_); }
  // The pane's outline, in its own coordinates.
  QPainterPath outline() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  class BorderOverlay;

  UIStyle uiStyle_;
  bool isDark_;
  QWidget* contentView_;
  BorderOverlay* borderOverlay_;
};

}  // namespace plexa_app
