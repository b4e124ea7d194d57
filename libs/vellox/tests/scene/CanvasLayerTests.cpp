#include "vellox/scene/CanvasLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace vellox {
namespace {

TEST(CanvasLayer, OrderedByRawValue) {
  EXPECT_LT(CanvasLayer(2), CanvasLayer(3));
  EXPECT_LE(CanvasLayer(3), CanvasLayer(3));
  EXPECT_GT(CanvasLayer(0), CanvasLayer(-1));
  EXPECT_EQ(CanvasLayer(5), CanvasLayer(5));
  EXPECT_EQ(std::hash<CanvasLayer>{}(CanvasLayer(5)), std::hash<CanvasLayer>{}(CanvasLayer(5)));

  std::vector<CanvasLayer> layers{CanvasLayer(2), CanvasLayer(-4), CanvasLayer(0)};
  std::ranges::sort(layers);
  EXPECT_EQ(layers, (std::vector<CanvasLayer>{CanvasLayer(-4), CanvasLayer(0), CanvasLayer(2)}));
}

TEST(CanvasLayer, DebugText) {
  EXPECT_EQ(CanvasLayer(3).debugDescription(), "CanvasLayer(3)");
  EXPECT_EQ(CanvasLayer(-1).debugDescription(), "CanvasLayer(-1)");
}

}  // namespace
}  // namespace vellox
