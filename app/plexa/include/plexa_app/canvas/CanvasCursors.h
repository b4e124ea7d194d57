#pragma once

// The pointer shapes of the canvas: each cursor the core asks for as a Qt cursor. The desktop's
// own shapes serve where it has one (arrow, open and closed hand, crosshair, drag-copy); the rest
// are our artwork, drawn from the application's images at the screen's pixel ratio once per
// process, with fixed hot spots. A missing image stops the program the first time its cursor is
// needed. Main thread only.

#include <optional>
#include <string>

#include "plexa_core/store/Cursor.h"

#include <QCursor>
#include <QPoint>

namespace plexa_app {

// The image and hot spot (points from its top left corner) of one of our own cursors.
struct OwnCursorArtwork {
  std::string imageName;
  QPoint hotSpot;
};

// Our artwork for `cursor`; none for the desktop's shapes.
std::optional<OwnCursorArtwork> ownCursorArtwork(const plexa_core::Cursor& cursor);

// The Qt cursor for `cursor`. Asked twice for one of our own, it gives the same cursor.
QCursor canvasCursor(const plexa_core::Cursor& cursor);

}  // namespace plexa_app
