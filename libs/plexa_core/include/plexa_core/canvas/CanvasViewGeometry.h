#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "plexa_core/canvas/CanvasScale.h"
#include "plexa_core/events/Event.h"
#include "plexa_model/grid/TaggedUnion.h"
#include "vellox/geometry/Point.h"
#include "vellox/geometry/Rect.h"
#include "vellox/geometry/Size.h"
#include "vellox/geometry/Translatable.h"
#include "vellox/geometry/Vector.h"

namespace plexa_model {
class Diagram;
}
namespace vellox {
class CanvasInvalidation;
}

// Where the diagram sits in the scrollable canvas view, and the translation between canvas
// coordinates (points at the current zoom) and the flipped coordinates of the canvas view:
// a canvas point p is shown at view point p + boundingRectOrigin.

namespace plexa_core {

// All in view coordinates.
struct CanvasViewGeometry {
  // The canvas view's size; origin (0, 0).
  vellox::Rect frameRect;
  // The frame the padding rule alone gives; differs from frameRect only where the frame grew to
  // keep the visible rectangle inside it.
  vellox::Rect intrinsicPaddingRect;
  // contentRect grown by the minimum content padding.
  vellox::Rect contentPaddingRect;
  // Where the diagram's bounding rectangle is shown.
  vellox::Rect contentRect;
  // The view position of the canvas origin (not of the bounding rectangle's origin).
  vellox::Point boundingRectOrigin;

  static const CanvasViewGeometry zero;

  bool operator==(const CanvasViewGeometry&) const = default;
  std::string debugDescription() const;
};

inline constexpr CanvasViewGeometry CanvasViewGeometry::zero{};

struct CanvasViewGeometryAlgorithmConfiguration {
  // View points around the content.
  float minContentPadding;
  // How much larger than the visible size the frame is at least.
  float minOverScroll;

  bool operator==(const CanvasViewGeometryAlgorithmConfiguration&) const = default;
};

struct CanvasViewGeometryAlgorithmState {
  // The diagram's extent at the current zoom, canvas coordinates.
  vellox::Rect boundingRect;
  // The visible size of the scroll view.
  vellox::Size scrollRectSize;

  bool operator==(const CanvasViewGeometryAlgorithmState&) const = default;
};

struct CanvasViewGeometryBoundingRectDidChange {
  vellox::Rect boundingRect;
  bool operator==(const CanvasViewGeometryBoundingRectDidChange&) const = default;
};
struct CanvasViewGeometryZoomDidChange {
  vellox::Rect boundingRect;
  // In canvas coordinates of the old zoom.
  vellox::Point focusPoint;
  bool operator==(const CanvasViewGeometryZoomDidChange&) const = default;
};
struct CanvasViewGeometryScrollRectSizeDidChange {
  vellox::Size scrollRectSize;
  bool operator==(const CanvasViewGeometryScrollRectSizeDidChange&) const = default;
};

// The three things that move the geometry.
class CanvasViewGeometryAlgorithmUpdate
    : public plexa_model::TaggedUnion<CanvasViewGeometryBoundingRectDidChange, CanvasViewGeometryZoomDidChange,
                                      CanvasViewGeometryScrollRectSizeDidChange> {
 public:
  static CanvasViewGeometryAlgorithmUpdate boundingRectDidChange(const vellox::Rect& boundingRect) {
    return CanvasViewGeometryAlgorithmUpdate(CanvasViewGeometryBoundingRectDidChange{boundingRect});
  }
  static CanvasViewGeometryAlgorithmUpdate zoomDidChange(const vellox::Rect& boundingRect,
                                                         const vellox::Point& focusPoint) {
    return CanvasViewGeometryAlgorithmUpdate(CanvasViewGeometryZoomDidChange{boundingRect, focusPoint});
  }
  static CanvasViewGeometryAlgorithmUpdate scrollRectSizeDidChange(const vellox::Size& scrollRectSize) {
    return CanvasViewGeometryAlgorithmUpdate(CanvasViewGeometryScrollRectSizeDidChange{scrollRectSize});
  }

  bool operator==(const CanvasViewGeometryAlgorithmUpdate& other) const { return sameCaseAndPayload(other); }

 private:
  using TaggedUnion::TaggedUnion;
};

struct CanvasViewGeometryAlgorithmUpdateResult;

// The canvas view presenter's geometry: how it was configured, the state it was computed for
// and the geometry it published.
struct CanvasViewGeometryAlgorithm {
  CanvasViewGeometryAlgorithmConfiguration configuration;
  CanvasViewGeometryAlgorithmState currentState;
  CanvasViewGeometry currentGeometry;

  // The presenter's first value: the bounding rectangle, no visible size yet, and the geometry
  // the padding rule gives for them.
  static CanvasViewGeometryAlgorithm initial(const CanvasViewGeometryAlgorithmConfiguration& configuration,
                                             const vellox::Rect& boundingRect);

  // The content centred in a frame that is, on each axis, the larger of the visible extent plus
  // the over-scroll and the content extent plus twice the padding.
  static CanvasViewGeometry computeGeometryWithIntrinsicPadding(
      const CanvasViewGeometryAlgorithmConfiguration& configuration, const CanvasViewGeometryAlgorithmState& state);
  // As above, but the frame never shrinks below what is being looked at: when the visible
  // rectangle, following the content, would leave the frame, the frame grows to hold it.
  static CanvasViewGeometry computeGeometryWithNonIntrinsicPadding(
      const CanvasViewGeometryAlgorithmConfiguration& configuration, const CanvasViewGeometry& currentGeometry,
      const CanvasViewGeometryAlgorithmState& newState, const vellox::Point& scrollPoint);
  // The scroll point that keeps the focus point (or the canvas origin) on the same screen spot,
  // clamped to the valid scroll range of the new geometry.
  static vellox::Point computeNewScrollPointForNewBoundingRect(const CanvasViewGeometry& currentGeometry,
                                                               const CanvasViewGeometry& newGeometry,
                                                               const CanvasViewGeometryAlgorithmState& currentState,
                                                               const CanvasViewGeometryAlgorithmState& newState,
                                                               const std::optional<vellox::Point>& focusPoint,
                                                               const vellox::Point& scrollPoint);

  // One update applied at the current scroll point: the new algorithm value and, except for a
  // change of the visible size, the point to scroll to (sent even when it equals the current
  // one).
  CanvasViewGeometryAlgorithmUpdateResult updated(const CanvasViewGeometryAlgorithmUpdate& update,
                                                  const vellox::Point& scrollPoint) const;

  bool operator==(const CanvasViewGeometryAlgorithm&) const = default;
};

struct CanvasViewGeometryAlgorithmUpdateResult {
  CanvasViewGeometryAlgorithm algorithm;
  std::optional<vellox::Point> scrollPoint;

  bool operator==(const CanvasViewGeometryAlgorithmUpdateResult&) const = default;
};

// The scroll view's visible rectangle in view coordinates, asked for whenever it is needed.
class CanvasViewScrollRectProvider {
 public:
  explicit CanvasViewScrollRectProvider(std::function<vellox::Rect()> provideScrollRect)
      : provideScrollRect(std::move(provideScrollRect)) {}

  std::function<vellox::Rect()> provideScrollRect;
};

// The name is spelled so throughout the system.
enum class CanvasViewCoordiatesConversionDirection { fromViewToCanvas, fromCanvasToView };

std::string_view toString(CanvasViewCoordiatesConversionDirection direction);

// Translates values between view and canvas coordinates with the geometry current at each
// conversion.
class CanvasViewCoordinatesConvertor {
 public:
  explicit CanvasViewCoordinatesConvertor(std::function<CanvasViewGeometry()> provideGeometry);

  template <vellox::Translatable T>
  T convert(const T& value, CanvasViewCoordiatesConversionDirection direction) const {
    return value.translated(provideDelta_(direction));
  }

 private:
  std::function<vellox::Vector(CanvasViewCoordiatesConversionDirection)> provideDelta_;
};

struct CanvasViewInvalidationRegions {
  std::vector<vellox::Rect> rects;
  bool operator==(const CanvasViewInvalidationRegions&) const = default;
};
struct CanvasViewInvalidationWhole {
  bool operator==(const CanvasViewInvalidationWhole&) const = default;
};

// Which part of the canvas view must be redrawn, in view coordinates.
class CanvasViewInvalidation
    : public plexa_model::TaggedUnion<CanvasViewInvalidationRegions, CanvasViewInvalidationWhole> {
 public:
  static CanvasViewInvalidation regions(std::vector<vellox::Rect> rects) {
    return CanvasViewInvalidation(CanvasViewInvalidationRegions{std::move(rects)});
  }
  static CanvasViewInvalidation whole() { return CanvasViewInvalidation(CanvasViewInvalidationWhole{}); }

  bool operator==(const CanvasViewInvalidation& other) const { return sameCaseAndPayload(other); }

 private:
  using TaggedUnion::TaggedUnion;
};

namespace canvas_invalidation {

// Every rectangle moved from canvas to view coordinates, in the same order.
CanvasViewInvalidation toViewInvalidation(const vellox::CanvasInvalidation& invalidation,
                                          const CanvasViewCoordinatesConvertor& convertor);

}  // namespace canvas_invalidation

// A request to the view to scroll by `delta`, without animation. Translating it changes
// nothing: a distance has no position.
class ScrollUIRequest final : public UIRequestValue<ScrollUIRequest> {
 public:
  static constexpr std::string_view debugTypeName = "ScrollUIRequest";

  explicit ScrollUIRequest(vellox::Vector delta) : delta(delta) {}

  vellox::Vector delta;

  bool operator==(const ScrollUIRequest& other) const { return delta == other.delta; }
};

// The diagram's extent in canvas coordinates: its cached bounding grid rectangle, each value
// times the grid spacing in checked 64-bit integers, then as a float times the zoom factor.
vellox::Rect computeCanvasBoundingRect(const plexa_model::Diagram& diagram, const CanvasScale& scale);

}  // namespace plexa_core
