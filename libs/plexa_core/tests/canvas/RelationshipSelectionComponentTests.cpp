#include "plexa_core/canvas/RelationshipSelectionComponent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plexa_core/canvas/RelationshipCanvasGeometryComputation.h"
#include "RelationshipCanvasGeometryTestSupport.h"
#include "vellox/scene/Component.h"
#include "vellox/scene/CompositeComponent.h"
#include "vellox/scene/ContainerComponent.h"
#include "vellox/scene/PrimitiveComponent.h"

namespace plexa_core {
// Named, not anonymous: the helpers of each test file stay apart in a unity build.
namespace relationship_selection_tests {

using namespace relationship_geometry_test;
using plexa_model::RelationshipHeadKind;
using plexa_model::RelationshipLineStyle;
using plexa_model::RelationshipTypeAttributes;

// Straight from canvas (90, 36) to (162, 36) at zoom 1; without heads the line runs from (96, 36)
// to (156, 36).
Route selectionRoute() { return relationshipRouteThrough({{5, 2}, {9, 2}}); }
const RelationshipEndInteractiveAttachmentDescriptor selectionSource = attachedAtEdge(GridRect(0, 0, 5, 4), GridRectEdge::right);
const RelationshipEndInteractiveAttachmentDescriptor selectionTarget = attachedAtEdge(GridRect(9, 0, 5, 4), GridRectEdge::left);

RelationshipTypeAttributes selectionType(RelationshipLineStyle lineStyle, RelationshipHeadKind target) {
  RelationshipTypeAttributes attributes;
  attributes.lineStyle = lineStyle;
  attributes.targetHeadKind = target;
  return attributes;
}

vellox::AbsoluteLayout<RelationshipSelectionComponentLayout> selectionLayout(const RelationshipTypeAttributes& type,
                                                                             float zoom) {
  return RelationshipSelectionComponentLayout::computeFor(selectionRoute(), type, selectionSource, selectionTarget,
                                                          scaleContextAtZoom(zoom));
}

TEST(RelationshipSelection, TheRouteHaloIsAWideStrokeCentredOnTheLine) {
  struct Case {
    float zoom;
    float strokeWidth;
    vellox::Rect frame;
  };
  // W + 2O with W = 2Z and O = 2 × max(Z, 1); the bounds grow by half of it.
  for (const Case& c : std::vector<Case>{{1, 6, vellox::Rect(93, 33, 66, 6)},
                                         {0.5f, 5, vellox::Rect(45.5f, 15.5f, 35, 5)},
                                         {2, 12, vellox::Rect(186, 66, 132, 12)}}) {
    SCOPED_TRACE(c.zoom);
    const auto layout = selectionLayout(selectionType(RelationshipLineStyle::solid, RelationshipHeadKind::none), c.zoom);
    EXPECT_EQ(layout.frame(), c.frame);
    ASSERT_EQ(layout.relativeLayout().partLayouts().size(), 1u);
    const auto& part = layout.relativeLayout().partLayouts()[0];
    EXPECT_EQ(part.position(), vellox::Point::zero);
    const auto& path = part.relativeLayout().as<RelationshipSelectionPathComponentLayout>();
    EXPECT_EQ(path.strokeWidth(), c.strokeWidth);
    EXPECT_EQ(path.size(), c.frame.size);
    EXPECT_EQ(path.path().boundingRect(), vellox::Rect(c.strokeWidth / 2, c.strokeWidth / 2, c.frame.size.width - c.strokeWidth, 0));
  }
}

TEST(RelationshipSelection, AClosedHeadGetsAGrownShapeAfterTheLine) {
  const RelationshipTypeAttributes type = selectionType(RelationshipLineStyle::solid, RelationshipHeadKind::diamondFilled);
  const auto layout = selectionLayout(type, 1);
  const std::vector<vellox::Figure> figures =
      RelationshipCanvasGeometryComputation(scaleContextAtZoom(1))
          .computeCanvasSelectionBaseFigures(selectionRoute(), RelationshipHeadKind::none, RelationshipHeadKind::diamondFilled,
                                             selectionSource, selectionTarget);
  ASSERT_EQ(figures.size(), 2u);
  ASSERT_EQ(layout.relativeLayout().partLayouts().size(), 2u);
  const auto shape = layout.relativeLayout().partLayouts()[1].translated(layout.position().vector());
  ASSERT_TRUE(shape.relativeLayout().is<RelationshipSelectionShapeComponentLayout>());
  // The head's shape grown by W/2 + O = 3, in canvas coordinates.
  const vellox::Shape grown = figures[1].as<vellox::Shape>().insetting(-1).insetting(-2);
  EXPECT_EQ(shape.frame(), grown.boundingRect());
  EXPECT_EQ(shape.relativeLayout().as<RelationshipSelectionShapeComponentLayout>().shape().translated(shape.position().vector()),
            grown);
  // The union holds both parts.
  EXPECT_EQ(layout.frame(), layout.relativeLayout().partLayouts()[0].translated(layout.position().vector()).frame().union_(
                                shape.frame()));
}

TEST(RelationshipSelection, PartsAreOpaqueInsideOneGroupAtTheColoursAlphaAndNeverDashed) {
  const vellox::Color selectionColor(0.2, 0.4, 0.9, 0.5);
  const auto layout = selectionLayout(selectionType(RelationshipLineStyle::dashed, RelationshipHeadKind::circleFilled), 1);
  const RelationshipSelectionComponent component(layout.relativeLayout(), selectionColor);
  const auto& group =
      component.component().builtinComponent().as<vellox::ContainerComponent>().as<vellox::TransparentComponent>();
  EXPECT_EQ(group.alpha(), 0.5);
  const auto& parts = group.component().builtinComponent().as<vellox::CompositeComponent>().childComponents();
  ASSERT_EQ(parts.size(), 2u);
  const vellox::Color opaque = selectionColor.withAlpha(1);

  const auto& pathPart = dynamic_cast<const RelationshipSelectionPartComponent&>(parts[0].component().customComponent());
  const auto& path = pathPart.component()
                         .customComponent()
                         .component()
                         .builtinComponent()
                         .as<vellox::PrimitiveComponent>()
                         .as<vellox::PathComponent>();
  ASSERT_TRUE(path.strokeStyle().has_value());
  EXPECT_EQ(path.strokeStyle()->color(), opaque);
  EXPECT_EQ(path.strokeStyle()->lineWidth(), 6);
  EXPECT_EQ(path.strokeStyle()->lineCap(), vellox::LineCap::round);
  EXPECT_EQ(path.strokeStyle()->lineJoin(), vellox::LineJoin::round());
  EXPECT_FALSE(path.strokeStyle()->dashPattern().has_value());
  EXPECT_FALSE(path.fillStyle().has_value());

  const auto& shape = parts[1]
                          .component()
                          .customComponent()
                          .component()
                          .customComponent()
                          .component()
                          .builtinComponent()
                          .as<vellox::PrimitiveComponent>()
                          .as<vellox::ShapeComponent>();
  EXPECT_EQ(shape.fillStyle(), vellox::FillStyle(opaque, vellox::defaultFillRule));
  EXPECT_FALSE(shape.strokeStyle().has_value());
}

}  // namespace relationship_selection_tests
}  // namespace plexa_core
