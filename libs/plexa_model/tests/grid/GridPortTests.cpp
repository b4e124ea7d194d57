#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "GridRecordTestSupport.h"
#include "GridTestSupport.h"
#include "plexa_model/grid/GridPort.h"
#include "records/values/Record.h"

namespace plexa_model {
namespace {

using A = GridAxisDirection;
using D = GridDirection;
using O = GridOrientation;

TEST(GridPort, LinesHalfPlanesAndTheSpike) {
  const GridPort port(GridPoint(2, 2), D::up);
  EXPECT_EQ(port.spikePoint(), GridPoint(2, 1));
  EXPECT_EQ(port.orientation(), O::vertical);
  EXPECT_EQ(port.line(), GridLine(2, O::vertical));
  EXPECT_EQ(port.perpendicularLine(), GridLine(2, O::horizontal));
  EXPECT_EQ(port.closedHalfPlane(), GridHalfPlane(GridLine(2, O::horizontal), A::down, GridHalfPlaneKind::closed));
  EXPECT_EQ(port.openHalfPlane(), GridHalfPlane(GridLine(2, O::horizontal), A::down, GridHalfPlaneKind::open));
  EXPECT_EQ(port.closedRay(), GridRay(GridPoint(2, 2), D::up, GridRayKind::closed));
  EXPECT_EQ(port.openRay(), GridRay(GridPoint(2, 2), D::up, GridRayKind::open));
  EXPECT_EQ(port.inversed(), GridPort(GridPoint(2, 2), D::down));

  const GridPort right(2, 2, D::right);
  EXPECT_EQ(right.line(), GridLine(2, O::horizontal));
  EXPECT_EQ(right.perpendicularLine(), GridLine(2, O::vertical));
  EXPECT_EQ(right.spikePoint(), GridPoint(3, 2));
  EXPECT_EQ(right.closedHalfPlane(), GridHalfPlane(GridLine(2, O::vertical), A::up, GridHalfPlaneKind::closed));
  EXPECT_EQ(GridPort::spacing, GridScalar(1));
}

TEST(GridPort, MovesKeepTheirDirection) {
  const GridPort port(GridPoint(2, 2), D::right);
  EXPECT_EQ(port.offsetting(3, D::up), GridPort(GridPoint(2, -1), D::right));
  EXPECT_EQ(port.adjacent(D::left), GridPort(GridPoint(1, 2), D::right));
  EXPECT_NE(GridPort(GridPoint(0, 0), D::up), GridPort(GridPoint(0, 0), D::left));
}

TEST(GridPort, DebugTextIsTheGlyphAndThePoint) {
  struct Case {
    GridPort port;
    std::string text;
  };
  const std::vector<Case> cases = {
      {GridPort(3, 4, D::right), "\u22A2(3, 4)"},
      {GridPort(0, -1, D::down), "\u27D9(0, -1)"},
      {GridPort(1, 1, D::up), "\u27D8(1, 1)"},
      {GridPort(1, 1, D::left), "\u22A3(1, 1)"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.port.debugDescription(), c.text);
  EXPECT_EQ(GridPort(3, 4, D::right).debugDescription(), "⊢(3, 4)");
}

TEST(GridPort, RecordRoundTrip) {
  using records::Record;
  EXPECT_EQ(GridPort(3, 4, D::left).makeRecord(), (Record{{"point", Record{{"x", 3}, {"y", 4}}}, {"direction", 3}}));
  for (D direction : {D::up, D::right, D::down, D::left}) {
    const GridPort port(3, 4, direction);
    EXPECT_EQ(GridPort::fromRecord(port.makeRecord()), port);
  }
}

TEST(GridPort, ReadingFailures) {
  using records::Record;
  using records::RecordDecodingError;
  const Record point{{"x", 1}, {"y", 1}};
  auto invalid = decodingErrorOf([&] { return GridPort::fromRecord(Record{{"point", point}, {"direction", 4}}); });
  ASSERT_TRUE(invalid.has_value());
  EXPECT_TRUE(invalid->is<RecordDecodingError::InvalidRawValue>());
  EXPECT_EQ(decodingErrorOf([&] { return GridPort::fromRecord(Record{{"point", point}}); }),
            RecordDecodingError::keyNotFound("direction"));
  EXPECT_EQ(decodingErrorOf([&] { return GridPort::fromRecord(Record{{"direction", 1}}); }),
            RecordDecodingError::keyNotFound("point"));
  EXPECT_EQ(decodingErrorOf([&] { return GridPort::fromRecord(Record{{"point", Record{{"x", 1}}}, {"direction", 1}}); }),
            RecordDecodingError::keyNotFound("y"));
}

TEST(GridPortDeathTest, MovesBeyondTheRangeStop) {
  const GridPort port(GridPoint(std::numeric_limits<std::int64_t>::max(), 0), D::right);
  EXPECT_DEATH((void)port.spikePoint(), "Arithmetic overflow");
  EXPECT_DEATH((void)port.adjacent(D::right), "Arithmetic overflow");
}

}  // namespace
}  // namespace plexa_model
