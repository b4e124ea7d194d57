#include <random>

#include <gtest/gtest.h>

#include "operations/OperationsTestSupport.h"
#include "plexa_model/operations/ObjectsGeometryChange.h"
#include "plexa_model/operations/ObjectsOrderChange.h"

namespace plexa_model {
namespace {

using namespace operationstest;

// An edit as the final operations make it: new geometries for the edited objects, the
// relationships attached to edited elements and their labels, those objects brought to the front;
// undone by the geometry and order snapshots taken before it.
TEST(GeometryAndOrderRoundTripTests, ForwardThenBackwardGivesBackTheOriginalDiagram) {
  std::mt19937 random(20261213);
  for (int round = 0; round < 60; ++round) {
    SCOPED_TRACE(round);
    const Diagram original =
        randomDiagram(random, randomBetween(random, 1, 8), randomBetween(random, 0, 8));
    Diagram diagram = original;
    const ElementIdSet elements = randomSubset(random, diagram.allElementIdentifiers());
    const RelationshipIdSet relationships = randomSubset(random, diagram.allRelationshipIdentifiers());
    const LabelIdSet labels = randomSubset(random, diagram.allRelationshipLabelIdentifiers());
    RelationshipIdSet touchedRelationships = relationships;
    touchedRelationships.merge(diagram.identifiersOfRelationshipsAttachedToElements(elements));
    LabelIdSet touchedLabels = labels;
    touchedLabels.merge(diagram.identifiersOfLabelsAttachedToRelationships(touchedRelationships));

    const ObjectsGeometryChange backwardGeometry =
        makeGeometryChange(diagram, elements, touchedRelationships, touchedLabels);
    const ObjectsOrderChange backwardOrder = makeOrderChange(diagram, elements, touchedRelationships, touchedLabels);

    ObjectsGeometryChange::ElementGeometries newElementGeometries;
    for (const ElementId& element : elements)
      newElementGeometries.emplace(element, ElementGeometry(randomFrame(random), SubGridSize(randomBetween(random, 1, 4), 1)));
    ObjectsGeometryChange::RelationshipGeometries newRelationshipGeometries;
    for (const RelationshipId& relationship : touchedRelationships)
      newRelationshipGeometries.emplace(relationship, RelationshipGeometry(randomRoute(random)));
    ObjectsGeometryChange::RelationshipLabelGeometries newLabelGeometries;
    for (const LabelId& label : touchedLabels) newLabelGeometries.emplace(label, randomLabelGeometry(random));
    const ObjectsGeometryChange forwardGeometry(newElementGeometries, newRelationshipGeometries, newLabelGeometries);
    const ObjectsOrderChange forwardOrder = makeBringToFrontOrderChange(diagram, elements, relationships, labels);

    applyGeometryChange(diagram, forwardGeometry);
    applyOrderChange(diagram, forwardOrder);

    expectFrameUnionCurrent(diagram);
    const std::int64_t firstBroughtElement = static_cast<std::int64_t>(diagram.allElements().size() - elements.size());
    for (const ElementId& element : elements) EXPECT_GE(diagram.indexOfElement(element), firstBroughtElement);
    for (const auto& [element, geometry] : newElementGeometries) EXPECT_EQ(diagram.loadElement(element).geometry, geometry);

    applyGeometryChange(diagram, backwardGeometry);
    applyOrderChange(diagram, backwardOrder);

    expectSameDiagram(diagram, original);
    expectFrameUnionCurrent(diagram);
  }
}

}  // namespace
}  // namespace plexa_model
