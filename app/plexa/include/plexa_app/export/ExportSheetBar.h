#pragma once

// The bar at the top of the export sheet: one tile per export format, its icon above its title,
// centred with 8 points between tiles and at least 20 on either side. A click selects the tile's
// pane through the sheet presenter; the tint follows the presenter's selected index only, so a
// change made elsewhere shows too. The tiles take clicks only while the sheet is the active
// window. Main thread only.

// The core before Qt: Qt's keyword macros would break its declarations.
#include "plexa_core/presenters/ExportSheetPresenter.h"
#include "reactive/Disposable.h"

#include <functional>
#include <memory>
#include <vector>

#include <QAbstractButton>
#include <QColor>
#include <QIcon>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>

namespace plexa_app {

// The title and images of a bar item.
struct ExportSheetBarItemAppearance {
  QString title;
  QString imageName;
  QString pressedImageName;

  static ExportSheetBarItemAppearance of(const plexa_core::ExportSheetBarItem& item);
};

// The image of the application's resources with that name.
QIcon exportSheetImage(const QString& name);

// The tile's button: the icon above the title; while pressed, the pressed image and the title in
// the secondary text colour. Enabled only while its window is the active one.
class ExportSheetBarItemButton final : public QAbstractButton {
 public:
  static constexpr qreal fontSize = 13;
  static constexpr qreal imageOriginYAdjustment = -2;
  static constexpr qreal titleOriginYAdjustment = 3;

  explicit ExportSheetBarItemButton(const plexa_core::ExportSheetBarItem& item, QWidget* parent = nullptr);

  const ExportSheetBarItemAppearance& appearance() const { return appearance_; }
  // The title's colour as drawn now.
  QColor titleColor() const;
  // The name of the image drawn now.
  const QString& shownImageName() const { return isDown() ? appearance_.pressedImageName : appearance_.imageName; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void followWindowActivation();

  ExportSheetBarItemAppearance appearance_;
  QPointer<QWidget> watchedWindow_;
};

// A tile: the button filling it over the selection tint (rounded top corners).
class ExportSheetBarItemView final : public QWidget {
 public:
  static constexpr QSize itemSize{64, 72};
  static constexpr qreal backgroundCornerRadius = 6;
  static const QColor darkSelectionColor;
  static const QColor lightSelectionColor;

  explicit ExportSheetBarItemView(const plexa_core::ExportSheetBarItem& item, QWidget* parent = nullptr);

  std::function<void()> didPressCallback;

  bool isSelected() const { return isSelected_; }
  void setSelected(bool selected);
  ExportSheetBarItemButton& button() const { return *button_; }
  // The tint drawn now: clear when not selected.
  QColor backgroundColor() const;
  QSize sizeHint() const override { return itemSize; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  ExportSheetBarItemButton* button_;
  bool isSelected_ = false;
};

class ExportSheetBar final : public QWidget {
 public:
  static constexpr int topPadding = 8;
  static constexpr int spacing = 8;
  static constexpr int minimumSideMargin = 20;
  static const QColor darkBackgroundColor;
  static const QColor lightBackgroundColor;

  explicit ExportSheetBar(std::shared_ptr<plexa_core::ExportSheetPresenter> presenter, QWidget* parent = nullptr);

  const std::vector<ExportSheetBarItemView*>& itemViews() const { return itemViews_; }
  // The background drawn now, by the appearance of the window's palette.
  QColor backgroundColor() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::shared_ptr<plexa_core::ExportSheetPresenter> presenter_;
  std::vector<ExportSheetBarItemView*> itemViews_;
  reactive::ScopedDisposable selectionObservation_;
};

}  // namespace plexa_app
