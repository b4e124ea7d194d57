#pragma once

#include <optional>
#include <utility>

#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_core/canvas/ElementHoverMenuButton.h"
#include "plexa_model/grid/GridRect.h"
#include "vellox/geometry/Path.h"
#include "vellox/geometry/Size.h"
#include "vellox/scene/AbsoluteLayout.h"
#include "vellox/scene/RelativeLayout.h"

namespace plexa_core {

// A resize button: a square centred on the middle of the outline's left or right edge.
class ElementHoverMenuResizeButtonInnerComponentLayout {
 public:
  ElementHoverMenuResizeButtonInnerComponentLayout(const vellox::Size& size, float strokeWidth)
      : size_(size), strokeWidth_(strokeWidth) {}

  // In canvas coordinates. A template only because AbsoluteLayout checks its argument's size()
  // when it is named, and this class is not complete yet here.
  template <class Layout = ElementHoverMenuResizeButtonInnerComponentLayout>
  static vellox::AbsoluteLayout<Layout> computeFor(ElementHoverMenuResizeButton resizeButton,
                                                   const plexa_model::GridRect& elementFrame,
                                                   const CanvasScaleContext& scaleContext);

  const vellox::Size& size() const { return size_; }
  // The border's width.
  float strokeWidth() const { return strokeWidth_; }

  bool operator==(const ElementHoverMenuResizeButtonInnerComponentLayout&) const = default;

 private:
  vellox::Size size_;
  float strokeWidth_;
};

// The create-relationship button: a rounded square centred on the outline's top-right corner,
// with an arrow glyph.
class ElementHoverMenuCreateRelationshipButtonInnerComponentLayout {
 public:
  ElementHoverMenuCreateRelationshipButtonInnerComponentLayout(const vellox::Size& size, float strokeWidth,
                                                               float cornerRadius, vellox::Path iconPath,
                                                               float iconStrokeWidth)
      : size_(size),
        strokeWidth_(strokeWidth),
        cornerRadius_(cornerRadius),
        iconPath_(std::move(iconPath)),
        iconStrokeWidth_(iconStrokeWidth) {}

  // In canvas coordinates; a template for the reason given above.
  template <class Layout = ElementHoverMenuCreateRelationshipButtonInnerComponentLayout>
  static vellox::AbsoluteLayout<Layout> computeFor(const plexa_model::GridRect& elementFrame,
                                                   const CanvasScaleContext& scaleContext);

  const vellox::Size& size() const { return size_; }
  float strokeWidth() const { return strokeWidth_; }
  float cornerRadius() const { return cornerRadius_; }
  // The glyph in the button's own coordinates.
  const vellox::Path& iconPath() const { return iconPath_; }
  float iconStrokeWidth() const { return iconStrokeWidth_; }

  bool operator==(const ElementHoverMenuCreateRelationshipButtonInnerComponentLayout&) const = default;

 private:
  vellox::Size size_;
  float strokeWidth_;
  float cornerRadius_;
  vellox::Path iconPath_;
  float iconStrokeWidth_;
};

// The glyph of the create-relationship button, drawn in a 16 × 16 square and scaled to `size`:
// a line rising from the lower left, turning right and rising into an upward arrow head.
vellox::Path elementHoverMenuCreateRelationshipIconPath(const vellox::Size& size);

using ElementHoverMenuResizeButtonShadowedLayout =
    vellox::ShadowDecoratedLayout<ElementHoverMenuResizeButtonInnerComponentLayout>;
using ElementHoverMenuCreateRelationshipButtonShadowedLayout =
    vellox::ShadowDecoratedLayout<ElementHoverMenuCreateRelationshipButtonInnerComponentLayout>;

// The buttons the menu's state shows, each with the room for its drop shadow, in the layout's
// own coordinates; the layout's frame is the union of their shadowed frames.
class ElementHoverMenuButtonsComponentLayout {
 public:
  ElementHoverMenuButtonsComponentLayout(
      const vellox::Size& size,
      std::optional<vellox::AbsoluteLayout<ElementHoverMenuResizeButtonShadowedLayout>> leftResizeButtonLayout,
      std::optional<vellox::AbsoluteLayout<ElementHoverMenuResizeButtonShadowedLayout>> rightResizeButtonLayout,
      std::optional<vellox::AbsoluteLayout<ElementHoverMenuCreateRelationshipButtonShadowedLayout>>
          createRelationshipButtonLayout)
      : size_(size),
        leftResizeButtonLayout_(std::move(leftResizeButtonLayout)),
        rightResizeButtonLayout_(std::move(rightResizeButtonLayout)),
        createRelationshipButtonLayout_(std::move(createRelationshipButtonLayout)) {}

  // In canvas coordinates. While a resize runs only the resize button of its side is shown;
  // otherwise all three. A template for the reason given above.
  template <class Layout = ElementHoverMenuButtonsComponentLayout>
  static vellox::AbsoluteLayout<Layout> computeFor(const plexa_model::GridRect& elementFrame,
                                                   const ElementHoverMenuState& state,
                                                   const CanvasScaleContext& scaleContext);

  const vellox::Size& size() const { return size_; }
  const std::optional<vellox::AbsoluteLayout<ElementHoverMenuResizeButtonShadowedLayout>>& leftResizeButtonLayout()
      const {
    return leftResizeButtonLayout_;
  }
  const std::optional<vellox::AbsoluteLayout<ElementHoverMenuResizeButtonShadowedLayout>>& rightResizeButtonLayout()
      const {
    return rightResizeButtonLayout_;
  }
  const std::optional<vellox::AbsoluteLayout<ElementHoverMenuCreateRelationshipButtonShadowedLayout>>&
  createRelationshipButtonLayout() const {
    return createRelationshipButtonLayout_;
  }

  bool operator==(const ElementHoverMenuButtonsComponentLayout&) const = default;

 private:
  vellox::Size size_;
  std::optional<vellox::AbsoluteLayout<ElementHoverMenuResizeButtonShadowedLayout>> leftResizeButtonLayout_;
  std::optional<vellox::AbsoluteLayout<ElementHoverMenuResizeButtonShadowedLayout>> rightResizeButtonLayout_;
  std::optional<vellox::AbsoluteLayout<ElementHoverMenuCreateRelationshipButtonShadowedLayout>>
      createRelationshipButtonLayout_;
};

}  // namespace plexa_core
