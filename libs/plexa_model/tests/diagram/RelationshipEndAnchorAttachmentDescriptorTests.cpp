#include "plexa_model/diagram/RelationshipEndAnchorAttachmentDescriptor.h"

#include <gtest/gtest.h>

#include "diagram/DiagramTestBuilder.h"
#include "plexa_model/diagram/DiagramTypeQueries.h"

namespace plexa_model {
namespace {

using namespace diagramtest;
using routetest::routeThrough;

const AttachmentKind fixedLeft = AttachmentKind::fixed(ElementAnchor(GridRectEdge::left));

void expectDescriptor(const RelationshipEndAnchorAttachmentDescriptor& actual, GridRectEdge anchor,
                      const ElementGeometry& geometry, ElementShape shape) {
  EXPECT_EQ(actual.anchor, ElementAnchor(anchor)) << actual.debugDescription();
  EXPECT_EQ(actual.elementGeometry, geometry);
  EXPECT_EQ(actual.elementShape, shape);
}
void expectDescriptor(const RelationshipEndInteractiveAnchorAttachmentDescriptor& actual,
                      const ElementInteractiveAnchor& anchor, const ElementGeometry& geometry, ElementShape shape) {
  EXPECT_EQ(actual.interactiveAnchor, anchor) << actual.debugDescription();
  EXPECT_EQ(actual.elementGeometry, geometry);
  EXPECT_EQ(actual.elementShape, shape);
}

// r: a (dynamic) -> b (fixed at its left edge). Its stored route leaves a through the bottom and
// enters b through the bottom; the pending route of `pendingRoute` runs straight from a's right
// edge into b's left edge. s: b -> c. Element types are diamonds.
class RelationshipEndAnchorAttachmentDescriptorTest : public ::testing::Test {
 protected:
  RelationshipEndAnchorAttachmentDescriptorTest() {
    const ElementTypeIdentifier type = diagram.loadElement("a").typeIdentifier;
    ElementTypeValues values = loadElementType(diagram, type).values;
    values.attributes.shape = ElementShape::diamond;
    replaceElementTypeValues(diagram, values, type);
  }

  Diagram diagram = DiagramBuilder()
                        .element("a", GridRect(0, 0, 4, 4))
                        .element("b", GridRect(10, 0, 4, 4))
                        .element("c", GridRect(20, 0, 4, 4))
                        .relationship("r", "a", "b", dynamic, fixedLeft,
                                      routeThrough({{2, 4}, {2, 6}, {12, 6}, {12, 4}}))
                        .relationship("s", "b", "c", dynamic, dynamic, routeThrough({{14, 2}, {20, 2}}))
                        .build();
  const ElementGeometry aStored{GridRect(0, 0, 4, 4), SubGridSize(2, 1)};
  const ElementGeometry aPending{GridRect(0, -8, 4, 4), SubGridSize(2, 1)};
  const ObjectsGeometryChange pendingRoute{{}, {{"r", RelationshipGeometry(routeThrough({{4, 2}, {10, 2}}))}}, {}};
  const ObjectsGeometryChange pendingA{{{"a", aPending}}, {}, {}};
};

TEST_F(RelationshipEndAnchorAttachmentDescriptorTest, CentreIsKeptOrMadeEffective) {
  const ElementInteractiveAnchorPointer centre{"a", ElementInteractiveAnchor::center()};
  const RelationshipEndPointer rSource("r", RelationshipEnd::source);
  const ElementInteractiveAnchor bottom = ElementInteractiveAnchor::edge(ElementAnchor(GridRectEdge::bottom));
  const ElementInteractiveAnchor right = ElementInteractiveAnchor::edge(ElementAnchor(GridRectEdge::right));

  expectDescriptor(computeInteractiveAnchorAttachmentDescriptor(diagram, centre, pendingA),
                   ElementInteractiveAnchor::center(), aPending, ElementShape::diamond);
  // The stored route's source end point faces up: a's bottom edge. The pending one faces left.
  expectDescriptor(computeEffectiveAnchorAttachmentDescriptor(diagram, centre, rSource, ObjectsGeometryChange::empty()),
                   bottom, aStored, ElementShape::diamond);
  expectDescriptor(computeEffectiveAnchorAttachmentDescriptor(diagram, centre, rSource, pendingRoute), right, aStored,
                   ElementShape::diamond);
  EXPECT_EQ(computeEffectiveAnchorForInteractiveAnchor(diagram, centre, rSource, pendingRoute),
            ElementAnchor(GridRectEdge::right));

  // An edge needs no route: not even a missing relationship is noticed.
  const ElementInteractiveAnchorPointer top{"a", ElementInteractiveAnchor::edge(ElementAnchor(GridRectEdge::top))};
  const RelationshipEndPointer missing("none", RelationshipEnd::source);
  EXPECT_EQ(computeEffectiveAnchorForInteractiveAnchor(diagram, top, missing, pendingRoute),
            ElementAnchor(GridRectEdge::top));
  expectThrows([&] { computeEffectiveAnchorForInteractiveAnchor(diagram, centre, missing, pendingRoute); },
               DiagramError::relationshipMissing("none"));
}

TEST_F(RelationshipEndAnchorAttachmentDescriptorTest, EffectiveAnchorOfAttachments) {
  // Dynamic: the edge the route enters through, from the change when it holds the route.
  EXPECT_EQ(computeEffectiveAnchorForAttachment(diagram, "r.source", ObjectsGeometryChange::empty()),
            ElementAnchor(GridRectEdge::bottom));
  EXPECT_EQ(computeEffectiveAnchorForAttachment(diagram, "r.source", pendingRoute), ElementAnchor(GridRectEdge::right));
  // Fixed: the anchor, whichever edge the route enters through (the stored one enters b's bottom).
  EXPECT_EQ(computeEffectiveAnchorForAttachment(diagram, "r.target", ObjectsGeometryChange::empty()),
            ElementAnchor(GridRectEdge::left));

  expectThrows([&] { computeEffectiveAnchorForAttachment(diagram, "none", pendingRoute); },
               DiagramError::attachmentMissing("none"));
  // A dynamic attachment that its relationship names at neither end.
  diagram.data.relationships.mutate().at("r").sourceAttachmentIdentifier = AttachmentId("elsewhere");
  expectThrows([&] { computeEffectiveAnchorForAttachment(diagram, "r.source", pendingRoute); },
               DiagramError::attachmentMissing("r.source"));
  expectThrows([&] { computeAnchorAttachmentDescriptor(diagram, AttachmentId("r.source"), pendingRoute); },
               DiagramError::attachmentMissing("r.source"));
}

TEST_F(RelationshipEndAnchorAttachmentDescriptorTest, DescriptorsOfEnds) {
  ObjectsGeometryChange both{{{"a", aPending}}, {{"r", RelationshipGeometry(routeThrough({{4, -6}, {10, -6}}))}}, {}};
  expectDescriptor(computeAnchorAttachmentDescriptor(diagram, RelationshipEndPointer("r", RelationshipEnd::source), both),
                   GridRectEdge::right, aPending, ElementShape::diamond);
  expectDescriptor(computeAnchorAttachmentDescriptor(diagram, AttachmentId("r.target"), both), GridRectEdge::left,
                   diagram.loadElement("b").geometry, ElementShape::diamond);
  expectDescriptor(
      computeInteractiveAnchorAttachmentDescriptor(diagram, RelationshipEndPointer("r", RelationshipEnd::source), both),
      ElementInteractiveAnchor::edge(ElementAnchor(GridRectEdge::right)), aPending, ElementShape::diamond);
  expectThrows([&] { computeAnchorAttachmentDescriptor(diagram, RelationshipEndPointer("none", RelationshipEnd::target), both); },
               DiagramError::relationshipMissing("none"));
}

TEST_F(RelationshipEndAnchorAttachmentDescriptorTest, ElementTypeIsAlwaysLoaded) {
  diagram.data.elements.mutate().at("a").typeIdentifier = ElementTypeIdentifier("gone");
  const ElementInteractiveAnchorPointer centre{"a", ElementInteractiveAnchor::center()};
  expectThrows([&] { computeInteractiveAnchorAttachmentDescriptor(diagram, centre, pendingA); },
               DiagramError::elementTypeMissing("gone"));
  diagram.data.elements.mutate().erase("a");
  expectThrows([&] { computeInteractiveAnchorAttachmentDescriptor(diagram, centre, pendingA); },
               DiagramError::elementMissing("a"));
}

TEST_F(RelationshipEndAnchorAttachmentDescriptorTest, EveryEndTheChangeTouches) {
  // Moving b touches r and s; both ends of each are described, a's and c's too.
  const ElementGeometry bPending(GridRect(10, 10, 4, 4), SubGridSize(2, 1));
  ObjectsGeometryChange movedB{{{"b", bPending}}, {}, {}};
  RelationshipEndPointersToAnchorAttachmentDescriptors descriptors =
      computeRelationshipEndPointersToAnchorAttachmentDescriptors(diagram, movedB);
  ASSERT_EQ(descriptors.size(), 4u);
  expectDescriptor(descriptors.at({"r", RelationshipEnd::source}), GridRectEdge::bottom, aStored, ElementShape::diamond);
  expectDescriptor(descriptors.at({"r", RelationshipEnd::target}), GridRectEdge::left, bPending, ElementShape::diamond);
  expectDescriptor(descriptors.at({"s", RelationshipEnd::source}), GridRectEdge::right, bPending, ElementShape::diamond);
  expectDescriptor(descriptors.at({"s", RelationshipEnd::target}), GridRectEdge::left,
                   diagram.loadElement("c").geometry, ElementShape::diamond);

  // A relationship of the change counts too, and labels are not read.
  ObjectsGeometryChange routeOnly{{}, {{"s", RelationshipGeometry(routeThrough({{14, 2}, {20, 2}}))}},
                                  {{"no such label", RelationshipLabelGeometry(SubGridPoint(0, 0), GridSize(2, 1))}}};
  EXPECT_EQ(computeRelationshipEndPointersToAnchorAttachmentDescriptors(diagram, routeOnly).size(), 2u);
  EXPECT_TRUE(computeRelationshipEndPointersToAnchorAttachmentDescriptors(diagram, ObjectsGeometryChange::empty()).empty());
}

TEST_F(RelationshipEndAnchorAttachmentDescriptorTest, GivenInteractiveDescriptorsWin) {
  ObjectsGeometryChange movedA{{{"a", aPending}}, {}, {}};
  RelationshipEndPointersToInteractiveAttachmentDescriptors given{
      {{"r", RelationshipEnd::target}, RelationshipEndInteractiveAttachmentDescriptor::detached()},
      {{"s", RelationshipEnd::source}, RelationshipEndInteractiveAttachmentDescriptor::extendedToCenter()}};
  auto descriptors = computeRelationshipEndPointerToInteractiveAttachmentDescriptors(diagram, movedA, given);
  ASSERT_EQ(descriptors.size(), 3u);
  EXPECT_EQ(descriptors.at({"r", RelationshipEnd::target}).caseName(), "detached");
  EXPECT_EQ(descriptors.at({"s", RelationshipEnd::source}).caseName(), "extendedToCenter");
  const auto& source = descriptors.at({"r", RelationshipEnd::source});
  ASSERT_TRUE(source.isAttached());
  expectDescriptor(source.as<RelationshipEndInteractiveAnchorAttachmentDescriptor>(),
                   ElementInteractiveAnchor::edge(ElementAnchor(GridRectEdge::bottom)), aPending, ElementShape::diamond);
}

}  // namespace
}  // namespace plexa_model
