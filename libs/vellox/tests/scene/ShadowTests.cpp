#include "vellox/scene/Shadow.h"

#include <gtest/gtest.h>

namespace vellox {
namespace {

TEST(ShadowLayout, InsetsWidenByBlurAndTheOffsetsDirection) {
  struct Case {
    ShadowLayout layout;
    EdgeInsets expected;
  };
  const Case cases[] = {
      {ShadowLayout(3, 2), EdgeInsets(5, 2, 2, 2)},
      {ShadowLayout(Vector(-2, 0), 0), EdgeInsets(0, 0, 0, 2)},
      {ShadowLayout(Vector(0, 0), 4), EdgeInsets(4, 4, 4, 4)},
      {ShadowLayout(Vector(1.5f, -3), 1), EdgeInsets(1, 2.5f, 4, 1)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(valueText(c.layout));
    EXPECT_EQ(c.layout.insets(), c.expected);
  }
}

TEST(Shadow, EqualityAndDefaultTextForm) {
  EXPECT_EQ(ShadowLayout(3, 2), ShadowLayout(Vector(0, 3), 2));
  EXPECT_NE(ShadowLayout(3, 2), ShadowLayout(3, 1));
  EXPECT_NE(ShadowLayout(Vector(1, 3), 2), ShadowLayout(3, 2));
  Shadow shadow(ShadowLayout(Vector(1, 2), 3), Color::black);
  EXPECT_EQ(shadow, Shadow(ShadowLayout(Vector(1, 2), 3), Color::black));
  EXPECT_NE(shadow, Shadow(ShadowLayout(Vector(1, 2), 3), Color::gray));
  EXPECT_EQ(valueText(shadow),
            "Shadow(layout: Vellox.ShadowLayout(offset: (1.0, 2.0), blur: 3.0), "
            "color: (red=0.0, green=0.0, blue=0.0, alpha=1.0))");
}

}  // namespace
}  // namespace vellox
