#include "plexa_model/types/RelationshipTypeAttributes.h"

#include "toolwerk/DebugDescription.h"

namespace plexa_model {

std::string_view toString(RelationshipLineStyle lineStyle) {
  switch (lineStyle) {
    case RelationshipLineStyle::solid: return "solid";
    case RelationshipLineStyle::dashed: return "dashed";
    case RelationshipLineStyle::dotted: return "dotted";
  }
  return "";
}

std::string_view toString(RelationshipHeadKind headKind) {
  switch (headKind) {
    case RelationshipHeadKind::none: return "none";
    case RelationshipHeadKind::arrowOpen: return "arrowOpen";
    case RelationshipHeadKind::arrowClosed: return "arrowClosed";
    case RelationshipHeadKind::arrowFilled: return "arrowFilled";
    case RelationshipHeadKind::diamond: return "diamond";
    case RelationshipHeadKind::diamondFilled: return "diamondFilled";
    case RelationshipHeadKind::circle: return "circle";
    case RelationshipHeadKind::circleFilled: return "circleFilled";
    case RelationshipHeadKind::rect: return "rect";
    case RelationshipHeadKind::rectFilled: return "rectFilled";
    case RelationshipHeadKind::doubleArrow: return "doubleArrow";
    case RelationshipHeadKind::halfArrow: return "halfArrow";
    case RelationshipHeadKind::bar: return "bar";
    case RelationshipHeadKind::halfCircle: return "halfCircle";
    case RelationshipHeadKind::flippedArrow: return "flippedArrow";
  }
  return "";
}

std::string RelationshipLabelStyle::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponentTypeIdentifierFor(*this)
      .addBodyComponent("fontOptions", fontOptions)
      .build();
}

records::Record RelationshipLabelStyle::makeRecord() const { return {{"fontOptions", fontOptions}}; }

RelationshipLabelStyle RelationshipLabelStyle::fromRecord(const records::Record& record) {
  return {record.decode<ObjectFontOptions>("fontOptions")};
}

std::string RelationshipTypeAttributes::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponentTypeIdentifierFor(*this)
      .addBodyComponent("lineStyle", lineStyle)
      .addBodyComponent("sourceHeadKind", sourceHeadKind)
      .addBodyComponent("targetHeadKind", targetHeadKind)
      .addBodyComponent("labelStyle", labelStyle)
      .build();
}

records::Record RelationshipTypeAttributes::makeRecord() const {
  return {{"lineStyle", lineStyle},
          {"sourceHeadKind", sourceHeadKind},
          {"targetHeadKind", targetHeadKind},
          {"labelStyle", labelStyle}};
}

RelationshipTypeAttributes RelationshipTypeAttributes::fromRecord(const records::Record& record) {
  RelationshipLineStyle lineStyle = record.decode<RelationshipLineStyle>("lineStyle");
  RelationshipHeadKind sourceHeadKind = record.decode<RelationshipHeadKind>("sourceHeadKind");
  RelationshipHeadKind targetHeadKind = record.decode<RelationshipHeadKind>("targetHeadKind");
  RelationshipLabelStyle labelStyle = record.decode<RelationshipLabelStyle>("labelStyle");
  return {lineStyle, sourceHeadKind, targetHeadKind, labelStyle};
}

}  // namespace plexa_model
