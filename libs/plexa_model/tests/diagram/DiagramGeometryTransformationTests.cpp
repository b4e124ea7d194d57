#include "plexa_model/diagram/DiagramGeometryTransformation.h"

#include <gtest/gtest.h>

#include "diagram/DiagramTestBuilder.h"

namespace plexa_model {
namespace {

using namespace diagramtest;

using gridtest::roundDown;
using gridtest::roundUp;

TEST(DiagramGeometryTransformationTest, TranslationVectorsForABoundingRect) {
  struct Case {
    const char* name;
    GridRect bounds;
    DiagramGeometryTransformation transformation;
    GridVector expected;
  };
  const Case cases[] = {
      {"origin to point", GridRect(2, 3, 4, 2), DiagramGeometryTransformation::positionAt({10, 10}), {8, 7}},
      {"whole centre, down", GridRect(2, 3, 4, 2), DiagramGeometryTransformation::centerAt({10, 10}, roundDown), {6, 6}},
      {"whole centre, up", GridRect(2, 3, 4, 2), DiagramGeometryTransformation::centerAt({10, 10}, roundUp), {6, 6}},
      {"odd width 5 rounds down", GridRect(0, 0, 5, 2), DiagramGeometryTransformation::centerAt({10, 1}, roundDown), {8, 0}},
      {"odd width 5 rounds up", GridRect(0, 0, 5, 2), DiagramGeometryTransformation::centerAt({10, 1}, roundUp), {7, 0}},
      {"odd width 3 down", GridRect(0, 0, 3, 2), DiagramGeometryTransformation::centerAt({0, 1}, roundDown), {-1, 0}},
      {"odd width 3 up", GridRect(0, 0, 3, 2), DiagramGeometryTransformation::centerAt({0, 1}, roundUp), {-2, 0}},
      {"negative even sum", GridRect(-3, 0, 2, 2), DiagramGeometryTransformation::centerAt({0, 1}, roundUp), {2, 0}},
      {"negative odd sum down", GridRect(-3, -3, 3, 3), DiagramGeometryTransformation::centerAt({0, 0}, roundDown), {2, 2}},
      {"negative odd sum up", GridRect(-3, -3, 3, 3), DiagramGeometryTransformation::centerAt({0, 0}, roundUp), {1, 1}},
      {"centre in itself", GridRect(1, 2, 5, 7), DiagramGeometryTransformation::centerIn(GridRect(1, 2, 5, 7), roundUp), {0, 0}},
      {"centre in equal size elsewhere", GridRect(0, 0, 3, 3),
       DiagramGeometryTransformation::centerIn(GridRect(10, 20, 3, 3), roundDown), {10, 20}},
      {"centre in larger", GridRect(0, 0, 2, 2), DiagramGeometryTransformation::centerIn(GridRect(0, 0, 11, 10), roundDown),
       {4, 4}},
      {"translate", GridRect(7, 7, 1, 1), DiagramGeometryTransformation::translateBy({-3, 4}), {-3, 4}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.transformation.translationVector(c.bounds), c.expected) << c.name;
}

TEST(DiagramGeometryTransformationTest, DiagramBoundingRectDrivesTheVector) {
  Diagram empty(Palette::universal());
  EXPECT_EQ(empty.boundingRect(), GridRect(0, 0, 0, 0));
  EXPECT_EQ(computeTranslationVector(empty, DiagramGeometryTransformation::positionAt({4, -2})), GridVector(4, -2));
  EXPECT_EQ(computeTranslationVector(empty, DiagramGeometryTransformation::centerAt({4, -2}, roundUp)), GridVector(4, -2));

  Diagram one = DiagramBuilder().element("a", GridRect(2, 3, 4, 2)).build();
  EXPECT_EQ(one.boundingRect(), GridRect(2, 3, 4, 2));
  EXPECT_EQ(computeTranslationVector(one, DiagramGeometryTransformation::positionAt({10, 10})), GridVector(8, 7));
  EXPECT_EQ(computeTranslationVector(one, DiagramGeometryTransformation::centerAt({10, 10}, roundDown)), GridVector(6, 6));
}

TEST(DiagramGeometryTransformationTest, DebugTextNamesTheCase) {
  EXPECT_EQ(DiagramGeometryTransformation::translateBy({1, 2}).caseName(), "translateBy");
  EXPECT_NE(DiagramGeometryTransformation::positionAt({1, 2}).debugDescription().find("positionAt"), std::string::npos);
}

}  // namespace
}  // namespace plexa_model
