#pragma once

#include <cstdint>
#include <vector>

#include "operations/RelationshipOperationsTestSupport.h"
#include "operations/RelationshipTypeTestSupport.h"

namespace plexa_model::relationshipresetstest {

using namespace relationshipoperationstest;
using relationshiptypetest::CharacterMeasurer;

inline const GridRect aFrame(0, 0, 4, 4), bFrame(10, 0, 4, 4), cFrame(20, 10, 4, 4);
inline const GridPort aRightPort(4, 2, GridDirection::right);

// r's route as the user shaped it: from a's right port down and round into b from below, drawn
// with the ordering a new relationship between a and b would not get.
inline Route shapedRouteOfR() {
  return routeFrom(RouteEndDefinition::fixed(aRightPort), RouteEndDefinition::dynamic({bFrame}),
                   {RouteMidPoint{GridPoint(6, 2), GridDirectionChange::rightDown},
                    RouteMidPoint{GridPoint(6, 8), GridDirectionChange::downRight},
                    RouteMidPoint{GridPoint(12, 8), GridDirectionChange::rightUp}},
                   RouteSourceTargetOrdering::sourceAboveTarget)
      .adjusted();
}

inline void setLabelAdjustmentState(Diagram& diagram, const LabelId& label, RelationshipLabelAdjustmentState state) {
  diagram.data.relationshipLabels.mutate().at(label).adjustmentState = state;
}

// a, b and c; r from a's right anchor to b (dynamic) along the shaped route, with its label l at
// the route's point of middle length (not where a label is placed on it); s from b to c with its
// label m placed by hand far off the route, and q from c to a without labels. l is drawn before
// m. Both labels are adjusted. s is of the type with bold labels, the others plain.
inline Diagram shapedDiagram() {
  const Route shaped = shapedRouteOfR();
  Diagram diagram =
      DiagramBuilder(relationshiptypetest::relationshipTestPalette())
          .element("a", aFrame)
          .element("b", bFrame)
          .element("c", cFrame)
          .relationship("r", "a", "b", fixedRight, dynamic, shaped)
          .relationship("s", "b", "c", dynamic, dynamic,
                        routeFrom(RouteEndDefinition::dynamic({bFrame}), RouteEndDefinition::dynamic({cFrame})))
          .relationship("q", "c", "a", dynamic, dynamic,
                        routeFrom(RouteEndDefinition::dynamic({cFrame}), RouteEndDefinition::dynamic({aFrame})))
          .label("l", "r", shaped.pointAtMiddleLength(), GridSize(3, 2), "fourteen chars")
          .label("m", "s", SubGridPoint(60, -20), GridSize(4, 4), "x")
          .build();
  relationshiptypetest::setStoredRelationshipType(diagram, "s", relationshiptypetest::boldType);
  setLabelAdjustmentState(diagram, "l", RelationshipLabelAdjustmentState::adjusted);
  setLabelAdjustmentState(diagram, "m", RelationshipLabelAdjustmentState::adjusted);
  return diagram;
}

// Answers every caption with one size, for the limits the model puts on the measurer's answer.
class FixedSizeMeasurer : public RelationshipLabelCaptionMeasuring {
 public:
  explicit FixedSizeMeasurer(GridSize size) : size_(size) {}
  GridSize computeSize(const RelationshipLabelCaption&, const RelationshipLabelStyle&, GridScalar maxWidth) override {
    askedMaxWidths.push_back(maxWidth.value);
    return size_;
  }
  std::vector<std::int64_t> askedMaxWidths;

 private:
  GridSize size_;
};

}  // namespace plexa_model::relationshipresetstest
