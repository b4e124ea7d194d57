#include "plexa_core/canvas/RelationshipSourceHoverPreviewCanvasObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "plexa_core/canvas/CanvasObjectIdentifiers.h"
#include "plexa_core/canvas/DynamicColorableCanvasObject.h"
#include "plexa_core/canvas/ElementCanvasGeometryComputation.h"
#include "plexa_core/canvas/RelationshipInteractionPreviewComponent.h"
#include "plexa_core/canvas/RelationshipInteractionPreviewComponentLayout.h"
#include "RelationshipCanvasGeometryTestSupport.h"
#include "vellox/scene/Component.h"
#include "vellox/scene/CompositeComponent.h"

namespace plexa_core {
// Named, not anonymous: the helpers of each test file stay apart in a unity build.
namespace relationship_source_hover_preview_tests {

using namespace relationship_geometry_test;
using plexa_model::ElementAnchor;
using plexa_model::ElementInteractiveAnchor;

const RelationshipEndInteractiveAnchorAttachmentDescriptor hoveredRightAnchor =
    anchorDescriptor(GridRect(0, 0, 5, 6), ElementInteractiveAnchor::edge(ElementAnchor(GridRectEdge::right)));

std::shared_ptr<const DynamicColorSet> hoverTestColorSet(const vellox::Color& handleColour) {
  return std::make_shared<const DynamicColorSet>(
      DynamicColorSet{{vellox::Color::clear, handleColour}, {vellox::Color::clear, vellox::Color(1, 0, 0, 1)}});
}

RelationshipSourceHoverPreviewCanvasObject hoverPreview(const RelationshipEndInteractiveAnchorAttachmentDescriptor& anchor,
                                                        float zoom, const vellox::Color& handleColour) {
  return RelationshipSourceHoverPreviewCanvasObject(
      {anchor}, std::make_shared<const plexa_model::ThemeValues>(plexa_model::DefaultBuiltinTheme::shared()->values()),
      hoverTestColorSet(handleColour), scaleContextAtZoom(zoom));
}

const RelationshipSourceHoverPreviewComponent& hoverComponentOf(const vellox::AbsoluteComponent& component) {
  return dynamic_cast<const RelationshipSourceHoverPreviewComponent&>(component.component().customComponent());
}

// At h = 1 the 17 × 11 stub and dot around the anchor point P grow by 3 on three sides and 4
// below: the preview lies at P − (8.5, 8.5), 23 × 18.
TEST(RelationshipSourceHoverPreview, LayoutIsTheShadowedStubAtTheShadowedFramesCorner) {
  const CanvasScaleContext context = scaleContextAtZoom(1);
  const vellox::Point p = ElementCanvasGeometryComputation(context).computeCanvasPoint(
      hoveredRightAnchor.interactiveAnchor, hoveredRightAnchor.elementGeometry, hoveredRightAnchor.elementShape);
  const auto layout = RelationshipSourceHoverPreviewComponentLayout::computeFor({hoveredRightAnchor}, context);
  EXPECT_NEAR(layout.position().x, p.x - 8.5f, 1e-4);
  EXPECT_NEAR(layout.position().y, p.y - 8.5f, 1e-4);
  EXPECT_EQ(layout.size(), vellox::Size(23, 18));

  const auto& shadowed = layout.relativeLayout().interactionPreviewLayout();
  EXPECT_EQ(shadowed.position(), vellox::Point::zero);
  EXPECT_EQ(shadowed.relativeLayout().shadowLayout(), vellox::ShadowLayout(-1.0f, 3.0f));
  EXPECT_EQ(shadowed.relativeLayout().wrappedLayout(),
            RelationshipInteractionPreviewInnerComponentLayout::computeFor(
                RelationshipInteractionPreviewDescriptor::sourceSelection(hoveredRightAnchor), context)
                .relativeLayout());
}

// A zoom change redraws with the new h and the new stub length, the descriptor unchanged.
TEST(RelationshipSourceHoverPreview, RescalesWithTheZoom) {
  RelationshipSourceHoverPreviewCanvasObject preview = hoverPreview(hoveredRightAnchor, 1, vellox::Color(0, 0, 1, 1));
  ScalableCanvasObject& scalable = preview;
  scalable.setScaleContext(scaleContextAtZoom(2.7f));
  const vellox::AbsoluteComponent component = preview.provideComponent();
  const auto& shadowed = hoverComponentOf(component).layout().interactionPreviewLayout().relativeLayout();
  EXPECT_EQ(shadowed.shadowLayout().offset(), vellox::Vector(0, -2.55f));
  EXPECT_FLOAT_EQ(shadowed.shadowLayout().blur(), 7.65f);
  const auto& background = shadowed.wrappedLayout().backgroundLayout().relativeLayout();
  EXPECT_FLOAT_EQ(background.pathLayout().relativeLayout().strokeWidth(), 12.75f);
  const std::vector<vellox::Point> stub = pathPoints(background.pathLayout().relativeLayout().path());
  ASSERT_EQ(stub.size(), 2u);
  EXPECT_NEAR(stub[1].x - stub[0].x, 24.3f, 1e-4);
  EXPECT_EQ(component.position(), RelationshipSourceHoverPreviewComponentLayout::computeFor(
                                      {hoveredRightAnchor}, scaleContextAtZoom(2.7f)).position());
}

// The hover look takes its inner colour from the theme, so the colour set never shows.
TEST(RelationshipSourceHoverPreview, DrawsTheHoverAppearanceWhateverTheColourSet) {
  const vellox::AbsoluteComponent blue = hoverPreview(hoveredRightAnchor, 1, vellox::Color(0, 0, 1, 1)).provideComponent();
  const vellox::AbsoluteComponent green = hoverPreview(hoveredRightAnchor, 1, vellox::Color(0, 1, 0, 1)).provideComponent();
  const auto& composite = hoverComponentOf(blue).component().builtinComponent().as<vellox::CompositeComponent>();
  ASSERT_EQ(composite.childComponents().size(), 1u);
  const auto& preview =
      dynamic_cast<const RelationshipInteractionPreviewComponent&>(composite.childComponents()[0].component().customComponent());
  EXPECT_EQ(preview.appearance(), RelationshipInteractionPreviewAppearance::hover);
  EXPECT_EQ(blue.component().customComponent(), green.component().customComponent());
}

// One fixed identifier; scalable and themeable, but a change of the system colours does not
// reach it.
TEST(RelationshipSourceHoverPreview, FixedIdentifierAndNotDynamicColourable) {
  const RelationshipSourceHoverPreviewCanvasObject preview = hoverPreview(hoveredRightAnchor, 1, vellox::Color(0, 0, 1, 1));
  const RelationshipSourceHoverPreviewCanvasObject centre = hoverPreview(
      anchorDescriptor(GridRect(3, 3, 2, 2), ElementInteractiveAnchor::center()), 1.9f, vellox::Color(0, 1, 0, 1));
  EXPECT_EQ(preview.identifier().rawValue(), "relationshipSourceHoverPreview");
  EXPECT_EQ(&preview.identifier(), &centre.identifier());
  EXPECT_EQ(&preview.identifier(), &canvas_object_identifier::relationshipSourceHoverPreview());

  const vellox::CanvasObject& object = preview;
  EXPECT_NE(dynamic_cast<const ScalableCanvasObject*>(&object), nullptr);
  EXPECT_NE(dynamic_cast<const ThemeableCanvasObject*>(&object), nullptr);
  EXPECT_EQ(dynamic_cast<const DynamicColorableCanvasObject*>(&object), nullptr);

  const vellox::AnyCanvasObject themed = preview.withThemeValues(
      std::make_shared<const plexa_model::ThemeValues>(plexa_model::DefaultBuiltinTheme::shared()->values()));
  ASSERT_NE(themed.getIf<RelationshipSourceHoverPreviewCanvasObject>(), nullptr);
  EXPECT_EQ(themed.getIf<RelationshipSourceHoverPreviewCanvasObject>()->dynamicColorSet(), preview.dynamicColorSet());
}

}  // namespace relationship_source_hover_preview_tests
}  // namespace plexa_core
