#include "vellox/scene/Mask.h"

#include <gtest/gtest.h>

namespace vellox {
namespace {

const Rect r(1, 2, 30, 40);

TEST(Mask, InvertingTwiceGivesBackTheMask) {
  Mask mask = Mask::rect(r);
  EXPECT_EQ(mask.inverted().inverted(), mask);
  EXPECT_FALSE(mask.inverted().inverted().isInverted());
  EXPECT_EQ(mask.inverted(), Mask::rect(r).inverted());
  EXPECT_NE(mask, mask.inverted());
  EXPECT_EQ(mask.inverted().innerMask(), mask);
  EXPECT_EQ(Mask::rect(r), Mask::shape(Shape::rect(r)));
}

TEST(Mask, EqualityFollowsTheNestingOfInversions) {
  Mask once = Mask::inverted(Mask::rect(r));
  Mask twice = Mask::inverted(once);
  EXPECT_EQ(twice, Mask::inverted(Mask::inverted(Mask::rect(r))));
  EXPECT_NE(twice, once);
  EXPECT_NE(twice, Mask::rect(r));
  EXPECT_NE(Mask::inverted(Mask::rect(r)), Mask::inverted(Mask::rect(Rect(1, 2, 30, 41))));
  // The case constructor wraps; the operation unwraps.
  EXPECT_EQ(twice.inverted(), once);
}

TEST(Mask, TranslationMovesTheInnermostShape) {
  Vector v(5, -3);
  EXPECT_EQ(Mask::rect(r).inverted().translated(v), Mask::rect(r.translated(v)).inverted());
  EXPECT_EQ(Mask::rect(r).translated(v), Mask::rect(r.translated(v)));
  static_assert(Translatable<Mask>);
  EXPECT_EQ(Mask::rect(r).inverted() + v, Mask::rect(r + v).inverted());
}

TEST(Mask, DefaultTextForm) {
  std::string s = Shape::rect(r).debugDescription();
  EXPECT_EQ(valueText(Mask::rect(r)), "shape(" + s + ")");
  EXPECT_EQ(valueText(Mask::rect(r).inverted()), "inverted(Vellox.Mask.shape(" + s + "))");
  EXPECT_EQ(nestedText(Mask::rect(r)), "Vellox.Mask.shape(" + s + ")");
}

}  // namespace
}  // namespace vellox
