#include "plexa_model/diagram/ElementGeometry.h"

#include "toolwerk/DebugDescription.h"

namespace plexa_model {

ElementInteractiveAnchor ElementInteractiveAnchor::forAttachmentKind(const AttachmentKind& kind) {
  if (std::optional<ElementAnchor> fixedAnchor = kind.anchor()) return edge(*fixedAnchor);
  return center();
}

AttachmentKind ElementInteractiveAnchor::attachmentKind() const {
  if (std::optional<ElementAnchor> edgeAnchor = anchor()) return AttachmentKind::fixed(*edgeAnchor);
  return AttachmentKind::dynamic();
}

std::string ElementInteractiveAnchor::debugDescription() const {
  toolwerk::DebugDescriptionBuilder builder;
  builder.addLabelComponentTypeIdentifierFor(*this).addLabelComponentEnumCaseFor(*this);
  if (std::optional<ElementAnchor> edgeAnchor = anchor()) builder.addBodyComponent(edgeAnchor->edge);
  return builder.build();
}

std::string ElementAnchorPointer::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponentTypeIdentifierFor(*this)
      .addBodyComponent("elementIdentifier", elementIdentifier)
      .addBodyComponent("anchor", anchor)
      .build();
}

std::string ElementInteractiveAnchorPointer::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponentTypeIdentifierFor(*this)
      .addBodyComponent("elementIdentifier", elementIdentifier)
      .addBodyComponent("interactiveAnchor", interactiveAnchor)
      .build();
}

ElementGeometry ElementGeometry::fromCenter(GridPoint center, const ElementRelativeGeometry& relativeGeometry) {
  const GridSize& size = relativeGeometry.size;
  GridPoint origin(center.x - size.width / 2, center.y - size.height / 2);
  return ElementGeometry(origin, relativeGeometry);
}

GridPoint ElementGeometry::pointForAnchor(ElementAnchor anchor) const {
  return frame.middlePoint(anchor.edge, GridAxisDirection::down);
}

GridPort ElementGeometry::portForAnchor(ElementAnchor anchor, GridRectEdgeDirection facingInDirection) const {
  return frame.middlePort(anchor.edge, facingInDirection, GridAxisDirection::down);
}

GridPoint ElementGeometry::pointForInteractiveAnchor(const ElementInteractiveAnchor& interactiveAnchor) const {
  if (std::optional<ElementAnchor> edgeAnchor = interactiveAnchor.anchor()) return pointForAnchor(*edgeAnchor);
  return frame.center(GridPointRoundingRule::default_);
}

ElementGeometry ElementGeometry::atomicallyTransformed(const GridTransformAtomicFunctions& functions) const {
  return ElementGeometry(frame.atomicallyTransformed(functions), captionInset);
}

std::string ElementGeometry::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponentTypeIdentifierFor(*this)
      .addBodyComponent("frame", frame)
      .addBodyComponent("captionInset", captionInset)
      .build();
}

records::Record ElementGeometry::makeRecord() const { return {{"frame", frame}, {"captionInset", captionInset}}; }

ElementGeometry ElementGeometry::fromRecord(const records::Record& record) {
  GridRect frame = record.decode<GridRect>("frame");
  SubGridSize captionInset = record.decode<SubGridSize>("captionInset");
  return ElementGeometry(frame, captionInset);
}

std::string ElementRelativeGeometry::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponentTypeIdentifierFor(*this)
      .addBodyComponent("size", size)
      .addBodyComponent("captionInset", captionInset)
      .build();
}

}  // namespace plexa_model
