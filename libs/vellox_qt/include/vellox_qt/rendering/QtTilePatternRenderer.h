#pragma once

#include <functional>

#include <QSize>
#include <QTransform>

#include "vellox/geometry/Rect.h"
#include "vellox/geometry/Size.h"

class QPainter;

namespace vellox_qt {

// Fills a rectangle with tiles that a callback draws. Tiles are anchored at the painter's
// device origin and scaled with its transformation, so two rectangles side by side continue
// one pattern and moving a rectangle leaves its tiles in place. Qt's device space already
// grows downwards from the top-left corner, so tiles are upright without a flip and need no
// shift to align with the top edge.
class QtTilePatternRenderer {
 public:
  // Draws one tile into a painter whose coordinates run from (0, 0) to the tile size; the
  // second argument is the outer device pixel ratio.
  using TileRenderCallback = std::function<void(QPainter&, qreal)>;

  // Nothing for a tile of no area or of a size that is not finite.
  void render(const vellox::Size& tileSize, const vellox::Rect& rect, QPainter& painter, qreal devicePixelRatio,
              const TileRenderCallback& tileRenderCallback);

  // The brush transform that puts texture pixel (0, 0) at the device origin, with a texture of
  // `texturePixels` covering one tile of `tileSize` under `worldTransform`. The device pixel
  // ratio plays no part: Qt applies it to brushes as to everything else.
  static QTransform textureTransform(const vellox::Size& tileSize, const QSize& texturePixels,
                                     const QTransform& worldTransform);
};

}  // namespace vellox_qt
