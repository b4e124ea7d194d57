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
using RelationshipEdit = std::function<std::function<void(Diagram&)>(Diagram&)>;

template <class Forward, class Backward, class Run, class ComputeBackward>
RelationshipEdit editOf(Forward forward, Run run, ComputeBackward computeBackward) {
  return [=](Diagram& diagram) -> std::function<void(Diagram&)> {
    Backward backward = computeBackward(diagram, forward);
    run(diagram, OperationSpecification<Forward, Backward>::forward(forward));
    return [=](Diagram& target) { run(target, OperationSpecification<Forward, Backward>::backward(backward)); };
  };
}

RelationshipEdit labelMove(LabelId label, SubGridVector delta) {
  return editOf<RelationshipLabelMovementForwardSpecification, RelationshipLabelMovementBackwardSpecification>(
      RelationshipLabelMovementForwardSpecification{label, delta}, moveRelationshipLabel,
      computeBackwardRelationshipLabelMovementSpecification);
}

RelationshipEdit routeDrag(RelationshipId relationship, RouteDragAdjustment drag, bool removeLoops) {
  return editOf<RelationshipRouteDragAdjustmentForwardSpecification, RelationshipRouteDragAdjustmentBackwardSpecification>(
      RelationshipRouteDragAdjustmentForwardSpecification{relationship, drag, {removeLoops}}, adjustRelationshipRoute,
      computeBackwardRelationshipRouteDragAdjustmentSpecification);
}

RelationshipEdit reattachment(RelationshipId relationship, RelationshipEnd end, ElementId element, std::optional<GridRectEdge> edge) {
  RelationshipInteractiveAnchorTarget target{
      {element, edge ? ElementInteractiveAnchor::edge(ElementAnchor(*edge)) : ElementInteractiveAnchor::center()}};
  return editOf<RelationshipReattachmentForwardSpecification, RelationshipReattachmentBackwardSpecification>(
      RelationshipReattachmentForwardSpecification{relationship, end, target}, reattachRelationship,
      computeBackwardRelationshipReattachmentSpecification);
}

struct RelationshipEditRoundTripCase {
  std::string name;
  RelationshipEdit edit;
};

class RelationshipOperationsRoundTrip : public testing::TestWithParam<RelationshipEditRoundTripCase> {};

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
    testing::Values(RelationshipEditRoundTripCase{"LabelMove", labelMove("l", SubGridVector(5, -3))},
                    RelationshipEditRoundTripCase{"LabelMoveOfTheFrontLabel", labelMove("m", SubGridVector(0, 0))},
                    RelationshipEditRoundTripCase{"SegmentDrag", routeDrag("r", RouteDragAdjustment(RouteSegmentPointer{0}, GridPoint(7, 8)), true)},
                    RelationshipEditRoundTripCase{"SegmentDragOnItsLine", routeDrag("r", RouteDragAdjustment(RouteSegmentPointer{0}, GridPoint(5, 2)), false)},
                    RelationshipEditRoundTripCase{"MidPointDrag", routeDrag("s", RouteDragAdjustment(RouteMidPointPointer{0}, GridPoint(30, -4)), true)},
                    RelationshipEditRoundTripCase{"ReattachToAnotherElementsEdge", reattachment("r", RelationshipEnd::target, "c", GridRectEdge::top)},
                    RelationshipEditRoundTripCase{"ReattachToAnotherElementsCentre", reattachment("q", RelationshipEnd::source, "d", std::nullopt)},
                    RelationshipEditRoundTripCase{"ReattachToAnotherEdgeOfItsElement", reattachment("r", RelationshipEnd::source, "a", GridRectEdge::bottom)},
                    RelationshipEditRoundTripCase{"ReattachOntoTheOtherEndsElement", reattachment("s", RelationshipEnd::target, "b", std::nullopt)}),
    [](const testing::TestParamInfo<RelationshipEditRoundTripCase>& info) { return info.param.name; });

}  // namespace
}  // namespace plexa_model
