#pragma once

// Small queries the route adjustments ask: what a stored relationship's route is built from, and
// how two terminated mid-point drag tracks that face each other lie.

#include <optional>
#include <string>
#include <string_view>

#include "plexa_model/grid/GridDirection.h"
#include "plexa_model/grid/TaggedUnion.h"
#include "plexa_model/routes/RouteDefinition.h"
#include "plexa_model/routes/RouteMidPointDragTracks.h"
#include "toolwerk/IdentifierOf.h"

namespace plexa_model {

class Diagram;
class Relationship;

// The end definitions from the relationship's attachments (a fixed end at its anchor's port, a
// dynamic one on its element's frame) with the stored route's mid points, ordering and state.
// Throws DiagramError: relationshipMissing, then attachmentMissing or elementMissing, source end
// first.
RouteDefinition computeRouteDefinition(const Diagram& diagram,
                                       const toolwerk::IdentifierOf<Relationship>& forRelationshipIdentifiedBy);

namespace trackfacingclassification {
struct SameLine {
  bool operator==(const SameLine&) const = default;
};
struct InsideEndRect {
  bool operator==(const InsideEndRect&) const = default;
};
struct OutsideEndRect {
  bool operator==(const OutsideEndRect&) const = default;
};
struct SameDirection {
  // The three-segment track's end edge lies on or beyond the two-segment track's, seen in the
  // direction the outer segments run.
  bool edgeLineAtOrBeyond = false;
  bool operator==(const SameDirection&) const = default;
};
}  // namespace trackfacingclassification

// How the outer segment of a two-segment track lies against a three-segment track facing it.
class TrackFacingClassification
    : public TaggedUnion<trackfacingclassification::SameLine, trackfacingclassification::InsideEndRect,
                         trackfacingclassification::OutsideEndRect, trackfacingclassification::SameDirection> {
 public:
  using SameLine = trackfacingclassification::SameLine;
  using InsideEndRect = trackfacingclassification::InsideEndRect;
  using OutsideEndRect = trackfacingclassification::OutsideEndRect;
  using SameDirection = trackfacingclassification::SameDirection;

  static TrackFacingClassification sameLine() { return TrackFacingClassification(SameLine{}); }
  static TrackFacingClassification insideEndRect() { return TrackFacingClassification(InsideEndRect{}); }
  static TrackFacingClassification outsideEndRect() { return TrackFacingClassification(OutsideEndRect{}); }
  static TrackFacingClassification sameDirection(bool edgeLineAtOrBeyond) {
    return TrackFacingClassification(SameDirection{edgeLineAtOrBeyond});
  }

  std::string_view caseName() const;
  bool operator==(const TrackFacingClassification& other) const { return sameCaseAndPayload(other); }
  // "sameDirection(true)", "sameLine", ...
  std::string debugDescription() const;

 private:
  using TaggedUnion::TaggedUnion;
};

// A two-segment and a three-segment terminated track of one mid-point drag, facing each other.
struct RouteMidPointDragTrackPair {
  // From the two-segment track's outer line to the three-segment track's: none when they are
  // one line.
  static std::optional<GridDirection> outerLinesDirection(const RouteMidPointDragTwoSegmentsTerminatedTrack& from,
                                                          const RouteMidPointDragThreeSegmentsTerminatedTrack& to);

  // Outer segments running the same way are told apart by their end edges; otherwise by whether
  // the two-segment track's outer line is the other's, or crosses the other's element.
  static TrackFacingClassification classify(const RouteMidPointDragTwoSegmentsTerminatedTrack& track,
                                            const RouteMidPointDragThreeSegmentsTerminatedTrack& facing,
                                            std::optional<GridDirection> outerLinesDirection);
};

}  // namespace plexa_model
