#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "GridTestSupport.h"
#include "plexa_model/grid/GridDirectionChange.h"
#include "plexa_model/grid/GridPort.h"
#include "plexa_model/grid/GridTransform.h"

namespace plexa_model {
namespace {

using D = GridDirection;
using R = GridRotationDirection;
using gridtest::minValue;

const GridTransform& identity() { return GridTransform::identity(); }

TEST(GridTransform, IdentityChangesNothing) {
  for (GridPoint point : {GridPoint(0, 0), GridPoint(3, -7), GridPoint(minValue, 1)}) EXPECT_EQ(identity().apply(point), point);
  for (D direction : {D::up, D::right, D::down, D::left}) EXPECT_EQ(identity().apply(direction), direction);
  EXPECT_EQ(identity().atomicFunctions().transformSubPoint(SubGridPoint(5, -1)), SubGridPoint(5, -1));
  EXPECT_EQ(identity().inverse().debugDescription(), "[]");
  EXPECT_EQ(&GridTransform::identity(), &identity());
}

TEST(GridTransform, ElementaryStepsTable) {
  struct Case {
    GridTransform transform;
    GridPoint point;
    GridPoint expectedPoint;
    D direction;
    D expectedDirection;
  };
  const std::vector<Case> cases = {
      {identity().rotated(R::clockwise), {1, 0}, {0, 1}, D::up, D::right},
      {identity().rotated(R::clockwise), {0, 1}, {-1, 0}, D::left, D::up},
      {identity().rotated(R::counterClockwise), {1, 0}, {0, -1}, D::up, D::left},
      {identity().rotated(R::counterClockwise), {2, 5}, {5, -2}, D::down, D::right},
      {identity().flipped(GridAxis::xAxis), {4, 5}, {4, -5}, D::down, D::up},
      {identity().flipped(GridAxis::xAxis), {4, 5}, {4, -5}, D::left, D::left},
      {identity().flipped(GridAxis::yAxis), {4, 5}, {-4, 5}, D::left, D::right},
      {identity().flipped(GridAxis::yAxis), {4, 5}, {-4, 5}, D::up, D::up},
      {identity().translated({2, 3}), {1, 0}, {3, 3}, D::left, D::left},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.transform.debugDescription());
    EXPECT_EQ(c.transform.apply(c.point), c.expectedPoint);
    EXPECT_EQ(c.transform.apply(c.direction), c.expectedDirection);
    // The half-unit point at the same place lands at the same place.
    EXPECT_EQ(c.transform.atomicFunctions().transformSubPoint(SubGridPoint(c.point)), SubGridPoint(c.expectedPoint));
  }
}

TEST(GridTransform, StepsApplyInTheOrderTheyWereAdded) {
  const auto translateThenRotate = identity().translated({2, 3}).rotated(R::clockwise);
  EXPECT_EQ(translateThenRotate.apply(GridPoint(1, 0)), GridPoint(-3, 3));
  EXPECT_EQ(translateThenRotate.atomicFunctions().transformSubPoint(SubGridPoint(2, 0)), SubGridPoint(-6, 6));
  EXPECT_EQ(identity().rotated(R::clockwise).translated({2, 3}).apply(GridPoint(1, 0)), GridPoint(2, 4));

  auto fourTurns = identity();
  for (int i = 0; i < 4; ++i) fourTurns.rotate(R::clockwise);
  for (GridPoint point : {GridPoint(1, 0), GridPoint(-3, 8)}) EXPECT_EQ(fourTurns.apply(point), point);
}

TEST(GridTransform, InverseUndoesTheTransform) {
  const auto transform = identity().translated({2, 3}).rotated(R::clockwise).flipped(GridAxis::yAxis);
  const auto inverse = transform.inverse();
  for (GridPoint point : {GridPoint(0, 0), GridPoint(1, 0), GridPoint(-7, 4)})
    EXPECT_EQ(inverse.apply(transform.apply(point)), point);
  for (D direction : {D::up, D::right, D::down, D::left}) EXPECT_EQ(inverse.apply(transform.apply(direction)), direction);
  EXPECT_EQ(identity().translated({2, 3}).rotated(R::clockwise).inverse().debugDescription(),
            "[rotate(counterClockwise), translate(dx=-2, dy=-3)]");
}

TEST(GridTransform, InPlaceAndCopyingFormsAndDebugText) {
  auto transform = identity();
  const auto copy = transform.translated({1, 1});
  EXPECT_EQ(transform.debugDescription(), "[]");
  transform.translate({1, 1});
  transform.flip(GridAxis::xAxis);
  EXPECT_EQ(copy.debugDescription(), "[translate(dx=1, dy=1)]");
  EXPECT_EQ(transform.debugDescription(), "[translate(dx=1, dy=1), flip(xAxis)]");
  EXPECT_EQ(identity().debugDescription(), "[]");
  // The functions keep their own steps once the transform is gone.
  GridTransformAtomicFunctions functions = [] { return identity().translated({5, 0}).atomicFunctions(); }();
  EXPECT_EQ(functions.transformPoint(GridPoint(0, 0)), GridPoint(5, 0));
}

TEST(GridTransformable, ValuesFollowTheSameMapping) {
  EXPECT_EQ(rotated(GridPort(GridPoint(1, 0), D::right), R::clockwise), GridPort(GridPoint(0, 1), D::down));
  EXPECT_EQ(translated(GridPoint(1, 1), GridVector(2, -1)), GridPoint(3, 0));
  EXPECT_EQ(flipped(D::up, GridAxis::xAxis), D::down);
  EXPECT_EQ(rotated(GridDirectionChange::upRight, R::clockwise), GridDirectionChange::rightDown);
  EXPECT_EQ(flipped(GridDirectionChange::upRight, GridAxis::yAxis), GridDirectionChange::upLeft);
  EXPECT_EQ(transformed(GridPort(GridPoint(2, 2), D::up), identity().translated({1, 0}).flipped(GridAxis::xAxis)),
            GridPort(GridPoint(3, -2), D::down));
}

TEST(GridTransformDeathTest, OverflowStops) {
  EXPECT_DEATH((void)identity().rotated(R::clockwise).apply(GridPoint(0, minValue)), "Arithmetic overflow");
  EXPECT_DEATH((void)identity().translated({std::numeric_limits<std::int64_t>::max(), 0})
                   .atomicFunctions()
                   .transformSubPoint(SubGridPoint(0, 0)),
               "Arithmetic overflow");
}

}  // namespace
}  // namespace plexa_model
