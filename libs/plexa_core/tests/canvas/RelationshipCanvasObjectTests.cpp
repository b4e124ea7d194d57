#include "plexa_core/canvas/RelationshipCanvasObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "plexa_core/canvas/RelationshipContourComponent.h"
#include "plexa_core/canvas/RelationshipHitAreasComponent.h"
#include "plexa_core/canvas/ScalableCanvasObject.h"
#include "RelationshipCanvasGeometryTestSupport.h"
#include "vellox/scene/Component.h"
#include "vellox/scene/CompositeComponent.h"
#include "vellox/scene/PrimitiveComponent.h"

namespace plexa_core {
// Named, not anonymous: the helpers of each test file stay apart in a unity build.
namespace relationship_canvas_object_tests {

using namespace relationship_geometry_test;
using plexa_model::AttachmentKind;
using plexa_model::ElementAnchor;
using plexa_model::RouteCollapsedPath;
using RelationshipHighlight = RelationshipInteractionHighlightState;

const vellox::Color lightSelection(1, 0, 0, 0.5);
const vellox::Color darkSelection(0, 0, 1, 0.75);

std::shared_ptr<const plexa_model::ThemeValues> relationshipObjectTheme(plexa_model::ThemeKind kind) {
  plexa_model::ThemeValues values = plexa_model::Theme::default_().values();
  values.kind = kind;
  return std::make_shared<const plexa_model::ThemeValues>(values);
}

// From the right edge of an element at (0, 0) to the left edge of one at (9, 4), through two bends:
// canvas (90, 36) → (126, 36) → (126, 108) → (162, 108) at zoom 1.
Route objectRoute(plexa_model::RouteAdjustmentState state = plexa_model::RouteAdjustmentState::default_) {
  Route route = relationshipRouteThrough({{5, 2}, {7, 2}, {7, 6}, {9, 6}});
  if (state == plexa_model::RouteAdjustmentState::default_) return route;
  plexa_model::RouteData data = route.data();
  data.adjustmentState = state;
  return Route(std::move(data));
}
const RelationshipEndInteractiveAttachmentDescriptor objectSource = attachedAtEdge(GridRect(0, 0, 5, 4), GridRectEdge::right);
const RelationshipEndInteractiveAttachmentDescriptor objectTarget = attachedAtEdge(GridRect(9, 4, 5, 4), GridRectEdge::left);

plexa_model::RelationshipType objectType(plexa_model::RelationshipLineStyle lineStyle = plexa_model::RelationshipLineStyle::solid) {
  plexa_model::RelationshipTypeAttributes attributes;
  attributes.lineStyle = lineStyle;
  attributes.targetHeadKind = plexa_model::RelationshipHeadKind::arrowFilled;
  return plexa_model::RelationshipType("T1", std::nullopt, attributes);
}

RelationshipCanvasObject relationshipObject(RelationshipInteractionState state = {},
                                            plexa_model::ThemeKind kind = plexa_model::ThemeKind::light,
                                            RelationshipDebugAppearance debug = {},
                                            plexa_model::RelationshipType type = objectType()) {
  plexa_model::Relationship relationship("R1", "T1", "s1", "t1", plexa_model::RelationshipGeometry(objectRoute()),
                                         {{plexa_model::RelationshipLabelPosition::body, "L1"}});
  return RelationshipCanvasObject(std::move(relationship), std::make_shared<const plexa_model::RelationshipType>(std::move(type)),
                                  std::move(state), std::nullopt, std::nullopt,
                                  std::nullopt, objectSource, objectTarget, AttachmentKind::fixed(ElementAnchor(GridRectEdge::right)),
                                  AttachmentKind::dynamic(), debug, relationshipObjectTheme(kind),
                                  std::make_shared<const DynamicColorSet>(DynamicColorSet{
                                      {lightSelection, vellox::Color::gray}, {darkSelection, vellox::Color::gray}}),
                                  CanvasScaleContext::forExport(1));
}

const RelationshipComponent& relationshipTree(const vellox::AbsoluteComponent& root) {
  return dynamic_cast<const RelationshipComponent&>(root.component().customComponent());
}

// The type names of the tree's children, back to front; the debug rectangle is the one built-in.
std::vector<std::string> relationshipSlots(const RelationshipComponent& component) {
  std::vector<std::string> names;
  for (const vellox::AbsoluteComponent& child :
       component.component().builtinComponent().as<vellox::CompositeComponent>().childComponents())
    names.emplace_back(child.component().isCustom() ? child.component().customComponent().typeName() : "debug rectangle");
  return names;
}

plexa_model::RouteDragAdjustmentHighlight dragHighlight(std::vector<RouteCollapsedPath> paths) {
  return {plexa_model::RouteDragAdjustmentHighlightTarget::point(plexa_model::GridPoint(7, 2)), std::move(paths)};
}

TEST(RelationshipCanvasObject, IsNamedForItsRelationshipWhateverItsState) {
  RelationshipCanvasObject object = relationshipObject();
  EXPECT_EQ(object.identifier().rawValue(), "relationship_R1");
  object.setInteractionState({true, RelationshipHighlight::hover()});
  object.setInteractiveGeometry(plexa_model::RelationshipGeometry(relationshipRouteThrough({{5, 2}, {9, 2}})));
  EXPECT_EQ(object.identifier().rawValue(), "relationship_R1");
}

TEST(RelationshipCanvasObject, TheInteractionStateDecidesTheAppearance) {
  using Paths = std::optional<std::vector<RouteCollapsedPath>>;
  const std::vector<RouteCollapsedPath> paths{
      {plexa_model::GridRectilinearPath::openWithPoints(std::vector<GridPoint>{{7, 2}, {7, 4}}), false}};
  struct Case {
    std::string name;
    RelationshipHighlight highlight;
    bool contourHighlighted;
    Paths collapsedPaths;
  };
  const std::vector<Case> cases{
      {"drag adjustment", RelationshipHighlight::dragAdjustment(dragHighlight(paths)), true, paths},
      {"drag reattachment with highlight", RelationshipHighlight::dragReattachment(plexa_model::RouteEndChangeHighlight{paths}), true, paths},
      {"drag reattachment without highlight", RelationshipHighlight::dragReattachment(std::nullopt), true, std::nullopt},
      {"drag attached element", RelationshipHighlight::dragAttachedElement(paths), false, paths},
      {"drag attached element without paths", RelationshipHighlight::dragAttachedElement(std::nullopt), false, std::nullopt},
      {"none", RelationshipHighlight::none(), false, std::nullopt},
      {"hover", RelationshipHighlight::hover(), true, std::nullopt},
  };
  const RelationshipDebugAppearance debug{true, false};
  for (const Case& c : cases) {
    for (bool selected : {false, true}) {
      SCOPED_TRACE(c.name + (selected ? ", selected" : ""));
      const RelationshipAppearance appearance = relationshipAppearance({selected, c.highlight}, debug);
      EXPECT_EQ(appearance.hasSelectionOutline, selected);
      EXPECT_EQ(appearance.isContourHighlighted, c.contourHighlighted);
      EXPECT_EQ(appearance.collapsedPaths, c.collapsedPaths);
      EXPECT_EQ(appearance.debugAppearance, debug);

      // The drawing: a halo exactly when selected, collapsed pieces exactly when there are any.
      const auto root = relationshipObject({selected, c.highlight}).provideComponent();
      const RelationshipComponentLayout& layout = relationshipTree(root).layout();
      EXPECT_EQ(layout.selectionLayout().has_value(), selected);
      EXPECT_EQ(layout.collapsedPathsLayout().has_value(), c.collapsedPaths.has_value());
    }
  }
  // An empty list draws nothing either.
  const auto empty = relationshipObject({false, RelationshipHighlight::dragAttachedElement(std::vector<RouteCollapsedPath>{})});
  EXPECT_FALSE(relationshipTree(empty.provideComponent()).layout().collapsedPathsLayout().has_value());
}

TEST(RelationshipCanvasObject, LiveGeometryAndEndsReplaceTheStoredOnesEachOnItsOwn) {
  RelationshipCanvasObject object = relationshipObject({false, RelationshipHighlight::none()}, plexa_model::ThemeKind::light, {true, true});
  // A straight live route, adjusted, whose target hangs free at its grid end point (162, 36).
  plexa_model::RouteData data = relationshipRouteThrough({{5, 2}, {9, 2}}).data();
  data.adjustmentState = plexa_model::RouteAdjustmentState::adjusted;
  object.setInteractiveGeometry(plexa_model::RelationshipGeometry(Route(data)));
  object.setInteractiveTargetAttachmentDescriptor(RelationshipEndInteractiveAttachmentDescriptor::detached());

  const auto root = object.provideComponent();
  const RelationshipComponent& tree = relationshipTree(root);
  EXPECT_EQ(tree.relationshipRouteAdjustmentState(), plexa_model::RouteAdjustmentState::adjusted);
  const CanvasScaleContext context = CanvasScaleContext::forExport(1);
  const auto expectedContour = RelationshipContourComponentLayout::computeFor(
      Route(data), objectType().attributes(), objectSource, RelationshipEndInteractiveAttachmentDescriptor::detached(), context);
  EXPECT_EQ(tree.layout().contourLayout().translated(root.position().vector()), expectedContour);
  const auto expectedHitAreas = RelationshipHitAreasComponentLayout::computeFor(
      Route(data), objectSource, RelationshipEndInteractiveAttachmentDescriptor::detached(), context);
  EXPECT_EQ(tree.layout().hitAreasLayout().translated(root.position().vector()), expectedHitAreas);
  EXPECT_TRUE(tree.layout().hitAreasLayout().relativeLayout().orderedMidPointLayouts().empty());

  // Without the live values the stored route and descriptors come back.
  object.setInteractiveGeometry(std::nullopt);
  object.setInteractiveTargetAttachmentDescriptor(std::nullopt);
  const auto stored = object.provideComponent();
  EXPECT_EQ(relationshipTree(stored).relationshipRouteAdjustmentState(), plexa_model::RouteAdjustmentState::default_);
  EXPECT_EQ(relationshipTree(stored).layout().contourLayout().translated(stored.position().vector()),
            RelationshipContourComponentLayout::computeFor(objectRoute(), objectType().attributes(), objectSource,
                                                           objectTarget, context));
}

TEST(RelationshipCanvasObject, TheTreeHasItsFiveSlotsInOrder) {
  const std::vector<RouteCollapsedPath> paths{
      {plexa_model::GridRectilinearPath::openWithPoints(std::vector<GridPoint>{{7, 2}, {7, 4}}), false}};
  const auto everything =
      relationshipObject({true, RelationshipHighlight::dragAdjustment(dragHighlight(paths))}, plexa_model::ThemeKind::light, {true, false})
          .provideComponent();
  EXPECT_EQ(relationshipSlots(relationshipTree(everything)),
            (std::vector<std::string>{"debug rectangle", "RelationshipSelectionComponent", "RelationshipContourComponent",
                                      "RelationshipHitAreasComponent", "RelationshipCollapsedPathsComponent"}));
  EXPECT_EQ(relationshipSlots(relationshipTree(relationshipObject().provideComponent())),
            (std::vector<std::string>{"RelationshipContourComponent", "RelationshipHitAreasComponent"}));
}

TEST(RelationshipCanvasObject, TheDebugRectangleCoversTheDrawingAtOnePointWhateverTheZoom) {
  for (float zoom : {0.5f, 1.0f, 3.5f}) {
    SCOPED_TRACE(zoom);
    RelationshipCanvasObject object = relationshipObject({true, RelationshipHighlight::none()}, plexa_model::ThemeKind::light, {true, false});
    object.setScaleContext(CanvasScaleContext::forExport(zoom));
    const auto root = object.provideComponent();
    const RelationshipComponent& tree = relationshipTree(root);
    const vellox::AbsoluteComponent& first =
        tree.component().builtinComponent().as<vellox::CompositeComponent>().childComponents().front();
    EXPECT_EQ(first.position(), vellox::Point::zero);
    const auto& rect = first.component().builtinComponent().as<vellox::PrimitiveComponent>().as<vellox::ShapeComponent>();
    EXPECT_EQ(rect.shape().boundingRect(), vellox::Rect(vellox::Point::zero, tree.layout().size()));
    EXPECT_EQ(rect.fillStyle(), vellox::FillStyle(vellox::Color::lightGray.withAlpha(0.15), vellox::defaultFillRule));
    ASSERT_TRUE(rect.strokeStyle().has_value());
    EXPECT_EQ(rect.strokeStyle()->color(), vellox::Color::lightGray.withAlpha(0.5));
    EXPECT_EQ(rect.strokeStyle()->lineWidth(), 1.0f);
  }
}

TEST(RelationshipCanvasObject, SelectingGrowsTheDrawingWithoutMovingAnything) {
  const auto plain = relationshipObject().provideComponent();
  const auto selected = relationshipObject({true, RelationshipHighlight::none()}).provideComponent();
  const RelationshipComponentLayout& plainLayout = relationshipTree(plain).layout();
  const RelationshipComponentLayout& selectedLayout = relationshipTree(selected).layout();
  const vellox::Vector plainOrigin = plain.position().vector();
  const vellox::Vector selectedOrigin = selected.position().vector();

  // The halo reaches 3 beyond the line and the arrow; the hit areas 9 beyond the ends: it grows
  // the union only across the route's last segment, past the arrow's sides.
  const vellox::Rect plainFrame(plain.position(), plainLayout.size());
  const vellox::Rect selectedFrame(selected.position(), selectedLayout.size());
  EXPECT_EQ(selectedFrame, plainFrame.union_(selectedLayout.selectionLayout()->frame().translated(selectedOrigin)));
  EXPECT_EQ(plainLayout.contourLayout().translated(plainOrigin), selectedLayout.contourLayout().translated(selectedOrigin));
  EXPECT_EQ(plainLayout.hitAreasLayout().translated(plainOrigin), selectedLayout.hitAreasLayout().translated(selectedOrigin));
  EXPECT_EQ(plainFrame, plainLayout.contourLayout().translated(plainOrigin).frame().union_(
                            plainLayout.hitAreasLayout().translated(plainOrigin).frame()));
}

TEST(RelationshipCanvasObject, TheThemeKindPicksTheSelectionColour) {
  struct Case {
    plexa_model::ThemeKind kind;
    vellox::Color color;
  };
  for (const Case& c : std::vector<Case>{{plexa_model::ThemeKind::light, lightSelection},
                                         {plexa_model::ThemeKind::dark, darkSelection}}) {
    // A dashed relationship: its halo is solid all the same.
    const auto root =
        relationshipObject({true, RelationshipHighlight::none()}, c.kind, {}, objectType(plexa_model::RelationshipLineStyle::dashed))
            .provideComponent();
    const auto& children =
        relationshipTree(root).component().builtinComponent().as<vellox::CompositeComponent>().childComponents();
    const auto& selection = dynamic_cast<const RelationshipSelectionComponent&>(children.front().component().customComponent());
    EXPECT_EQ(selection.selectionColor(), c.color);
  }
}

TEST(RelationshipCanvasObject, TheSharedValuesAreReplacedThroughTheInterfaces) {
  RelationshipCanvasObject object = relationshipObject();
  const auto dark = relationshipObjectTheme(plexa_model::ThemeKind::dark);
  const vellox::AnyCanvasObject themed = object.withThemeValues(dark);
  const auto& copy = *themed.getIf<RelationshipCanvasObject>();
  EXPECT_EQ(&copy.themeValues(), dark.get());
  EXPECT_NE(&object.themeValues(), dark.get());

  const vellox::AnyCanvasObject scaled = object.withScaleContext(CanvasScaleContext::forExport(2));
  EXPECT_EQ(scaled.getIf<RelationshipCanvasObject>()->scaleContext(), CanvasScaleContext::forExport(2));
  EXPECT_EQ(object.scaleContext(), CanvasScaleContext::forExport(1));
}

}  // namespace relationship_canvas_object_tests
}  // namespace plexa_core
