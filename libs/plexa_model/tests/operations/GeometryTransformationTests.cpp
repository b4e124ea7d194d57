#include "plexa_model/operations/GeometryTransformation.h"

#include <gtest/gtest.h>

#include "operations/OperationsTestSupport.h"

namespace plexa_model {
namespace {

using namespace operationstest;
using Transformation = DiagramGeometryTransformation;

using gridtest::roundDown;
using gridtest::roundUp;

GridPoint moved(const GridPoint& point, const GridVector& vector) {
  return GridPoint(point.x.value + vector.dx.value, point.y.value + vector.dy.value);
}

// a and c joined through one bend by r, which carries a label, an adjusted route and a fixed end.
Diagram oneBendDiagram() {
  return DiagramBuilder()
      .element("a", GridRect(0, 0, 4, 4), "A")
      .element("b", GridRect(10, 0, 4, 4), "B")
      .element("c", GridRect(10, 10, 6, 4), "C")
      .relationship("r", "a", "c", AttachmentKind::fixed(ElementAnchor(GridRectEdge::right)),
                    AttachmentKind::dynamic(),
                    routetest::routeThrough({GridPoint(4, 2), GridPoint(13, 2), GridPoint(13, 10)},
                                            RouteSourceTargetOrdering::sourceAboveTarget, RouteAdjustmentState::adjusted))
      .relationship("s", "b", "c")
      .label("l", "r", SubGridPoint(17, 3), GridSize(3, 1))
      .build();
}

TEST(GeometryTransformationTest, MovesEveryObjectByOneVectorAndKeepsEverythingElse) {
  const Diagram diagram = oneBendDiagram();
  const GridVector vector(7, -3);
  const Diagram result = transformingGeometry(diagram, Transformation::translateBy(vector));

  for (const Element& element : diagram.allElements()) {
    const Element& placed = result.loadElement(element.identifier);
    EXPECT_EQ(placed.geometry.frame.origin, moved(element.geometry.frame.origin, vector));
    EXPECT_EQ(placed.geometry.frame.size, element.geometry.frame.size);
    EXPECT_EQ(placed.geometry.captionInset, element.geometry.captionInset);
    EXPECT_EQ(placed.caption, element.caption);
    EXPECT_EQ(placed.attachmentIdentifiers, element.attachmentIdentifiers);
  }
  const Route& route = result.loadRelationship("r").geometry.route();
  EXPECT_EQ(route, routetest::routeThrough({GridPoint(11, -1), GridPoint(20, -1), GridPoint(20, 7)},
                                           RouteSourceTargetOrdering::sourceAboveTarget, RouteAdjustmentState::adjusted));
  const Route& original = diagram.loadRelationship("s").geometry.route();
  std::vector<GridPoint> sPoints{moved(original.sourceEndPoint().gridPoint, vector)};
  for (const RouteMidPoint& midPoint : original.midPoints()) sPoints.push_back(moved(midPoint.gridPoint, vector));
  sPoints.push_back(moved(original.targetEndPoint().gridPoint, vector));
  EXPECT_EQ(result.loadRelationship("s").geometry.route(), routetest::routeThrough(sPoints, original.ordering()));
  // Labels move in half units.
  EXPECT_EQ(result.loadRelationshipLabel("l").geometry, RelationshipLabelGeometry(SubGridPoint(31, -3), GridSize(3, 1)));
  EXPECT_EQ(result.loadRelationshipLabel("l").caption, diagram.loadRelationshipLabel("l").caption);

  // Links, types and drawing order are those of the receiver.
  EXPECT_EQ(asVector(result.allElementIdentifiers()), asVector(diagram.allElementIdentifiers()));
  EXPECT_EQ(asVector(result.allRelationshipIdentifiers()), asVector(diagram.allRelationshipIdentifiers()));
  for (const Attachment& attachment : diagram.allAttachments())
    expectSameAttachment(result.loadAttachment(attachment.identifier), attachment);
  EXPECT_EQ(result.loadRelationship("r").labelPositionsToIdentifiers,
            diagram.loadRelationship("r").labelPositionsToIdentifiers);
  EXPECT_EQ(result.data.elementTypes->values_container(), diagram.data.elementTypes->values_container());

  const GridRect before = diagram.boundingRect();
  EXPECT_EQ(result.boundingRect(), GridRect(moved(before.origin, vector), before.size));
  expectConsistent(result);
}

TEST(GeometryTransformationTest, LeavesTheReceiverAsItWas) {
  const Diagram diagram = oneBendDiagram();
  const Diagram before = diagram;
  transformingGeometry(diagram, Transformation::positionAt(GridPoint(-40, 25)));
  expectSameDiagram(diagram, before);
}

// Bounding rectangles of odd and negative extent put their centre where the rule says.
TEST(GeometryTransformationTest, PlacesTheBoundingRectangleWhereTheTransformationSays) {
  struct Case {
    const char* name;
    GridRect frame;
    Transformation transformation;
    GridRect placed;
  };
  const Case cases[] = {
      {"odd width, default rule", GridRect(0, 0, 5, 2), Transformation::centerAt(GridPoint(10, 1), roundDown),
       GridRect(8, 0, 5, 2)},
      {"odd width, rounded up", GridRect(0, 0, 5, 2), Transformation::centerAt(GridPoint(10, 1), roundUp),
       GridRect(7, 0, 5, 2)},
      {"negative even sum, default rule", GridRect(-3, 0, 2, 2), Transformation::centerAt(GridPoint(10, 1), roundDown),
       GridRect(9, 0, 2, 2)},
      {"negative even sum, rounded up", GridRect(-3, 0, 2, 2), Transformation::centerAt(GridPoint(10, 1), roundUp),
       GridRect(9, 0, 2, 2)},
      {"origin at a point", GridRect(-3, 4, 2, 2), Transformation::positionAt(GridPoint(5, -6)), GridRect(5, -6, 2, 2)},
      {"centre in a rectangle of its size", GridRect(1, 1, 5, 3),
       Transformation::centerIn(GridRect(-20, 30, 5, 3), roundUp), GridRect(-20, 30, 5, 3)},
      {"centre in a larger rectangle", GridRect(0, 0, 3, 3), Transformation::centerIn(GridRect(0, 0, 10, 10), roundDown),
       GridRect(4, 4, 3, 3)},
  };
  for (const Case& c : cases) {
    const Diagram diagram = DiagramBuilder().element("e", c.frame).build();
    const Diagram result = transformingGeometry(diagram, c.transformation);
    EXPECT_EQ(result.loadElement("e").geometry.frame, c.placed) << c.name;
    EXPECT_EQ(result.boundingRect(), c.placed) << c.name;
  }
}

TEST(GeometryTransformationTest, ContentAlreadyInPlaceAndEmptyDiagramsStayAsTheyAre) {
  const Diagram diagram = oneBendDiagram();
  expectSameDiagram(transformingGeometry(diagram, Transformation::positionAt(diagram.boundingRect().origin)), diagram);
  expectSameDiagram(transformingGeometry(diagram, Transformation::translateBy(GridVector(0, 0))), diagram);

  // Without objects there is nothing to move, whatever vector the bounding rectangle gives.
  const Diagram empty(Palette::universal());
  for (const Transformation& transformation :
       {Transformation::positionAt(GridPoint(5, 5)), Transformation::centerAt(GridPoint(-3, 8), roundUp),
        Transformation::centerIn(GridRect(10, 10, 3, 3), roundDown), Transformation::translateBy(GridVector(2, 2))}) {
    const Diagram result = transformingGeometry(empty, transformation);
    expectSameDiagram(result, empty);
    EXPECT_EQ(result.boundingRect(), GridRect(0, 0, 0, 0)) << transformation.debugDescription();
  }
}

}  // namespace
}  // namespace plexa_model
