#include "plexa_model/routes/RouteMidPointDragTracks.h"

#include "plexa_model/grid/GridAxisDirection.h"
#include "plexa_model/grid/GridRectEdge.h"
#include "toolwerk/DebugDescription.h"

namespace plexa_model {

std::string RouteMidPointDragOneSegmentTerminatedTrack::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponentTypeIdentifierFor(*this)
      .addBodyComponent("outPort", outPort)
      .addBodyComponent("segment", segment)
      .addBodyComponent("attachmentInfo", attachmentInfo)
      .build();
}

std::string RouteMidPointDragTwoSegmentsTerminatedTrack::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponentTypeIdentifierFor(*this)
      .addBodyComponent("outPort", outPort)
      .addBodyComponent("firstSegment", firstSegment)
      .addBodyComponent("secondSegment", secondSegment)
      .addBodyComponent("attachmentInfo", attachmentInfo)
      .build();
}

std::string RouteMidPointDragThreeSegmentsTerminatedTrack::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponentTypeIdentifierFor(*this)
      .addBodyComponent("outPort", outPort)
      .addBodyComponent("firstSegment", firstSegment)
      .addBodyComponent("secondSegment", secondSegment)
      .addBodyComponent("thirdSegment", thirdSegment)
      .addBodyComponent("attachmentInfo", attachmentInfo)
      .build();
}

std::string RouteMidPointDragFourSegmentsTrack::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponentTypeIdentifierFor(*this)
      .addBodyComponent("firstSegment", firstSegment)
      .addBodyComponent("secondSegment", secondSegment)
      .addBodyComponent("thirdSegment", thirdSegment)
      .addBodyComponent("fourthSegment", fourthSegment)
      .build();
}

// ---- The track enumeration ----

const RouteEndAttachmentInfo* RouteMidPointDragTrack::attachmentInfo() const {
  return visit([](const auto& track) -> const RouteEndAttachmentInfo* {
    if constexpr (std::is_same_v<std::decay_t<decltype(track)>, RouteMidPointDragFourSegmentsTrack>)
      return nullptr;
    else
      return &track.attachmentInfo;
  });
}

std::optional<RouteMidPointDragTrackEffect> RouteMidPointDragTrack::arranged(
    const RouteMidPointDragTrack& oppositeTrack, const GridPoint& target) const {
  if (target == outPort().point) return std::nullopt;
  return visit([&](const auto& track) -> std::optional<RouteMidPointDragTrackEffect> {
    if constexpr (std::is_same_v<std::decay_t<decltype(track)>, RouteMidPointDragFourSegmentsTrack>) {
      if (oppositeTrack.is<RouteMidPointDragOneSegmentTerminatedTrack>()) {
        if (auto effect = track.arranged(oppositeTrack.as<RouteMidPointDragOneSegmentTerminatedTrack>(), target))
          return effect;
      }
      return track.arrangedAlongOuterSegments(target);
    } else {
      return track.arranged(oppositeTrack, target);
    }
  });
}

std::optional<GridPoint> RouteMidPointDragTrack::firstPathPoint(const RouteMidPointDragTrackEffect& effect) const {
  if (!effect.midPoints.empty()) return effect.midPoints.front().gridPoint;
  const RouteEndAttachmentInfo* info = attachmentInfo();
  if (info == nullptr) return std::nullopt;
  // Without bends the path runs straight into the element: a fixed end at its anchor's edge, a
  // dynamic one at the edge it meets.
  GridRectEdge edge = info->is<RouteFixedEndAttachmentInfo>() ? info->attachmentEdge()
                                                              : gridRectEdgeForInwardsDirection(effect.direction);
  return info->anchorsLayout().rect.middlePoint(edge, GridAxisDirection::down);
}

std::string_view RouteMidPointDragTrack::caseName() const {
  if (is<RouteMidPointDragOneSegmentTerminatedTrack>()) return "oneSegment";
  if (is<RouteMidPointDragTwoSegmentsTerminatedTrack>()) return "twoSegments";
  if (is<RouteMidPointDragThreeSegmentsTerminatedTrack>()) return "threeSegments";
  return "fourSegments";
}

// ---- Bend definitions ----

std::vector<GridLine> RouteMidPointDragTerminatedTrackBendDefinition::lines(const GridPort& forPort) const {
  if (is<AtLines>()) return as<AtLines>().lines;
  if (is<Direct>()) return {};
  return {forPort.perpendicularLine().adjacent(axisDirection(forPort.direction))};
}

std::string_view RouteMidPointDragTerminatedTrackBendDefinition::caseName() const {
  if (is<AtLines>()) return "atLines";
  if (is<Direct>()) return "direct";
  return "inFrontOfAttachmentEdge";
}

std::string RouteMidPointDragTerminatedTrackBendDefinition::debugDescription() const {
  toolwerk::DebugDescriptionBuilder builder;
  builder.addLabelComponent(caseName());
  if (is<AtLines>()) builder.addBodyComponent(as<AtLines>().lines);
  return builder.build();
}

RouteMidPointDragTrackEffect layOutPath(const GridPoint& from, const GridPort& toPort,
                                        const RouteMidPointDragTerminatedTrackBendDefinition& bendDefinition) {
  return RouteMidPointDragTrackEffect::fromLines(from, toPort, bendDefinition.lines(toPort));
}

RouteMidPointDragTrackEffect layOutPath(const GridPoint& from, const GridPort& toPort,
                                        const RouteMidPointDragTerminatedTrackBendDefinition& bendDefinitionInFront,
                                        const RouteMidPointDragTerminatedTrackBendDefinition& bendDefinitionOtherwise) {
  bool inFront = toPort.openHalfPlane().containsPoint(from);
  return layOutPath(from, toPort, inFront ? bendDefinitionInFront : bendDefinitionOtherwise);
}

std::string RouteMidPointDragSliceEffect::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponentTypeIdentifierFor(*this)
      .addBodyComponent("midPoints", midPoints)
      .addBodyComponent("collapsedSegment", collapsedSegment)
      .build();
}

}  // namespace plexa_model
