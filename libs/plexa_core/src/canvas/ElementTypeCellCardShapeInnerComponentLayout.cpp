#include "plexa_core/canvas/ElementTypeCellCardShapeInnerComponentLayout.h"

#include <unordered_set>

#include "plexa_core/canvas/ElementTypeCellCardDimensions.h"
#include "vellox/geometry/ConvexPolygon.h"
#include "vellox/geometry/Ellipse.h"
#include "vellox/geometry/Pill.h"
#include "vellox/geometry/RoundedConvexPolygon.h"
#include "vellox/geometry/RoundedRect.h"

namespace plexa_core {

namespace {

namespace element_card_dimensions = element_type_cell_card_dimensions;

constexpr float elementCardOutlineWidth = 3;

vellox::Shape elementCardRoundedRect(const vellox::Rect& frame, float cornerRadius) {
  return vellox::Shape::roundedRect(vellox::RoundedRect(frame, cornerRadius));
}

// The base polygon is built in the frame inset by the corner radius, so the rounded outline
// stays inside the frame.
template <class Builder>
vellox::Shape elementCardCircumscribedPolygon(const vellox::Rect& frame, Builder&& builder) {
  return vellox::Shape::roundedConvexPolygon(vellox::RoundedConvexPolygon::circumscribedIn(frame, 3, builder));
}

vellox::Shape elementCardChamferedPolygon(const vellox::Rect& frame, const vellox::Size& chamferSize,
                                          const std::unordered_set<vellox::RectCorner>& corners) {
  return elementCardCircumscribedPolygon(
      frame, [&](const vellox::Rect& base) { return vellox::ConvexPolygon(base, chamferSize, corners); });
}

std::vector<vellox::Shape> makeElementCardShapes(plexa_model::ElementShape shape) {
  using plexa_model::ElementShape;
  using vellox::RectCorner;
  switch (shape) {
    case ElementShape::rect: return {elementCardRoundedRect(element_card_dimensions::shapeRectFrame(), 3)};
    case ElementShape::rounded: return {elementCardRoundedRect(element_card_dimensions::shapeRoundedFrame(), 10)};
    case ElementShape::pill:
      return {vellox::Shape::pill(vellox::Pill(element_card_dimensions::shapePillFrame(), vellox::Orientation::horizontal, 18))};
    case ElementShape::ellipse: return {vellox::Shape::ellipse(vellox::Ellipse(element_card_dimensions::shapeEllipseFrame()))};
    case ElementShape::diamond:
      return {vellox::Shape::roundedConvexPolygon(
          vellox::RoundedConvexPolygon::roundedRhombusIn(element_card_dimensions::shapeDiamondFrame(), 2))};
    case ElementShape::hexagon:
      return {elementCardCircumscribedPolygon(element_card_dimensions::shapeHexagonFrame(), [](const vellox::Rect& base) {
        return vellox::ConvexPolygon::hexagonIn(base, vellox::Orientation::horizontal, 8);
      })};
    case ElementShape::octagon:
      return {elementCardChamferedPolygon(element_card_dimensions::shapeOctagonFrame(), element_card_dimensions::shapeOctagonBaseChamferSize(),
                                          {RectCorner::topLeft, RectCorner::topRight, RectCorner::bottomLeft,
                                           RectCorner::bottomRight})};
    case ElementShape::parallelogram:
      return {elementCardCircumscribedPolygon(element_card_dimensions::shapeParallelogramFrame(), [](const vellox::Rect& base) {
        return vellox::ConvexPolygon::parallelogramIn(base, vellox::Orientation::horizontal,
                                                      vellox::RotationDirection::clockwise, 8);
      })};
    case ElementShape::doubled: return {elementCardRoundedRect(element_card_dimensions::shapeDoubledFrame(), 3)};
    case ElementShape::sheet:
      return {elementCardChamferedPolygon(element_card_dimensions::shapeSheetFrame(), element_card_dimensions::shapeSheetBaseChamferSize(),
                                          {RectCorner::topRight})};
    case ElementShape::stack:
      return {elementCardRoundedRect(element_card_dimensions::shapeStackBottomRectFrame(), 3),
              elementCardRoundedRect(element_card_dimensions::shapeStackTopRectFrame(), 3)};
    case ElementShape::block:
      return {elementCardChamferedPolygon(element_card_dimensions::shapeBlockFrame(), element_card_dimensions::shapeBlockBaseChamferSize(),
                                          {RectCorner::topLeft, RectCorner::bottomRight})};
  }
  return {};
}

}  // namespace

template <class Layout>
std::vector<vellox::AbsoluteLayout<Layout>> ElementTypeCellCardShapeInnerComponentLayout::computeFor(
    plexa_model::ElementShape elementShape) {
  std::vector<vellox::AbsoluteLayout<Layout>> layouts;
  for (const vellox::Shape& shape : makeElementCardShapes(elementShape)) {
    const vellox::Rect bounds = shape.boundingRect();
    layouts.emplace_back(bounds.origin, Layout(bounds.size, shape.translated(bounds.origin.vector().negated()),
                                               elementCardOutlineWidth));
  }
  return layouts;
}

template std::vector<vellox::AbsoluteLayout<ElementTypeCellCardShapeInnerComponentLayout>>
ElementTypeCellCardShapeInnerComponentLayout::computeFor<ElementTypeCellCardShapeInnerComponentLayout>(
    plexa_model::ElementShape);

namespace shadow_decorated_layout {

std::vector<vellox::AbsoluteLayout<ElementTypeCellCardShapeShadowedLayout>> computeFor(
    plexa_model::ElementShape elementShape) {
  std::vector<vellox::AbsoluteLayout<ElementTypeCellCardShapeShadowedLayout>> layouts;
  for (const auto& inner : ElementTypeCellCardShapeInnerComponentLayout::computeFor(elementShape))
    layouts.push_back(inner.withShadow(element_card_dimensions::shapeShadowLayout()));
  return layouts;
}

}  // namespace shadow_decorated_layout

}  // namespace plexa_core
