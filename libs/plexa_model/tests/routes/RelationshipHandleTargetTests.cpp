#include "plexa_model/routes/RelationshipHandleTarget.h"

#include <gtest/gtest.h>

#include "operations/RelationshipOperationsTestSupport.h"

namespace plexa_model {
namespace {

using namespace relationshipoperationstest;

SubGridSegment halfUnits(std::int64_t start, std::int64_t end, std::int64_t y) {
  return SubGridSegment::horizontal(start, end, y);
}

struct SegmentTargetCase {
  std::string name;
  std::optional<RelationshipLabelGeometry> label;
  RelationshipHandleSegmentTarget expected;
};

class SegmentTargetExcludingALabel : public testing::TestWithParam<SegmentTargetCase> {};

// The segment runs along y = 3 from x = 2 to x = 10: half units 4 to 20 on y = 6.
TEST_P(SegmentTargetExcludingALabel, KeepsThePiecesOutsideTheLabelFrame) {
  const GridSegment segment = GridSegment::horizontal(2, 10, 3);
  EXPECT_EQ(RelationshipHandleSegmentTarget::make(segment, GetParam().label), GetParam().expected);
  const GridSegment reversed = GridSegment::horizontal(10, 2, 3);
  EXPECT_EQ(RelationshipHandleSegmentTarget::make(reversed, GetParam().label).isWhole(), GetParam().expected.isWhole());
}

INSTANTIATE_TEST_SUITE_P(
    Labels, SegmentTargetExcludingALabel,
    testing::Values(
        SegmentTargetCase{"NoLabel", std::nullopt, RelationshipHandleSegmentTarget::whole(GridSegment::horizontal(2, 10, 3))},
        // Frame from half unit 8 to 14 across, 4 to 8 down.
        SegmentTargetCase{"Middle", RelationshipLabelGeometry(SubGridPoint(11, 6), GridSize(3, 2)),
                          RelationshipHandleSegmentTarget::partials({halfUnits(4, 8, 6), halfUnits(20, 14, 6)})},
        SegmentTargetCase{"OverTheStart", RelationshipLabelGeometry(SubGridPoint(4, 6), GridSize(3, 2)),
                          RelationshipHandleSegmentTarget::partials({halfUnits(20, 7, 6)})},
        SegmentTargetCase{"WholeSegment", RelationshipLabelGeometry(SubGridPoint(12, 6), GridSize(10, 2)),
                          RelationshipHandleSegmentTarget::partials({})},
        // The frame ends at half unit 4 across, where the segment starts.
        SegmentTargetCase{"TouchingAtAPoint", RelationshipLabelGeometry(SubGridPoint(2, 6), GridSize(2, 2)),
                          RelationshipHandleSegmentTarget::whole(GridSegment::horizontal(2, 10, 3))},
        SegmentTargetCase{"Beside", RelationshipLabelGeometry(SubGridPoint(12, 14), GridSize(2, 2)),
                          RelationshipHandleSegmentTarget::whole(GridSegment::horizontal(2, 10, 3))}),
    [](const testing::TestParamInfo<SegmentTargetCase>& info) { return info.param.name; });

class RelationshipHandleTargetTest : public testing::Test {
 protected:
  Diagram diagram = relationshipsDiagram();
  const Route& route(const RelationshipId& relationship) { return diagram.loadRelationship(relationship).geometry.route(); }
  RelationshipHandleTarget target(const RelationshipId& relationship, RoutePartPointer pointer,
                                  const ObjectsGeometryChange& change = ObjectsGeometryChange::empty(),
                                  RelationshipEndsToInteractiveAttachmentDescriptors descriptors = {},
                                  std::optional<RelationshipHandleTargetEditedLabelExclusion> exclusion = std::nullopt) {
    return makeHandleTargetForRelationship(diagram, relationship, pointer, change, descriptors, exclusion);
  }
};

TEST_F(RelationshipHandleTargetTest, EndsStandOnTheirAnchorUnlessDraggedOverACentreOrFree) {
  // r's source is fixed at a's right edge; s's source is dynamic on b and enters it by some edge.
  RelationshipHandleTarget fixedEnd = target("r", RoutePartPointer::endPoint({RouteEnd::source}));
  ASSERT_FALSE(fixedEnd.as<RelationshipHandlePointTarget>().isGrid());
  EXPECT_EQ(fixedEnd.as<RelationshipHandlePointTarget>().as<RelationshipEndAnchorAttachmentDescriptor>().anchor,
            ElementAnchor(GridRectEdge::right));

  RelationshipHandleTarget dynamicEnd = target("s", RoutePartPointer::endPoint({RouteEnd::source}));
  const auto& descriptor = dynamicEnd.as<RelationshipHandlePointTarget>().as<RelationshipEndAnchorAttachmentDescriptor>();
  EXPECT_EQ(descriptor.elementGeometry.frame, GridRect(10, 0, 4, 4));
  // The anchor of a dynamic end is the edge its route enters through.
  const GridPoint sourcePoint = route("s").sourceEndPoint().gridPoint;
  const GridRect& b = descriptor.elementGeometry.frame;
  switch (descriptor.anchor.edge) {
    case GridRectEdge::top: EXPECT_EQ(sourcePoint.y, b.minY()); break;
    case GridRectEdge::bottom: EXPECT_EQ(sourcePoint.y, b.maxY()); break;
    case GridRectEdge::left: EXPECT_EQ(sourcePoint.x, b.minX()); break;
    case GridRectEdge::right: EXPECT_EQ(sourcePoint.x, b.maxX()); break;
  }

  const ElementGeometry& aGeometry = diagram.loadElement("a").geometry;
  RelationshipEndsToInteractiveAttachmentDescriptors overCentre{
      {RelationshipEnd::source, RelationshipEndInteractiveAttachmentDescriptor::attached(
                                    {ElementInteractiveAnchor::center(), aGeometry, ElementShape::rect})}};
  EXPECT_EQ(target("r", RoutePartPointer::endPoint({RouteEnd::source}), ObjectsGeometryChange::empty(), overCentre)
                .as<RelationshipHandlePointTarget>()
                .as<GridPoint>(),
            route("r").sourceEndPoint().gridPoint);
  RelationshipEndsToInteractiveAttachmentDescriptors atTop{
      {RelationshipEnd::target, RelationshipEndInteractiveAttachmentDescriptor::attached(
                                    {ElementInteractiveAnchor::edge(ElementAnchor(GridRectEdge::top)), aGeometry,
                                     ElementShape::rect})}};
  EXPECT_EQ(target("r", RoutePartPointer::endPoint({RouteEnd::target}), ObjectsGeometryChange::empty(), atTop)
                .as<RelationshipHandlePointTarget>()
                .as<RelationshipEndAnchorAttachmentDescriptor>()
                .anchor,
            ElementAnchor(GridRectEdge::top));
  RelationshipEndsToInteractiveAttachmentDescriptors detached{
      {RelationshipEnd::target, RelationshipEndInteractiveAttachmentDescriptor::detached()}};
  EXPECT_EQ(target("r", RoutePartPointer::endPoint({RouteEnd::target}), ObjectsGeometryChange::empty(), detached)
                .as<RelationshipHandlePointTarget>()
                .as<GridPoint>(),
            route("r").targetEndPoint().gridPoint);
}

TEST_F(RelationshipHandleTargetTest, InnerPartsFollowTheInteractiveRoute) {
  ASSERT_FALSE(route("s").midPoints().empty());
  EXPECT_EQ(target("s", RoutePartPointer::midPoint({0})).as<RelationshipHandlePointTarget>().as<GridPoint>(),
            route("s").midPoints()[0].gridPoint);
  EXPECT_EQ(target("s", RoutePartPointer::segment({0})).as<RelationshipHandleSegmentTarget>(),
            RelationshipHandleSegmentTarget::whole(route("s").gridSegments()[0]));

  Route interactive = routetest::routeThrough({{4, 2}, {7, 2}, {7, 6}, {10, 6}});
  ObjectsGeometryChange change({}, {{"r", RelationshipGeometry(interactive)}}, {});
  EXPECT_EQ(target("r", RoutePartPointer::midPoint({1}), change).as<RelationshipHandlePointTarget>().as<GridPoint>(),
            GridPoint(7, 6));
  EXPECT_EQ(target("r", RoutePartPointer::segment({1}), change).as<RelationshipHandleSegmentTarget>(),
            RelationshipHandleSegmentTarget::whole(GridSegment::vertical(7, 2, 6)));
  EXPECT_EQ(target("r", RoutePartPointer::endPoint({RouteEnd::target}), change,
                   {{RelationshipEnd::target, RelationshipEndInteractiveAttachmentDescriptor::detached()}})
                .as<RelationshipHandlePointTarget>()
                .as<GridPoint>(),
            GridPoint(10, 6));
}

TEST_F(RelationshipHandleTargetTest, SegmentsLeaveOutTheEditedLabel) {
  // r runs along y = 2 from x = 4 to 10; l is centred on it at (7, 2), 2 by 1: half units 12 to 16.
  const GridSegment segment = route("r").gridSegments()[0];
  ASSERT_EQ(segment, GridSegment::horizontal(4, 10, 2));
  const RelationshipHandleSegmentTarget aroundL =
      RelationshipHandleSegmentTarget::partials({SubGridSegment::horizontal(8, 12, 4), SubGridSegment::horizontal(20, 16, 4)});
  EXPECT_EQ(target("r", RoutePartPointer::segment({0}), ObjectsGeometryChange::empty(), {},
                   RelationshipHandleTargetEditedLabelExclusion::existing("l"))
                .as<RelationshipHandleSegmentTarget>(),
            aroundL);
  EXPECT_EQ(target("r", RoutePartPointer::segment({0}), ObjectsGeometryChange::empty(), {},
                   RelationshipHandleTargetEditedLabelExclusion::inserted(
                       RelationshipLabelGeometry(SubGridPoint(14, 4), GridSize(2, 1))))
                .as<RelationshipHandleSegmentTarget>(),
            aroundL);
  // The label's interactive geometry wins over the stored one.
  ObjectsGeometryChange movedLabel({}, {}, {{"l", RelationshipLabelGeometry(SubGridPoint(14, 20), GridSize(2, 1))}});
  EXPECT_TRUE(target("r", RoutePartPointer::segment({0}), movedLabel, {},
                     RelationshipHandleTargetEditedLabelExclusion::existing("l"))
                  .as<RelationshipHandleSegmentTarget>()
                  .isWhole());
}

TEST_F(RelationshipHandleTargetTest, MissingObjectsThrow) {
  expectThrows([&] { target("none", RoutePartPointer::segment({0})); }, DiagramError::relationshipMissing("none"));
  expectThrows([&] { target("none", RoutePartPointer::endPoint({RouteEnd::source})); },
               DiagramError::relationshipMissing("none"));
  expectThrows([&] {
    target("r", RoutePartPointer::segment({0}), ObjectsGeometryChange::empty(), {},
           RelationshipHandleTargetEditedLabelExclusion::existing("none"));
  }, DiagramError::relationshipLabelMissing("none"));
  diagram.data.attachments.mutate().erase("r.source");
  expectThrows([&] { target("r", RoutePartPointer::endPoint({RouteEnd::source})); },
               DiagramError::attachmentMissing("r.source"));
}

}  // namespace
}  // namespace plexa_model
