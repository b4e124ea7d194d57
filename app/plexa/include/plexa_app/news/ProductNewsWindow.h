#pragma once

// The core before any Qt header: Qt's keyword macros would break its declarations.
#include "plexa_core/presenters/ProductNewsPresenter.h"
// Qt from here.
#include <QMarginsF>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QRectF>
#include <QWidget>

#include <memory>

class QLabel;

namespace plexa_app {

// The borderless button of the news window that leads to the full list of improvements. It draws
// a focus ring of its own, and only while it has the keyboard focus: a rounded rectangle 1 point
// outside the button on every side, where the style would draw its focus frame inside it.
class ProductNewsDetailButton final : public QPushButton {
 public:
  static constexpr QMarginsF focusRingInset{-1, -1, -1, -1};
  static constexpr qreal focusRingCornerRadius = 4;

  ProductNewsDetailButton(const QString& title, QWidget* parent);

  // The button's bounds inset by `focusRingInset`: grown by 1 point on every side.
  QRectF focusRingMaskBounds() const;
  // The ring's shape in the button's coordinates: the mask bounds with rounded corners of
  // `focusRingCornerRadius`.
  QPainterPath focusRingMask() const;
  // Whether the ring shows now.
  bool showsFocusRing() const;

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  class FocusRing;
  void placeFocusRing();

  // Drawn over the button's surroundings (a widget draws nothing outside itself).
  QPointer<FocusRing> focusRing_;
};

// What is new in this release: a dark window of fixed size with a heading, the product name with
// version and code name, an overview picture, a link to the full list of improvements and one or
// two main buttons. Every wish goes to the presenter; the window closes only when the presenter's
// close callback says so (`closeFromPresenter`), or when the application quits. Sizes are points
// taken as logical pixels.
class ProductNewsWindow final : public QWidget {
 public:
  static constexpr int mainButtonWidthMultiple = 180;
  static constexpr int mainButtonWidthSingle = 220;
  static constexpr int mainButtonsHorizontalSpacing = 20;

  explicit ProductNewsWindow(std::shared_ptr<plexa_core::ProductNewsPresenter> presenter);
  ~ProductNewsWindow() override;

  const std::shared_ptr<plexa_core::ProductNewsPresenter>& presenter() const { return presenter_; }

  // Shows the window in front; centred on its screen when it was neither visible nor minimized.
  void showWindow();
  // Closes the window for good.
  void closeFromPresenter();

  QLabel* headingLabel() const { return headingLabel_; }
  QLabel* versionLabel() const { return versionLabel_; }
  QLabel* overviewImageView() const { return overviewImageView_; }
  ProductNewsDetailButton* detailsButton() const { return detailsButton_; }
  // None unless the presenter offers the examples library.
  QPushButton* openExamplesLibraryButton() const { return openExamplesLibraryButton_; }
  QPushButton* continueButton() const { return continueButton_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::shared_ptr<plexa_core::ProductNewsPresenter> presenter_;
  QLabel* headingLabel_ = nullptr;
  QLabel* versionLabel_ = nullptr;
  QLabel* overviewImageView_ = nullptr;
  ProductNewsDetailButton* detailsButton_ = nullptr;
  QPushButton* openExamplesLibraryButton_ = nullptr;
  QPushButton* continueButton_ = nullptr;
  bool closesForGood_ = false;
};

}  // namespace plexa_app
