#include "plexa_core/canvas/RelationshipTypedPreviewComponent.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "RelationshipCanvasGeometryTestSupport.h"
#include "RelationshipLabelTestSupport.h"
#include "plexa_core/canvas/RelationshipContourComponent.h"
#include "plexa_core/test_support/FakeTextMeasurer.h"
#include "vellox/scene/ContainerComponent.h"

namespace plexa_core {
// Named, not anonymous: the helpers of each test file stay apart in a unity build.
namespace relationship_typed_preview_tests {

namespace rlt = relationship_label_test;
using namespace relationship_geometry_test;
using plexa_model::GridSize;
using plexa_model::RelationshipHeadKind;
using plexa_model::RelationshipLabelCaption;
using plexa_model::RelationshipLabelGeometry;
using plexa_model::SubGridPoint;
using Kind = RelationshipTypedPreviewKind;

const GridRect typedSourceFrame(0, 0, 4, 4);
const GridRect typedTargetFrame(12, 6, 4, 4);

// Dashed, an open arrow at the target, from the right edge of one element to the left edge of
// the other.
RelationshipTypedPreviewDescriptor typedDescriptor(Kind kind,
                                                   std::optional<RelationshipLabelPreviewDescriptor> label = std::nullopt) {
  plexa_model::RelationshipTypeAttributes attributes;
  attributes.lineStyle = plexa_model::RelationshipLineStyle::dashed;
  attributes.targetHeadKind = RelationshipHeadKind::arrowFilled;
  return {kind,
          plexa_model::RelationshipGeometry(relationshipRouteThrough({{4, 2}, {8, 2}, {8, 8}, {12, 8}})),
          attachedAtEdge(typedSourceFrame, GridRectEdge::right),
          attachedAtEdge(typedTargetFrame, GridRectEdge::left),
          attributes,
          std::move(label)};
}

vellox::AbsoluteLayout<RelationshipContourComponentLayout> expectedContour(const RelationshipTypedPreviewDescriptor& d,
                                                                           const CanvasScaleContext& context) {
  return RelationshipContourComponentLayout::computeFor(d.geometry.route(), d.typeAttributes, d.sourceAttachmentDescriptor,
                                                        d.targetAttachmentDescriptor, context);
}

const RelationshipLabelPreviewDescriptor duplicatedFarUpLeft = RelationshipLabelPreviewDescriptor::duplication(
    {RelationshipLabelDuplicationGeometrySpecification::existing(RelationshipLabelGeometry(SubGridPoint(-6, -4), GridSize(2, 1))),
     RelationshipLabelCaption("owns")});

TEST(RelationshipTypedPreview, WithoutALabelThePreviewIsTheContour) {
  const test_support::FakeTextMeasurer measurer;
  for (const float zoom : {1.0f, 2.7f}) {
    SCOPED_TRACE(zoom);
    const CanvasScaleContext context = scaleContextAtZoom(zoom);
    const RelationshipTypedPreviewDescriptor descriptor = typedDescriptor(Kind::typeEditor);
    const auto layout = RelationshipTypedPreviewComponentLayout::computeFor(descriptor, context, measurer);
    const auto contour = expectedContour(descriptor, context);

    EXPECT_EQ(layout.frame(), contour.frame());
    EXPECT_EQ(layout.relativeLayout().contourLayout().position(), vellox::Point::zero);
    EXPECT_EQ(layout.relativeLayout().contourLayout().relativeLayout(), contour.relativeLayout());
    EXPECT_FALSE(layout.relativeLayout().labelPreviewLayout().has_value());

    const RelationshipTypedPreviewComponent component(layout.relativeLayout(), descriptor,
                                                      distinctRelationshipThemeValues());
    const auto& composite = rlt::composite(component);
    ASSERT_EQ(composite.childComponents().size(), 1u);
    EXPECT_EQ(rlt::custom<RelationshipContourComponent>(composite.childComponents()[0]),
              RelationshipContourComponent(contour.relativeLayout(), descriptor.typeAttributes,
                                           distinctRelationshipThemeValues()));
  }
  EXPECT_TRUE(measurer.measureQuestions().empty());
}

// A label up and left of the route takes the preview's origin; the contour keeps its canvas place
// at a positive offset, and the label's layout is the label preview's own.
TEST(RelationshipTypedPreview, ALabelPastTheContourMovesTheOriginToItsEdge) {
  const test_support::FakeTextMeasurer measurer;
  const CanvasScaleContext context = scaleContextAtZoom(1);
  const RelationshipTypedPreviewDescriptor descriptor = typedDescriptor(Kind::canvasEditedType, duplicatedFarUpLeft);
  const auto layout = RelationshipTypedPreviewComponentLayout::computeFor(descriptor, context, measurer);
  const auto contour = expectedContour(descriptor, context);
  const auto label = RelationshipLabelPreviewComponentLayout::computeFor(duplicatedFarUpLeft, descriptor.geometry,
                                                                         descriptor.typeAttributes, context, measurer);

  EXPECT_EQ(layout.position(), label.position());
  EXPECT_EQ(layout.frame(), vellox::Rect::formingUnionOf(std::vector{contour.frame(), label.frame()}));
  ASSERT_TRUE(layout.relativeLayout().labelPreviewLayout().has_value());
  EXPECT_EQ(layout.relativeLayout().labelPreviewLayout()->position(), vellox::Point::zero);
  EXPECT_EQ(layout.relativeLayout().labelPreviewLayout()->relativeLayout(), label.relativeLayout());
  const vellox::Point contourOffset = layout.relativeLayout().contourLayout().position();
  EXPECT_GT(contourOffset.x, 0);
  EXPECT_GT(contourOffset.y, 0);
  EXPECT_EQ(layout.relativeLayout().contourLayout().translated(layout.position().vector()), contour);
}

TEST(RelationshipTypedPreview, TheKindChangesNoLayoutAndFadesOnlyATypePickedOnTheCanvas) {
  const test_support::FakeTextMeasurer measurer;
  const CanvasScaleContext context = scaleContextAtZoom(1.45f);
  const plexa_model::RelationshipThemeValues theme = distinctRelationshipThemeValues();
  const auto sample = RelationshipLabelPreviewDescriptor::sample("ships to");
  const auto reference = RelationshipTypedPreviewComponentLayout::computeFor(
      typedDescriptor(Kind::canvasDragDuplication, sample), context, measurer);
  const RelationshipTypedPreviewComponent plain(reference.relativeLayout(), typedDescriptor(Kind::typeEditor, sample), theme);

  for (const Kind kind : {Kind::canvasDragDuplication, Kind::canvasSelectedType, Kind::canvasEditedType, Kind::typeEditor}) {
    SCOPED_TRACE(std::string(toString(kind)));
    const RelationshipTypedPreviewDescriptor descriptor = typedDescriptor(kind, sample);
    const auto layout = RelationshipTypedPreviewComponentLayout::computeFor(descriptor, context, measurer);
    EXPECT_EQ(layout, reference);

    const RelationshipTypedPreviewComponent component(layout.relativeLayout(), descriptor, theme);
    EXPECT_EQ(component.size(), layout.size());
    EXPECT_EQ(component.kind(), kind);
    if (kind == Kind::canvasSelectedType) {
      const auto& transparent =
          component.component().builtinComponent().as<vellox::ContainerComponent>().as<vellox::TransparentComponent>();
      EXPECT_EQ(transparent.alpha(), 0.4);
      // Contour and label together, coloured as for any other kind.
      EXPECT_EQ(transparent.component(), plain.component());
      EXPECT_EQ(transparent.component().builtinComponent().as<vellox::CompositeComponent>().childComponents().size(), 2u);
    } else {
      EXPECT_EQ(component.component(), plain.component());
    }
  }
}

// The label preview is drawn over the contour with the caption of its case, the type's label style
// and the same theme values.
TEST(RelationshipTypedPreview, TheLabelPreviewGetsTheCaptionOfItsCase) {
  const test_support::FakeTextMeasurer measurer;
  const CanvasScaleContext context = scaleContextAtZoom(1);
  const plexa_model::RelationshipThemeValues theme = distinctRelationshipThemeValues();
  struct Case {
    RelationshipLabelPreviewDescriptor label;
    RelationshipLabelCaptionDescriptor caption;
  };
  const Case cases[] = {
      {RelationshipLabelPreviewDescriptor::sample("ships to"), RelationshipLabelCaptionDescriptor::previewSample("ships to")},
      {duplicatedFarUpLeft, RelationshipLabelCaptionDescriptor::previewDuplicated(RelationshipLabelCaption("owns"))}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.label.caseName()));
    RelationshipTypedPreviewDescriptor descriptor = typedDescriptor(Kind::canvasEditedType, c.label);
    descriptor.typeAttributes.labelStyle.fontOptions = plexa_model::ObjectFontOptions(plexa_model::ObjectFontOptions::code);
    const auto layout = RelationshipTypedPreviewComponentLayout::computeFor(descriptor, context, measurer);
    const RelationshipTypedPreviewComponent component(layout.relativeLayout(), descriptor, theme);

    const auto& children = rlt::composite(component).childComponents();
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children[0].position(), layout.relativeLayout().contourLayout().position());
    EXPECT_NO_THROW((void)rlt::custom<RelationshipContourComponent>(children[0]));
    const auto& labelLayout = *layout.relativeLayout().labelPreviewLayout();
    EXPECT_EQ(children[1].position(), labelLayout.position());
    const auto& label = rlt::custom<RelationshipLabelPreviewComponent>(children[1]);
    EXPECT_EQ(label.captionDescriptor(), c.caption);
    EXPECT_EQ(label, RelationshipLabelPreviewComponent(labelLayout.relativeLayout(), c.caption,
                                                       descriptor.typeAttributes.labelStyle, theme));
  }
}

// A layout and a descriptor that disagree about the label draw the contour alone, either way.
TEST(RelationshipTypedPreview, ALabelOnlyOneSideHasIsLeftOut) {
  const test_support::FakeTextMeasurer measurer;
  const CanvasScaleContext context = scaleContextAtZoom(1);
  const auto withLabel = typedDescriptor(Kind::canvasEditedType, RelationshipLabelPreviewDescriptor::sample("x"));
  const auto withoutLabel = typedDescriptor(Kind::canvasEditedType);
  const auto layoutWithLabel = RelationshipTypedPreviewComponentLayout::computeFor(withLabel, context, measurer);
  const auto layoutWithoutLabel = RelationshipTypedPreviewComponentLayout::computeFor(withoutLabel, context, measurer);

  const std::pair<const vellox::AbsoluteLayout<RelationshipTypedPreviewComponentLayout>*,
                  const RelationshipTypedPreviewDescriptor*>
      mismatches[] = {{&layoutWithLabel, &withoutLabel}, {&layoutWithoutLabel, &withLabel}};
  for (const auto& [layout, descriptor] : mismatches) {
    const RelationshipTypedPreviewComponent component(layout->relativeLayout(), *descriptor,
                                                      distinctRelationshipThemeValues());
    const auto& children = rlt::composite(component).childComponents();
    ASSERT_EQ(children.size(), 1u);
    EXPECT_EQ(children[0].position(), layout->relativeLayout().contourLayout().position());
    EXPECT_NO_THROW((void)rlt::custom<RelationshipContourComponent>(children[0]));
  }
}

}  // namespace relationship_typed_preview_tests
}  // namespace plexa_core
