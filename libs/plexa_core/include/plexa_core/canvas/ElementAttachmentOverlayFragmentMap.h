#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "plexa_core/canvas/ElementAttachmentOverlayAnchorsMap.h"
#include "plexa_model/diagram/ElementGeometry.h"
#include "vellox/geometry/Orientation.h"
#include "vellox/geometry/Path.h"
#include "vellox/geometry/Rect.h"

namespace plexa_core {

// One step of the margin around an element or of the strips inside it.
class ElementAttachmentOverlayFragmentMapPaddingStepDefinition {
 public:
  static constexpr std::string_view debugTypeName = "ElementAttachmentOverlayFragmentMapPaddingStepDefinition";

  struct Absolute {
    float distance;
    bool operator==(const Absolute&) const = default;
  };
  struct RelativeToSizeDimension {
    float factor;
    bool operator==(const RelativeToSizeDimension&) const = default;
  };

  // A fixed distance in points.
  static ElementAttachmentOverlayFragmentMapPaddingStepDefinition absolute(float distance) {
    return ElementAttachmentOverlayFragmentMapPaddingStepDefinition(Absolute{distance});
  }
  // The factor times the element frame's width (horizontal padding) or height (vertical).
  static ElementAttachmentOverlayFragmentMapPaddingStepDefinition relativeToSizeDimension(float factor) {
    return ElementAttachmentOverlayFragmentMapPaddingStepDefinition(RelativeToSizeDimension{factor});
  }

  // The step's distance for a frame dimension.
  float resolved(float forElementFrameSizeDimension) const;

  bool operator==(const ElementAttachmentOverlayFragmentMapPaddingStepDefinition&) const = default;

 private:
  explicit ElementAttachmentOverlayFragmentMapPaddingStepDefinition(
      std::variant<Absolute, RelativeToSizeDimension> value)
      : case_(value) {}
  std::variant<Absolute, RelativeToSizeDimension> case_;
};

// A padding definition resolved for one dimension of the element frame, steps in order.
struct ElementAttachmentOverlayFragmentMapDimensionPadding {
  std::vector<float> outerSteps;
  std::vector<float> innerSteps;

  bool operator==(const ElementAttachmentOverlayFragmentMapDimensionPadding&) const = default;
};

// The margin outside the element frame (`outerSteps`) and the strips inside it (`innerSteps`);
// one definition serves both orientations.
struct ElementAttachmentOverlayFragmentMapPaddingDefinition {
  std::vector<ElementAttachmentOverlayFragmentMapPaddingStepDefinition> outerSteps;
  std::vector<ElementAttachmentOverlayFragmentMapPaddingStepDefinition> innerSteps;

  // Each step resolved against the dimension, order kept.
  ElementAttachmentOverlayFragmentMapDimensionPadding _resolveDimensionPadding(
      float forElementFrameSizeDimension) const;

  bool operator==(const ElementAttachmentOverlayFragmentMapPaddingDefinition&) const = default;
};

// The definition resolved with the frame's width (distances along x) and height (along y).
struct ElementAttachmentOverlayFragmentMapPadding {
  ElementAttachmentOverlayFragmentMapDimensionPadding horizontal;
  ElementAttachmentOverlayFragmentMapDimensionPadding vertical;

  const ElementAttachmentOverlayFragmentMapDimensionPadding& dimensionPadding(vellox::Orientation orientation) const {
    return orientation == vellox::Orientation::horizontal ? horizontal : vertical;
  }
  // The outer steps, then the inner steps of that orientation, summed in order from 0.
  float total(vellox::Orientation forOrientation) const;

  bool operator==(const ElementAttachmentOverlayFragmentMapPadding&) const = default;
};

// The part of the map that selects one anchor.
struct ElementAttachmentOverlayFragment {
  static constexpr std::string_view debugTypeName = "ElementAttachmentOverlayFragment";

  // In the map's own coordinates (origin at its top-left corner).
  vellox::Rect frame;
  // Relative to the frame's origin, outermost first.
  std::vector<vellox::Rect> rects;
  // Relative to the frame's origin; only when outline paths were asked for.
  std::optional<vellox::Path> debugOutlinePath;
  plexa_model::ElementInteractiveAnchor interactiveAnchor;

  bool operator==(const ElementAttachmentOverlayFragment&) const = default;
  std::string debugDescription() const;
};

// The element frame grown by the outer padding, cut into one fragment per offered anchor. The
// fragments cover the grown frame and never overlap, so a point on or near the element lies in
// exactly one (or, on a shared boundary line, in two).
struct ElementAttachmentOverlayFragmentMap {
  static constexpr std::string_view debugTypeName = "ElementAttachmentOverlayFragmentMap";

  // In canvas coordinates.
  vellox::Rect frame;
  // For `edgeMiddlePointsAndCenter` the centre first, then the edges in the anchors map's order.
  std::vector<ElementAttachmentOverlayFragment> fragments;

  // The fragments of the edges whose orientation is `wideEdgeOrientation` reach into the
  // corners; the others are narrowed. Outline paths are built only when asked for, as normal
  // use never draws them.
  static ElementAttachmentOverlayFragmentMap compute(
      const ElementAttachmentOverlayAnchorsMap& anchorsMap, const vellox::Rect& elementFrame,
      const ElementAttachmentOverlayFragmentMapPaddingDefinition& paddingDefinition,
      vellox::Orientation wideEdgeOrientation, bool computeDebugOutlinePaths);

  bool operator==(const ElementAttachmentOverlayFragmentMap&) const = default;
  std::string debugDescription() const;
};

}  // namespace plexa_core
