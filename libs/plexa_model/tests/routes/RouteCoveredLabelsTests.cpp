#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "diagram/DiagramTestBuilder.h"
#include "plexa_model/routes/RouteCoveredLabels.h"

namespace plexa_model {
namespace {

using diagramtest::DiagramBuilder;
using diagramtest::LabelId;
using diagramtest::LabelIdSet;

// "box" covers x 3...5, y 3...5; "thin" is narrower than a grid unit and covers nothing.
const RelationshipLabelGeometries labels{
    {LabelId("box"), RelationshipLabelGeometry(SubGridPoint(8, 8), GridSize(2, 2))},
    {LabelId("thin"), RelationshipLabelGeometry(SubGridPoint(9, 8), GridSize(0, 2))},
};

TEST(CoveredLabels, APointCoversLabelsWhoseWholeUnitRectangleHoldsIt) {
  struct Case {
    GridPoint point;
    bool covered;
  };
  for (const Case& c : {Case{{3, 3}, true}, Case{{5, 5}, true}, Case{{4, 4}, true}, Case{{5, 3}, true},
                        Case{{6, 4}, false}, Case{{4, 2}, false}, Case{{2, 2}, false}})
    EXPECT_EQ(coveredLabelIdentifiers(labels, c.point), c.covered ? LabelIdSet{"box"} : LabelIdSet{})
        << toolwerk::debugText(c.point);
}

struct SegmentCase {
  std::string name;
  GridSegment segment;
  bool covered;
};

class SegmentCover : public testing::TestWithParam<SegmentCase> {};

TEST_P(SegmentCover, CoversWhenItRunsThroughTheRectangleOverAPositiveLength) {
  EXPECT_EQ(coveredLabelIdentifiers(labels, GetParam().segment), GetParam().covered ? LabelIdSet{"box"} : LabelIdSet{});
}

INSTANTIATE_TEST_SUITE_P(
    Segments, SegmentCover,
    testing::Values(SegmentCase{"PassingRightThrough", GridSegment::horizontal(0, 10, 4), true},
                    SegmentCase{"PassingThroughBackwards", GridSegment::horizontal(10, 0, 4), true},
                    SegmentCase{"VerticalThrough", GridSegment::vertical(4, 0, 10), true},
                    SegmentCase{"EndingInside", GridSegment::vertical(4, 0, 4), true},
                    SegmentCase{"StartingInside", GridSegment::horizontal(4, 9, 5), true},
                    SegmentCase{"AlongTheTopSide", GridSegment::horizontal(0, 4, 3), true},
                    SegmentCase{"WithinTheSide", GridSegment::vertical(5, 3, 5), true},
                    SegmentCase{"TouchingACornerOnly", GridSegment::horizontal(0, 3, 3), false},
                    SegmentCase{"EndingOnTheNearSide", GridSegment::horizontal(0, 3, 4), false},
                    SegmentCase{"StartingOnTheFarSide", GridSegment::vertical(4, 5, 9), false},
                    SegmentCase{"EmptyInside", GridSegment::horizontal(4, 4, 4), false},
                    SegmentCase{"PassingBeside", GridSegment::horizontal(0, 10, 6), false},
                    SegmentCase{"StoppingShort", GridSegment::horizontal(0, 2, 4), false}),
    [](const testing::TestParamInfo<SegmentCase>& info) { return info.param.name; });

// ---- The geometries they are tested against ----

Diagram labelledDiagram() {
  return DiagramBuilder()
      .element("a", GridRect(0, 0, 4, 4))
      .element("b", GridRect(20, 0, 4, 4))
      .relationship("r", "a", "b")
      .relationship("s", "b", "a")
      .label("l", "r", SubGridPoint(24, 4))
      .label("m", "s", SubGridPoint(8, 8))
      .build();
}

TEST(LabelGeometries, TakeTheDragsGeometryOverTheStoredOne) {
  Diagram diagram = labelledDiagram();
  EXPECT_EQ(geometriesOfLabels(diagram, "r"),
            (RelationshipLabelGeometries{{LabelId("l"), RelationshipLabelGeometry(SubGridPoint(24, 4), GridSize(2, 1))}}));

  // The label moved under the dragged segment during the drag, while its stored place is away.
  const RelationshipLabelGeometries changed{
      {LabelId("l"), RelationshipLabelGeometry(SubGridPoint(8, 20), GridSize(2, 1))},
      {LabelId("m"), RelationshipLabelGeometry(SubGridPoint(40, 40), GridSize(2, 1))}};
  RelationshipLabelGeometries during = geometriesOfLabels(diagram, "r", &changed);
  EXPECT_EQ(during, (RelationshipLabelGeometries{{LabelId("l"), changed.at(LabelId("l"))}}));
  const GridSegment dragged = GridSegment::horizontal(0, 10, 10);
  EXPECT_EQ(coveredLabelIdentifiers(during, dragged), LabelIdSet{"l"});
  EXPECT_EQ(coveredLabelIdentifiers(geometriesOfLabels(diagram, "r"), dragged), LabelIdSet{});
}

TEST(LabelGeometries, ReportWhatTheyCannotLoad) {
  Diagram diagram = labelledDiagram();
  diagramtest::expectThrows([&] { geometriesOfLabels(diagram, "missing"); }, DiagramError::relationshipMissing("missing"));
  diagram.data.relationshipLabels.mutate().erase(LabelId("l"));
  diagramtest::expectThrows([&] { geometriesOfLabels(diagram, "r"); }, DiagramError::relationshipLabelMissing("l"));
  // A label the drag itself gives a geometry is not looked up.
  const RelationshipLabelGeometries changed{{LabelId("l"), RelationshipLabelGeometry(SubGridPoint(8, 8), GridSize(2, 1))}};
  EXPECT_EQ(geometriesOfLabels(diagram, "r", &changed), changed);
}

}  // namespace
}  // namespace plexa_model
