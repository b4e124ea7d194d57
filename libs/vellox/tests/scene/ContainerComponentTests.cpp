#include "vellox/scene/ContainerComponent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "scene/ComponentTestSupport.h"
#include "vellox/scene/Component.h"
#include "vellox/scene/RenderOperation.h"

namespace vellox {
namespace {

using component_test_support::redRect;

// What the child of every container below draws.
const std::vector<RenderOperation> childOperations = redRect(Size(10, 10)).generateRenderOperations();

struct ElementHit {
  static constexpr std::string_view debugTypeName = "ElementHit";
  int element;
  std::string debugDescription() const { return "ElementHit(element=" + std::to_string(element) + ")"; }
  bool operator==(const ElementHit&) const = default;
};

TEST(TransparentComponent, KeepsChildGeometryAndComposesOneLayer) {
  const TransparentComponent transparent(0.25, redRect(Size(10, 10)));
  EXPECT_EQ(transparent.size(), Size(10, 10));
  EXPECT_EQ(transparent.bounds(), Rect(0, 0, 10, 10));
  EXPECT_EQ(transparent.convertPointToChild(Point(3, 4)), Point(3, 4));
  EXPECT_EQ(transparent.convertPointFromChild(Point(3, 4)), Point(3, 4));
  EXPECT_EQ(transparent.generateRenderOperation(childOperations),
            RenderOperation::alpha(0.25, {RenderOperation::layer(childOperations)}));
  EXPECT_FALSE(transparent.requiresRenderOfChildSubtree());
  EXPECT_EQ(transparent.debugDescription(), "transparent(alpha=0.25, bounds=(x=0.0, y=0.0, w=10.0, h=10.0))");
}

TEST(ScaleComponent, ScalesCoordinatesBetweenItselfAndItsChild) {
  const ScaleComponent scale(2, Size(20, 10), redRect(Size(7, 7)));
  EXPECT_EQ(scale.size(), Size(20, 10)) << "the stored size, whatever the child's";
  EXPECT_EQ(scale.convertPointToChild(Point(4, 6)), Point(2, 3));
  EXPECT_EQ(scale.convertPointFromChild(Point(2, 3)), Point(4, 6));
  EXPECT_EQ(scale.convertRectToChild(Rect(2, 2, 8, 4)), Rect(1, 1, 4, 2));
  EXPECT_EQ(scale.convertRectFromChild(Rect(1, 1, 4, 2)), Rect(2, 2, 8, 4));
  EXPECT_EQ(scale.convertPointFromChild(Point::zero), Point::zero) << "the child's origin is the container's";
  EXPECT_FALSE(std::signbit(scale.convertPointToChild(Point(-0.0f, 5)).x));
  EXPECT_FALSE(std::signbit(scale.convertPointFromChild(Point(-0.0f, 5)).x));
  EXPECT_EQ(scale.generateRenderOperation(childOperations), RenderOperation::scale(2, childOperations));
  EXPECT_EQ(ScaleComponent(1.5f, Size(3, 6), redRect(Size(2, 4))).debugDescription(),
            "scale(factor=1.5, bounds=(x=0.0, y=0.0, w=3.0, h=6.0))");
  EXPECT_DEATH(ScaleComponent(0, Size(1, 1), redRect(Size(1, 1))), "must not be zero");
}

TEST(ScaleComponent, PointRoundTripsThroughTheChild) {
  const ScaleComponent scale(3, Size(30, 30), redRect(Size(10, 10)));
  const Point point(7, 11);
  const Point back = scale.convertPointFromChild(scale.convertPointToChild(point));
  EXPECT_NEAR(back.x, point.x, 1e-5);
  EXPECT_NEAR(back.y, point.y, 1e-5);
}

TEST(ShadowComponent, GrowsByTheShadowsRoomOnEachSide) {
  struct Case {
    Vector offset;
    float blur;
    Size size;
    Point childOrigin;
  };
  const Case cases[] = {
      // left 4, right 7, top 4, bottom 6.
      {Vector(3, -2), 4, Size(21, 20), Point(4, 4)},
      // A positive dy leaves its room on the top side.
      {Vector(0, 5), 0, Size(10, 15), Point(0, 5)},
      {Vector(-2, 0), 1, Size(14, 12), Point(3, 1)},
  };
  for (const auto& [offset, blur, size, childOrigin] : cases) {
    const ShadowComponent shadow(Shadow(ShadowLayout(offset, blur), Color(0, 0, 0, 1)), redRect(Size(10, 10)));
    EXPECT_EQ(shadow.size(), size);
    EXPECT_EQ(shadow.convertPointFromChild(Point::zero), childOrigin);
    EXPECT_EQ(shadow.convertPointToChild(childOrigin), Point::zero);
    EXPECT_EQ(shadow.convertRectToChild(Rect(childOrigin, Size(2, 2))), Rect(0, 0, 2, 2));
    EXPECT_EQ(shadow.convertRectFromChild(Rect::null), Rect::null);
  }
}

TEST(ShadowComponent, NestsClipShadowLayerAndTranslate) {
  const Shadow dropShadow(ShadowLayout(Vector(3, -2), 4), Color(0, 0, 0, 1));
  const ShadowComponent shadow(dropShadow, redRect(Size(10, 10)));
  EXPECT_TRUE(shadow.requiresRenderOfChildSubtree());
  EXPECT_EQ(shadow.generateRenderOperation(childOperations),
            RenderOperation::clip(
                Mask::rect(Rect(0, 0, 21, 20)),
                {RenderOperation::shadow(dropShadow, {RenderOperation::layer({RenderOperation::translate(
                                                         Vector(4, 4), childOperations)})})}));
  EXPECT_EQ(shadow.debugDescription(),
            "shadow(Shadow(layout: Vellox.ShadowLayout(offset: (3.0, -2.0), blur: 4.0), color: (red=0.0, green=0.0, "
            "blue=0.0, alpha=1.0)), bounds=(x=0.0, y=0.0, w=21.0, h=20.0))");
}

TEST(InsetComponent, Constructions) {
  const EdgeInsets insets(2, 3, 4, 5);
  std::optional<Size> asked;
  const InsetComponent padding = InsetComponent::padding(insets, Size(20, 10), [&](const Size& inner) {
    asked = inner;
    return redRect(inner);
  });
  EXPECT_EQ(asked, Size(12, 4));
  EXPECT_EQ(padding.size(), Size(20, 10));
  EXPECT_EQ(padding.label(), InsetComponentLabel::padding);

  const InsetComponent margin = InsetComponent::margin(insets, redRect(Size(12, 4)));
  EXPECT_EQ(margin.size(), Size(20, 10));
  EXPECT_EQ(margin.insets(), insets);

  struct CenterCase {
    Size size;
    Vector offset;
    Size child;
    EdgeInsets insets;
  };
  const CenterCase centerCases[] = {
      {Size(20, 10), Vector(1, -1), Size(10, 4), EdgeInsets(2, 4, 4, 6)},
      {Size(20, 10), Vector(0, 0), Size(6, 4), EdgeInsets(3, 7, 3, 7)},
      // A larger child overhangs equally on both sides.
      {Size(4, 4), Vector(0, 0), Size(6, 6), EdgeInsets(-1, -1, -1, -1)},
  };
  for (const auto& [size, offset, child, expected] : centerCases) {
    const InsetComponent center = InsetComponent::center(size, offset, redRect(child));
    EXPECT_EQ(center.insets(), expected);
    EXPECT_EQ(center.size(), size);
    EXPECT_EQ(center.label(), InsetComponentLabel::center);
  }
  // Insets wider than the size hand the closure a negative width.
  const InsetComponent tight = InsetComponent::padding(EdgeInsets(0, 6, 0, 6), Size(10, 10), [&](const Size& inner) {
    asked = inner;
    return redRect(Size(1, 1));
  });
  EXPECT_EQ(asked, Size(-2, 10));
  EXPECT_EQ(tight.size(), Size(10, 10));
}

TEST(InsetComponent, MovesTheChildAndCutsAtTheChildsBounds) {
  const InsetComponent margin = InsetComponent::margin(EdgeInsets(2, 3, 4, 5), redRect(Size(10, 10)));
  EXPECT_EQ(margin.convertPointToChild(Point(5, 2)), Point::zero);
  EXPECT_EQ(margin.convertPointFromChild(Point::zero), Point(5, 2));
  EXPECT_EQ(margin.convertRectToChild(Rect(6, 3, -1, 1)), Rect(0, 1, 1, 1));
  EXPECT_EQ(margin.convertRectToChild(Rect::null), Rect::null);
  EXPECT_FALSE(margin.requiresRenderOfChildSubtree());
  EXPECT_EQ(margin.generateRenderOperation(childOperations),
            RenderOperation::translate(Vector(5, 2), {RenderOperation::clip(Mask::rect(Rect(0, 0, 10, 10)), childOperations)}));
  EXPECT_EQ(margin.debugDescription(),
            "margin(insets=" + EdgeInsets(2, 3, 4, 5).debugDescription() + ", bounds=(x=0.0, y=0.0, w=18.0, h=16.0))");
}

TEST(InsetComponent, LabelsByRawValue) {
  for (InsetComponentLabel label : {InsetComponentLabel::padding, InsetComponentLabel::margin, InsetComponentLabel::center})
    EXPECT_EQ(insetComponentLabel(toString(label)), label);
  EXPECT_EQ(insetComponentLabel("overlay"), std::nullopt);
}

TEST(HitAreaComponent, ReportsItsHitAreaAndDrawsItsChildClipped) {
  const HitAreaComponent hitArea(ElementHit{7}, redRect(Size(10, 10)));
  EXPECT_EQ(hitArea.size(), Size(10, 10));
  EXPECT_EQ(hitArea.convertPointToChild(Point(3, 4)), Point(3, 4));
  ASSERT_NE(hitArea.hitArea().getIf<ElementHit>(), nullptr);
  EXPECT_EQ(hitArea.hitArea().getIf<ElementHit>()->element, 7);
  EXPECT_EQ(hitArea.hitArea().getIf<int>(), nullptr);
  EXPECT_EQ(hitArea.generateRenderOperation(childOperations),
            RenderOperation::clip(Mask::rect(Rect(0, 0, 10, 10)), childOperations));
  EXPECT_EQ(hitArea.debugDescription(), "hitArea(ElementHit(element=7), bounds=(x=0.0, y=0.0, w=10.0, h=10.0))");
  EXPECT_EQ(AnyHitArea(ElementHit{7}), AnyHitArea(ElementHit{7}));
  EXPECT_NE(AnyHitArea(ElementHit{7}), AnyHitArea(ElementHit{8}));
}

TEST(ClipComponent, ClipsDrawingToItsMaskOnly) {
  const Mask mask = Mask::ellipse(Ellipse(Rect(0, 0, 4, 4)));
  const ClipComponent clip(mask, redRect(Size(10, 6)));
  EXPECT_EQ(clip.size(), Size(10, 6)) << "the child's, whatever the mask";
  EXPECT_EQ(clip.convertPointToChild(Point(8, 5)), Point(8, 5));
  EXPECT_EQ(clip.convertRectFromChild(Rect(1, 2, 3, 4)), Rect(1, 2, 3, 4));
  EXPECT_TRUE(clip.requiresRenderOfChildSubtree());
  EXPECT_EQ(clip.generateRenderOperation(childOperations), RenderOperation::clip(mask, childOperations));
  EXPECT_EQ(clip.debugDescription(), "clip(mask=" + valueText(mask) + ", bounds=(x=0.0, y=0.0, w=10.0, h=6.0))");

  // Nested clips give nested clip operations, the outer one first.
  const ClipComponent outer(Mask::rect(Rect(0, 0, 5, 5)), clip);
  const RenderOperation inner = clip.generateRenderOperation(childOperations);
  EXPECT_EQ(outer.generateRenderOperation({inner}), RenderOperation::clip(Mask::rect(Rect(0, 0, 5, 5)), {inner}));
}

}  // namespace
}  // namespace vellox
