#include "plexa_core/canvas/ElementHoverMenuButtonsComponentLayout.h"

#include <array>

#include "plexa_core/canvas/ElementHoverMenuGeometry.h"
#include "vellox/geometry/Polyline.h"
#include "vellox/geometry/Rect.h"
#include "vellox/geometry/Vector.h"
#include "vellox/scene/Shadow.h"

namespace plexa_core {

namespace {

// The buttons keep their sizes in points at every zoom, with one larger set above a factor of 1.5.
struct ElementHoverMenuButtonSizes {
  float resizeButtonSide;
  float resizeButtonStrokeWidth;
  float createRelationshipButtonSide;
  float createRelationshipButtonStrokeWidth;
  float createRelationshipButtonCornerRadius;
  float createRelationshipIconStrokeWidth;
  float shadowOffsetY;
  float shadowBlur;
};

constexpr ElementHoverMenuButtonSizes elementHoverMenuSmallButtons{9, 0.5f, 17, 0.5f, 3, 1, -1, 2};
constexpr ElementHoverMenuButtonSizes elementHoverMenuLargeButtons{14, 1, 33, 1, 6, 2, -2, 4};

const ElementHoverMenuButtonSizes& elementHoverMenuButtonSizes(const ElementHoverMenuGeometry& geometry) {
  return geometry.usesLargeButtons ? elementHoverMenuLargeButtons : elementHoverMenuSmallButtons;
}

// The glyph is designed in this square.
constexpr float elementHoverMenuIconDesignSide = 16;

}  // namespace

vellox::Path elementHoverMenuCreateRelationshipIconPath(const vellox::Size& size) {
  const vellox::Point tip(5.5f, 0);
  const vellox::Path connector(vellox::Polyline({{0, 10}, {0, 6}, {5.5f, 6}, tip}));
  const vellox::Path arrowHead(
      vellox::Polyline({tip.translated(vellox::Vector(-3, 3.25f)), tip, tip.translated(vellox::Vector(3, 3.25f))}));
  const vellox::Path glyph = vellox::Path::merging(std::array{connector, arrowHead});
  const vellox::Rect bounds = glyph.boundingRect();
  // Centred in the design square, nudged right and up so that it looks centred.
  const vellox::Vector centring((elementHoverMenuIconDesignSide - bounds.width()) * 0.5f + 0.5f,
                                (elementHoverMenuIconDesignSide - bounds.height()) * 0.5f - 0.25f);
  return glyph.translated(centring).scaled(size.width * 0.0625f, size.height * 0.0625f, vellox::Point::zero);
}

template <class Layout>
vellox::AbsoluteLayout<Layout> ElementHoverMenuResizeButtonInnerComponentLayout::computeFor(
    ElementHoverMenuResizeButton resizeButton, const plexa_model::GridRect& elementFrame,
    const CanvasScaleContext& scaleContext) {
  const ElementHoverMenuGeometry geometry = ElementHoverMenuGeometry::computeFor(elementFrame, scaleContext);
  const ElementHoverMenuButtonSizes& sizes = elementHoverMenuButtonSizes(geometry);
  const float half = sizes.resizeButtonSide / 2;
  const vellox::Rect& outline = geometry.outlineRect;
  // Centred on the middle line of the outline's one-point-wide side.
  const float x =
      resizeButton == ElementHoverMenuResizeButton::left ? outline.minX() + 0.5f - half : outline.maxX() - 0.5f - half;
  return vellox::AbsoluteLayout<Layout>(
      vellox::Point(x, outline.midY() - half),
      Layout(vellox::Size(sizes.resizeButtonSide, sizes.resizeButtonSide), sizes.resizeButtonStrokeWidth));
}

template <class Layout>
vellox::AbsoluteLayout<Layout> ElementHoverMenuCreateRelationshipButtonInnerComponentLayout::computeFor(
    const plexa_model::GridRect& elementFrame, const CanvasScaleContext& scaleContext) {
  const ElementHoverMenuGeometry geometry = ElementHoverMenuGeometry::computeFor(elementFrame, scaleContext);
  const ElementHoverMenuButtonSizes& sizes = elementHoverMenuButtonSizes(geometry);
  const float side = sizes.createRelationshipButtonSide;
  const float half = side / 2;
  const vellox::Rect& outline = geometry.outlineRect;
  const vellox::Size size(side, side);
  // Centred on the middle of the outline's top-right corner dash.
  return vellox::AbsoluteLayout<Layout>(
      vellox::Point(outline.maxX() - half - 0.5f, outline.minY() - half - 0.5f),
      Layout(size, sizes.createRelationshipButtonStrokeWidth, sizes.createRelationshipButtonCornerRadius,
             elementHoverMenuCreateRelationshipIconPath(size), sizes.createRelationshipIconStrokeWidth));
}

template <class Layout>
vellox::AbsoluteLayout<Layout> ElementHoverMenuButtonsComponentLayout::computeFor(
    const plexa_model::GridRect& elementFrame, const ElementHoverMenuState& state,
    const CanvasScaleContext& scaleContext) {
  const ElementHoverMenuGeometry geometry = ElementHoverMenuGeometry::computeFor(elementFrame, scaleContext);
  const ElementHoverMenuButtonSizes& sizes = elementHoverMenuButtonSizes(geometry);
  const vellox::ShadowLayout shadowLayout(sizes.shadowOffsetY, sizes.shadowBlur);

  const auto* resizing =
      state.is<ElementHoverMenuState::Resizing>() ? &state.as<ElementHoverMenuState::Resizing>() : nullptr;
  std::optional<vellox::AbsoluteLayout<ElementHoverMenuResizeButtonShadowedLayout>> left;
  std::optional<vellox::AbsoluteLayout<ElementHoverMenuResizeButtonShadowedLayout>> right;
  std::optional<vellox::AbsoluteLayout<ElementHoverMenuCreateRelationshipButtonShadowedLayout>> createRelationship;
  if (!resizing || resizing->side == ElementHoverMenuResizeButton::left)
    left = ElementHoverMenuResizeButtonInnerComponentLayout::computeFor<>(ElementHoverMenuResizeButton::left,
                                                                          elementFrame, scaleContext)
               .withShadow(shadowLayout);
  if (!resizing || resizing->side == ElementHoverMenuResizeButton::right)
    right = ElementHoverMenuResizeButtonInnerComponentLayout::computeFor<>(ElementHoverMenuResizeButton::right,
                                                                           elementFrame, scaleContext)
                .withShadow(shadowLayout);
  if (!resizing)
    createRelationship =
        ElementHoverMenuCreateRelationshipButtonInnerComponentLayout::computeFor<>(elementFrame, scaleContext)
            .withShadow(shadowLayout);

  vellox::Rect united = vellox::Rect::null;
  if (left) united.formUnion(left->frame());
  if (right) united.formUnion(right->frame());
  if (createRelationship) united.formUnion(createRelationship->frame());
  const vellox::Vector toOrigin = vellox::Vector(united.origin.x, united.origin.y).negated();
  if (left) left = left->translated(toOrigin);
  if (right) right = right->translated(toOrigin);
  if (createRelationship) createRelationship = createRelationship->translated(toOrigin);
  return vellox::AbsoluteLayout<Layout>(
      united.origin, Layout(united.size, std::move(left), std::move(right), std::move(createRelationship)));
}

template vellox::AbsoluteLayout<ElementHoverMenuResizeButtonInnerComponentLayout>
ElementHoverMenuResizeButtonInnerComponentLayout::computeFor<ElementHoverMenuResizeButtonInnerComponentLayout>(
    ElementHoverMenuResizeButton, const plexa_model::GridRect&, const CanvasScaleContext&);
template vellox::AbsoluteLayout<ElementHoverMenuCreateRelationshipButtonInnerComponentLayout>
ElementHoverMenuCreateRelationshipButtonInnerComponentLayout::computeFor<
    ElementHoverMenuCreateRelationshipButtonInnerComponentLayout>(const plexa_model::GridRect&,
                                                                  const CanvasScaleContext&);
template vellox::AbsoluteLayout<ElementHoverMenuButtonsComponentLayout>
ElementHoverMenuButtonsComponentLayout::computeFor<ElementHoverMenuButtonsComponentLayout>(const plexa_model::GridRect&,
                                                                                           const ElementHoverMenuState&,
                                                                                           const CanvasScaleContext&);

}  // namespace plexa_core
