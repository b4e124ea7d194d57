#include <gtest/gtest.h>

#include <functional>

#include "operations/RelationshipOperationsTestSupport.h"
#include "plexa_model/operations/RelationshipLabelMovement.h"
#include "plexa_model/operations/RelationshipReattachment.h"
#include "plexa_model/operations/RelationshipRouteDragAdjustment.h"

namespace plexa_model {
namespace {

using namespace relationshipoperationstest;

// Computes the backward specification, runs the edit forward, and hands back its undo.
using Edit = std::function<std::function<void(Diagram&)>(Diagram&)>;

template <class Forward, class Backward, class Run, class ComputeBackward>
Edit editOf(Forward forward, Run run, ComputeBackward computeBackward) {
  return [=](Diagram& diagram) -> std::function<void(Diagram&)> {
    Backward backward = computeBackward(diagram, forward);
    run(diagram, OperationSpecification<Forward, Backward>::forward(forward));
    return [=](Diagram& target) { run(target, OperationSpecification<Forward, Backward>::backward(backward)); };
  };
}

Edit labelMove(LabelId label, SubGridVector delta) {
  return editOf<RelationshipLabelMovementForwardSpecification, RelationshipLabelMovementBackwardSpecification>(
      RelationshipLabelMovementForwardSpecification{label, delta}, moveRelationshipLabel,
      computeBackwardRelationshipLabelMovementSpecification);
}

Edit routeDrag(RelationshipId relationship, RouteDragAdjustment drag, bool removeLoops) {
  return editOf<RelationshipRouteDragAdjustmentForwardSpecification, RelationshipRouteDragAdjustmentBackwardSpecification>(
      RelationshipRouteDragAdjustmentForwardSpecification{relationship, drag, {removeLoops}}, adjustRelationshipRoute,
      computeBackwardRelationshipRouteDragAdjustmentSpecification);
}

Edit reattachment(RelationshipId relationship, RelationshipEnd end, ElementId element, std::optional<GridRectEdge> edge) {
  RelationshipInteractiveAnchorTarget target{
      {element, edge ? ElementInteractiveAnchor::edge(ElementAnchor(*edge)) : ElementInteractiveAnchor::center()}};
  return editOf<RelationshipReattachmentForwardSpecification, RelationshipReattachmentBackwardSpecification>(
      RelationshipReattachmentForwardSpecification{relationship, end, target}, reattachRelationship,
      computeBackwardRelationshipReattachmentSpecification);
}

struct RoundTripCase {
  std::string name;
  Edit edit;
};

class RelationshipOperationsRoundTrip : public testing::TestWithParam<RoundTripCase> {};

TEST_P(RelationshipOperationsRoundTrip, ForwardThenBackwardGivesTheDiagramBack) {
  Diagram diagram = relationshipsDiagram();
  const Diagram before = diagram;
  std::function<void(Diagram&)> undo = GetParam().edit(diagram);
  expectFrameUnionCurrent(diagram);
  undo(diagram);
  expectSameDiagram(diagram, before);
}

INSTANTIATE_TEST_SUITE_P(
    Edits, RelationshipOperationsRoundTrip,
    testing::Values(RoundTripCase{"LabelMove", labelMove("l", SubGridVector(5, -3))},
                    RoundTripCase{"LabelMoveOfTheFrontLabel", labelMove("m", SubGridVector(0, 0))},
                    RoundTripCase{"SegmentDrag", routeDrag("r", RouteDragAdjustment(RouteSegmentPointer{0}, GridPoint(7, 8)), true)},
                    RoundTripCase{"SegmentDragOnItsLine", routeDrag("r", RouteDragAdjustment(RouteSegmentPointer{0}, GridPoint(5, 2)), false)},
                    RoundTripCase{"MidPointDrag", routeDrag("s", RouteDragAdjustment(RouteMidPointPointer{0}, GridPoint(30, -4)), true)},
                    RoundTripCase{"ReattachToAnotherElementsEdge", reattachment("r", RelationshipEnd::target, "c", GridRectEdge::top)},
                    RoundTripCase{"ReattachToAnotherElementsCentre", reattachment("q", RelationshipEnd::source, "d", std::nullopt)},
                    RoundTripCase{"ReattachToAnotherEdgeOfItsElement", reattachment("r", RelationshipEnd::source, "a", GridRectEdge::bottom)},
                    RoundTripCase{"ReattachOntoTheOtherEndsElement", reattachment("s", RelationshipEnd::target, "b", std::nullopt)}),
    [](const testing::TestParamInfo<RoundTripCase>& info) { return info.param.name; });

}  // namespace
}  // namespace plexa_model
