#include "plexa_core/canvas/ElementTypeCellCardDimensions.h"

#include <array>
#include <vector>

#include "vellox/geometry/LineSegment.h"
#include "vellox/geometry/Polyline.h"

namespace plexa_core::element_type_cell_card_dimensions {

const vellox::Size& baseSize() {
  static const vellox::Size value(64, 64);
  return value;
}

const vellox::ShadowLayout& shapeShadowLayout() {
  static const vellox::ShadowLayout value(1.0f, 3.0f);
  return value;
}

const vellox::Rect& shapeRectFrame() {
  static const vellox::Rect value(7, 14, 50, 36);
  return value;
}

const vellox::Rect& shapeRoundedFrame() {
  static const vellox::Rect value(7, 14, 50, 36);
  return value;
}

const vellox::Rect& shapePillFrame() {
  static const vellox::Rect value(5, 14, 54, 36);
  return value;
}

const vellox::Rect& shapeEllipseFrame() {
  static const vellox::Rect value(5, 14, 54, 36);
  return value;
}

const vellox::Rect& shapeDiamondFrame() {
  static const vellox::Rect value(4, 11, 56, 42);
  return value;
}

const vellox::Rect& shapeHexagonFrame() {
  static const vellox::Rect value(5, 14, 54, 36);
  return value;
}

const vellox::Rect& shapeOctagonFrame() {
  static const vellox::Rect value(7, 14, 50, 36);
  return value;
}

const vellox::Size& shapeOctagonBaseChamferSize() {
  static const vellox::Size value(8, 8);
  return value;
}

const vellox::Rect& shapeParallelogramFrame() {
  static const vellox::Rect value(5, 15, 54, 34);
  return value;
}

const vellox::Rect& shapeDoubledFrame() {
  static const vellox::Rect value(7, 14, 50, 36);
  return value;
}

const vellox::Path& shapeDoubledDecorationPath() {
  static const vellox::Path value = [] {
    const std::array<vellox::Path, 2> strokes = {
        vellox::Path(vellox::LineSegment(vellox::Point(14.5f, 17), vellox::Point(14.5f, 47))),
        vellox::Path(vellox::LineSegment(vellox::Point(49.5f, 17), vellox::Point(49.5f, 47)))};
    return vellox::Path::merging(strokes);
  }();
  return value;
}

const vellox::Rect& shapeSheetFrame() {
  static const vellox::Rect value(7, 14, 50, 36);
  return value;
}

const vellox::Size& shapeSheetBaseChamferSize() {
  static const vellox::Size value(8, 8);
  return value;
}

const vellox::Path& shapeSheetDecorationPath() {
  static const vellox::Path value =
      vellox::Path::arcWithStart(vellox::Point(46.5f, 17), vellox::Point(46.5f, 24.5f), vellox::Point(54, 24.5f), 1);
  return value;
}

const vellox::Rect& shapeStackBottomRectFrame() {
  static const vellox::Rect value(12, 19, 46, 32);
  return value;
}

const vellox::Rect& shapeStackTopRectFrame() {
  static const vellox::Rect value(6, 13, 46, 32);
  return value;
}

const vellox::Rect& shapeBlockFrame() {
  static const vellox::Rect value(6, 13, 52, 38);
  return value;
}

const vellox::Size& shapeBlockBaseChamferSize() {
  static const vellox::Size value(5, 5);
  return value;
}

const vellox::Path& shapeBlockDecorationPath() {
  static const vellox::Path value = [] {
    using Points = std::vector<vellox::Point>;
    const std::array<vellox::Path, 2> polylines = {
        vellox::Path(vellox::Polyline(Points{vellox::Point(9, 20.5f), vellox::Point(50, 20.5f), vellox::Point(50, 48)})),
        vellox::Path(vellox::Polyline(Points{vellox::Point(50, 20.5f), vellox::Point(55, 15.5f)}))};
    return vellox::Path::merging(polylines);
  }();
  return value;
}

const vellox::Rect& captionFrame() {
  static const vellox::Rect value(15, 22, 34, 18);
  return value;
}

const vellox::Rect& captionFrameDoubled() {
  static const vellox::Rect value(18, 22, 28, 18);
  return value;
}

const vellox::Rect& captionFrameStack() {
  static const vellox::Rect value(14, 19, 30, 18);
  return value;
}

const vellox::Rect& captionFrameBlock() {
  static const vellox::Rect value(14, 25, 30, 18);
  return value;
}

}  // namespace plexa_core::element_type_cell_card_dimensions
