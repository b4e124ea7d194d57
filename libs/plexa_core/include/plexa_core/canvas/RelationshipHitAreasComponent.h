#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_model/diagram/Attachment.h"
#include "plexa_model/diagram/Relationship.h"
#include "plexa_model/diagram/RelationshipEnd.h"
#include "plexa_model/routes/RouteAdjustmentState.h"
#include "plexa_model/routes/RoutePointers.h"
#include "toolwerk/IdentifierOf.h"
#include "vellox/geometry/Rect.h"
#include "vellox/geometry/Size.h"
#include "vellox/scene/AbsoluteLayout.h"
#include "vellox/scene/CustomComponent.h"
#include "vellox/scene/HitArea.h"

namespace plexa_model {
class Route;
class RelationshipEndInteractiveAttachmentDescriptor;
struct GridPoint;
}  // namespace plexa_model

namespace plexa_core {

// The square around an end point or a mid point; the hit area is the circle inscribed in it.
class RelationshipControlPointHitAreaComponentLayout {
 public:
  explicit RelationshipControlPointHitAreaComponentLayout(const vellox::Size& size) : size_(size) {}

  const vellox::Size& size() const { return size_; }

  bool operator==(const RelationshipControlPointHitAreaComponentLayout&) const = default;

 private:
  vellox::Size size_;
};

// One segment's two bands, in the outer band's own coordinates: the thin inner band along the
// line stands for the whole relationship, the wider outer band for the segment.
class RelationshipSegmentHitAreaComponentLayout {
 public:
  RelationshipSegmentHitAreaComponentLayout(const vellox::Size& size, const vellox::Rect& innerHitRect,
                                            const vellox::Rect& outerHitRect)
      : size_(size), innerHitRect_(innerHitRect), outerHitRect_(outerHitRect) {}

  const vellox::Size& size() const { return size_; }
  const vellox::Rect& innerHitRect() const { return innerHitRect_; }
  const vellox::Rect& outerHitRect() const { return outerHitRect_; }

  bool operator==(const RelationshipSegmentHitAreaComponentLayout&) const = default;

 private:
  vellox::Size size_;
  vellox::Rect innerHitRect_;
  vellox::Rect outerHitRect_;
};

// Every hit area of one relationship, in the local coordinates of their union.
//
// With Z the zoom factor, H the handle scale factor and M = max(Z, 1): point areas are circles
// 18 × max(H, Z) across (the handles they stand under follow H up to zoom 1, the route beyond
// it); a segment's inner band reaches Z beyond its line, its outer band Z + 2M.
class RelationshipHitAreasComponentLayout {
 public:
  using ControlPointLayout = vellox::AbsoluteLayout<RelationshipControlPointHitAreaComponentLayout>;
  using SegmentLayout = vellox::AbsoluteLayout<RelationshipSegmentHitAreaComponentLayout>;

  RelationshipHitAreasComponentLayout(const vellox::Size& size, ControlPointLayout sourceEndPointLayout,
                                      ControlPointLayout targetEndPointLayout,
                                      std::vector<ControlPointLayout> orderedMidPointLayouts,
                                      std::vector<SegmentLayout> orderedSegmentLayouts)
      : size_(size),
        sourceEndPointLayout_(std::move(sourceEndPointLayout)),
        targetEndPointLayout_(std::move(targetEndPointLayout)),
        orderedMidPointLayouts_(std::move(orderedMidPointLayouts)),
        orderedSegmentLayouts_(std::move(orderedSegmentLayouts)) {}

  // In canvas coordinates. An end attached where its route ends is centred on the anchor's point
  // on the element's drawn outline; an end attached elsewhere on the outline point of the edge
  // its route enters by; a loose end on the route's end point. A template only because
  // AbsoluteLayout checks its argument's size() when it is named, and this class is not complete
  // yet here.
  template <class Layout = RelationshipHitAreasComponentLayout>
  static vellox::AbsoluteLayout<Layout> computeFor(
      const plexa_model::Route& relationshipRoute,
      const plexa_model::RelationshipEndInteractiveAttachmentDescriptor& sourceAttachmentDescriptor,
      const plexa_model::RelationshipEndInteractiveAttachmentDescriptor& targetAttachmentDescriptor,
      const CanvasScaleContext& scaleContext);

  const vellox::Size& size() const { return size_; }
  const ControlPointLayout& sourceEndPointLayout() const { return sourceEndPointLayout_; }
  const ControlPointLayout& targetEndPointLayout() const { return targetEndPointLayout_; }
  const std::vector<ControlPointLayout>& orderedMidPointLayouts() const { return orderedMidPointLayouts_; }
  const std::vector<SegmentLayout>& orderedSegmentLayouts() const { return orderedSegmentLayouts_; }

  bool operator==(const RelationshipHitAreasComponentLayout&) const = default;

 private:
  static ControlPointLayout _computeEndPointHitAreaLayout(
      const plexa_model::Route& relationshipRoute, plexa_model::RelationshipEnd end,
      const plexa_model::RelationshipEndInteractiveAttachmentDescriptor& attachmentDescriptor,
      const CanvasScaleContext& scaleContext);
  static std::vector<ControlPointLayout> _computeOrderedMidPointHitAreaLayouts(const plexa_model::Route& relationshipRoute,
                                                                               const CanvasScaleContext& scaleContext);
  static std::vector<SegmentLayout> _computeOrderedSegmentHitAreaLayouts(const plexa_model::Route& relationshipRoute,
                                                                         const CanvasScaleContext& scaleContext);
  static ControlPointLayout _computeControlPointHitAreaLayout(const plexa_model::GridPoint& controlPoint,
                                                              const CanvasScaleContext& scaleContext);
  // The P × P square centred on a canvas point.
  static ControlPointLayout _controlPointHitAreaLayoutCenteredAt(const vellox::Point& center,
                                                                 const CanvasScaleContext& scaleContext);

  vellox::Size size_;
  ControlPointLayout sourceEndPointLayout_;
  ControlPointLayout targetEndPointLayout_;
  std::vector<ControlPointLayout> orderedMidPointLayouts_;
  std::vector<SegmentLayout> orderedSegmentLayouts_;
};

// The debug tints of the hit areas when active areas are shown.
enum class RelationshipControlPointHitAreaDebugGlow { red, green, turquoise };
enum class RelationshipSegmentHitAreaDebugGlow { orange, yellow };

std::string_view toString(RelationshipControlPointHitAreaDebugGlow glow);
std::string_view toString(RelationshipSegmentHitAreaDebugGlow glow);

// `active` with a tint, or `inactive` (drawn not at all).
template <class Glow>
class RelationshipHitAreaDebugAppearance {
 public:
  static RelationshipHitAreaDebugAppearance active(Glow glow) { return RelationshipHitAreaDebugAppearance(glow); }
  static RelationshipHitAreaDebugAppearance inactive() { return RelationshipHitAreaDebugAppearance(std::nullopt); }

  bool isActive() const { return glow_.has_value(); }
  // The tint of an active appearance; none for an inactive one.
  const std::optional<Glow>& glow() const { return glow_; }

  bool operator==(const RelationshipHitAreaDebugAppearance&) const = default;

 private:
  explicit RelationshipHitAreaDebugAppearance(std::optional<Glow> glow) : glow_(glow) {}
  std::optional<Glow> glow_;
};

using RelationshipControlPointHitAreaDebugAppearance =
    RelationshipHitAreaDebugAppearance<RelationshipControlPointHitAreaDebugGlow>;
using RelationshipSegmentHitAreaDebugAppearance = RelationshipHitAreaDebugAppearance<RelationshipSegmentHitAreaDebugGlow>;

// A circle inscribed in the layout's square, hit as the point's part.
class RelationshipControlPointHitAreaComponent
    : public vellox::CustomComponentOf<RelationshipControlPointHitAreaComponent> {
 public:
  static constexpr std::string_view debugTypeName = "RelationshipControlPointHitAreaComponent";

  RelationshipControlPointHitAreaComponent(RelationshipControlPointHitAreaComponentLayout layout,
                                           const toolwerk::IdentifierOf<plexa_model::Relationship>& relationshipIdentifier,
                                           plexa_model::RouteControlPointPointer controlPointPointer,
                                           RelationshipControlPointHitAreaDebugAppearance debugAppearance);

  const RelationshipControlPointHitAreaComponentLayout& layout() const { return layout_; }
  const plexa_model::RouteControlPointPointer& controlPointPointer() const { return controlPointPointer_; }
  const RelationshipControlPointHitAreaDebugAppearance& debugAppearance() const { return debugAppearance_; }

 private:
  RelationshipControlPointHitAreaComponentLayout layout_;
  plexa_model::RouteControlPointPointer controlPointPointer_;
  RelationshipControlPointHitAreaDebugAppearance debugAppearance_;
};

// The contour band behind the segment band that contains it: a point test admitting both finds
// the segment, one admitting only the contour (the selection rectangle) the contour.
class RelationshipSegmentHitAreaComponent : public vellox::CustomComponentOf<RelationshipSegmentHitAreaComponent> {
 public:
  static constexpr std::string_view debugTypeName = "RelationshipSegmentHitAreaComponent";

  RelationshipSegmentHitAreaComponent(RelationshipSegmentHitAreaComponentLayout layout,
                                      const toolwerk::IdentifierOf<plexa_model::Relationship>& relationshipIdentifier,
                                      plexa_model::RouteSegmentPointer segmentPointer,
                                      RelationshipSegmentHitAreaDebugAppearance debugAppearance);
  // The same with the contour band's hit area made by the caller, which all segments of one
  // relationship share; it must name the same relationship.
  RelationshipSegmentHitAreaComponent(RelationshipSegmentHitAreaComponentLayout layout,
                                      const vellox::AnyHitArea& contourHitArea,
                                      const toolwerk::IdentifierOf<plexa_model::Relationship>& relationshipIdentifier,
                                      plexa_model::RouteSegmentPointer segmentPointer,
                                      RelationshipSegmentHitAreaDebugAppearance debugAppearance);

  const RelationshipSegmentHitAreaComponentLayout& layout() const { return layout_; }
  const plexa_model::RouteSegmentPointer& segmentPointer() const { return segmentPointer_; }
  const RelationshipSegmentHitAreaDebugAppearance& debugAppearance() const { return debugAppearance_; }

 private:
  RelationshipSegmentHitAreaComponentLayout layout_;
  plexa_model::RouteSegmentPointer segmentPointer_;
  RelationshipSegmentHitAreaDebugAppearance debugAppearance_;
};

// Back to front: segments, mid points, then the source and the target end points, so a hit test
// prefers the target end to the source end, ends to mid points, points to segments, and the
// later of two mid points or segments.
class RelationshipHitAreasComponent : public vellox::CustomComponentOf<RelationshipHitAreasComponent> {
 public:
  static constexpr std::string_view debugTypeName = "RelationshipHitAreasComponent";

  // With active areas shown, a fixed end is tinted green and a dynamic one red, mid points
  // turquoise, segments orange on a default route and yellow on an adjusted one.
  RelationshipHitAreasComponent(RelationshipHitAreasComponentLayout layout,
                                toolwerk::IdentifierOf<plexa_model::Relationship> relationshipIdentifier,
                                plexa_model::AttachmentKind sourceAttachmentKind,
                                plexa_model::AttachmentKind targetAttachmentKind, bool showsActiveAreas,
                                plexa_model::RouteAdjustmentState relationshipRouteAdjustmentState);

  const RelationshipHitAreasComponentLayout& layout() const { return layout_; }
  const toolwerk::IdentifierOf<plexa_model::Relationship>& relationshipIdentifier() const {
    return relationshipIdentifier_;
  }
  bool showsActiveAreas() const { return showsActiveAreas_; }

  RelationshipControlPointHitAreaDebugAppearance _controlPointDebugAppearance(
      const plexa_model::RouteControlPointPointer& forPointer) const;

 private:
  RelationshipHitAreasComponentLayout layout_;
  toolwerk::IdentifierOf<plexa_model::Relationship> relationshipIdentifier_;
  plexa_model::AttachmentKind sourceAttachmentKind_;
  plexa_model::AttachmentKind targetAttachmentKind_;
  bool showsActiveAreas_;
  plexa_model::RouteAdjustmentState relationshipRouteAdjustmentState_;
};

}  // namespace plexa_core
