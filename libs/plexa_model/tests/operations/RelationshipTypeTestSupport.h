#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "diagram/DiagramTestBuilder.h"
#include "plexa_model/diagram/DiagramTypeQueries.h"
#include "plexa_model/diagram/RelationshipLabelPlacement.h"
#include "plexa_model/types/Palette.h"

namespace plexa_model::relationshiptypetest {

using namespace diagramtest;

// A deterministic stand-in for text layout: one grid unit a character, wrapping at the maximum
// width; bold takes two units more. Remembers the widths it was asked with.
class CharacterMeasurer : public RelationshipLabelCaptionMeasuring {
 public:
  GridSize computeSize(const RelationshipLabelCaption& caption, const RelationshipLabelStyle& labelStyle,
                       GridScalar maxWidth) override {
    askedMaxWidths.push_back(maxWidth.value);
    const auto length = static_cast<std::int64_t>(caption.string.size());
    const std::int64_t lines = length == 0 ? 1 : (length + maxWidth.value - 1) / maxWidth.value;
    const std::int64_t width = std::min(length, maxWidth.value);
    const std::int64_t extra = labelStyle.fontOptions.contains(ObjectFontOptions::bold) ? 2 : 0;
    return GridSize(width + extra, lines);
  }
  std::vector<std::int64_t> askedMaxWidths;
};

inline const RelationshipTypeIdentifier plainType("plain-relationship");
inline const RelationshipTypeIdentifier boldType("bold-relationship");
inline const RelationshipTypeIdentifier dashedType("dashed-relationship");

inline RelationshipTypeAttributes relationshipAttributes(RelationshipLineStyle lineStyle, ObjectFontOptions fontOptions) {
  RelationshipTypeAttributes attributes;
  attributes.lineStyle = lineStyle;
  attributes.labelStyle.fontOptions = fontOptions;
  return attributes;
}

// The universal element types; relationship types plain (the builder's default), bold labels,
// and dashed with plain labels.
inline Palette relationshipTestPalette() {
  return Palette(Palette::universal().elementTypes(),
                 {RelationshipType(plainType, "Plain", relationshipAttributes(RelationshipLineStyle::solid, {})),
                  RelationshipType(boldType, "Bold",
                                   relationshipAttributes(RelationshipLineStyle::solid, ObjectFontOptions::bold)),
                  RelationshipType(dashedType, std::nullopt, relationshipAttributes(RelationshipLineStyle::dashed, {}))});
}

// Sets the stored type directly, leaving everything else.
inline void setStoredRelationshipType(Diagram& diagram, const RelationshipId& relationship,
                                      const RelationshipTypeIdentifier& type) {
  diagram.data.relationships.mutate().at(relationship).typeIdentifier = type;
}

// a -> b through r with a long label l (fourteen characters: two lines at width 10), b -> c
// through s with a one-character label m, a -> c through t without labels, all plain.
inline Diagram labelledDiagram() {
  return DiagramBuilder(relationshipTestPalette())
      .element("a", GridRect(0, 0, 4, 4), "A")
      .element("b", GridRect(10, 0, 4, 4), "B")
      .element("c", GridRect(10, 10, 4, 4), "C")
      .relationship("r", "a", "b")
      .relationship("s", "b", "c")
      .relationship("t", "a", "c")
      .label("l", "r", SubGridPoint(14, 4), GridSize(10, 2), "fourteen chars")
      .label("m", "s", SubGridPoint(24, 14), GridSize(3, 1), "x")
      .build();
}

}  // namespace plexa_model::relationshiptypetest
