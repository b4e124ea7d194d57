#include "plexa_core/canvas/ElementAttachmentOverlayAnchorsMap.h"

#include "toolwerk/DebugDescription.h"

namespace plexa_core {

std::vector<plexa_model::ElementAnchor> ElementAttachmentOverlayAnchorsMap::anchors() const {
  std::vector<plexa_model::ElementAnchor> result;
  if (is<Center>()) return result;
  const EdgeMiddlePoints* excluding = getIf<EdgeMiddlePoints>();
  result.reserve(4);
  for (plexa_model::GridRectEdge edge : plexa_model::allGridRectEdges) {
    if (excluding != nullptr && edge == excluding->excludedEdge) continue;
    result.emplace_back(edge);
  }
  return result;
}

std::vector<plexa_model::ElementInteractiveAnchor> ElementAttachmentOverlayAnchorsMap::interactiveAnchors() const {
  std::vector<plexa_model::ElementInteractiveAnchor> result;
  result.reserve(5);
  if (!is<EdgeMiddlePoints>()) result.push_back(plexa_model::ElementInteractiveAnchor::center());
  for (const plexa_model::ElementAnchor& anchor : anchors())
    result.push_back(plexa_model::ElementInteractiveAnchor::edge(anchor));
  return result;
}

std::string_view ElementAttachmentOverlayAnchorsMap::caseName() const {
  if (is<EdgeMiddlePoints>()) return "edgeMiddlePoints";
  if (is<Center>()) return "center";
  return "edgeMiddlePointsAndCenter";
}

std::string ElementAttachmentOverlayAnchorsMap::debugDescription() const {
  toolwerk::DebugDescriptionBuilder builder;
  builder.addLabelComponentTypeIdentifierFor(*this).addLabelComponentEnumCaseFor(*this);
  if (const EdgeMiddlePoints* excluding = getIf<EdgeMiddlePoints>())
    builder.addBodyComponent("excludedEdge", excluding->excludedEdge);
  return builder.build();
}

std::string ElementAttachmentOverlayDebugAppearance::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponentTypeIdentifierFor(*this)
      .addBodyComponent("showsFragmentMap", showsFragmentMap)
      .build();
}

}  // namespace plexa_core
