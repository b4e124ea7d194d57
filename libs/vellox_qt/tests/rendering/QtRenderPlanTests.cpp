#include <gtest/gtest.h>

#include <optional>

#include <QPainter>

#include "RenderingTestSupport.h"
#include "vellox/scene/Mask.h"
#include "vellox_qt/rendering/QtRenderPlan.h"
#include "vellox_qt/rendering/QtRenderer.h"

namespace {

using vellox::Color;
using vellox::Rect;
using vellox::RenderOperation;
using namespace vellox_qt_test;

// Three objects under nested translations and a scale, one of them translucent and shadowed, one
// clipped: what a scene of a few objects looks like.
RenderOperation planScene() {
  return RenderOperation::translate(
      vellox::Vector(2.5, 1),
      {RenderOperation::fillRect(Rect(0, 0, 80, 60), solidFill(Color(0.9, 0.9, 1, 1))),
       RenderOperation::translate(vellox::Vector(5, 5),
                                  {RenderOperation::shadow(vellox::Shadow(vellox::ShadowLayout(vellox::Vector(1, -1), 2), Color::black),
                                                           {RenderOperation::fillRect(Rect(0, 0, 20, 10), solidFill(Color::red_))})}),
       RenderOperation::scale(2, {RenderOperation::translate(
                                     vellox::Vector(20, 5), {RenderOperation::alpha(0.5, {RenderOperation::fillEllipse(
                                                                                            vellox::Ellipse(Rect(0, 0, 10, 8)),
                                                                                            solidFill(Color::black))})})}),
       RenderOperation::translate(vellox::Vector(5, 40),
                                  {RenderOperation::clip(vellox::Mask::rect(Rect(0, 0, 30, 10)),
                                                         {RenderOperation::strokeRect(Rect(0, 0, 30, 10), stroke(Color::black, 3))})})});
}

QImage planImage(const RenderOperation& operation, const std::optional<QRectF>& area) {
  ensureBundledFonts();
  QImage image = clearImage(90, 70);
  QPainter painter(&image);
  painter.translate(1, 2);
  vellox_qt::QtRendererContext context(painter);
  vellox_qt::QtRenderer renderer;
  const vellox_qt::QtRenderPlan plan(operation);
  if (area) {
    plan.render(renderer, context, *area);
  } else {
    plan.render(renderer, context);
  }
  EXPECT_EQ(painter.worldTransform(), QTransform::fromTranslate(1, 2));
  return image;
}

TEST(QtRenderPlanTests, DrawsWhatTheRendererDrawsOfTheWholeOperation) {
  const RenderOperation scene = planScene();
  QImage direct = clearImage(90, 70);
  {
    QPainter painter(&direct);
    painter.translate(1, 2);
    vellox_qt::QtRendererContext context(painter);
    vellox_qt::QtRenderer renderer;
    renderer.render(scene, context);
  }
  EXPECT_EQ(planImage(scene, std::nullopt), direct);
  EXPECT_EQ(vellox_qt::QtRenderPlan(scene).operationCount(), 4u);
}

TEST(QtRenderPlanTests, AnAreaDrawsOnlyWhatReachesIt) {
  // The band across the top meets the background and the shadowed rectangle, not the ellipse
  // (from y = 11 scaled) nor the clipped stroke (from y = 41).
  const QImage top = planImage(planScene(), QRectF(0, 0, 90, 9));
  EXPECT_EQ(pixelAt(top, 12, 10).red, 255);          // the red rectangle
  EXPECT_EQ(pixelAt(top, 55, 25).alpha, 255);        // the background, not the ellipse over it
  EXPECT_EQ(pixelAt(top, 55, 25).blue, 255);
  EXPECT_EQ(pixelAt(top, 20, 43).green, pixelAt(top, 60, 5).green);  // no stroke, the background
  const QImage whole = planImage(planScene(), std::nullopt);
  EXPECT_LT(pixelAt(whole, 55, 25).blue, 200);       // the ellipse darkens it
  EXPECT_EQ(pixelAt(whole, 20, 43).green, 0);        // the stroke's top edge, its inner half
}

}  // namespace
