#pragma once

#include "vellox/geometry/Path.h"
#include "vellox/geometry/Rect.h"
#include "vellox/geometry/Size.h"
#include "vellox/scene/Shadow.h"

// The artwork of an element type card: a 64 × 64 square, origin top left, y down, scaled to the
// palette cell only when the card is drawn. Each value is made once, on first use.
namespace plexa_core::element_type_cell_card_dimensions {

const vellox::Size& baseSize();
// Offset (0, 1) y-up, blur 3.
const vellox::ShadowLayout& shapeShadowLayout();

const vellox::Rect& shapeRectFrame();
const vellox::Rect& shapeRoundedFrame();
const vellox::Rect& shapePillFrame();
const vellox::Rect& shapeEllipseFrame();
const vellox::Rect& shapeDiamondFrame();
const vellox::Rect& shapeHexagonFrame();
const vellox::Rect& shapeOctagonFrame();
const vellox::Size& shapeOctagonBaseChamferSize();
const vellox::Rect& shapeParallelogramFrame();
const vellox::Rect& shapeDoubledFrame();
// The two inner side bars.
const vellox::Path& shapeDoubledDecorationPath();
const vellox::Rect& shapeSheetFrame();
const vellox::Size& shapeSheetBaseChamferSize();
// The fold mark of the cut top right corner.
const vellox::Path& shapeSheetDecorationPath();
const vellox::Rect& shapeStackBottomRectFrame();
const vellox::Rect& shapeStackTopRectFrame();
const vellox::Rect& shapeBlockFrame();
const vellox::Size& shapeBlockBaseChamferSize();
// The front face's top and right edges, then the receding edge from its top right corner.
const vellox::Path& shapeBlockDecorationPath();

const vellox::Rect& captionFrame();
const vellox::Rect& captionFrameDoubled();
const vellox::Rect& captionFrameStack();
const vellox::Rect& captionFrameBlock();

}  // namespace plexa_core::element_type_cell_card_dimensions
