#include "plexa_model/routes/RouteSingleEndChangeTrack.h"

#include "plexa_model/routes/RouteEndChangeAlgorithm.h"
#include "toolwerk/DebugDescription.h"

namespace plexa_model {

// ---- Tail definitions ----

RouteEndDefinition tailEndDefinition(const RouteEndAttachmentInfo& attachmentInfo) {
  if (attachmentInfo.is<RouteDynamicEndAttachmentInfo>()) return RouteEndDefinition::dynamic(attachmentInfo.anchorsLayout());
  return RouteEndDefinition::fixed(attachmentInfo.anchorsLayout().rect.middlePort(
      attachmentInfo.attachmentEdge(), GridRectEdgeDirection::outwards, GridAxisDirection::down));
}

RouteSingleEndChangeReconstructionTailDefinition RouteSingleEndChangeReconstructionTailDefinition::prepending(
    const RouteMidPoint& bend) const {
  std::vector<RouteMidPoint> midPoints{bend};
  if (isPartial()) {
    const std::vector<RouteMidPoint>& kept = as<RouteSingleEndChangeReconstructionPartialTailDefinition>().midPoints;
    midPoints.insert(midPoints.end(), kept.begin(), kept.end());
  }
  return partial({std::move(midPoints)});
}

std::string RouteSingleEndChangeReconstructionPartialTailDefinition::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponentTypeIdentifierFor(*this)
      .addBodyComponent("midPoints", midPoints)
      .build();
}

std::string RouteSingleEndChangeReconstructionTailDefinition::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponentEnumCaseFor(*this)
      .addBodyComponent(visit([](const auto& payload) { return payload.debugDescription(); }))
      .build();
}

RouteSingleEndChangeReconstructionTailDefinition RouteSingleEndChangeOneSegmentTrack::makeTailDefinition() const {
  return RouteSingleEndChangeReconstructionTailDefinition::whole(tailEndDefinition(part.tailEndAttachmentInfo));
}

RouteSingleEndChangeReconstructionTailDefinition RouteSingleEndChangeTwoSegmentsTrack::makeTailDefinition() const {
  return RouteSingleEndChangeReconstructionTailDefinition::whole(tailEndDefinition(secondPart.tailEndAttachmentInfo));
}

RouteSingleEndChangeReconstructionTailDefinition RouteSingleEndChangeThreeSegmentsTrack::makeTailDefinition() const {
  return RouteSingleEndChangeReconstructionTailDefinition::whole(tailEndDefinition(thirdPart.tailEndAttachmentInfo));
}

RouteSingleEndChangeReconstructionTailDefinition RouteSingleEndChangeFourSegmentsTrack::makeTailDefinition() const {
  if (fourthPart.isTerminated())
    return RouteSingleEndChangeReconstructionTailDefinition::whole(
        tailEndDefinition(fourthPart.as<RouteSingleEndChangeTrackTerminalPart>().tailEndAttachmentInfo));
  return RouteSingleEndChangeReconstructionTailDefinition::partial(
      {{fourthPart.as<RouteSingleEndChangeTrackMiddlePart>().midPointAtEnd}});
}

// ---- Reading the track off the route ----

RouteSingleEndChangeTrack RouteEndChangeAlgorithm::computeTrack(RouteEnd headEnd) const {
  const RouteDirection walk = outwardsDirection(headEnd);
  const RouteSingleEndChangeTrackOrdering ordering = trackOrdering(route.ordering(), headEnd);
  const RouteEndAttachmentInfo& headInfo = attachmentInfo(headEnd);
  const RouteEndAttachmentInfo& tailInfo = attachmentInfo(opposite(headEnd));
  const RouteEndPointPointer headPointer{headEnd};

  const GridSegment s1 = route.segmentNextToEndPoint(headPointer).gridSegment;
  const RouteControlPointPointer afterFirst = route.pointerToControlPointNextToEndPoint(headPointer);
  if (afterFirst.is<RouteEndPointPointer>())
    return RouteSingleEndChangeTrack::oneSegment({ordering, {s1, headInfo, tailInfo}});

  // Each mid point as met walking away from the head, with the segment leaving it.
  struct Step {
    RouteMidPointPointer pointer;
    RouteMidPoint midPoint;
    GridSegment segment;
  };
  auto step = [&](RouteMidPointPointer pointer) {
    return Step{pointer, *route.midPoint(pointer, walk), route.segmentNextToMidPoint(pointer, walk).gridSegment};
  };

  const Step first = step(afterFirst.as<RouteMidPointPointer>());
  const RouteSingleEndChangeTrackFirstPart firstPart{s1, headInfo, first.midPoint};
  std::optional<RouteMidPointPointer> next = route.pointerToMidPointNextToMidPoint(first.pointer, walk);
  if (!next) return RouteSingleEndChangeTrack::twoSegments({ordering, firstPart, {first.segment, first.midPoint, tailInfo}});

  const Step second = step(*next);
  const RouteSingleEndChangeTrackMiddlePart secondPart{first.segment, first.midPoint, second.midPoint};
  next = route.pointerToMidPointNextToMidPoint(second.pointer, walk);
  if (!next)
    return RouteSingleEndChangeTrack::threeSegments(
        {ordering, firstPart, secondPart, {second.segment, second.midPoint, tailInfo}});

  const Step third = step(*next);
  const RouteSingleEndChangeTrackMiddlePart thirdPart{second.segment, second.midPoint, third.midPoint};
  next = route.pointerToMidPointNextToMidPoint(third.pointer, walk);
  RouteSingleEndChangeTrackLastPart fourthPart =
      next ? RouteSingleEndChangeTrackLastPart::open({third.segment, third.midPoint, *route.midPoint(*next, walk)})
           : RouteSingleEndChangeTrackLastPart::terminated({third.segment, third.midPoint, tailInfo});
  return RouteSingleEndChangeTrack::fourSegments({ordering, firstPart, secondPart, thirdPart, std::move(fourthPart)});
}

// ---- Texts ----

std::string RouteSingleEndChangeTrackSinglePart::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponentTypeIdentifierFor(*this)
      .addBodyComponent("segment", segment)
      .addBodyComponent("headEndAttachmentInfo", headEndAttachmentInfo)
      .addBodyComponent("tailEndAttachmentInfo", tailEndAttachmentInfo)
      .build();
}

std::string RouteSingleEndChangeTrackFirstPart::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponentTypeIdentifierFor(*this)
      .addBodyComponent("segment", segment)
      .addBodyComponent("headEndAttachmentInfo", headEndAttachmentInfo)
      .addBodyComponent("midPointAtEnd", midPointAtEnd)
      .build();
}

std::string RouteSingleEndChangeTrackMiddlePart::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponentTypeIdentifierFor(*this)
      .addBodyComponent("segment", segment)
      .addBodyComponent("midPointAtStart", midPointAtStart)
      .addBodyComponent("midPointAtEnd", midPointAtEnd)
      .build();
}

std::string RouteSingleEndChangeTrackTerminalPart::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponentTypeIdentifierFor(*this)
      .addBodyComponent("segment", segment)
      .addBodyComponent("midPointAtStart", midPointAtStart)
      .addBodyComponent("tailEndAttachmentInfo", tailEndAttachmentInfo)
      .build();
}

std::string RouteSingleEndChangeTrackLastPart::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponentEnumCaseFor(*this)
      .addBodyComponent(visit([](const auto& part) { return part.debugDescription(); }))
      .build();
}

std::string RouteSingleEndChangeOneSegmentTrack::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponentTypeIdentifierFor(*this)
      .addBodyComponent("part", part)
      .addBodyComponent("ordering", ordering)
      .build();
}

std::string RouteSingleEndChangeTwoSegmentsTrack::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponentTypeIdentifierFor(*this)
      .addBodyComponent("firstPart", firstPart)
      .addBodyComponent("secondPart", secondPart)
      .addBodyComponent("ordering", ordering)
      .build();
}

std::string RouteSingleEndChangeThreeSegmentsTrack::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponentTypeIdentifierFor(*this)
      .addBodyComponent("firstPart", firstPart)
      .addBodyComponent("secondPart", secondPart)
      .addBodyComponent("thirdPart", thirdPart)
      .addBodyComponent("ordering", ordering)
      .build();
}

std::string RouteSingleEndChangeFourSegmentsTrack::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponentTypeIdentifierFor(*this)
      .addBodyComponent("firstPart", firstPart)
      .addBodyComponent("secondPart", secondPart)
      .addBodyComponent("thirdPart", thirdPart)
      .addBodyComponent("fourthPart", fourthPart)
      .addBodyComponent("ordering", ordering)
      .build();
}

}  // namespace plexa_model
