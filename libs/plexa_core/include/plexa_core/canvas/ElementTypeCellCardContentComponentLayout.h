#pragma once

#include <optional>
#include <vector>

#include "plexa_core/canvas/ElementTypeCellCardShapeInnerComponentLayout.h"
#include "plexa_model/types/ElementTypeAttributes.h"
#include "vellox/geometry/Path.h"
#include "vellox/geometry/Size.h"
#include "vellox/scene/AbsoluteLayout.h"

// The layouts of an element type card: functions of the element shape alone, in the card's
// 64 × 64 artwork square. No text is measured and nothing is scaled here.

namespace plexa_core {

// The decoration stroke of a doubled, sheet or block card, in card coordinates.
class ElementTypeCellCardDecorationComponentLayout {
 public:
  ElementTypeCellCardDecorationComponentLayout(const vellox::Size& size, vellox::Path path, float strokeWidth)
      : size_(size), path_(std::move(path)), strokeWidth_(strokeWidth) {}

  // At (0, 0) for doubled, sheet and block; none for every other shape. A template for the
  // reason given at the inner shape layout.
  template <class Layout = ElementTypeCellCardDecorationComponentLayout>
  static std::optional<vellox::AbsoluteLayout<Layout>> computeFor(plexa_model::ElementShape elementShape);

  const vellox::Size& size() const { return size_; }
  const vellox::Path& path() const { return path_; }
  float strokeWidth() const { return strokeWidth_; }

  bool operator==(const ElementTypeCellCardDecorationComponentLayout&) const = default;

 private:
  vellox::Size size_;
  vellox::Path path_;
  float strokeWidth_;
};

// The box the sample caption is laid out in.
class ElementTypeCellCardCaptionComponentLayout {
 public:
  explicit ElementTypeCellCardCaptionComponentLayout(const vellox::Size& size) : size_(size) {}

  const vellox::Size& size() const { return size_; }

  bool operator==(const ElementTypeCellCardCaptionComponentLayout&) const = default;

 private:
  vellox::Size size_;
};

// The whole element card: its shadowed body shapes in drawing order, the decoration if the shape
// has one, and the caption box; always 64 × 64.
class ElementTypeCellCardContentComponentLayout {
 public:
  ElementTypeCellCardContentComponentLayout(
      const vellox::Size& size, std::vector<vellox::AbsoluteLayout<ElementTypeCellCardShapeShadowedLayout>> shapeLayouts,
      std::optional<vellox::AbsoluteLayout<ElementTypeCellCardDecorationComponentLayout>> decorationLayout,
      vellox::AbsoluteLayout<ElementTypeCellCardCaptionComponentLayout> captionLayout)
      : size_(size),
        shapeLayouts_(std::move(shapeLayouts)),
        decorationLayout_(std::move(decorationLayout)),
        captionLayout_(std::move(captionLayout)) {}

  static ElementTypeCellCardContentComponentLayout computeFor(plexa_model::ElementShape elementShape);

  const vellox::Size& size() const { return size_; }
  const std::vector<vellox::AbsoluteLayout<ElementTypeCellCardShapeShadowedLayout>>& shapeLayouts() const {
    return shapeLayouts_;
  }
  const std::optional<vellox::AbsoluteLayout<ElementTypeCellCardDecorationComponentLayout>>& decorationLayout() const {
    return decorationLayout_;
  }
  const vellox::AbsoluteLayout<ElementTypeCellCardCaptionComponentLayout>& captionLayout() const {
    return captionLayout_;
  }

  bool operator==(const ElementTypeCellCardContentComponentLayout&) const = default;

 private:
  vellox::Size size_;
  std::vector<vellox::AbsoluteLayout<ElementTypeCellCardShapeShadowedLayout>> shapeLayouts_;
  std::optional<vellox::AbsoluteLayout<ElementTypeCellCardDecorationComponentLayout>> decorationLayout_;
  vellox::AbsoluteLayout<ElementTypeCellCardCaptionComponentLayout> captionLayout_;
};

}  // namespace plexa_core
