#include "plexa_model/routes/RelationshipHandleTarget.h"

#include "plexa_model/grid/GridRect.h"
#include "plexa_model/routes/Route.h"
#include "toolwerk/FatalError.h"

namespace plexa_model {

namespace {

std::optional<RelationshipEndAnchorAttachmentDescriptor> endAnchorDescriptor(
    const Diagram& diagram, const Diagram::RelationshipIdentifier& relationship, RelationshipEnd end,
    const std::optional<RelationshipEndInteractiveAttachmentDescriptor>& interactiveDescriptor) {
  if (!interactiveDescriptor) {
    const Diagram::AttachmentIdentifier& attachment = diagram.identifierOfAttachmentAtRelationship(relationship, end);
    return computeAnchorAttachmentDescriptor(diagram, attachment, ObjectsGeometryChange::empty());
  }
  if (!interactiveDescriptor->isAttached()) return std::nullopt;
  const auto& attached = interactiveDescriptor->as<RelationshipEndInteractiveAnchorAttachmentDescriptor>();
  std::optional<ElementAnchor> anchor = attached.interactiveAnchor.anchor();
  if (!anchor) return std::nullopt;
  return RelationshipEndAnchorAttachmentDescriptor{*anchor, attached.elementGeometry, attached.elementShape};
}

}  // namespace

RelationshipHandleSegmentTarget RelationshipHandleSegmentTarget::make(
    const GridSegment& segment, const std::optional<RelationshipLabelGeometry>& excludedLabelGeometry) {
  if (!excludedLabelGeometry) return whole(segment);
  SubGridRect frame = excludedLabelGeometry->frame();
  SubGridRect::SegmentIntersection intersection = frame.intersectSegment(segment);
  if (!intersection.is<SubGridRect::SegmentIntersection::Segment>()) return whole(segment);

  const SubGridSegment halfUnitSegment(segment);
  const SubGridSegment& overlap = intersection.as<SubGridRect::SegmentIntersection::Segment>().segment;
  toolwerk::precondition(overlap.line == halfUnitSegment.line,
                         "The intersection segment has to lie on the same line as the original segment.");
  if (overlap == halfUnitSegment) return partials({});

  std::vector<SubGridSegment> pieces;
  SubGridScalar lowerStart = halfUnitSegment.minCoordinate();
  SubGridScalar lowerEnd = overlap.minCoordinate();
  if (lowerStart != lowerEnd) pieces.emplace_back(halfUnitSegment.line, lowerStart, lowerEnd);
  SubGridScalar upperStart = halfUnitSegment.maxCoordinate();
  SubGridScalar upperEnd = overlap.maxCoordinate();
  if (upperStart != upperEnd) pieces.emplace_back(halfUnitSegment.line, upperStart, upperEnd);
  return partials(std::move(pieces));
}

RelationshipHandleTarget makeHandleTargetForRelationship(
    const Diagram& diagram, const Diagram::RelationshipIdentifier& identifiedBy, const RoutePartPointer& partPointer,
    const ObjectsGeometryChange& geometryChange,
    const RelationshipEndsToInteractiveAttachmentDescriptors& endsToAttachmentDescriptors,
    const std::optional<RelationshipHandleTargetEditedLabelExclusion>& editedLabelExclusion) {
  return partPointer.visit([&](const auto& pointer) -> RelationshipHandleTarget {
    using Pointer = std::decay_t<decltype(pointer)>;
    if constexpr (std::is_same_v<Pointer, RouteEndPointPointer>) {
      RelationshipEnd end = relationshipEnd(pointer.end);
      auto found = endsToAttachmentDescriptors.find(end);
      std::optional<RelationshipEndInteractiveAttachmentDescriptor> descriptor;
      if (found != endsToAttachmentDescriptors.end()) descriptor = found->second;
      return makeHandleTargetForRelationship(diagram, identifiedBy, end, geometryChange, descriptor);
    } else if constexpr (std::is_same_v<Pointer, RouteMidPointPointer>) {
      const Route& route = geometryChange.relationshipGeometry(diagram, identifiedBy).route();
      toolwerk::precondition(route.hasMidPoint(pointer), "Invalid pointer to a mid point");
      return RelationshipHandleTarget::point(
          RelationshipHandlePointTarget::grid(route.midPoints()[static_cast<std::size_t>(pointer.index)].gridPoint));
    } else {
      const Route& route = geometryChange.relationshipGeometry(diagram, identifiedBy).route();
      toolwerk::precondition(route.hasSegment(pointer), "Invalid pointer to a segment");
      const GridSegment& segment = route.gridSegments()[static_cast<std::size_t>(pointer.index)];
      std::optional<RelationshipLabelGeometry> excluded;
      if (editedLabelExclusion) {
        if (editedLabelExclusion->template is<RelationshipLabelGeometry>())
          excluded = editedLabelExclusion->template as<RelationshipLabelGeometry>();
        else
          excluded = geometryChange.relationshipLabelGeometry(
              diagram, editedLabelExclusion->template as<Diagram::RelationshipLabelIdentifier>());
      }
      return RelationshipHandleTarget::segment(RelationshipHandleSegmentTarget::make(segment, excluded));
    }
  });
}

RelationshipHandleTarget makeHandleTargetForRelationship(
    const Diagram& diagram, const Diagram::RelationshipIdentifier& identifiedBy, RelationshipEnd atEnd,
    const ObjectsGeometryChange& geometryChange,
    const std::optional<RelationshipEndInteractiveAttachmentDescriptor>& attachmentDescriptor) {
  if (std::optional<RelationshipEndAnchorAttachmentDescriptor> anchor =
          endAnchorDescriptor(diagram, identifiedBy, atEnd, attachmentDescriptor))
    return RelationshipHandleTarget::point(RelationshipHandlePointTarget::anchor(*anchor));
  const Route& route = geometryChange.relationshipGeometry(diagram, identifiedBy).route();
  return RelationshipHandleTarget::point(RelationshipHandlePointTarget::grid(route.endPoint(routeEnd(atEnd)).gridPoint));
}

}  // namespace plexa_model
