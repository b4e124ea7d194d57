#pragma once

#include <utility>

#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_core/canvas/DashedOutline.h"
#include "plexa_core/canvas/ElementHoverMenuButton.h"
#include "plexa_core/canvas/ElementHoverMenuButtonsComponentLayout.h"
#include "plexa_model/grid/GridRect.h"
#include "vellox/geometry/Size.h"
#include "vellox/scene/AbsoluteLayout.h"

namespace plexa_core {

// The invisible area that keeps the menu open: the element grown by a margin wide enough to
// hold the outline and every button with its shadow.
class ElementHoverMenuHitAreaComponentLayout {
 public:
  explicit ElementHoverMenuHitAreaComponentLayout(const vellox::Size& size) : size_(size) {}

  // In canvas coordinates. A template only because AbsoluteLayout checks its argument's size()
  // when it is named, and this class is not complete yet here.
  template <class Layout = ElementHoverMenuHitAreaComponentLayout>
  static vellox::AbsoluteLayout<Layout> computeFor(const plexa_model::GridRect& elementFrame,
                                                   const CanvasScaleContext& scaleContext);

  const vellox::Size& size() const { return size_; }

  bool operator==(const ElementHoverMenuHitAreaComponentLayout&) const = default;

 private:
  vellox::Size size_;
};

// The dashed outline around the element, as dashes 3 long, at least 2 apart and 1 thick.
class ElementHoverMenuOutlineComponentLayout {
 public:
  explicit ElementHoverMenuOutlineComponentLayout(DashedOutlinePattern outlinePattern)
      : outlinePattern_(std::move(outlinePattern)) {}

  // In canvas coordinates; a template for the reason given above.
  template <class Layout = ElementHoverMenuOutlineComponentLayout>
  static vellox::AbsoluteLayout<Layout> computeFor(const plexa_model::GridRect& elementFrame,
                                                   const CanvasScaleContext& scaleContext);

  const DashedOutlinePattern& outlinePattern() const { return outlinePattern_; }
  const vellox::Size& size() const { return outlinePattern_.size(); }

  bool operator==(const ElementHoverMenuOutlineComponentLayout&) const = default;

 private:
  DashedOutlinePattern outlinePattern_;
};

// The whole menu: hit area, outline and buttons, placed in the menu's own coordinates; its frame
// is the union of theirs.
class ElementHoverMenuComponentLayout {
 public:
  ElementHoverMenuComponentLayout(const vellox::Size& size,
                                  vellox::AbsoluteLayout<ElementHoverMenuHitAreaComponentLayout> hitAreaLayout,
                                  vellox::AbsoluteLayout<ElementHoverMenuOutlineComponentLayout> outlineLayout,
                                  vellox::AbsoluteLayout<ElementHoverMenuButtonsComponentLayout> buttonsLayout)
      : size_(size),
        hitAreaLayout_(std::move(hitAreaLayout)),
        outlineLayout_(std::move(outlineLayout)),
        buttonsLayout_(std::move(buttonsLayout)) {}

  // In canvas coordinates; a template for the reason given above.
  template <class Layout = ElementHoverMenuComponentLayout>
  static vellox::AbsoluteLayout<Layout> computeFor(const plexa_model::GridRect& elementFrame,
                                                   const ElementHoverMenuState& state,
                                                   const CanvasScaleContext& scaleContext);

  const vellox::Size& size() const { return size_; }
  const vellox::AbsoluteLayout<ElementHoverMenuHitAreaComponentLayout>& hitAreaLayout() const { return hitAreaLayout_; }
  const vellox::AbsoluteLayout<ElementHoverMenuOutlineComponentLayout>& outlineLayout() const { return outlineLayout_; }
  const vellox::AbsoluteLayout<ElementHoverMenuButtonsComponentLayout>& buttonsLayout() const { return buttonsLayout_; }

  bool operator==(const ElementHoverMenuComponentLayout&) const = default;

 private:
  vellox::Size size_;
  vellox::AbsoluteLayout<ElementHoverMenuHitAreaComponentLayout> hitAreaLayout_;
  vellox::AbsoluteLayout<ElementHoverMenuOutlineComponentLayout> outlineLayout_;
  vellox::AbsoluteLayout<ElementHoverMenuButtonsComponentLayout> buttonsLayout_;
};

}  // namespace plexa_core
