#include "plexa_core/canvas/RelationshipLabelPreviewComponent.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "RelationshipCanvasGeometryTestSupport.h"
#include "RelationshipLabelTestSupport.h"
#include "plexa_core/canvas/CanvasConvertors.h"
#include "plexa_core/test_support/FakeTextMeasurer.h"
#include "vellox/scene/TextMeasurement.h"

namespace plexa_core {
// Named, not anonymous: the helpers of each test file stay apart in a unity build.
namespace relationship_label_preview_tests {

namespace rlt = relationship_label_test;
using plexa_model::GridSize;
using plexa_model::RelationshipLabelCaption;
using plexa_model::RelationshipLabelGeometry;
using plexa_model::SubGridPoint;
using relationship_geometry_test::relationshipRouteThrough;

// Eight units along y = 0: its half-length point is (4, 0), (8, 0) in half units.
plexa_model::RelationshipGeometry labelPreviewStraightRoute() {
  return plexa_model::RelationshipGeometry(relationshipRouteThrough({{0, 0}, {8, 0}}));
}

// Up, right and down: half its length (ten of twenty units) lies in the middle of the top segment.
plexa_model::RelationshipGeometry labelPreviewBentRoute() {
  return plexa_model::RelationshipGeometry(relationshipRouteThrough({{2, 10}, {2, 4}, {10, 4}, {10, 10}}));
}

plexa_model::RelationshipTypeAttributes labelPreviewAttributes() {
  plexa_model::RelationshipTypeAttributes attributes;
  attributes.labelStyle.fontOptions = plexa_model::ObjectFontOptions(plexa_model::ObjectFontOptions::bold);
  return attributes;
}

// The document's levels at the level of the factor.
CanvasScaleContext labelPreviewContextAtLevel(std::int64_t index) {
  const CanvasZoomLevelScale& levels = CanvasZoomLevelScale::default_();
  return CanvasScaleContext(CanvasScale{CanvasZoom{levels, *levels.level(index), std::nullopt}, 18});
}

RelationshipLabelPreviewDescriptor duplicationOf(RelationshipLabelDuplicationGeometrySpecification specification,
                                                 const char* caption = "ships to") {
  return RelationshipLabelPreviewDescriptor::duplication({std::move(specification), RelationshipLabelCaption(caption)});
}

// The body in canvas coordinates, as the preview places it.
RelationshipLabelPreviewComponentLayout::BodyLayout absoluteBody(
    const vellox::AbsoluteLayout<RelationshipLabelPreviewComponentLayout>& preview) {
  return preview.relativeLayout().bodyLayout().translated(preview.position().vector());
}

TEST(RelationshipLabelPreview, CaptionDescriptorsFollowThePreviewCase) {
  EXPECT_EQ(captionDescriptorForLabelPreview(RelationshipLabelPreviewDescriptor::sample("ships to")),
            RelationshipLabelCaptionDescriptor::previewSample("ships to"));
  EXPECT_EQ(captionDescriptorForLabelPreview(duplicationOf(RelationshipLabelDuplicationGeometrySpecification::initial(), "owns")),
            RelationshipLabelCaptionDescriptor::previewDuplicated(RelationshipLabelCaption("owns")));
}

// A sample sits on the route's half-length point with the size measured at the base zoom level:
// "ab" is 14 points, one line, one unit raised to the minimum of 2 × 1.
TEST(RelationshipLabelPreview, ASampleIsPlacedLikeANewLabelWithoutConnectionLine) {
  const test_support::FakeTextMeasurer measurer(7);
  const CanvasScaleContext context = rlt::scaleContext(1, 1);
  const auto preview = RelationshipLabelPreviewComponentLayout::computeFor(
      RelationshipLabelPreviewDescriptor::sample("ab"), labelPreviewStraightRoute(), labelPreviewAttributes(), context,
      measurer);

  const RelationshipLabelGeometry expected(SubGridPoint(8, 0), GridSize(2, 1));
  EXPECT_EQ(absoluteBody(preview), RelationshipLabelBodyComponentLayout::computeFor(
                                       expected, RelationshipLabelCaptionDescriptor::previewSample("ab"), context));
  EXPECT_FALSE(preview.relativeLayout().connectionLineLayout().has_value());
  // The label frame (54, −9, 36, 18) grown by 3: the preview is the body.
  EXPECT_EQ(preview.frame(), vellox::Rect(51, -12, 42, 24));
  EXPECT_EQ(preview.relativeLayout().bodyLayout().position(), vellox::Point::zero);
  EXPECT_EQ(preview.size(), preview.relativeLayout().bodyLayout().size());
  // Measured in the label style, within ten units at the base level.
  ASSERT_EQ(measurer.measureQuestions().size(), 1u);
  EXPECT_EQ(measurer.measureQuestions()[0].text.string(), "ab");
  EXPECT_EQ(measurer.measureQuestions()[0].widthConstraint, vellox::TextWidthConstraint::max(180));
}

// A long sample wraps within ten units whatever the zoom: 21 characters (147 points) on the first
// line, 10 on the second, so 9 × 2 units at every level; only the canvas layout scales.
TEST(RelationshipLabelPreview, ALongSampleIsMeasuredWithinTenUnitsAtTheBaseLevelAtEveryZoom) {
  const auto sample = RelationshipLabelPreviewDescriptor::sample("aaaaaaaaaa bbbbbbbbbb cccccccccc");
  const RelationshipLabelGeometry expected(SubGridPoint(8, 0), GridSize(9, 2));
  for (const std::int64_t level : {3, 7}) {
    const CanvasScaleContext context = labelPreviewContextAtLevel(level);
    SCOPED_TRACE(context.scale.zoomFactor());
    const test_support::FakeTextMeasurer measurer(7);
    const auto preview = RelationshipLabelPreviewComponentLayout::computeFor(sample, labelPreviewStraightRoute(),
                                                                             labelPreviewAttributes(), context, measurer);
    ASSERT_EQ(measurer.measureQuestions().size(), 1u);
    EXPECT_EQ(measurer.measureQuestions()[0].widthConstraint, vellox::TextWidthConstraint::max(180));
    EXPECT_EQ(absoluteBody(preview), RelationshipLabelBodyComponentLayout::computeFor(
                                         expected, captionDescriptorForLabelPreview(sample), context));
  }
}

// An existing geometry is kept exactly, on any route, and nothing is measured; the line runs from
// its centre to the route's connection point and the preview covers both.
TEST(RelationshipLabelPreview, ADuplicatedExistingLabelKeepsItsGeometryAndIsConnectedToTheRoute) {
  const RelationshipLabelGeometry existing(SubGridPoint(30, 24), GridSize(3, 1));
  const auto descriptor = duplicationOf(RelationshipLabelDuplicationGeometrySpecification::existing(existing));
  const CanvasScaleContext context = rlt::scaleContext(1.5f, 1.5f);
  for (const auto& route : {labelPreviewStraightRoute(), labelPreviewBentRoute()}) {
    SCOPED_TRACE(route.debugDescription());
    const test_support::FakeTextMeasurer measurer(7);
    const auto preview =
        RelationshipLabelPreviewComponentLayout::computeFor(descriptor, route, labelPreviewAttributes(), context, measurer);

    EXPECT_TRUE(measurer.measureQuestions().empty());
    EXPECT_TRUE(measurer.fitsQuestions().empty());
    EXPECT_EQ(absoluteBody(preview),
              RelationshipLabelBodyComponentLayout::computeFor(
                  existing, RelationshipLabelCaptionDescriptor::previewDuplicated(RelationshipLabelCaption("ships to")),
                  context));
    const auto& line = preview.relativeLayout().connectionLineLayout();
    ASSERT_TRUE(line.has_value());
    const auto expectedLine = RelationshipLabelConnectionLineComponentLayout::computeFor(
        existing, route.connectionPointForLabel(plexa_model::RelationshipLabelPosition::body), context);
    EXPECT_EQ(line->translated(preview.position().vector()), expectedLine);
    EXPECT_EQ(preview.frame(),
              vellox::Rect::formingUnionOf(std::vector{absoluteBody(preview).frame(), expectedLine.frame()}));
  }
}

// On the bent route the line reaches up and left of the label: the preview's origin is the line's,
// and the body sits at a positive offset inside it.
TEST(RelationshipLabelPreview, ALineReachingPastTheBodyMovesTheOriginAndTheBodyWithinIt) {
  const RelationshipLabelGeometry existing(SubGridPoint(30, 24), GridSize(3, 1));
  const test_support::FakeTextMeasurer measurer(7);
  const CanvasScaleContext context = rlt::scaleContext(1, 1);
  const auto preview = RelationshipLabelPreviewComponentLayout::computeFor(
      duplicationOf(RelationshipLabelDuplicationGeometrySpecification::existing(existing)), labelPreviewBentRoute(),
      labelPreviewAttributes(), context, measurer);
  // The connection point (12, 8) half units is (108, 72); the line is grown by 1.
  EXPECT_EQ(preview.position(), vellox::Point(107, 71));
  EXPECT_EQ(preview.relativeLayout().connectionLineLayout()->position(), vellox::Point::zero);
  // The label frame (243, 207, 54, 18) grown by 3.
  EXPECT_EQ(preview.relativeLayout().bodyLayout().position(), vellox::Point(240 - 107, 204 - 71));
}

// Placed afresh, a duplicated label is centred on the route and its zero-length line lies inside
// the body, so the preview is the body's frame.
TEST(RelationshipLabelPreview, ADuplicatedLabelPlacedAfreshHidesItsLineUnderTheBody) {
  const test_support::FakeTextMeasurer measurer(7);
  const CanvasScaleContext context = rlt::scaleContext(1, 1);
  const auto preview = RelationshipLabelPreviewComponentLayout::computeFor(
      duplicationOf(RelationshipLabelDuplicationGeometrySpecification::initial(), "ab"), labelPreviewStraightRoute(),
      labelPreviewAttributes(), context, measurer);

  EXPECT_EQ(measurer.measureQuestions().size(), 1u);
  EXPECT_EQ(preview.frame(), vellox::Rect(51, -12, 42, 24));
  EXPECT_EQ(preview.relativeLayout().bodyLayout().position(), vellox::Point::zero);
  const auto& line = preview.relativeLayout().connectionLineLayout();
  ASSERT_TRUE(line.has_value());
  // A zero-length segment at the centre (72, 0), grown by 1.
  EXPECT_EQ(line->translated(preview.position().vector()).frame(), vellox::Rect(71, -1, 2, 2));
}

TEST(RelationshipLabelPreview, TheComponentDrawsTheLineThenTheBodyOfALabelAtRest) {
  const test_support::FakeTextMeasurer measurer(7);
  const plexa_model::ThemeValues theme = rlt::distinctTheme();
  const plexa_model::RelationshipLabelStyle style = labelPreviewAttributes().labelStyle;
  const CanvasScaleContext context = rlt::scaleContext(1, 1);
  const RelationshipLabelGeometry existing(SubGridPoint(30, 24), GridSize(3, 1));
  const auto duplication = duplicationOf(RelationshipLabelDuplicationGeometrySpecification::existing(existing));
  const auto sample = RelationshipLabelPreviewDescriptor::sample("ab");

  for (const auto& descriptor : {duplication, sample}) {
    SCOPED_TRACE(std::string(descriptor.caseName()));
    const auto layout = RelationshipLabelPreviewComponentLayout::computeFor(descriptor, labelPreviewBentRoute(),
                                                                            labelPreviewAttributes(), context, measurer);
    const RelationshipLabelCaptionDescriptor caption = captionDescriptorForLabelPreview(descriptor);
    const RelationshipLabelPreviewComponent component(layout.relativeLayout(), caption, style, theme.relationshipValues);
    const auto& composite = rlt::composite(component);
    EXPECT_EQ(composite.size(), layout.size());
    const auto& children = composite.childComponents();
    const bool hasLine = descriptor.is<RelationshipLabelPreviewDescriptor::Duplication>();
    ASSERT_EQ(children.size(), hasLine ? 2u : 1u);
    if (hasLine) {
      const auto& lineLayout = *layout.relativeLayout().connectionLineLayout();
      EXPECT_EQ(children[0].position(), lineLayout.position());
      EXPECT_EQ(rlt::custom<RelationshipLabelConnectionLineComponent>(children[0]),
                RelationshipLabelConnectionLineComponent(lineLayout.relativeLayout(), theme.relationshipValues));
    }
    const auto& bodyChild = children.back();
    const auto& bodyLayout = layout.relativeLayout().bodyLayout();
    EXPECT_EQ(bodyChild.position(), bodyLayout.position());
    const auto& body = rlt::custom<RelationshipLabelBodyComponent>(bodyChild);
    EXPECT_EQ(body.appearance(), RelationshipLabelBodyAppearance::forTypedPreview);
    EXPECT_EQ(body, RelationshipLabelBodyComponent(bodyLayout.relativeLayout(), caption, style,
                                                   RelationshipLabelBodyAppearance::forTypedPreview,
                                                   theme.relationshipValues));
  }
}

}  // namespace relationship_label_preview_tests
}  // namespace plexa_core
