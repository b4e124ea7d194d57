#include "vellox/scene/Mask.h"

#include <gtest/gtest.h>

namespace vellox {
namespace {

const Rect maskRect(1, 2, 30, 40);

TEST(Mask, InvertingTwiceGivesBackTheMask) {
  Mask mask = Mask::rect(maskRect);
  EXPECT_EQ(mask.inverted().inverted(), mask);
  EXPECT_FALSE(mask.inverted().inverted().isInverted());
  EXPECT_EQ(mask.inverted(), Mask::rect(maskRect).inverted());
  EXPECT_NE(mask, mask.inverted());
  EXPECT_EQ(mask.inverted().innerMask(), mask);
  EXPECT_EQ(Mask::rect(maskRect), Mask::shape(Shape::rect(maskRect)));
}

TEST(Mask, EqualityFollowsTheNestingOfInversions) {
  Mask once = Mask::inverted(Mask::rect(maskRect));
  Mask twice = Mask::inverted(once);
  EXPECT_EQ(twice, Mask::inverted(Mask::inverted(Mask::rect(maskRect))));
  EXPECT_NE(twice, once);
  EXPECT_NE(twice, Mask::rect(maskRect));
  EXPECT_NE(Mask::inverted(Mask::rect(maskRect)), Mask::inverted(Mask::rect(Rect(1, 2, 30, 41))));
  // The case constructor wraps; the operation unwraps.
  EXPECT_EQ(twice.inverted(), once);
}

TEST(Mask, TranslationMovesTheInnermostShape) {
  Vector v(5, -3);
  EXPECT_EQ(Mask::rect(maskRect).inverted().translated(v), Mask::rect(maskRect.translated(v)).inverted());
  EXPECT_EQ(Mask::rect(maskRect).translated(v), Mask::rect(maskRect.translated(v)));
  static_assert(Translatable<Mask>);
  EXPECT_EQ(Mask::rect(maskRect).inverted() + v, Mask::rect(maskRect + v).inverted());
}

TEST(Mask, DefaultTextForm) {
  std::string s = Shape::rect(maskRect).debugDescription();
  EXPECT_EQ(valueText(Mask::rect(maskRect)), "shape(" + s + ")");
  EXPECT_EQ(valueText(Mask::rect(maskRect).inverted()), "inverted(Vellox.Mask.shape(" + s + "))");
  EXPECT_EQ(nestedText(Mask::rect(maskRect)), "Vellox.Mask.shape(" + s + ")");
}

}  // namespace
}  // namespace vellox
