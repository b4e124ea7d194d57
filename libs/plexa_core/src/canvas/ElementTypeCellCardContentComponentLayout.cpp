#include "plexa_core/canvas/ElementTypeCellCardContentComponentLayout.h"

#include "plexa_core/canvas/ElementTypeCellCardDimensions.h"

namespace plexa_core {

namespace {

const vellox::Rect& elementCardCaptionFrame(plexa_model::ElementShape shape) {
  namespace element_card_dimensions = element_type_cell_card_dimensions;
  switch (shape) {
    case plexa_model::ElementShape::doubled: return element_card_dimensions::captionFrameDoubled();
    case plexa_model::ElementShape::stack: return element_card_dimensions::captionFrameStack();
    case plexa_model::ElementShape::block: return element_card_dimensions::captionFrameBlock();
    default: return element_card_dimensions::captionFrame();
  }
}

const vellox::Path* elementCardDecorationPath(plexa_model::ElementShape shape) {
  namespace element_card_dimensions = element_type_cell_card_dimensions;
  switch (shape) {
    case plexa_model::ElementShape::doubled: return &element_card_dimensions::shapeDoubledDecorationPath();
    case plexa_model::ElementShape::sheet: return &element_card_dimensions::shapeSheetDecorationPath();
    case plexa_model::ElementShape::block: return &element_card_dimensions::shapeBlockDecorationPath();
    default: return nullptr;
  }
}

}  // namespace

template <class Layout>
std::optional<vellox::AbsoluteLayout<Layout>> ElementTypeCellCardDecorationComponentLayout::computeFor(
    plexa_model::ElementShape elementShape) {
  const vellox::Path* path = elementCardDecorationPath(elementShape);
  if (path == nullptr) return std::nullopt;
  return vellox::AbsoluteLayout<Layout>(vellox::Point::zero,
                                        Layout(element_type_cell_card_dimensions::baseSize(), *path, 3));
}

template std::optional<vellox::AbsoluteLayout<ElementTypeCellCardDecorationComponentLayout>>
ElementTypeCellCardDecorationComponentLayout::computeFor<ElementTypeCellCardDecorationComponentLayout>(
    plexa_model::ElementShape);

ElementTypeCellCardContentComponentLayout ElementTypeCellCardContentComponentLayout::computeFor(
    plexa_model::ElementShape elementShape) {
  const vellox::Rect& captionFrame = elementCardCaptionFrame(elementShape);
  // The artwork square starts at (0, 0): its children keep their card coordinates.
  const vellox::Rect bounds(element_type_cell_card_dimensions::baseSize());
  const vellox::Vector shift = bounds.origin.vector().negated();
  std::vector<vellox::AbsoluteLayout<ElementTypeCellCardShapeShadowedLayout>> shapeLayouts;
  for (auto& layout : shadow_decorated_layout::computeFor(elementShape))
    shapeLayouts.push_back(std::move(layout).translated(shift));
  std::optional<vellox::AbsoluteLayout<ElementTypeCellCardDecorationComponentLayout>> decorationLayout =
      ElementTypeCellCardDecorationComponentLayout::computeFor(elementShape);
  if (decorationLayout) decorationLayout = std::move(*decorationLayout).translated(shift);
  vellox::AbsoluteLayout<ElementTypeCellCardCaptionComponentLayout> captionLayout(
      captionFrame.origin, ElementTypeCellCardCaptionComponentLayout(captionFrame.size));
  return ElementTypeCellCardContentComponentLayout(bounds.size, std::move(shapeLayouts), std::move(decorationLayout),
                                                   std::move(captionLayout).translated(shift));
}

}  // namespace plexa_core
