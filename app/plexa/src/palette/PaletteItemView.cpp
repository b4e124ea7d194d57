#include "plexa_app/palette/PaletteItemView.h"

#include "plexa_app/clipboard/PasteboardTypes.h"
#include "plexa_app/palette/TypeCellCardContentRendering.h"
#include "plexa_qt_shared/resources/StringTable.h"
#include "streamwerk/adapters/QtMainQueueScheduler.h"
#include "vellox/geometry/Size.h"
#include "vellox_qt/rendering/QtRenderer.h"
#include "vellox_qt/rendering/QtRendererContext.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>
#include <utility>

namespace plexa_app {

namespace {

PaletteItemView::DragRunner& paletteItemDragRunner() {
  static PaletteItemView::DragRunner runner = [](QDrag& drag) { return drag.exec(Qt::CopyAction, Qt::CopyAction); };
  return runner;
}

TypeCellHighlightState typeCellHighlight(plexa_core::PaletteItemHighlightState state) {
  switch (state) {
    case plexa_core::PaletteItemHighlightState::none: return TypeCellHighlightState::none;
    case plexa_core::PaletteItemHighlightState::selected: return TypeCellHighlightState::selected;
    case plexa_core::PaletteItemHighlightState::pressed: return TypeCellHighlightState::pressed;
  }
  return TypeCellHighlightState::none;
}

// Every widget of the cell reports plain moves, so that they reach the cell, which tells the
// card and the title from the margin.
void trackMouseThroughout(QWidget& widget) {
  widget.setMouseTracking(true);
  for (QWidget* child : widget.findChildren<QWidget*>()) child->setMouseTracking(true);
}

}  // namespace

void PaletteItemView::setDragRunner(DragRunner runner) {
  paletteItemDragRunner() =
      runner ? std::move(runner) : [](QDrag& drag) { return drag.exec(Qt::CopyAction, Qt::CopyAction); };
}

PaletteItemView::PaletteItemView(QWidget* parent)
    : TypeCellReusableWrapperView(
          [](UIStyle uiStyle, bool showsTitle) {
            return new TypeCellView(uiStyle, showsTitle,
                                    QString::fromStdString(plexa_qt_shared::localizedString("palette.item.placeholder", "Untitled")));
          },
          parent) {
  setMouseTracking(true);
}

PaletteItemView::~PaletteItemView() = default;

void PaletteItemView::configure(UIStyle uiStyle, std::shared_ptr<plexa_core::PaletteItemPresenter> presenter,
                                reactive::Property<bool> isFirstResponderProperty,
                                std::shared_ptr<vellox_qt::QtRenderer> renderer) {
  reactive::CompositeDisposable bindings;
  TypeCellView* cell = cellViewFor(uiStyle, presenter->showsTitle());
  watchCell(*cell);
  cell->setTitleString(presenter->title() ? std::optional(QString::fromStdString(*presenter->title())) : std::nullopt);
  cell->setCardContentRenderClosure(makeTypeCellCardContentRenderClosure(
      [presenter](const vellox::Size& size) { return presenter->makeCardContentComponent(size); }, renderer));
  QPointer<TypeCellView> target(cell);
  const std::shared_ptr<reactive::Scheduler> scheduler = streamwerk::uiScheduler();
  bindings += presenter->highlightStateProperty().producer().start(
      [target, scheduler](const plexa_core::PaletteItemHighlightState& state) {
        scheduler->schedule([target, state] {
          if (target) target->setHighlightState(typeCellHighlight(state));
        });
      });
  bindings += isFirstResponderProperty.producer().start([target, scheduler](const bool& isFirstResponder) {
    scheduler->schedule([target, isFirstResponder] {
      if (target) target->setFocusState(isFirstResponder ? TypeCellFocusState::active : TypeCellFocusState::inactive);
    });
  });
  presenter_ = std::move(presenter);
  bindingsDisposable_.emplace(bindings);
}

void PaletteItemView::prepareForReuse() {
  TypeCellReusableWrapperView::prepareForReuse();
  presenter_.reset();
  bindingsDisposable_.reset();
  pressWindowPosition_.reset();
  isHovering_ = false;
}

void PaletteItemView::watchCell(TypeCellView& cell) {
  if (watchedCell_ == &cell) return;
  if (watchedCell_) watchedCell_->removeEventFilter(this);
  watchedCell_ = &cell;
  trackMouseThroughout(cell);
  cell.installEventFilter(this);
}

bool PaletteItemView::eventFilter(QObject* watched, QEvent* event) {
  if (watched != watchedCell_.data()) return TypeCellReusableWrapperView::eventFilter(watched, event);
  TypeCellView& cell = *watchedCell_;
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      return handlePress(cell, *static_cast<QMouseEvent*>(event));
    case QEvent::MouseMove: {
      auto& mouse = *static_cast<QMouseEvent*>(event);
      if (pressWindowPosition_) {
        handleMoveWhilePressed(cell, mouse);
        mouse.accept();
        return true;
      }
      const bool inside = cell.hitTest(mouse.position()) != nullptr;
      if (inside && !isHovering_ && presenter_) presenter_->hover();
      isHovering_ = inside;
      return false;
    }
    case QEvent::MouseButtonRelease:
      if (!pressWindowPosition_ || static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) return false;
      handleRelease();
      event->accept();
      return true;
    case QEvent::Leave:
      isHovering_ = false;
      return false;
    default: return false;
  }
}

bool PaletteItemView::handlePress(TypeCellView& cell, QMouseEvent& event) {
  if (event.button() != Qt::LeftButton || cell.hitTest(event.position()) == nullptr) return false;
  event.accept();
  if (event.modifiers().testFlag(Qt::MetaModifier)) {
    // Meta+click is the right click of one-button habits: the collection shows its menu.
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, mapFromGlobal(event.globalPosition()).toPoint(),
                                event.globalPosition().toPoint(), event.modifiers());
    QApplication::sendEvent(this, &menuEvent);
    return true;
  }
  if (!window() || !presenter_) return true;
  // The press holds the mouse (Qt grabs it for the pressed widget) until the release.
  pressWindowPosition_ = event.scenePosition();
  pressCellPosition_ = event.position();
  pressIsInside_ = true;
  presenter_->mouseDown();
  return true;
}

void PaletteItemView::handleMoveWhilePressed(TypeCellView& cell, QMouseEvent& event) {
  if (!presenter_) return;
  const plexa_core::PaletteItemDragSpecification& drag = presenter_->dragSpecification();
  if (drag.isEnabled()) {
    const QPointF delta = event.scenePosition() - *pressWindowPosition_;
    if (std::hypot(delta.x(), delta.y()) <= dragDeltaThreshold) return;
    pressWindowPosition_.reset();
    startDrag(*drag.payload());
    return;
  }
  const bool inside = cell.hitTest(event.position()) != nullptr;
  if (pressIsInside_ && !inside) presenter_->mouseDragExit();
  if (!pressIsInside_ && inside) presenter_->mouseDragEnter();
  pressIsInside_ = inside;
}

void PaletteItemView::handleRelease() {
  pressWindowPosition_.reset();
  // Confirming may close the popover and release this view's presenter: keep it for the call.
  if (std::shared_ptr<plexa_core::PaletteItemPresenter> presenter = presenter_) presenter->mouseUp();
}

void PaletteItemView::startDrag(const plexa_core::DragPayload& payload) {
  TypeCellView* cell = cellView();
  if (!cell) return;
  const std::optional<std::vector<std::uint8_t>> bytes = payload.pasteboardBytes();
  auto* data = new QMimeData;
  // A payload that cannot be written gives a drag that the canvas does not accept.
  if (bytes)
    data->setData(dragAddElementPasteboardType(),
                  QByteArray(reinterpret_cast<const char*>(bytes->data()), static_cast<qsizetype>(bytes->size())));
  // The drag's end may come after the popover, and this view with it, is gone.
  QPointer<QDrag> drag = new QDrag(this);
  drag->setMimeData(data);
  if (std::optional<TypeCellDraggingImageComponent> image = cell->makeDraggingImageComponent()) {
    drag->setPixmap(image->image);
    drag->setHotSpot((pressCellPosition_ - image->frame.topLeft()).toPoint());
  }
  const std::shared_ptr<plexa_core::PaletteItemPresenter> presenter = presenter_;
  presenter->dragWillBegin();
  paletteItemDragRunner()(*drag);
  presenter->dragDidEnd();
  if (drag) drag->deleteLater();
}

}  // namespace plexa_app
