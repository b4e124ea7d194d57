#include "plexa_core/canvas/ElementHoverMenuComponentLayout.h"

#include <algorithm>
#include <array>

#include "plexa_core/canvas/ElementHoverMenuGeometry.h"
#include "vellox/geometry/Rect.h"
#include "vellox/geometry/Vector.h"

namespace plexa_core {

namespace {

constexpr DashedOutlinePattern::Configuration elementHoverMenuOutlineDashes{3, 2, 1, 0.75f};

}  // namespace

template <class Layout>
vellox::AbsoluteLayout<Layout> ElementHoverMenuHitAreaComponentLayout::computeFor(
    const plexa_model::GridRect& elementFrame, const CanvasScaleContext& scaleContext) {
  const ElementHoverMenuGeometry geometry = ElementHoverMenuGeometry::computeFor(elementFrame, scaleContext);
  const float factor = geometry.dimensionFactor;
  // Half the create-relationship button, which sits on the outline's corner, and room for the
  // buttons' shadows, which grow with the zoom above a factor of 2.
  const float halfCreateButton = factor > 1.5f ? 16.5f : 8.5f;
  const float margin = geometry.outlineDistance + halfCreateButton + 8 * std::max(0.5f * factor, 1.0f);
  const vellox::Rect hitRect = geometry.elementRect.insetting(-margin);
  return vellox::AbsoluteLayout<Layout>(hitRect.origin, Layout(hitRect.size));
}

template <class Layout>
vellox::AbsoluteLayout<Layout> ElementHoverMenuOutlineComponentLayout::computeFor(
    const plexa_model::GridRect& elementFrame, const CanvasScaleContext& scaleContext) {
  const vellox::Rect outline = ElementHoverMenuGeometry::computeFor(elementFrame, scaleContext).outlineRect;
  return vellox::AbsoluteLayout<Layout>(outline.origin,
                                        Layout(DashedOutlinePattern(outline.size, elementHoverMenuOutlineDashes)));
}

template <class Layout>
vellox::AbsoluteLayout<Layout> ElementHoverMenuComponentLayout::computeFor(const plexa_model::GridRect& elementFrame,
                                                                           const ElementHoverMenuState& state,
                                                                           const CanvasScaleContext& scaleContext) {
  auto hitArea = ElementHoverMenuHitAreaComponentLayout::computeFor<>(elementFrame, scaleContext);
  auto outline = ElementHoverMenuOutlineComponentLayout::computeFor<>(elementFrame, scaleContext);
  auto buttons = ElementHoverMenuButtonsComponentLayout::computeFor<>(elementFrame, state, scaleContext);
  // The hit area holds the other two with the sizes used here; the union is kept all the same.
  const vellox::Rect united =
      vellox::Rect::formingUnionOf(std::array{hitArea.frame(), outline.frame(), buttons.frame()});
  const vellox::Vector toOrigin = vellox::Vector(united.origin.x, united.origin.y).negated();
  return vellox::AbsoluteLayout<Layout>(
      united.origin,
      Layout(united.size, hitArea.translated(toOrigin), outline.translated(toOrigin), buttons.translated(toOrigin)));
}

template vellox::AbsoluteLayout<ElementHoverMenuHitAreaComponentLayout>
ElementHoverMenuHitAreaComponentLayout::computeFor<ElementHoverMenuHitAreaComponentLayout>(const plexa_model::GridRect&,
                                                                                           const CanvasScaleContext&);
template vellox::AbsoluteLayout<ElementHoverMenuOutlineComponentLayout>
ElementHoverMenuOutlineComponentLayout::computeFor<ElementHoverMenuOutlineComponentLayout>(const plexa_model::GridRect&,
                                                                                           const CanvasScaleContext&);
template vellox::AbsoluteLayout<ElementHoverMenuComponentLayout>
ElementHoverMenuComponentLayout::computeFor<ElementHoverMenuComponentLayout>(const plexa_model::GridRect&,
                                                                             const ElementHoverMenuState&,
                                                                             const CanvasScaleContext&);

}  // namespace plexa_core
