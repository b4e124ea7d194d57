#pragma once

#include <string>
#include <string_view>

#include "plexa_model/grid/GridPoint.h"
#include "plexa_model/grid/GridRect.h"
#include "plexa_model/grid/GridVector.h"
#include "plexa_model/grid/TaggedUnion.h"

namespace plexa_model {

class Diagram;

struct DiagramGeometryTransformationPositionAt {
  GridPoint point;
};
struct DiagramGeometryTransformationCenterAt {
  GridPoint point;
  GridPointRoundingRule roundingRule;
};
struct DiagramGeometryTransformationCenterIn {
  GridRect rect;
  GridPointRoundingRule roundingRule;
};
struct DiagramGeometryTransformationTranslateBy {
  GridVector vector;
};

// Where pasted or duplicated content goes, relative to its bounding rectangle: its origin at a
// point, its centre at a point or at the centre of a rectangle, or moved by a vector. A centre
// that falls on a half unit is brought to the grid by the rounding rule.
class DiagramGeometryTransformation
    : public TaggedUnion<DiagramGeometryTransformationPositionAt, DiagramGeometryTransformationCenterAt,
                         DiagramGeometryTransformationCenterIn, DiagramGeometryTransformationTranslateBy> {
 public:
  static constexpr std::string_view debugTypeName = "DiagramGeometryTransformation";

  using PositionAt = DiagramGeometryTransformationPositionAt;
  using CenterAt = DiagramGeometryTransformationCenterAt;
  using CenterIn = DiagramGeometryTransformationCenterIn;
  using TranslateBy = DiagramGeometryTransformationTranslateBy;

  static DiagramGeometryTransformation positionAt(const GridPoint& point) {
    return DiagramGeometryTransformation(PositionAt{point});
  }
  static DiagramGeometryTransformation centerAt(const GridPoint& point, GridPointRoundingRule roundingRule) {
    return DiagramGeometryTransformation(CenterAt{point, roundingRule});
  }
  static DiagramGeometryTransformation centerIn(const GridRect& rect, GridPointRoundingRule roundingRule) {
    return DiagramGeometryTransformation(CenterIn{rect, roundingRule});
  }
  static DiagramGeometryTransformation translateBy(const GridVector& vector) {
    return DiagramGeometryTransformation(TranslateBy{vector});
  }

  // The vector that moves content whose bounding rectangle is `boundingRect` to the place this
  // transformation names.
  GridVector translationVector(const GridRect& boundingRect) const;

  std::string_view caseName() const;
  std::string debugDescription() const;

 private:
  using TaggedUnion::TaggedUnion;
};

// The translation for the diagram's whole content (its bounding rectangle: the zero rectangle
// when it holds no object).
GridVector computeTranslationVector(const Diagram& diagram, const DiagramGeometryTransformation& transformation);

}  // namespace plexa_model
