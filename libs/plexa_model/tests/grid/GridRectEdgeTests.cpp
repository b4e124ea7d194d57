#include <gtest/gtest.h>

#include <vector>

#include "GridRecordTestSupport.h"
#include "GridTestSupport.h"
#include "plexa_model/grid/GridRectEdge.h"
#include "records/decoding/RecordRepresentable.h"

namespace plexa_model {
namespace {

using Edge = GridRectEdge;
using D = GridDirection;
using gridtest::up;
using gridtest::down;
using gridtest::inwards;
using gridtest::outwards;

TEST(GridRectEdge, TableOfEdgeProperties) {
  struct Case {
    Edge edge;
    GridOrientation orientation;
    D outwards;
    D inwards;
    Edge opposite;
    Edge clockwise;
    Edge counterClockwise;
    GridAxisDirection inwardsAxis;
    GridAxisDirection outwardsAxis;
  };
  const std::vector<Case> cases = {
      {Edge::top, GridOrientation::horizontal, D::up, D::down, Edge::bottom, Edge::right, Edge::left, up, down},
      {Edge::right, GridOrientation::vertical, D::right, D::left, Edge::left, Edge::bottom, Edge::top, down, up},
      {Edge::bottom, GridOrientation::horizontal, D::down, D::up, Edge::top, Edge::left, Edge::right, down, up},
      {Edge::left, GridOrientation::vertical, D::left, D::right, Edge::right, Edge::top, Edge::bottom, up, down},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(toString(c.edge));
    EXPECT_EQ(orientation(c.edge), c.orientation);
    EXPECT_EQ(outwardsDirection(c.edge), c.outwards);
    EXPECT_EQ(inwardsDirection(c.edge), c.inwards);
    EXPECT_EQ(gridRectEdgeForOutwardsDirection(c.outwards), c.edge);
    EXPECT_EQ(gridRectEdgeForInwardsDirection(c.inwards), c.edge);
    EXPECT_EQ(opposite(c.edge), c.opposite);
    EXPECT_EQ(perpendicular(c.edge, GridRotationDirection::clockwise), c.clockwise);
    EXPECT_EQ(perpendicular(c.edge, GridRotationDirection::counterClockwise), c.counterClockwise);
    EXPECT_EQ(direction(c.edge, inwards), c.inwards);
    EXPECT_EQ(direction(c.edge, outwards), c.outwards);
    EXPECT_EQ(axisDirection(c.edge, inwards), c.inwardsAxis);
    EXPECT_EQ(axisDirection(c.edge, outwards), c.outwardsAxis);
    EXPECT_TRUE(edgesWithOrientation(c.orientation).contains(c.edge));
    EXPECT_FALSE(edgesWithOrientation(perpendicular(c.orientation)).contains(c.edge));
  }
}

TEST(GridRectEdge, EdgeOfAnOrientationOnOneSide) {
  EXPECT_EQ(edgeWithOrientation(GridOrientation::horizontal, up), Edge::bottom);
  EXPECT_EQ(edgeWithOrientation(GridOrientation::horizontal, down), Edge::top);
  EXPECT_EQ(edgeWithOrientation(GridOrientation::vertical, up), Edge::right);
  EXPECT_EQ(edgeWithOrientation(GridOrientation::vertical, down), Edge::left);
  EXPECT_EQ(edgesWithOrientation(GridOrientation::horizontal), (GridRectEdgeSet{Edge::top, Edge::bottom}));
  EXPECT_EQ(edgesWithOrientation(GridOrientation::vertical), (GridRectEdgeSet{Edge::left, Edge::right}));
}

TEST(GridRectEdge, RawValuesAndNames) {
  EXPECT_EQ(allGridRectEdges, (std::array<Edge, 4>{Edge::top, Edge::right, Edge::bottom, Edge::left}));
  for (Edge edge : allGridRectEdges) EXPECT_EQ(gridRectEdgeFromRawValue(rawValue(edge)), edge);
  EXPECT_EQ(rawValue(Edge::left), 3);
  EXPECT_EQ(gridRectEdgeFromRawValue(4), std::nullopt);
  EXPECT_EQ(gridRectEdgeFromRawValue(-1), std::nullopt);
  EXPECT_EQ(toolwerk::debugText(Edge::bottom), "bottom");
  EXPECT_EQ(toolwerk::debugText(outwards), "outwards");
}

TEST(GridRectEdge, RecordIsTheRawValue) {
  for (Edge edge : allGridRectEdges) {
    records::Record record = records::makeRecord(edge);
    EXPECT_EQ(record, records::Record::int_(rawValue(edge)));
    EXPECT_EQ(records::RecordForm<Edge>::fromRecord(record), edge);
  }
  std::optional<records::RecordDecodingError> error =
      decodingErrorOf([] { return records::RecordForm<Edge>::fromRecord(records::Record::int_(4)); });
  ASSERT_TRUE(error);
  EXPECT_TRUE(error->is<records::RecordDecodingError::InvalidRawValue>());
  EXPECT_TRUE(decodingErrorOf([] { return records::RecordForm<Edge>::fromRecord(records::Record::string("top")); }));
}

TEST(GridRectEdgeSet, IteratesInEdgeOrderWithoutDuplicates) {
  GridRectEdgeSet set{Edge::left, Edge::top, Edge::left};
  EXPECT_EQ(set.size(), 2);
  EXPECT_EQ(std::vector<Edge>(set.begin(), set.end()), (std::vector<Edge>{Edge::top, Edge::left}));
  EXPECT_EQ(std::vector<Edge>(GridRectEdgeSet::all().begin(), GridRectEdgeSet::all().end()),
            (std::vector<Edge>{Edge::top, Edge::right, Edge::bottom, Edge::left}));
  EXPECT_EQ(set.intersection(GridRectEdgeSet{Edge::top, Edge::right}), GridRectEdgeSet{Edge::top});
  EXPECT_TRUE(GridRectEdgeSet().isEmpty());
  EXPECT_EQ(GridRectEdgeSet().begin(), GridRectEdgeSet().end());
}

}  // namespace
}  // namespace plexa_model
