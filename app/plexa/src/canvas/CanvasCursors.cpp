#include "plexa_app/canvas/CanvasCursors.h"

#include "toolwerk/FatalError.h"

#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include <cmath>
#include <unordered_map>

namespace plexa_app {

namespace {

using CursorCase = plexa_core::Cursor::Case;

// Drawn at 2x on high-density screens, else at 1x.
QPixmap ownCursorPixmap(const std::string& imageName) {
  const QString path = QStringLiteral(":/plexa/images/%1.svg").arg(QString::fromStdString(imageName));
  QSvgRenderer renderer;
  if (!QFile::exists(path) || !renderer.load(path))
    toolwerk::fatalError("The cursor image \"" + imageName + "\" is missing from the application's resources.");
  const qreal ratio = qGuiApp && qGuiApp->devicePixelRatio() > 1 ? 2 : 1;
  const QSize size = renderer.defaultSize();
  QPixmap pixmap(size * ratio);
  pixmap.fill(Qt::transparent);
  {
    QPainter painter(&pixmap);
    renderer.render(&painter);
  }
  pixmap.setDevicePixelRatio(ratio);
  return pixmap;
}

// One per image, made on first use and kept for the process.
const QCursor& ownCursor(const OwnCursorArtwork& artwork) {
  static std::unordered_map<std::string, QCursor> made;
  auto found = made.find(artwork.imageName);
  if (found == made.end())
    found = made.emplace(artwork.imageName, QCursor(ownCursorPixmap(artwork.imageName), artwork.hotSpot.x(),
                                                    artwork.hotSpot.y()))
                .first;
  return found->second;
}

}  // namespace

std::optional<OwnCursorArtwork> ownCursorArtwork(const plexa_core::Cursor& cursor) {
  switch (cursor.caseValue()) {
    case CursorCase::pointerDuplicate:
      switch (*cursor.duplicationCursor()) {
        case plexa_core::DuplicationCursor::variantA: return OwnCursorArtwork{"CursorPointerDuplicateA", {8, 8}};
        case plexa_core::DuplicationCursor::variantB: return OwnCursorArtwork{"CursorPointerDuplicateB", {8, 8}};
        case plexa_core::DuplicationCursor::system: return std::nullopt;
      }
      return std::nullopt;
    case CursorCase::pointerMove: return OwnCursorArtwork{"CursorPointerMove", {8, 8}};
    case CursorCase::pointerRouteHead: return OwnCursorArtwork{"CursorPointerRouteHead", {8, 8}};
    case CursorCase::pointerRouteBody: return OwnCursorArtwork{"CursorPointerRouteBody", {8, 8}};
    case CursorCase::crosshairRouteHead: return OwnCursorArtwork{"CursorCrosshairRouteHead", {13, 15}};
    case CursorCase::resizeLeftRight: return OwnCursorArtwork{"CursorResizeLeftRight", {16, 16}};
    case CursorCase::arrow:
    case CursorCase::openHand:
    case CursorCase::closedHand:
    case CursorCase::crosshair:
      return std::nullopt;
  }
  return std::nullopt;
}

QCursor canvasCursor(const plexa_core::Cursor& cursor) {
  if (std::optional<OwnCursorArtwork> artwork = ownCursorArtwork(cursor)) return ownCursor(*artwork);
  switch (cursor.caseValue()) {
    case CursorCase::pointerDuplicate: return QCursor(Qt::DragCopyCursor);
    case CursorCase::openHand: return QCursor(Qt::OpenHandCursor);
    case CursorCase::closedHand: return QCursor(Qt::ClosedHandCursor);
    case CursorCase::crosshair: return QCursor(Qt::CrossCursor);
    default: return QCursor(Qt::ArrowCursor);
  }
}

}  // namespace plexa_app
