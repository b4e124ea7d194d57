#pragma once

// One card of the palette popover's grid: a type cell bound to a palette item presenter. Moving
// the pointer onto the card or its title selects the item; a press and release on it confirms
// it. A draggable item starts a drag of a new element once the pointer has moved more than
// `dragDeltaThreshold` from the press; an item that cannot be dragged behaves like a button
// (leaving the card while pressed and coming back still confirms). Meta+click opens the
// collection's context menu, as a right click does. Main thread only.

// The core before Qt: Qt's keyword macros would break its declarations.
#include "plexa_core/presenters/palette/PaletteItemPresenter.h"
#include "reactive/Disposable.h"
#include "reactive/Property.h"

#include <functional>
#include <memory>
#include <optional>

#include <QPointF>
#include <QPointer>

#include "plexa_app/palette/TypeCellView.h"
#include "plexa_app/version/UIStyle.h"

class QDrag;
class QMouseEvent;

namespace vellox_qt {
class QtRenderer;
}

namespace plexa_app {

class PaletteItemView final : public TypeCellReusableWrapperView {
 public:
  // Points, in window coordinates.
  static constexpr qreal dragDeltaThreshold = 7;

  // Runs a drag to its end and answers what the drop did. The application's runs `QDrag::exec`;
  // tests hand the drag's data to a drop target of their own.
  using DragRunner = std::function<Qt::DropAction(QDrag& drag)>;
  static void setDragRunner(DragRunner runner);

  explicit PaletteItemView(QWidget* parent = nullptr);
  ~PaletteItemView() override;

  // Binds the item to `presenter`, ending the previous configuration's bindings.
  // `isFirstResponderProperty` tells whether the collection has the keyboard focus.
  void configure(UIStyle uiStyle, std::shared_ptr<plexa_core::PaletteItemPresenter> presenter,
                 reactive::Property<bool> isFirstResponderProperty, std::shared_ptr<vellox_qt::QtRenderer> renderer);
  const std::shared_ptr<plexa_core::PaletteItemPresenter>& presenter() const { return presenter_; }

  // Draws no card content and follows no presenter until configured again.
  void prepareForReuse() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void watchCell(TypeCellView& cell);
  bool handlePress(TypeCellView& cell, QMouseEvent& event);
  void handleMoveWhilePressed(TypeCellView& cell, QMouseEvent& event);
  void handleRelease();
  void startDrag(const plexa_core::DragPayload& payload);

  std::shared_ptr<plexa_core::PaletteItemPresenter> presenter_;
  std::optional<reactive::ScopedDisposable> bindingsDisposable_;
  QPointer<TypeCellView> watchedCell_;
  // Whether the pointer is over the card or the title (not the margin).
  bool isHovering_ = false;
  // The press being tracked: where it was, in window coordinates, and whether the pointer is
  // inside the card or title now.
  std::optional<QPointF> pressWindowPosition_;
  // The same press in the cell's coordinates: the drag image's hot spot.
  QPointF pressCellPosition_;
  bool pressIsInside_ = false;
};

}  // namespace plexa_app
