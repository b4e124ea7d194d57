#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "operations/ElementEditTestSupport.h"
#include "operations/OperationsTestSupport.h"
#include "plexa_model/operations/ElementCaptionEdit.h"
#include "plexa_model/operations/ElementResize.h"
#include "plexa_model/operations/ElementSetType.h"
#include "plexa_model/operations/ElementTypeChange.h"
#include "plexa_model/operations/ObjectsMovement.h"

namespace plexa_model {
namespace {

using namespace elementedittest;
using operationstest::expectConsistent;
using operationstest::expectSameDiagram;

// One edit of the diagram: computes its backward specification, runs it forward, and returns what
// undoes it.
using ElementEdit = std::function<std::function<void(Diagram&)>(Diagram&, ElementGeometryProbing&)>;

template <class Forward, class ComputeBackward, class Run>
ElementEdit edit(Forward forward, ComputeBackward computeBackward, Run run) {
  return [=](Diagram& diagram, ElementGeometryProbing& prober) -> std::function<void(Diagram&)> {
    auto backward = computeBackward(diagram, forward);
    using Specification = OperationSpecification<Forward, decltype(backward)>;
    run(diagram, Specification::forward(forward), prober);
    return [=, &prober](Diagram& undone) { run(undone, Specification::backward(backward), prober); };
  };
}

struct ElementEditRoundTripCase {
  std::string name;
  ElementEdit edit;
};

class ElementEditsRoundTripTest : public ::testing::TestWithParam<ElementEditRoundTripCase> {};

TEST_P(ElementEditsRoundTripTest, ForwardThenBackwardGivesBackTheOriginalDiagram) {
  Diagram diagram = editFixture();
  // Not at its smallest geometry, so that every edit changes something.
  setElementGeometry(diagram, "b", elementGeometry(20, 0, 16, 10, 2, 1));
  const Diagram original = diagram;
  LineProber prober;
  const std::function<void(Diagram&)> undo = GetParam().edit(diagram, prober);
  expectConsistent(diagram);
  undo(diagram);
  expectSameDiagram(diagram, original);
}

const ElementTypeIdentifier rectType = Palette::universal().elementTypes().front().identifier;
ElementTypeIdentifier ellipseType() {
  for (const ElementType& type : Palette::universal().elementTypes())
    if (type.attributes().shape == ElementShape::ellipse) return type.identifier;
  return ElementTypeIdentifier("no ellipse");
}
ElementTypeValues diamondValues() {
  ElementTypeValues values = Palette::universal().elementTypes().front().values;
  values.title = "Decision";
  values.attributes.shape = ElementShape::diamond;
  return values;
}

INSTANTIATE_TEST_SUITE_P(
    Edits, ElementEditsRoundTripTest,
    ::testing::Values(
        ElementEditRoundTripCase{"movement", edit(ObjectsMovementForwardSpecification{{"a", "b"}, GridVector(7, 3)},
                                       computeBackwardObjectsMovementSpecification,
                                       [](Diagram& diagram, const auto& specification, ElementGeometryProbing&) {
                                         moveObjects(diagram, specification);
                                       })},
        ElementEditRoundTripCase{"captionEdit", edit(ElementCaptionEditForwardSpecification{"b", ElementCaption(captionOfLines(7))},
                                          computeBackwardElementCaptionEditSpecification,
                                          [](Diagram& diagram, const auto& specification, ElementGeometryProbing& prober) {
                                            editElementCaption(diagram, specification, prober);
                                          })},
        ElementEditRoundTripCase{"resize", edit(ElementResizeForwardSpecification{"b", ElementResizeParameters(
                                                                                ElementResizeHandle::left,
                                                                                ElementResizeVerticalAlignment::center, 3)},
                                     computeBackwardElementResizeSpecification,
                                     [](Diagram& diagram, const auto& specification, ElementGeometryProbing& prober) {
                                       resizeElement(diagram, specification, prober);
                                     })},
        ElementEditRoundTripCase{"typeChange", edit(ElementTypeChangeForwardSpecification{rectType, diamondValues()},
                                         computeBackwardElementTypeChangeSpecification,
                                         [](Diagram& diagram, const auto& specification, ElementGeometryProbing& prober) {
                                           changeElementType(diagram, specification, prober);
                                         })},
        ElementEditRoundTripCase{"setType", edit(ElementSetTypeForwardSpecification{{"b", "c"}, ellipseType()},
                                      computeBackwardElementSetTypeSpecification,
                                      [](Diagram& diagram, const auto& specification, ElementGeometryProbing& prober) {
                                        setElementType(diagram, specification, prober);
                                      })}),
    [](const ::testing::TestParamInfo<ElementEditRoundTripCase>& info) { return info.param.name; });

}  // namespace
}  // namespace plexa_model
