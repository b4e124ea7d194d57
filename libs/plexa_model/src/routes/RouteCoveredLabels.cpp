#include "plexa_model/routes/RouteCoveredLabels.h"

#include <optional>

#include "plexa_model/diagram/Diagram.h"
#include "plexa_model/grid/GridRectSegmentIntersection.h"

namespace plexa_model {

namespace {

std::optional<GridRect> coverFrame(const RelationshipLabelGeometry& geometry) {
  return GridRect::containedIn(geometry.frame());
}

// The rectangle's clipping takes the segment's lower end, or its crossing with the near side, and
// its upper end, or its crossing with the far side: only a stretch between two different such
// points covers.
bool segmentCovers(const GridSegment& segment, const GridRect& rect) {
  using Intersection = GridRectSegmentIntersection<GridSegment>;
  return rect.intersectSegment(segment).is<Intersection::Segment>();
}

}  // namespace

RelationshipLabelGeometries geometriesOfLabels(const Diagram& diagram,
                                               const toolwerk::IdentifierOf<Relationship>& attachedToRelationshipIdentifiedBy,
                                               const RelationshipLabelGeometries* changedGeometries) {
  RelationshipLabelGeometries geometries;
  for (const auto& [position, identifier] :
       diagram.positionsToIdentifiersOfLabelsAttachedToRelationship(attachedToRelationshipIdentifiedBy)) {
    if (changedGeometries != nullptr)
      if (auto changed = changedGeometries->find(identifier); changed != changedGeometries->end()) {
        geometries.insert_or_assign(identifier, changed->second);
        continue;
      }
    geometries.insert_or_assign(identifier, diagram.loadRelationshipLabel(identifier).geometry);
  }
  return geometries;
}

RelationshipLabelIdentifierSet coveredLabelIdentifiers(const RelationshipLabelGeometries& in, const GridPoint& point) {
  RelationshipLabelIdentifierSet covered;
  for (const auto& [identifier, geometry] : in)
    if (std::optional<GridRect> frame = coverFrame(geometry); frame && frame->containsPoint(point))
      covered.insert(identifier);
  return covered;
}

RelationshipLabelIdentifierSet coveredLabelIdentifiers(const RelationshipLabelGeometries& in,
                                                       const GridSegment& segment) {
  RelationshipLabelIdentifierSet covered;
  for (const auto& [identifier, geometry] : in)
    if (std::optional<GridRect> frame = coverFrame(geometry); frame && segmentCovers(segment, *frame))
      covered.insert(identifier);
  return covered;
}

}  // namespace plexa_model
