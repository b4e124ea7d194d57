// Palette types dragged onto the canvas: the drag carries a `DragPayload` under the private
// add-element type, and the view turns it into the core's dragging events, which show the new
// element under the pointer and insert it where the drag is dropped. The payload comes from
// outside (any program can start a drag of that type): it is decoded with the drag payload's
// own limits, and a drag whose payload cannot be read is refused and sends nothing more. Qt
// cannot hide the image of a running drag, so the desktop's drag image stays beside the canvas's
// preview.

#include "plexa_app/canvas/CanvasView.h"

#include "plexa_app/clipboard/PasteboardTypes.h"
#include "plexa_core/events/DragPayload.h"
#include "plexa_core/events/InputEvents.h"
#include "vellox_qt/conversions/QtConversions.h"

#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>

#include <span>

namespace plexa_app {

namespace {

std::optional<plexa_core::DragPayload> dragPayloadOf(const QMimeData* data) {
  if (data == nullptr || !data->hasFormat(dragAddElementPasteboardType())) return std::nullopt;
  const QByteArray bytes = data->data(dragAddElementPasteboardType());
  return plexa_core::DragPayload::fromPasteboardBytes(
      std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())));
}

}  // namespace

void CanvasView::dragEnterEvent(QDragEnterEvent* event) {
  dragPayloadAccepted_ = false;
  lastDragPosition_.reset();
  std::optional<plexa_core::DragPayload> payload = dragPayloadOf(event->mimeData());
  if (!payload) {
    event->ignore();
    return;
  }
  dragPayloadAccepted_ = true;
  event->setDropAction(Qt::CopyAction);
  event->accept();
  lastDragPosition_ = event->position();
  handle(
      plexa_core::DraggingEnteredEvent(vellox_qt::pointFromQt(documentPoint(event->position())), std::move(*payload)));
}

void CanvasView::dragMoveEvent(QDragMoveEvent* event) {
  if (!dragPayloadAccepted_) {
    event->ignore();
    return;
  }
  event->setDropAction(Qt::CopyAction);
  event->accept();
  // Updates come only when the pointer moves.
  if (lastDragPosition_ == event->position()) return;
  lastDragPosition_ = event->position();
  handle(plexa_core::DraggingUpdatedEvent(vellox_qt::pointFromQt(documentPoint(event->position()))));
}

void CanvasView::dragLeaveEvent(QDragLeaveEvent* event) {
  event->accept();
  if (!dragPayloadAccepted_) return;
  dragPayloadAccepted_ = false;
  lastDragPosition_.reset();
  handle(plexa_core::DraggingExitedEvent(vellox_qt::pointFromQt(pointerPosition())));
}

void CanvasView::dropEvent(QDropEvent* event) {
  if (!dragPayloadAccepted_) {
    event->ignore();
    return;
  }
  dragPayloadAccepted_ = false;
  lastDragPosition_.reset();
  event->setDropAction(Qt::CopyAction);
  event->accept();
  handle(plexa_core::DraggingPerformedEvent(vellox_qt::pointFromQt(documentPoint(event->position()))));
}

}  // namespace plexa_app
