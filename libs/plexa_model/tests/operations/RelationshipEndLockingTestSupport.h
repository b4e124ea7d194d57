#pragma once

#include <gtest/gtest.h>

#include <string>

#include "operations/OperationsTestSupport.h"
#include "plexa_model/operations/OperationSpecification.h"

namespace plexa_model::endlockingtest {

using namespace diagramtest;
using namespace operationstest;

// Routes whose end points meet their elements in all four directions, every end dynamic:
// r leaves a's left edge (source direction right) and enters b's top (target direction down);
// s leaves c's left edge and enters a's bottom (target direction up); t leaves a's right edge
// (source direction left) and enters c's left. r has the label l, and bends twice.
inline Diagram endDirectionsDiagram() {
  return DiagramBuilder()
      .element("a", GridRect(10, 0, 4, 4))
      .element("b", GridRect(0, 10, 4, 4))
      .element("c", GridRect(20, 0, 4, 14))
      .relationship("r", "a", "b", AttachmentKind::dynamic(), AttachmentKind::dynamic(),
                    routetest::routeThrough({{10, 2}, {2, 2}, {2, 6}, {1, 6}, {1, 10}}))
      .relationship(
          "s", "c", "a", AttachmentKind::dynamic(), AttachmentKind::dynamic(),
          routetest::routeThrough({{20, 10}, {12, 10}, {12, 4}}, RouteSourceTargetOrdering::sourceAboveTarget))
      .relationship("t", "a", "c", AttachmentKind::dynamic(), AttachmentKind::dynamic(),
                    routetest::routeThrough({{14, 2}, {20, 2}}, RouteSourceTargetOrdering::same))
      .label("l", "r", SubGridPoint(4, 8), GridSize(3, 1))
      .build();
}

// Written into the storage directly, as a document read from a file may hold it.
inline void storeAttachmentKind(Diagram& diagram, const AttachmentId& attachment, AttachmentKind kind) {
  diagram.data.attachments.mutate().at(attachment).kind = kind;
}

// Computes the backward specification on the diagram as it is, runs the edit forward, checks
// that the frame union is still current, runs the backward specification and expects the diagram
// it started from, field by field.
template <class Forward, class Backward, class Run, class ComputeBackward>
void expectBackwardUndoesForward(Diagram& diagram, const Forward& forward, Run run, ComputeBackward computeBackward) {
  const Diagram before = diagram;
  const Backward backward = computeBackward(diagram, forward);
  run(diagram, OperationSpecification<Forward, Backward>::forward(forward));
  expectFrameUnionCurrent(diagram);
  run(diagram, OperationSpecification<Forward, Backward>::backward(backward));
  expectSameDiagram(diagram, before);
}

}  // namespace plexa_model::endlockingtest
