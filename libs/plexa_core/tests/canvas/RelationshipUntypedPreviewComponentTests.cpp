#include "plexa_core/canvas/RelationshipUntypedPreviewComponent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RelationshipCanvasGeometryTestSupport.h"
#include "RelationshipLabelTestSupport.h"
#include "plexa_core/canvas/RelationshipCanvasGeometryComputation.h"
#include "vellox/scene/PrimitiveComponent.h"
#include "vellox/scene/StrokeStyle.h"

namespace plexa_core {
// Named, not anonymous: the helpers of each test file stay apart in a unity build.
namespace relationship_untyped_preview_tests {

namespace rlt = relationship_label_test;
using namespace relationship_geometry_test;
using plexa_model::RelationshipGeometry;
using Instance = RelationshipUntypedPreviewPathInstance;

RelationshipUntypedPreviewDescriptor untypedToCenters(Route route) {
  return {RelationshipGeometry(std::move(route)), RelationshipEndInteractiveAttachmentDescriptor::extendedToCenter(),
          RelationshipEndInteractiveAttachmentDescriptor::extendedToCenter()};
}

// A path in the preview's coordinates, back in canvas coordinates.
std::vector<vellox::Point> untypedCanvasPoints(const vellox::AbsoluteLayout<RelationshipUntypedPreviewComponentLayout>& preview,
                                               const RelationshipUntypedPreviewComponentLayout::PathLayout& line) {
  return pathPoints(line.relativeLayout().path().translated(
      vellox::Vector(preview.position().x + line.position().x, preview.position().y + line.position().y)));
}

// Four units along y = 0 drawn into both centres: the path is (0, 0)–(72, 0) at zoom 1, and the
// preview is the outer line's frame, 5z high.
TEST(RelationshipUntypedPreview, AStraightRouteIsTheSegmentGrownByTheOuterWidth) {
  for (const float z : {1.0f, 2.0f}) {
    SCOPED_TRACE(z);
    const auto preview = RelationshipUntypedPreviewComponentLayout::computeFor(
        untypedToCenters(relationshipRouteThrough({{0, 0}, {4, 0}})), rlt::scaleContext(z, z));
    const float length = 72 * z;
    EXPECT_EQ(preview.frame(), vellox::Rect(-2.5f * z, -2.5f * z, length + 5 * z, 5 * z));

    const auto& outer = preview.relativeLayout().outerPathLayout();
    const auto& inner = preview.relativeLayout().innerPathLayout();
    EXPECT_EQ(outer.frame(), vellox::Rect(0, 0, length + 5 * z, 5 * z));
    EXPECT_EQ(inner.frame(), vellox::Rect(1.5f * z, 1.5f * z, length + 2 * z, 2 * z));
    EXPECT_EQ(outer.relativeLayout().strokeWidth(), 5 * z);
    EXPECT_EQ(inner.relativeLayout().strokeWidth(), 2 * z);
    const std::vector<vellox::Point> segment{{0, 0}, {length, 0}};
    EXPECT_EQ(untypedCanvasPoints(preview, outer), segment);
    EXPECT_EQ(untypedCanvasPoints(preview, inner), segment);
  }
}

// The widths follow the dimension factor, the positions the zoom factor.
TEST(RelationshipUntypedPreview, TheLineWidthsFollowTheDimensionFactor) {
  const auto preview = RelationshipUntypedPreviewComponentLayout::computeFor(
      untypedToCenters(relationshipRouteThrough({{0, 0}, {4, 0}})), rlt::scaleContext(1, 2));
  EXPECT_EQ(preview.relativeLayout().outerPathLayout().relativeLayout().strokeWidth(), 10);
  EXPECT_EQ(preview.relativeLayout().innerPathLayout().relativeLayout().strokeWidth(), 4);
  EXPECT_EQ(preview.frame(), vellox::Rect(-5, -5, 82, 10));
}

// One unit of 10 points at 1.5 is 15 long, and two detached ends each give up 5 × 1.5 of it: both
// path points are (7.5, 0), and the preview is a square of 5z around that point.
TEST(RelationshipUntypedPreview, APathWhosePointsCoincideIsASquareAroundThem) {
  const float z = 1.5f;
  const RelationshipUntypedPreviewDescriptor descriptor{RelationshipGeometry(relationshipRouteThrough({{0, 0}, {1, 0}})),
                                                        RelationshipEndInteractiveAttachmentDescriptor::detached(),
                                                        RelationshipEndInteractiveAttachmentDescriptor::detached()};
  const auto preview = RelationshipUntypedPreviewComponentLayout::computeFor(descriptor, rlt::scaleContext(z, z, 10));
  ASSERT_EQ(untypedCanvasPoints(preview, preview.relativeLayout().outerPathLayout()),
            (std::vector<vellox::Point>{{7.5f, 0}, {7.5f, 0}}));
  EXPECT_EQ(preview.frame(), vellox::Rect(7.5f - 2.5f * z, -2.5f * z, 5 * z, 5 * z));
  EXPECT_EQ(preview.relativeLayout().outerPathLayout().frame(), vellox::Rect(0, 0, 5 * z, 5 * z));
  EXPECT_EQ(preview.relativeLayout().innerPathLayout().frame(), vellox::Rect(1.5f * z, 1.5f * z, 2 * z, 2 * z));
}

// Whatever the ends, the path is the one a relationship without heads would have, and the inner
// line always sits 1.5z inside the outer one.
TEST(RelationshipUntypedPreview, TheEndsStopWhereARelationshipWithoutHeadsStops) {
  const GridRect source(0, 0, 4, 4);
  const GridRect target(10, 6, 4, 4);
  const CanvasScaleContext context = rlt::scaleContext(1.25f, 1.25f);
  const RelationshipUntypedPreviewDescriptor descriptor{
      RelationshipGeometry(relationshipRouteThrough({{4, 2}, {7, 2}, {7, 8}, {10, 8}})),
      attachedAtEdge(source, GridRectEdge::right), attachedAtEdge(target, GridRectEdge::left)};
  const auto preview = RelationshipUntypedPreviewComponentLayout::computeFor(descriptor, context);
  const vellox::Path expected = RelationshipCanvasGeometryComputation(context).computeCanvasPath(
      descriptor.geometry.route(), plexa_model::RelationshipHeadKind::none, plexa_model::RelationshipHeadKind::none,
      descriptor.sourceAttachmentDescriptor, descriptor.targetAttachmentDescriptor);
  EXPECT_EQ(untypedCanvasPoints(preview, preview.relativeLayout().outerPathLayout()), pathPoints(expected));
  EXPECT_EQ(preview.relativeLayout().outerPathLayout().position(), vellox::Point::zero);
  EXPECT_EQ(preview.relativeLayout().innerPathLayout().position(), vellox::Point(1.875f, 1.875f));
  EXPECT_EQ(preview.frame(), expected.boundingRect().insetting(-2.5f * 1.25f));
}

// Outer, then inner over it; each stroked round in its theme colour, alpha as the theme has it.
TEST(RelationshipUntypedPreview, TheComponentStrokesTheWideLineThenTheNarrowOneInTheThemeColours) {
  plexa_model::ThemeValues theme = rlt::distinctTheme();
  theme.untypedObjectPreviewStrokeColor = plexa_model::ThemeColor(0.2, 0.3, 0.4, 0.35);
  theme.untypedObjectPreviewFillColor = plexa_model::ThemeColor(0.9, 0.8, 0.7, 0.6);
  const auto layout = RelationshipUntypedPreviewComponentLayout::computeFor(
      untypedToCenters(relationshipRouteThrough({{0, 0}, {4, 0}, {4, 3}})), rlt::scaleContext(1, 1));
  const RelationshipUntypedPreviewComponent component(layout.relativeLayout(), theme);

  const auto& composite = rlt::composite(component);
  EXPECT_EQ(composite.size(), layout.size());
  const auto& children = composite.childComponents();
  ASSERT_EQ(children.size(), 2u);
  struct Case {
    Instance instance;
    const RelationshipUntypedPreviewComponentLayout::PathLayout& layout;
    vellox::Color color;
  };
  const Case cases[] = {{Instance::outer, layout.relativeLayout().outerPathLayout(), vellox::Color(0.2, 0.3, 0.4, 0.35)},
                        {Instance::inner, layout.relativeLayout().innerPathLayout(), vellox::Color(0.9, 0.8, 0.7, 0.6)}};
  for (std::size_t index = 0; index < 2; ++index) {
    const Case& c = cases[index];
    SCOPED_TRACE(std::string(toString(c.instance)));
    EXPECT_EQ(children[index].position(), c.layout.position());
    const auto& line = rlt::custom<RelationshipUntypedPreviewPathComponent>(children[index]);
    EXPECT_EQ(line.pathInstance(), c.instance);
    EXPECT_EQ(line.layout(), c.layout.relativeLayout());
    const auto& path = line.component().builtinComponent().as<vellox::PrimitiveComponent>().as<vellox::PathComponent>();
    EXPECT_EQ(path.path(), c.layout.relativeLayout().path());
    EXPECT_EQ(path.size(), c.layout.size());
    EXPECT_FALSE(path.fillStyle().has_value());
    ASSERT_TRUE(path.strokeStyle().has_value());
    EXPECT_EQ(*path.strokeStyle(), vellox::StrokeStyle(c.color, c.layout.relativeLayout().strokeWidth(), vellox::LineCap::round,
                                                       vellox::LineJoin::round(), std::nullopt));
  }
}

}  // namespace relationship_untyped_preview_tests
}  // namespace plexa_core
