#pragma once

#include <vector>

#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_model/grid/SubGridSegment.h"
#include "plexa_model/grid/TaggedUnion.h"
#include "vellox/geometry/LineSegment.h"
#include "vellox/geometry/Path.h"
#include "vellox/geometry/Size.h"
#include "vellox/scene/AbsoluteLayout.h"

namespace plexa_model {
class RelationshipHandleTarget;
class RelationshipHandlePointTarget;
}  // namespace plexa_model

// The figures inside a relationship edit handle: a knob on a route point, a bar along a whole
// segment, a row of bars for a segment given in pieces. Sizes follow the handle scale factor H,
// so a handle stays easy to see and grab at every zoom; positions follow the zoom Z and the grid
// spacing G.

namespace plexa_core {

// The knob: its bounding square and the width of its outline.
class RelationshipPointHandleInnerComponentLayout {
 public:
  RelationshipPointHandleInnerComponentLayout(const vellox::Size& size, float strokeWidth)
      : size_(size), strokeWidth_(strokeWidth) {}

  // In canvas coordinates, centred on the point: a grid point, or an anchor moved onto the
  // element's drawn outline where the route end is drawn. Above zoom 1 the knob grows by
  // 0.75 less per zoom step than H alone would give. A template only because AbsoluteLayout
  // checks its argument's size() when it is named, and this class is not complete yet here.
  template <class Layout = RelationshipPointHandleInnerComponentLayout>
  static vellox::AbsoluteLayout<Layout> computeFor(const plexa_model::RelationshipHandlePointTarget& pointTarget,
                                                   const CanvasScaleContext& scaleContext);

  const vellox::Size& size() const { return size_; }
  float strokeWidth() const { return strokeWidth_; }

  bool operator==(const RelationshipPointHandleInnerComponentLayout&) const = default;

 private:
  vellox::Size size_;
  float strokeWidth_;
};

// The bar: the segment's centre line in the bar's own coordinates, stroked twice with round caps
// (the outline, then the inner stroke over it). The size holds the outline stroke exactly.
class RelationshipSegmentHandleInnerComponentLayout {
 public:
  RelationshipSegmentHandleInnerComponentLayout(const vellox::Size& size, vellox::Path path, float outlineStrokeWidth,
                                                float innerStrokeWidth)
      : size_(size), path_(std::move(path)), outlineStrokeWidth_(outlineStrokeWidth), innerStrokeWidth_(innerStrokeWidth) {}

  // A bar along a segment already in canvas coordinates: inner width 5H, outline 8H.
  template <class Layout = RelationshipSegmentHandleInnerComponentLayout>
  static vellox::AbsoluteLayout<Layout> _computeFor(const vellox::LineSegment& absoluteLineSegment,
                                                    const CanvasScaleContext& scaleContext);

  const vellox::Size& size() const { return size_; }
  const vellox::Path& path() const { return path_; }
  float outlineStrokeWidth() const { return outlineStrokeWidth_; }
  float innerStrokeWidth() const { return innerStrokeWidth_; }

  bool operator==(const RelationshipSegmentHandleInnerComponentLayout&) const = default;

 private:
  vellox::Size size_;
  vellox::Path path_;
  float outlineStrokeWidth_;
  float innerStrokeWidth_;
};

// One bar per piece, in the pieces' order, placed in the union of their frames.
class RelationshipPartialSegmentsHandleInnerComponentLayout {
 public:
  RelationshipPartialSegmentsHandleInnerComponentLayout(
      const vellox::Size& size, std::vector<vellox::AbsoluteLayout<RelationshipSegmentHandleInnerComponentLayout>> segmentLayouts)
      : size_(size), segmentLayouts_(std::move(segmentLayouts)) {}

  // Each piece ends 4 × Z short of its end point, so that neighbouring pieces (and the edited
  // label between them) stay apart; its start stays. No pieces (a label covering the whole
  // segment) give an empty figure of zero size at the canvas origin: the union of no frames is
  // the null rectangle, whose infinite origin would reach the handle's frame and invalidation.
  template <class Layout = RelationshipPartialSegmentsHandleInnerComponentLayout>
  static vellox::AbsoluteLayout<Layout> computeFor(const std::vector<plexa_model::SubGridSegment>& partialSegments,
                                                   const CanvasScaleContext& scaleContext);

  const vellox::Size& size() const { return size_; }
  const std::vector<vellox::AbsoluteLayout<RelationshipSegmentHandleInnerComponentLayout>>& segmentLayouts() const {
    return segmentLayouts_;
  }

  bool operator==(const RelationshipPartialSegmentsHandleInnerComponentLayout&) const = default;

 private:
  vellox::Size size_;
  std::vector<vellox::AbsoluteLayout<RelationshipSegmentHandleInnerComponentLayout>> segmentLayouts_;
};

// The figure a handle target asks for.
class RelationshipHandleInnerComponentLayout
    : public plexa_model::TaggedUnion<RelationshipPointHandleInnerComponentLayout,
                                      RelationshipSegmentHandleInnerComponentLayout,
                                      RelationshipPartialSegmentsHandleInnerComponentLayout> {
 public:
  static RelationshipHandleInnerComponentLayout point(RelationshipPointHandleInnerComponentLayout layout) {
    return RelationshipHandleInnerComponentLayout(std::move(layout));
  }
  static RelationshipHandleInnerComponentLayout segment(RelationshipSegmentHandleInnerComponentLayout layout) {
    return RelationshipHandleInnerComponentLayout(std::move(layout));
  }
  static RelationshipHandleInnerComponentLayout partialSegments(RelationshipPartialSegmentsHandleInnerComponentLayout layout) {
    return RelationshipHandleInnerComponentLayout(std::move(layout));
  }

  // In canvas coordinates: a knob for a point target, a bar for a whole segment, bars for the
  // pieces of a segment.
  template <class Layout = RelationshipHandleInnerComponentLayout>
  static vellox::AbsoluteLayout<Layout> computeFor(const plexa_model::RelationshipHandleTarget& target,
                                                   const CanvasScaleContext& scaleContext);

  vellox::Size size() const;

  bool operator==(const RelationshipHandleInnerComponentLayout& other) const { return sameCaseAndPayload(other); }

 private:
  using TaggedUnion::TaggedUnion;
};

}  // namespace plexa_core
