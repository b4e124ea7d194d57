#include "plexa_core/canvas/RelationshipDragPreviewComponent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plexa_core/canvas/RelationshipInteractionPreviewComponent.h"
#include "plexa_core/canvas/RelationshipInteractionPreviewComponentLayout.h"
#include "plexa_core/services/DynamicColorSet.h"
#include "RelationshipCanvasGeometryTestSupport.h"
#include "vellox/scene/Component.h"
#include "vellox/scene/CompositeComponent.h"
#include "vellox/scene/ContainerComponent.h"
#include "vellox/scene/PrimitiveComponent.h"

namespace plexa_core {
// Named, not anonymous: the helpers of each test file stay apart in a unity build.
namespace relationship_drag_preview_tests {

using namespace relationship_geometry_test;
using plexa_model::ElementAnchor;
using plexa_model::ElementInteractiveAnchor;

const GridRect dragSourceFrame(0, 0, 4, 4);
const GridRect dragTargetFrame(8, 4, 4, 4);

RelationshipDragPreviewDescriptor dragDescriptor(RelationshipEndInteractiveAttachmentDescriptor target) {
  return {plexa_model::RelationshipGeometry(relationshipRouteThrough({{4, 2}, {6, 2}, {6, 6}, {8, 6}})),
          anchorDescriptor(dragSourceFrame, ElementInteractiveAnchor::edge(ElementAnchor(GridRectEdge::right))),
          std::move(target)};
}

// Whatever the target end, the preview is the interaction preview of that very target selection
// under a shadow of (0, −h) and 3h, and the layout sits at the shadowed frame's corner.
TEST(RelationshipDragPreview, LaysOutTheTargetSelectionUnderItsShadow) {
  const std::vector<std::pair<std::string, RelationshipEndInteractiveAttachmentDescriptor>> targets{
      {"attached", attachedAtEdge(dragTargetFrame, GridRectEdge::left)},
      {"detached", RelationshipEndInteractiveAttachmentDescriptor::detached()},
      {"extendedToCenter", RelationshipEndInteractiveAttachmentDescriptor::extendedToCenter()}};
  for (const float zoom : {1.0f, 2.7f}) {
    const CanvasScaleContext context = scaleContextAtZoom(zoom);
    const float h = context.dimensions.handleScaleFactor();
    for (const auto& [name, target] : targets) {
      SCOPED_TRACE(name + " at " + std::to_string(zoom));
      const RelationshipDragPreviewDescriptor descriptor = dragDescriptor(target);
      const auto layout = RelationshipDragPreviewComponentLayout::computeFor(descriptor, context);
      const auto inner = RelationshipInteractionPreviewInnerComponentLayout::computeFor(
          RelationshipInteractionPreviewDescriptor::targetSelection(descriptor.geometry.route(),
                                                                    descriptor.sourceAttachmentDescriptor, target),
          context);

      const auto& shadowed = layout.relativeLayout().interactionPreviewLayout();
      EXPECT_EQ(shadowed.position(), vellox::Point::zero);
      EXPECT_EQ(shadowed.relativeLayout().wrappedLayout(), inner.relativeLayout());
      EXPECT_EQ(shadowed.relativeLayout().shadowLayout(), vellox::ShadowLayout(-h, 3 * h));
      EXPECT_EQ(layout.size(), shadowed.size());
      // 3h beyond the preview on the left and the top, 4h below.
      EXPECT_NEAR(layout.position().x, inner.position().x - 3 * h, 1e-4);
      EXPECT_NEAR(layout.position().y, inner.position().y - 3 * h, 1e-4);
      EXPECT_NEAR(layout.size().height, inner.size().height + 7 * h, 1e-4);
    }
  }
}

TEST(RelationshipDragPreview, ShadowAtHandleScaleTwoFiftyFive) {
  const auto layout = RelationshipDragPreviewComponentLayout::computeFor(
      dragDescriptor(RelationshipEndInteractiveAttachmentDescriptor::detached()), scaleContextAtZoom(2.7f));
  const vellox::ShadowLayout& shadow = layout.relativeLayout().interactionPreviewLayout().relativeLayout().shadowLayout();
  EXPECT_EQ(shadow.offset(), vellox::Vector(0, -2.55f));
  EXPECT_FLOAT_EQ(shadow.blur(), 7.65f);
}

// The owner picks the colour set's half by the theme's kind; the component draws the inner copy
// with it in the drag appearance.
TEST(RelationshipDragPreview, DrawsTheDragAppearanceInTheHandedColour) {
  const DynamicColorSet colorSet{{vellox::Color::clear, vellox::Color(0, 0, 1, 1)},
                                 {vellox::Color::clear, vellox::Color(1, 0.5, 0, 1)}};
  const plexa_model::RelationshipThemeValues theme = plexa_model::DefaultBuiltinTheme::shared()->values().relationshipValues;
  const auto layout = RelationshipDragPreviewComponentLayout::computeFor(
      dragDescriptor(attachedAtEdge(dragTargetFrame, GridRectEdge::left)), scaleContextAtZoom(1));
  const vellox::Color darkColour = colorSet.colorsForTheme(plexa_model::ThemeKind::dark).handleInnerColor;
  const RelationshipDragPreviewComponent component(layout.relativeLayout(), theme, darkColour);

  const auto& composite = component.component().builtinComponent().as<vellox::CompositeComponent>();
  EXPECT_EQ(composite.size(), layout.size());
  ASSERT_EQ(composite.childComponents().size(), 1u);
  EXPECT_EQ(composite.childComponents()[0].position(), vellox::Point::zero);
  const auto& preview =
      dynamic_cast<const RelationshipInteractionPreviewComponent&>(composite.childComponents()[0].component().customComponent());
  EXPECT_EQ(preview.appearance(), RelationshipInteractionPreviewAppearance::drag);
  EXPECT_EQ(preview.layout(), layout.relativeLayout().interactionPreviewLayout().relativeLayout());
  EXPECT_EQ(preview, RelationshipInteractionPreviewComponent(preview.layout(), RelationshipInteractionPreviewAppearance::drag,
                                                             theme, vellox::Color(1, 0.5, 0, 1)));
  EXPECT_FALSE(preview == RelationshipInteractionPreviewComponent(
                              preview.layout(), RelationshipInteractionPreviewAppearance::drag, theme,
                              colorSet.colorsForTheme(plexa_model::ThemeKind::light).handleInnerColor));
}

}  // namespace relationship_drag_preview_tests
}  // namespace plexa_core
