#pragma once

// What the handle of a relationship's route part stands on: a point (a free grid point or an
// element anchor) or a segment (whole, or the pieces outside a label being edited).

#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "plexa_model/diagram/Diagram.h"
#include "plexa_model/diagram/RelationshipEnd.h"
#include "plexa_model/diagram/RelationshipEndAnchorAttachmentDescriptor.h"
#include "plexa_model/diagram/RelationshipLabelGeometry.h"
#include "plexa_model/grid/GridPoint.h"
#include "plexa_model/grid/GridSegment.h"
#include "plexa_model/grid/SubGridSegment.h"
#include "plexa_model/grid/TaggedUnion.h"
#include "plexa_model/operations/ObjectsGeometryChange.h"
#include "plexa_model/routes/RoutePointers.h"

namespace plexa_model {

// A free route point, or an end pinned to an element anchor (with what drawing it there needs).
class RelationshipHandlePointTarget : public TaggedUnion<GridPoint, RelationshipEndAnchorAttachmentDescriptor> {
 public:
  static RelationshipHandlePointTarget grid(const GridPoint& point) { return RelationshipHandlePointTarget(point); }
  static RelationshipHandlePointTarget anchor(const RelationshipEndAnchorAttachmentDescriptor& descriptor) {
    return RelationshipHandlePointTarget(descriptor);
  }

  bool isGrid() const { return is<GridPoint>(); }
  std::string_view caseName() const { return isGrid() ? "grid" : "anchor"; }

 private:
  using TaggedUnion::TaggedUnion;
};

// The whole segment in grid units, or the pieces of it left outside an edited label's frame in
// half units (empty when the label covers all of it).
class RelationshipHandleSegmentTarget : public TaggedUnion<GridSegment, std::vector<SubGridSegment>> {
 public:
  static RelationshipHandleSegmentTarget whole(const GridSegment& segment) { return RelationshipHandleSegmentTarget(segment); }
  static RelationshipHandleSegmentTarget partials(std::vector<SubGridSegment> pieces) {
    return RelationshipHandleSegmentTarget(std::move(pieces));
  }
  // Whole unless a label is given whose frame overlaps the segment over a positive length.
  static RelationshipHandleSegmentTarget make(const GridSegment& segment,
                                              const std::optional<RelationshipLabelGeometry>& excludedLabelGeometry);

  bool isWhole() const { return is<GridSegment>(); }
  std::string_view caseName() const { return isWhole() ? "whole" : "partials"; }
  bool operator==(const RelationshipHandleSegmentTarget& other) const { return sameCaseAndPayload(other); }

 private:
  using TaggedUnion::TaggedUnion;
};

class RelationshipHandleTarget : public TaggedUnion<RelationshipHandlePointTarget, RelationshipHandleSegmentTarget> {
 public:
  static RelationshipHandleTarget point(const RelationshipHandlePointTarget& target) { return RelationshipHandleTarget(target); }
  static RelationshipHandleTarget segment(const RelationshipHandleSegmentTarget& target) {
    return RelationshipHandleTarget(target);
  }

  bool isPoint() const { return is<RelationshipHandlePointTarget>(); }
  std::string_view caseName() const { return isPoint() ? "point" : "segment"; }

 private:
  using TaggedUnion::TaggedUnion;
};

// The label whose frame a segment handle leaves out: one being inserted, given by its geometry,
// or a stored one whose caption is being edited.
class RelationshipHandleTargetEditedLabelExclusion
    : public TaggedUnion<RelationshipLabelGeometry, Diagram::RelationshipLabelIdentifier> {
 public:
  static RelationshipHandleTargetEditedLabelExclusion inserted(const RelationshipLabelGeometry& geometry) {
    return RelationshipHandleTargetEditedLabelExclusion(geometry);
  }
  static RelationshipHandleTargetEditedLabelExclusion existing(const Diagram::RelationshipLabelIdentifier& identifier) {
    return RelationshipHandleTargetEditedLabelExclusion(identifier);
  }

 private:
  using TaggedUnion::TaggedUnion;
};

using RelationshipEndsToInteractiveAttachmentDescriptors =
    std::unordered_map<RelationshipEnd, RelationshipEndInteractiveAttachmentDescriptor>;

// The handle of one part of the relationship's route, the route taken from the geometry change
// when it holds the relationship. Ends being dragged take their descriptor from the map. Throws
// relationshipMissing, attachmentMissing, elementMissing, elementTypeMissing,
// relationshipLabelMissing. A mid-point or segment index outside the route stops the program.
RelationshipHandleTarget makeHandleTargetForRelationship(
    const Diagram& diagram, const Diagram::RelationshipIdentifier& identifiedBy, const RoutePartPointer& partPointer,
    const ObjectsGeometryChange& geometryChange,
    const RelationshipEndsToInteractiveAttachmentDescriptors& endsToAttachmentDescriptors,
    const std::optional<RelationshipHandleTargetEditedLabelExclusion>& editedLabelExclusion);

// The handle of one end: at the end's anchor (the dragged end's descriptor when given, else its
// attachment's effective anchor); at the route's end point when it has none (a free end, or one
// over an element's centre).
RelationshipHandleTarget makeHandleTargetForRelationship(
    const Diagram& diagram, const Diagram::RelationshipIdentifier& identifiedBy, RelationshipEnd atEnd,
    const ObjectsGeometryChange& geometryChange,
    const std::optional<RelationshipEndInteractiveAttachmentDescriptor>& attachmentDescriptor);

}  // namespace plexa_model
