// The canvas's cursor as the core publishes it, and drags the canvas refuses.

// The core before Qt: Qt's keyword macros would break its declarations.
#include "CanvasTestSupport.h"
#include "plexa_app/canvas/CanvasCursors.h"
#include "plexa_app/clipboard/PasteboardTypes.h"
#include "plexa_core/store/DocumentActions.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDropEvent>
#include <QMimeData>

#include <string>
#include <vector>

namespace plexa_app_canvas_test {
namespace {

using plexa_core::Cursor;

TEST(CanvasCursorsTest, EveryCoreCursorHasAShapeAndOurOwnHaveTheirHotSpots) {
  plexa_app_test::ensureAppQtApplication();
  struct Case {
    Cursor cursor;
    Qt::CursorShape shape;
    std::optional<QPoint> hotSpot;
  };
  const Case cases[] = {
      {Cursor::pointerDuplicate(plexa_core::DuplicationCursor::variantA), Qt::BitmapCursor, QPoint(8, 8)},
      {Cursor::pointerDuplicate(plexa_core::DuplicationCursor::variantB), Qt::BitmapCursor, QPoint(8, 8)},
      {Cursor::pointerDuplicate(plexa_core::DuplicationCursor::system), Qt::DragCopyCursor, std::nullopt},
      {Cursor::arrow(), Qt::ArrowCursor, std::nullopt},
      {Cursor::openHand(), Qt::OpenHandCursor, std::nullopt},
      {Cursor::closedHand(), Qt::ClosedHandCursor, std::nullopt},
      {Cursor::pointerMove(), Qt::BitmapCursor, QPoint(8, 8)},
      {Cursor::pointerRouteHead(), Qt::BitmapCursor, QPoint(8, 8)},
      {Cursor::pointerRouteBody(), Qt::BitmapCursor, QPoint(8, 8)},
      {Cursor::crosshair(), Qt::CrossCursor, std::nullopt},
      {Cursor::crosshairRouteHead(), Qt::BitmapCursor, QPoint(13, 15)},
      {Cursor::resizeLeftRight(), Qt::BitmapCursor, QPoint(16, 16)},
  };
  std::vector<qint64> images;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cursor.debugDescription());
    const QCursor cursor = plexa_app::canvasCursor(c.cursor);
    EXPECT_EQ(cursor.shape(), c.shape);
    EXPECT_EQ(plexa_app::ownCursorArtwork(c.cursor).has_value(), c.hotSpot.has_value());
    if (!c.hotSpot) continue;
    EXPECT_EQ(cursor.hotSpot(), *c.hotSpot);
    EXPECT_FALSE(cursor.pixmap().isNull());
    // Made once: asked again, the same image.
    EXPECT_EQ(plexa_app::canvasCursor(c.cursor).pixmap().cacheKey(), cursor.pixmap().cacheKey());
    images.push_back(cursor.pixmap().cacheKey());
  }
  std::sort(images.begin(), images.end());
  EXPECT_EQ(std::unique(images.begin(), images.end()), images.end());
}

TEST_F(ScriptedCanvasTest, TheCanvasShowsEachCursorThePresenterPublishes) {
  EXPECT_EQ(canvasView().cursor().shape(), Qt::ArrowCursor);
  presenter->store()->dispatch(plexa_core::CursorAction::setBase(Cursor::crosshair()));
  EXPECT_EQ(canvasView().cursor().shape(), Qt::CrossCursor);
  presenter->store()->dispatch(plexa_core::CursorAction::setMomentary(Cursor::crosshairRouteHead()));
  EXPECT_EQ(canvasView().cursor().hotSpot(), QPoint(13, 15));
  presenter->store()->dispatch(plexa_core::CursorAction::resetMomentary());
  EXPECT_EQ(canvasView().cursor().shape(), Qt::CrossCursor);
}

TEST_F(ScriptedCanvasTest, ADragWhosePayloadCannotBeReadIsRefusedAndSendsNothing) {
  struct Case {
    const char* name;
    QByteArray bytes;
  };
  const Case cases[] = {
      {"not a property list", QByteArray("not a payload")},
      {"too large", QByteArray(int(plexa_core::DragPayload::maximumPasteboardByteCount) + 1, 'x')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QMimeData data;
    data.setData(plexa_app::dragAddElementPasteboardType(), c.bytes);
    QDragEnterEvent enter(QPoint(40, 40), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&canvasView(), &enter);
    EXPECT_FALSE(enter.isAccepted());
    QDragMoveEvent move(QPoint(60, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&canvasView(), &move);
    EXPECT_FALSE(move.isAccepted());
    QDropEvent drop(QPointF(60, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&canvasView(), &drop);
    EXPECT_FALSE(drop.isAccepted());
    QDragLeaveEvent leave;
    QApplication::sendEvent(&canvasView(), &leave);
  }
  EXPECT_TRUE(log.empty()) << log.front();
}

TEST_F(ScriptedCanvasTest, AReadableDragSendsEnteredUpdatesOnlyWhenMovedAndExited) {
  const auto type = plexa_model::Palette::universal().elementTypes().front().identifier;
  const std::vector<std::uint8_t> bytes = plexa_core::DragPayload::insertElement(type).pasteboardBytes().value();
  QMimeData data;
  data.setData(plexa_app::dragAddElementPasteboardType(),
               QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
  QDragEnterEvent enter(QPoint(40, 40), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&canvasView(), &enter);
  EXPECT_TRUE(enter.isAccepted());
  for (QPoint position : {QPoint(60, 50), QPoint(60, 50), QPoint(70, 50)}) {
    QDragMoveEvent move(position, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&canvasView(), &move);
    EXPECT_TRUE(move.isAccepted());
  }
  QDragLeaveEvent leave;
  QApplication::sendEvent(&canvasView(), &leave);
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[0], "DraggingEnteredEvent (40, 40)");
  EXPECT_EQ(log[1], "DraggingUpdatedEvent (60, 50)");
  EXPECT_EQ(log[2], "DraggingUpdatedEvent (70, 50)");
  EXPECT_EQ(log[3].rfind("DraggingExitedEvent", 0), 0u);
}

}  // namespace
}  // namespace plexa_app_canvas_test
