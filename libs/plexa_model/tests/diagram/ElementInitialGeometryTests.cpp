#include "plexa_model/diagram/ElementInitialGeometry.h"

#include <optional>

#include <gtest/gtest.h>

#include "diagram/DiagramTestBuilder.h"

namespace plexa_model {
namespace {

using namespace diagramtest;

// Accepts a caption area at least `neededHeight` grid units high (never, without one).
class NeededHeightProber : public ElementGeometryProbing {
 public:
  explicit NeededHeightProber(std::optional<std::int64_t> neededHeight) : neededHeight_(neededHeight) {}
  bool fitsElement(const ElementLayoutSpecification&, const ElementRelativeGeometry& asked) override {
    ++calls;
    return neededHeight_ && asked.size.height.value - asked.captionInset.height.value >= *neededHeight_;
  }
  int calls = 0;

 private:
  std::optional<std::int64_t> neededHeight_;
};

ElementTypeAttributes attributes(ElementShape shape) {
  ElementTypeAttributes result = ElementTypeAttributes::default_;
  result.shape = shape;
  return result;
}

TEST(ElementInitialGeometryTest, DefaultGeometryCentredOrAtAnEdgeMiddle) {
  EXPECT_EQ(computeDefaultElementGeometry(ElementShape::rect, GridPoint(10, 10)),
            ElementGeometry(GridRect(6, 8, 8, 4), SubGridSize(2, 3)));
  EXPECT_EQ(computeDefaultElementGeometry(ElementShape::diamond, GridPoint(10, 10)).frame, GridRect(5, 8, 10, 4));
  struct Case {
    GridRectEdge edge;
    GridRect frame;
  };
  for (const Case& c : std::vector<Case>{{GridRectEdge::top, GridRect(6, 10, 8, 4)},
                                         {GridRectEdge::left, GridRect(10, 8, 8, 4)},
                                         {GridRectEdge::right, GridRect(2, 8, 8, 4)},
                                         {GridRectEdge::bottom, GridRect(6, 6, 8, 4)}})
    EXPECT_EQ(computeDefaultElementGeometry(ElementShape::rect, GridPoint(10, 10), c.edge),
              ElementGeometry(c.frame, SubGridSize(2, 3)))
        << static_cast<int>(c.edge);
}

TEST(ElementInitialGeometryTest, InitialGeometryIsTheSmallestThatFitsTheCaption) {
  NeededHeightProber always(0);
  EXPECT_EQ(computeInitialElementGeometry(attributes(ElementShape::rect), GridPoint(10, 10), ElementCaption("x"), always),
            computeDefaultElementGeometry(ElementShape::rect, GridPoint(10, 10)));
  NeededHeightProber fiveUnits(5);
  ElementGeometry tall =
      computeInitialElementGeometry(attributes(ElementShape::rect), GridPoint(10, 10), ElementCaption("x"), fiveUnits);
  EXPECT_EQ(tall.relativeGeometry(), ElementRelativeGeometry(GridSize(8, 6), SubGridSize(2, 1)));
  EXPECT_EQ(fiveUnits.calls, 8);
}

TEST(ElementInitialGeometryTest, DiagramLooksTheTypeUp) {
  Diagram diagram{Palette::universal()};
  const auto& type = Palette::universal().elementTypes().front();
  NeededHeightProber always(0);
  EXPECT_EQ(computeInitialElementGeometry(diagram, type.identifier, GridPoint(0, 0), ElementCaption("x"), always),
            computeInitialElementGeometry(type.attributes(), GridPoint(0, 0), ElementCaption("x"), always));
  expectThrows([&] { computeInitialElementGeometry(diagram, "nowhere", GridPoint(0, 0), ElementCaption("x"), always); },
               DiagramError::elementTypeMissing("nowhere"));
}

TEST(ElementInitialGeometryTest, PlaceholderKeepsTheFrameAndLowersTheCaptionAreaWhileItFits) {
  NeededHeightProber always(0), never(std::nullopt);
  EXPECT_EQ(computePlaceholderElementGeometry(GridRect(0, 0, 7, 4), "Text", attributes(ElementShape::rect), always),
            ElementGeometry(GridRect(0, 0, 7, 4), SubGridSize(0, 0)));
  EXPECT_EQ(computePlaceholderElementGeometry(GridRect(0, 0, 8, 4), "Text", attributes(ElementShape::rect), always),
            ElementGeometry(GridRect(0, 0, 8, 4), SubGridSize(2, 3)));
  EXPECT_EQ(computePlaceholderElementGeometry(GridRect(0, 0, 8, 4), "Text", attributes(ElementShape::rect), never),
            ElementGeometry(GridRect(0, 0, 8, 4), SubGridSize(2, 1)));
}

TEST(ElementInitialGeometryTest, InsertionCentresCascadeOverElementsAlreadyThere) {
  EXPECT_EQ(computeCenterForElementInsertion(Diagram(Palette::universal()), GridPoint(8, 4)), GridPoint(8, 4));
  Diagram one = DiagramBuilder().element("a", GridRect(0, 0, 8, 4)).build();
  EXPECT_EQ(computeCenterForElementInsertion(one, GridPoint(8, 4)), GridPoint(5, 3));
  EXPECT_EQ(computeCenterForElementInsertion(one, GridPoint(9, 4)), GridPoint(9, 4));
  Diagram two = DiagramBuilder().element("a", GridRect(0, 0, 8, 4)).element("b", GridRect(1, 1, 8, 4)).build();
  EXPECT_EQ(computeCenterForElementInsertion(two, GridPoint(8, 4)), GridPoint(6, 4));
  // An element below the first hit does not take part.
  Diagram under = DiagramBuilder().element("low", GridRect(3, 1, 4, 4)).element("a", GridRect(0, 0, 8, 4)).build();
  EXPECT_EQ(computeCenterForElementInsertion(under, GridPoint(8, 4)), GridPoint(5, 3));

  Diagram empty{Palette::universal()};
  EXPECT_EQ(computeCenterForElementInsertion(empty, GridRect(0, 0, 5, 3)), GridPoint(2, 1));
  EXPECT_EQ(computeCenterForElementInsertion(empty, GridRect(-5, -3, 5, 3)), GridPoint(-3, -2));
}

}  // namespace
}  // namespace plexa_model
