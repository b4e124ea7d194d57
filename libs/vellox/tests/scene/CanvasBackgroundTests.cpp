#include "vellox/scene/CanvasBackground.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "vellox/geometry/Ellipse.h"

namespace vellox {
namespace {

const Color dotColor(0.2, 0.4, 0.6, 1);

RenderOperation dot(float x, float y, float size) {
  return RenderOperation::fillEllipse(Ellipse(Rect(x, y, size, size)), FillStyle(dotColor, defaultFillRule));
}

std::vector<Rect> dotRects(const std::vector<RenderOperation>& operations) {
  std::vector<Rect> rects;
  for (const auto& operation : operations) rects.push_back(operation.as<RenderOperation::FillEllipse>().ellipse.rect());
  return rects;
}

TEST(CanvasGrid, CoversEveryDotThatCanTouchTheRectangleColumnByColumn) {
  const CanvasGrid grid(dotColor, 10, 2);
  // Columns −1 ... 3 and rows −1 ... 2.
  const auto dots = grid.generateRenderOperations(Rect(0, 0, 20, 10));
  ASSERT_EQ(dots.size(), 20u);
  EXPECT_EQ(dots[0], dot(-11, -11, 2));
  EXPECT_EQ(dots[1], dot(-11, -1, 2));
  EXPECT_EQ(dots[4], dot(-1, -11, 2));
  EXPECT_EQ(dots[19], dot(29, 19, 2));

  // Narrower than the spacing, away from the origin and with a negative width.
  EXPECT_EQ(dotRects(grid.generateRenderOperations(Rect(23, 23, 3, 3))),
            (std::vector<Rect>{Rect(19, 19, 2, 2), Rect(19, 29, 2, 2), Rect(29, 19, 2, 2), Rect(29, 29, 2, 2)}));
  EXPECT_EQ(grid.generateRenderOperations(Rect(26, 23, -3, 3)), grid.generateRenderOperations(Rect(23, 23, 3, 3)));
}

TEST(CanvasGrid, DrawsNothingWhereNoDotCanBeCounted) {
  const float infinity = std::numeric_limits<float>::infinity();
  struct Case {
    float spacing;
    Rect rect;
  };
  const Case cases[] = {
      {0, Rect(0, 0, 10, 10)},
      {-5, Rect(0, 0, 10, 10)},
      {std::numeric_limits<float>::quiet_NaN(), Rect(0, 0, 10, 10)},
      {10, Rect::null},
      {10, Rect(0, 0, infinity, 10)},
      {10, Rect(-3e38f, -3e38f, 1, 1)},
      // Far too many dots for one redraw.
      {1, Rect(0, 0, 1e6f, 1e6f)},
  };
  for (const Case& c : cases)
    EXPECT_TRUE(CanvasGrid(dotColor, c.spacing, 1).generateRenderOperations(c.rect).empty()) << c.spacing;
}

TEST(CanvasBackground, ClipsEachRectangleAroundItsFillAndDots) {
  const CanvasGrid grid(dotColor, 10, 2);
  const Rect first(0, 0, 20, 10);
  const Rect second(5, 5, 1, 1);
  const auto fill = [](const Rect& rect) { return RenderOperation::fillRect(rect, FillStyle(Color::white, defaultFillRule)); };
  const auto clip = [](const Rect& rect, std::vector<RenderOperation> operations) {
    return RenderOperation::clip(Mask::rect(rect), std::move(operations));
  };

  std::vector<RenderOperation> both{fill(first)};
  for (const auto& dot : grid.generateRenderOperations(first)) both.push_back(dot);
  EXPECT_EQ(CanvasBackground(Color::white, grid).generateRenderOperations({first, second}),
            (std::vector<RenderOperation>{clip(first, both), [&] {
                                            std::vector<RenderOperation> inside{fill(second)};
                                            for (const auto& dot : grid.generateRenderOperations(second))
                                              inside.push_back(dot);
                                            return clip(second, inside);
                                          }()}));
  EXPECT_EQ(CanvasBackground(Color::white, std::nullopt).generateRenderOperations({first}),
            std::vector<RenderOperation>{clip(first, {fill(first)})});
  EXPECT_EQ(CanvasBackground(std::nullopt, std::nullopt).generateRenderOperations({first, second}),
            (std::vector<RenderOperation>{clip(first, {}), clip(second, {})}));
  EXPECT_TRUE(CanvasBackground(Color::white, grid).generateRenderOperations({}).empty());
}

}  // namespace
}  // namespace vellox
