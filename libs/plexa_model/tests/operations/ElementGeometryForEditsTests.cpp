#include "plexa_model/operations/ElementGeometryForEdits.h"

#include <gtest/gtest.h>

#include "operations/ElementEditTestSupport.h"
#include "toolwerk/DebugDescription.h"

namespace plexa_model {
namespace {

using namespace elementedittest;

using Handle = ElementResizeHandle;
using Alignment = ElementResizeVerticalAlignment;

struct ResizeCase {
  Handle handle;
  Alignment alignment;
  std::int64_t delta;
  std::int64_t width;
  std::int64_t x;
};

// A rectangle at x = 10, 8 wide, whose caption fits any geometry: only the width and x are chosen
// by the parameters, the height is the smallest the rule allows.
class ElementResizeGeometryTest : public ::testing::TestWithParam<ResizeCase> {};

TEST_P(ElementResizeGeometryTest, SnapsTheWidthTowardsTheCurrentOneAndKeepsTheChosenEdge) {
  const ResizeCase& resize = GetParam();
  Diagram diagram = DiagramBuilder().element("e", GridRect(10, 5, 8, 6), "E").build();
  setElementGeometry(diagram, ElementId("e"), elementGeometry(10, 5, 8, 6, 2, 5));
  HeightProber anything(0);
  const ElementGeometry geometry = computeElementGeometryForResize(
      diagram, ElementId("e"), ElementResizeParameters(resize.handle, resize.alignment, resize.delta), anything);
  EXPECT_EQ(geometry, elementGeometry(resize.x, 5, resize.width, 4, 2, 3));
}

INSTANTIATE_TEST_SUITE_P(
    Widths, ElementResizeGeometryTest,
    ::testing::Values(ResizeCase{Handle::right, Alignment::oppositeEdge, 3, 10, 10},
                      ResizeCase{Handle::right, Alignment::oppositeEdge, 1, 8, 10},
                      ResizeCase{Handle::right, Alignment::oppositeEdge, -1, 8, 10},
                      ResizeCase{Handle::right, Alignment::oppositeEdge, -3, 6, 10},
                      ResizeCase{Handle::left, Alignment::oppositeEdge, -5, 4, 14},
                      ResizeCase{Handle::left, Alignment::oppositeEdge, 4, 12, 6},
                      ResizeCase{Handle::left, Alignment::center, 1, 10, 9},
                      ResizeCase{Handle::right, Alignment::center, -3, 4, 12},
                      ResizeCase{Handle::right, Alignment::oppositeEdge, 2000, 1000, 10},
                      ResizeCase{Handle::right, Alignment::oppositeEdge, 993, 1000, 10},
                      ResizeCase{Handle::left, Alignment::oppositeEdge, -100, 4, 14},
                      ResizeCase{Handle::left, Alignment::center, 600, 1000, -486}));

TEST(ElementResizeParametersTest, AWidthNoSnapCanReachStaysAsItIs) {
  // A rule of step 4 whose widths end at 10: from 8, +1 snaps down to 8 and +5 to 12, past the
  // range, whose upper bound is no multiple of the step.
  const ElementSizingRule rule(4, 2, 1, 8, {{4, toolwerk::ClosedRange<GridScalar>(4, 10)}});
  EXPECT_EQ(ElementResizeParameters(Handle::right, Alignment::oppositeEdge, 1).computeResizedWidth(8, rule), GridScalar(8));
  EXPECT_EQ(ElementResizeParameters(Handle::right, Alignment::oppositeEdge, 5).computeResizedWidth(8, rule), GridScalar(8));
  EXPECT_EQ(ElementResizeParameters(Handle::right, Alignment::oppositeEdge, -3).computeResizedWidth(8, rule), GridScalar(8));
  EXPECT_EQ(ElementResizeParameters(Handle::right, Alignment::oppositeEdge, -4).computeResizedWidth(8, rule), GridScalar(4));
}

TEST(ElementResizeParametersTest, HandlesSitOnTheirEdgesAndDescribeThemselves) {
  EXPECT_EQ(edge(Handle::left), GridRectEdge::left);
  EXPECT_EQ(edge(Handle::right), GridRectEdge::right);
  EXPECT_EQ(debugDescription(Handle::left), "ElementResizeHandle.left");
  EXPECT_EQ(debugDescription(Alignment::center), "ElementResizeVerticalAlignment.center");
  EXPECT_EQ(ElementResizeParameters(Handle::right, Alignment::oppositeEdge, -2).debugDescription(),
            "ElementResizeParameters(handle=right, alignment=oppositeEdge, delta=-2)");
}

TEST(ElementResizeGeometryTest, WideningLowersTheHeightToTheSmallestThatFits) {
  Diagram diagram = DiagramBuilder().element("e", GridRect(0, 0, 8, 6), captionOfLines(3)).build();
  setElementGeometry(diagram, ElementId("e"), elementGeometry(0, 0, 8, 4, 2, 1));
  LineProber prober;
  // Three lines at width 8; at width 12 (20 half units a line) the 36 characters need two, at 20 one.
  auto resized = [&](std::int64_t delta) {
    return computeElementGeometryForResize(diagram, ElementId("e"),
                                           ElementResizeParameters(Handle::right, Alignment::oppositeEdge, delta), prober);
  };
  EXPECT_EQ(resized(0), elementGeometry(0, 0, 8, 4, 2, 1));
  EXPECT_EQ(resized(4), elementGeometry(0, 0, 12, 4, 2, 2));
  EXPECT_EQ(resized(12), elementGeometry(0, 0, 20, 4, 2, 3));
}

TEST(ElementResizeGeometryTest, AnEllipseTooNarrowForItsHeightGrowsWider) {
  Diagram diagram = DiagramBuilder().element("e", GridRect(0, 0, 8, 8), "E").build();
  const ElementTypeIdentifier ellipse = elementTypeWithShape(diagram, ElementShape::ellipse);
  diagram.data.elements.mutate().find(ElementId("e")).value().typeIdentifier = ellipse;
  HeightProber eightHigh(8);
  const ElementGeometry geometry = computeElementGeometryForResize(
      diagram, ElementId("e"), ElementResizeParameters(Handle::right, Alignment::oppositeEdge, -4), eightHigh);
  EXPECT_EQ(geometry.frame, GridRect(0, 0, 6, 8));
}

// An element 8 wide at x = 10, y = 5, at its smallest geometry for one line of caption.
class CaptionEditGeometryTest : public ::testing::Test {
 protected:
  Diagram diagram = [] {
    Diagram made = DiagramBuilder().element("e", GridRect(10, 5, 8, 4), captionOfLines(1)).build();
    setElementGeometry(made, ElementId("e"), elementGeometry(10, 5, 8, 4, 2, 3));
    return made;
  }();
  LineProber prober;

  ElementGeometry forCaption(const std::string& caption) {
    return computeElementGeometryForCaptionEdit(diagram, ElementId("e"), ElementCaption(caption), prober);
  }
};

TEST_F(CaptionEditGeometryTest, AGrowingCaptionKeepsTheTopEdgeAndGrowsInStepsOfTwo) {
  std::int64_t previousHeight = 4;
  for (int lines = 1; lines <= 9; ++lines) {
    SCOPED_TRACE(lines);
    const ElementGeometry geometry = forCaption(captionOfLines(lines));
    EXPECT_EQ(geometry.frame.origin, GridPoint(10, 5));
    EXPECT_EQ(geometry.frame.size.width.value, 8);
    const std::int64_t height = geometry.frame.size.height.value;
    EXPECT_EQ(height % 2, 0);
    EXPECT_TRUE(height == previousHeight || height == previousHeight + 2);
    EXPECT_GE(height - geometry.captionInset.height.value, lines);
    previousHeight = height;
    setElementGeometry(diagram, ElementId("e"), geometry);
  }
  EXPECT_GT(previousHeight, 8);
}

TEST_F(CaptionEditGeometryTest, ACaptionThatStillFitsButNotOneStepSmallerKeepsTheGeometry) {
  // Three lines need (8, 4) with the inset down to 1; the geometry before it, inset 2, holds two.
  const ElementGeometry threeLines = elementGeometry(10, 5, 8, 4, 2, 1);
  setElementGeometry(diagram, ElementId("e"), threeLines);
  prober.probeCount = 0;
  EXPECT_EQ(forCaption(captionOfLines(3)), threeLines);
  EXPECT_EQ(prober.probeCount, 2);
}

TEST_F(CaptionEditGeometryTest, ACaptionThatFitsSmallerShrinksToTheMinimumForTheWidth) {
  setElementGeometry(diagram, ElementId("e"), elementGeometry(10, 5, 8, 10, 2, 1));
  EXPECT_EQ(forCaption("short"), elementGeometry(10, 5, 8, 4, 2, 3));
}

TEST_F(CaptionEditGeometryTest, AGeometryTheRuleDoesNotAllowStartsOverFromTheMinimumForItsWidth) {
  // An inset width of 1 is not the rectangle's; the odd width snaps to 10, and the half unit of
  // offset truncates to none.
  setElementGeometry(diagram, ElementId("e"), elementGeometry(10, 5, 9, 6, 1, 1));
  EXPECT_EQ(forCaption("short"), elementGeometry(10, 5, 10, 4, 2, 3));
}

TEST_F(CaptionEditGeometryTest, MissingElementComesBeforeMissingType) {
  diagram = DiagramBuilder().element("e", GridRect(0, 0, 8, 4)).build();
  diagram.data.elements.mutate().find(ElementId("e")).value().typeIdentifier = ElementTypeIdentifier("gone");
  expectThrows([&] { computeElementGeometryForCaptionEdit(diagram, ElementId("f"), ElementCaption("x"), prober); },
               DiagramError::elementMissing(ElementId("f")));
  expectThrows([&] { forCaption("x"); }, DiagramError::elementTypeMissing(ElementTypeIdentifier("gone")));
  expectThrows(
      [&] {
        computeElementGeometryForResize(diagram, ElementId("e"),
                                        ElementResizeParameters(Handle::left, Alignment::center, 1), prober);
      },
      DiagramError::elementTypeMissing(ElementTypeIdentifier("gone")));
}

TEST(ElementMinimumGeometryFittingTest, SearchesEachWidthAndCaptionOnce) {
  Diagram diagram = DiagramBuilder()
                        .element("a", GridRect(0, 0, 8, 4), captionOfLines(5))
                        .element("b", GridRect(30, 7, 8, 20), captionOfLines(5))
                        .element("c", GridRect(60, 0, 12, 4), captionOfLines(5))
                        .element("d", GridRect(90, 0, 8, 4), captionOfLines(2))
                        .build();
  LineProber prober;
  ElementMinimumGeometryFitting fitting(ElementTypeAttributes::default_, prober);
  const ElementGeometry a = fitting.fittedGeometry(diagram.loadElement(ElementId("a")));
  const std::int64_t probesForOneSearch = prober.probeCount;
  const ElementGeometry b = fitting.fittedGeometry(diagram.loadElement(ElementId("b")));
  EXPECT_EQ(prober.probeCount, probesForOneSearch);
  fitting.fittedGeometry(diagram.loadElement(ElementId("c")));
  fitting.fittedGeometry(diagram.loadElement(ElementId("d")));
  EXPECT_EQ(fitting.searchCount(), 3);

  // The same answer placed for each element: its own top edge and centre.
  EXPECT_EQ(a.relativeGeometry(), b.relativeGeometry());
  EXPECT_EQ(a.frame.origin, GridPoint(0, 0));
  EXPECT_EQ(b.frame.origin, GridPoint(30, 7));
  LineProber fresh;
  EXPECT_EQ(b, ElementMinimumGeometryFitting(ElementTypeAttributes::default_, fresh)
                   .fittedGeometry(diagram.loadElement(ElementId("b"))));
}

}  // namespace
}  // namespace plexa_model
