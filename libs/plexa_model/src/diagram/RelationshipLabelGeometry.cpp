#include "plexa_model/diagram/RelationshipLabelGeometry.h"

#include "toolwerk/DebugDescription.h"

namespace plexa_model {

std::string RelationshipLabelGeometry::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponentTypeIdentifierFor(*this)
      .addBodyComponent("center", center)
      .addBodyComponent("size", size)
      .build();
}

records::Record RelationshipLabelGeometry::makeRecord() const { return {{"center", center}, {"size", size}}; }

RelationshipLabelGeometry RelationshipLabelGeometry::fromRecord(const records::Record& record) {
  SubGridPoint center = record.decode<SubGridPoint>("center");
  GridSize size = record.decode<GridSize>("size");
  return RelationshipLabelGeometry(center, size);
}

}  // namespace plexa_model
