#include "plexa_model/diagram/ElementRelativeGeometryComputation.h"

#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "diagram/ElementRelativeGeometryTestSupport.h"

namespace plexa_model {
namespace {

using Algorithm = ElementRelativeGeometryComputationAlgorithm;
using Start = Algorithm::StartGeometryDescriptor;

using diagramtest::relativeGeometry;

// Accepts a caption area at least `neededHeight` grid units high and records every question.
class CountingProber : public ElementGeometryProbing {
 public:
  explicit CountingProber(std::optional<std::int64_t> neededHeight) : neededHeight_(neededHeight) {}
  bool fitsElement(const ElementLayoutSpecification& specification, const ElementRelativeGeometry& asked) override {
    EXPECT_EQ(specification.caption, ElementCaption("Caption"));
    asked_.push_back(asked);
    if (!neededHeight_) return false;
    return asked.size.height.value - asked.captionInset.height.value >= *neededHeight_;
  }
  const std::vector<ElementRelativeGeometry>& asked() const { return asked_; }

 private:
  std::optional<std::int64_t> neededHeight_;
  std::vector<ElementRelativeGeometry> asked_;
};

ElementLayoutSpecification specification(ElementShape shape) {
  ElementTypeAttributes attributes = ElementTypeAttributes::default_;
  attributes.shape = shape;
  return ElementLayoutSpecification(ElementCaption("Caption"), attributes);
}

ElementRelativeGeometry compute(CountingProber& prober, ElementShape shape, const Start& start) {
  return Algorithm(prober).computeGeometry(start, ElementSizingRule::forShape(shape), specification(shape));
}

TEST(ElementRelativeGeometryComputationTest, AFittingStartIsReturnedUnchangedEvenWhenNotAdmissible) {
  CountingProber prober(0);
  EXPECT_EQ(compute(prober, ElementShape::rect, Start::geometry(relativeGeometry(7, 5, 1, 1))), relativeGeometry(7, 5, 1, 1));
  EXPECT_EQ(prober.asked().size(), 1u);
}

TEST(ElementRelativeGeometryComputationTest, RectGrowsTheCaptionAreaThenTheHeightInProbingOrder) {
  CountingProber threeUnits(3);
  EXPECT_EQ(compute(threeUnits, ElementShape::rect, Start::minGeometryForWidth(GridScalar(8))), relativeGeometry(8, 4, 2, 1));
  EXPECT_EQ(threeUnits.asked(), (std::vector{relativeGeometry(8, 4, 2, 3), relativeGeometry(8, 4, 2, 2), relativeGeometry(8, 4, 2, 1)}));

  CountingProber fiveUnits(5);
  EXPECT_EQ(compute(fiveUnits, ElementShape::rect, Start::geometry(relativeGeometry(8, 4, 2, 3))), relativeGeometry(8, 6, 2, 1));
  EXPECT_EQ(fiveUnits.asked(), (std::vector{relativeGeometry(8, 4, 2, 3), relativeGeometry(8, 4, 2, 2), relativeGeometry(8, 4, 2, 1),
                                            relativeGeometry(8, 6, 2, 5), relativeGeometry(8, 6, 2, 4), relativeGeometry(8, 6, 2, 3),
                                            relativeGeometry(8, 6, 2, 2), relativeGeometry(8, 6, 2, 1)}));

  CountingProber stack(5);
  EXPECT_EQ(compute(stack, ElementShape::stack, Start::geometry(relativeGeometry(8, 4, 2, 3))), relativeGeometry(8, 6, 2, 1));
}

TEST(ElementRelativeGeometryComputationTest, EllipseWidensWhenTheNextHeightIsNotAllowedAtItsWidth) {
  CountingProber prober(5);
  ElementRelativeGeometry result = compute(prober, ElementShape::ellipse, Start::minGeometryForWidth(GridScalar(4)));
  const auto& asked = prober.asked();
  auto widened = std::ranges::find(asked, relativeGeometry(6, 4, 2, 3));
  ASSERT_NE(widened, asked.end());
  // Nothing wider was tried before, and the last narrow probe was height 6 at the minimum inset.
  EXPECT_TRUE(std::all_of(asked.begin(), widened, [](const auto& g) { return g.size.width.value == 4; }));
  EXPECT_EQ(*std::prev(widened), relativeGeometry(4, 6, 2, 2));
  EXPECT_EQ(result.size.width.value, 6);
  EXPECT_EQ(result, asked.back());
  EXPECT_GE(result.size.height.value - result.captionInset.height.value, 5);
}

TEST(ElementRelativeGeometryComputationTest, ACaptionThatNeverFitsStopsAtTheMaximumHeight) {
  CountingProber never(std::nullopt);
  ElementRelativeGeometry result = compute(never, ElementShape::rect, Start::minGeometryForWidth(GridScalar(8)));
  EXPECT_EQ(result, never.asked().back());
  EXPECT_GE(result.size.height.value, Algorithm::maxSearchHeight);
  EXPECT_LT(result.size.height.value, Algorithm::maxSearchHeight + ElementSizingRule::forShape(ElementShape::rect).sizingStep().value);
}

TEST(ElementRelativeGeometryComputationDeathTest, GrowingFromAGeometryTheRuleDoesNotAdmitStops) {
  CountingProber never(std::nullopt);
  EXPECT_DEATH(compute(never, ElementShape::rect, Start::geometry(relativeGeometry(7, 4, 2, 3))), "has to be found");
}

TEST(ElementRelativeGeometryComputationTest, ShrinkCandidates) {
  const ElementSizingRule& rect = ElementSizingRule::forShape(ElementShape::rect);
  struct Case {
    ElementRelativeGeometry from;
    std::optional<ElementRelativeGeometry> expected;
  };
  for (const Case& c : std::vector<Case>{{relativeGeometry(8, 6, 2, 3), relativeGeometry(8, 6, 2, 4)},
                                         {relativeGeometry(8, 6, 2, 5), relativeGeometry(8, 4, 2, 1)},
                                         {relativeGeometry(8, 4, 2, 3), std::nullopt},
                                         {relativeGeometry(7, 4, 2, 1), std::nullopt}})
    EXPECT_EQ(Algorithm::computeShrinkCandidate(c.from, rect), c.expected) << c.from.debugDescription();
}

}  // namespace
}  // namespace plexa_model
