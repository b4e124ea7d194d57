#include "plexa_model/routes/RouteMidPointDragTracks.h"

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

}  // namespace plexa_model
