#pragma once

#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_core/canvas/ElementAttachmentOverlayAnchorsMap.h"
#include "plexa_model/diagram/ElementGeometry.h"
#include "plexa_model/themes/ThemeValues.h"
#include "plexa_model/types/ElementTypeAttributes.h"
#include "vellox/geometry/Shape.h"
#include "vellox/geometry/Size.h"
#include "vellox/scene/AbsoluteLayout.h"
#include "vellox/scene/CustomComponent.h"
#include "vellox/scene/RelativeLayout.h"

namespace plexa_core {

// One anchor circle: its bounding square and ring width.
class ElementAttachmentOverlayInnerAnchorHighlightComponentLayout {
 public:
  ElementAttachmentOverlayInnerAnchorHighlightComponentLayout(const vellox::Size& size, float strokeWidth)
      : size_(size), strokeWidth_(strokeWidth) {}

  const vellox::Size& size() const { return size_; }
  float strokeWidth() const { return strokeWidth_; }

  bool operator==(const ElementAttachmentOverlayInnerAnchorHighlightComponentLayout&) const = default;

 private:
  vellox::Size size_;
  float strokeWidth_;
};

using ElementAttachmentOverlayAnchorHighlightLayout =
    vellox::AbsoluteLayout<vellox::ShadowDecoratedLayout<ElementAttachmentOverlayInnerAnchorHighlightComponentLayout>>;

// The circles on the highlighted anchors, each with room for its shadow, placed relative to the
// union of their frames.
class ElementAttachmentOverlayAnchorsHighlightComponentLayout {
 public:
  ElementAttachmentOverlayAnchorsHighlightComponentLayout(
      const vellox::Size& size, std::vector<ElementAttachmentOverlayAnchorHighlightLayout> anchorLayouts)
      : size_(size), anchorLayouts_(std::move(anchorLayouts)) {}

  // In canvas coordinates: one circle 8 × h across (h the handle scale factor) on each anchor's
  // canvas point, in the anchors' order. A template only because AbsoluteLayout checks its
  // argument's size() when it is named, and this class is not complete yet here.
  template <class Layout = ElementAttachmentOverlayAnchorsHighlightComponentLayout>
  static vellox::AbsoluteLayout<Layout> computeFor(
      const std::vector<plexa_model::ElementInteractiveAnchor>& interactiveAnchors,
      const plexa_model::ElementGeometry& elementGeometry, plexa_model::ElementShape elementShape,
      const CanvasScaleContext& scaleContext);

  const vellox::Size& size() const { return size_; }
  const std::vector<ElementAttachmentOverlayAnchorHighlightLayout>& anchorLayouts() const { return anchorLayouts_; }

  bool operator==(const ElementAttachmentOverlayAnchorsHighlightComponentLayout&) const = default;

 private:
  vellox::Size size_;
  std::vector<ElementAttachmentOverlayAnchorHighlightLayout> anchorLayouts_;
};

// The element's outline grown outward, filled and bordered: the whole element is the target.
class ElementAttachmentOverlayAreaHighlightComponentLayout {
 public:
  // The shape is placed with its bounding rectangle at the origin.
  ElementAttachmentOverlayAreaHighlightComponentLayout(vellox::Shape shape, float strokeWidth)
      : shape_(std::move(shape)), strokeWidth_(strokeWidth) {}

  const vellox::Shape& shape() const { return shape_; }
  float strokeWidth() const { return strokeWidth_; }
  vellox::Size size() const { return shape_.containerSize(); }

  bool operator==(const ElementAttachmentOverlayAreaHighlightComponentLayout&) const = default;

 private:
  vellox::Shape shape_;
  float strokeWidth_;
};

// Circles on the offered anchors, or the grown outline when only the centre is offered.
class ElementAttachmentOverlayHighlightComponentLayout {
 public:
  static ElementAttachmentOverlayHighlightComponentLayout anchors(
      ElementAttachmentOverlayAnchorsHighlightComponentLayout layout) {
    return ElementAttachmentOverlayHighlightComponentLayout(std::move(layout));
  }
  static ElementAttachmentOverlayHighlightComponentLayout area(
      ElementAttachmentOverlayAreaHighlightComponentLayout layout) {
    return ElementAttachmentOverlayHighlightComponentLayout(std::move(layout));
  }

  // In canvas coordinates. Under `center` the outline grows by 5 × max(d, 1) with a border of
  // max(d, 1), and the covered anchor is not used; otherwise every offered anchor but the
  // covered one gets a circle. A template for the reason given above.
  template <class Layout = ElementAttachmentOverlayHighlightComponentLayout>
  static vellox::AbsoluteLayout<Layout> computeFor(
      const ElementAttachmentOverlayAnchorsMap& anchorsMap,
      const std::optional<plexa_model::ElementInteractiveAnchor>& coveredAnchor,
      const plexa_model::ElementGeometry& elementGeometry, plexa_model::ElementShape elementShape,
      const CanvasScaleContext& scaleContext);

  // None for the other case.
  const ElementAttachmentOverlayAnchorsHighlightComponentLayout* anchorsLayout() const {
    return std::get_if<ElementAttachmentOverlayAnchorsHighlightComponentLayout>(&case_);
  }
  const ElementAttachmentOverlayAreaHighlightComponentLayout* areaLayout() const {
    return std::get_if<ElementAttachmentOverlayAreaHighlightComponentLayout>(&case_);
  }

  vellox::Size size() const;

  bool operator==(const ElementAttachmentOverlayHighlightComponentLayout&) const = default;

 private:
  using Case = std::variant<ElementAttachmentOverlayAnchorsHighlightComponentLayout,
                            ElementAttachmentOverlayAreaHighlightComponentLayout>;
  explicit ElementAttachmentOverlayHighlightComponentLayout(Case value) : case_(std::move(value)) {}
  Case case_;
};

// A circle filled with the inner colour and ringed with the outer colour.
class ElementAttachmentOverlayInnerAnchorHighlightComponent
    : public vellox::CustomComponentOf<ElementAttachmentOverlayInnerAnchorHighlightComponent> {
 public:
  static constexpr std::string_view debugTypeName = "ElementAttachmentOverlayInnerAnchorHighlightComponent";

  ElementAttachmentOverlayInnerAnchorHighlightComponent(
      ElementAttachmentOverlayInnerAnchorHighlightComponentLayout layout,
      plexa_model::ElementSharedThemeValues elementSharedThemeValues);

  const ElementAttachmentOverlayInnerAnchorHighlightComponentLayout& layout() const { return layout_; }
  const plexa_model::ElementSharedThemeValues& elementSharedThemeValues() const { return elementSharedThemeValues_; }

 private:
  ElementAttachmentOverlayInnerAnchorHighlightComponentLayout layout_;
  plexa_model::ElementSharedThemeValues elementSharedThemeValues_;
};

// The circle with its shadow.
class ElementAttachmentOverlayAnchorHighlightComponent
    : public vellox::CustomComponentOf<ElementAttachmentOverlayAnchorHighlightComponent> {
 public:
  static constexpr std::string_view debugTypeName = "ElementAttachmentOverlayAnchorHighlightComponent";

  ElementAttachmentOverlayAnchorHighlightComponent(
      vellox::ShadowDecoratedLayout<ElementAttachmentOverlayInnerAnchorHighlightComponentLayout> layout,
      plexa_model::ElementSharedThemeValues elementSharedThemeValues);

  const vellox::ShadowDecoratedLayout<ElementAttachmentOverlayInnerAnchorHighlightComponentLayout>& layout() const {
    return layout_;
  }
  const plexa_model::ElementSharedThemeValues& elementSharedThemeValues() const { return elementSharedThemeValues_; }

 private:
  vellox::ShadowDecoratedLayout<ElementAttachmentOverlayInnerAnchorHighlightComponentLayout> layout_;
  plexa_model::ElementSharedThemeValues elementSharedThemeValues_;
};

class ElementAttachmentOverlayAnchorsHighlightComponent
    : public vellox::CustomComponentOf<ElementAttachmentOverlayAnchorsHighlightComponent> {
 public:
  static constexpr std::string_view debugTypeName = "ElementAttachmentOverlayAnchorsHighlightComponent";

  ElementAttachmentOverlayAnchorsHighlightComponent(ElementAttachmentOverlayAnchorsHighlightComponentLayout layout,
                                                    plexa_model::ElementSharedThemeValues elementSharedThemeValues);

  const ElementAttachmentOverlayAnchorsHighlightComponentLayout& layout() const { return layout_; }
  const plexa_model::ElementSharedThemeValues& elementSharedThemeValues() const { return elementSharedThemeValues_; }

 private:
  ElementAttachmentOverlayAnchorsHighlightComponentLayout layout_;
  plexa_model::ElementSharedThemeValues elementSharedThemeValues_;
};

class ElementAttachmentOverlayAreaHighlightComponent
    : public vellox::CustomComponentOf<ElementAttachmentOverlayAreaHighlightComponent> {
 public:
  static constexpr std::string_view debugTypeName = "ElementAttachmentOverlayAreaHighlightComponent";

  ElementAttachmentOverlayAreaHighlightComponent(ElementAttachmentOverlayAreaHighlightComponentLayout layout,
                                                 plexa_model::ElementSharedThemeValues elementSharedThemeValues);

  const ElementAttachmentOverlayAreaHighlightComponentLayout& layout() const { return layout_; }
  const plexa_model::ElementSharedThemeValues& elementSharedThemeValues() const { return elementSharedThemeValues_; }

 private:
  ElementAttachmentOverlayAreaHighlightComponentLayout layout_;
  plexa_model::ElementSharedThemeValues elementSharedThemeValues_;
};

// The highlight of either case; it holds no hit areas.
class ElementAttachmentOverlayHighlightComponent
    : public vellox::CustomComponentOf<ElementAttachmentOverlayHighlightComponent> {
 public:
  static constexpr std::string_view debugTypeName = "ElementAttachmentOverlayHighlightComponent";

  ElementAttachmentOverlayHighlightComponent(ElementAttachmentOverlayHighlightComponentLayout layout,
                                             plexa_model::ElementSharedThemeValues elementSharedThemeValues);

  const ElementAttachmentOverlayHighlightComponentLayout& layout() const { return layout_; }
  const plexa_model::ElementSharedThemeValues& elementSharedThemeValues() const { return elementSharedThemeValues_; }

 private:
  ElementAttachmentOverlayHighlightComponentLayout layout_;
  plexa_model::ElementSharedThemeValues elementSharedThemeValues_;
};

}  // namespace plexa_core
