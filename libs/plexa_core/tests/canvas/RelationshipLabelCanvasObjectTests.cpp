#include "plexa_core/canvas/RelationshipLabelCanvasObject.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "RelationshipLabelTestSupport.h"
#include "plexa_core/canvas/CanvasLayers.h"
#include "plexa_core/canvas/EditableTextInstance.h"
#include "vellox/scene/Canvas.h"
#include "vellox/scene/CanvasHitTest.h"

namespace plexa_core {
namespace {

namespace rlt = relationship_label_test;
using LabelHighlight = RelationshipLabelInteractionHighlightState;
using Style = RelationshipLabelBackgroundStyle;

RelationshipLabelCanvasObject labelTestObject(RelationshipLabelInteractionState state = {},
                                          CanvasScaleContext scaleContext = rlt::scaleContext(1, 1),
                                          plexa_model::ThemeKind kind = plexa_model::ThemeKind::light,
                                          const char* identifier = "L1") {
  return RelationshipLabelCanvasObject(rlt::label(identifier), plexa_model::SubGridPoint(10, 20), std::move(state),
                                       std::nullopt, std::nullopt, plexa_model::RelationshipLabelStyle{}, {},
                                       rlt::sharedTheme(kind), rlt::sharedColors(), std::move(scaleContext));
}

const RelationshipLabelComponent& labelTestComponent(const vellox::AbsoluteComponent& root) {
  return rlt::custom<RelationshipLabelComponent>(root);
}

// The caption component inside the body container of a label drawing.
const RelationshipLabelCaptionComponent& labelTestCaption(const RelationshipLabelComponent& component) {
  const auto& container = rlt::custom<RelationshipLabelBodyContainerComponent>(
      rlt::composite(component).childComponents().back());
  const vellox::RelativeComponent& inner = container.component();
  const RelationshipLabelBodyComponent* body = nullptr;
  if (const auto* shadowed = dynamic_cast<const RelationshipLabelShadowedBodyComponent*>(&inner.customComponent()))
    body = &rlt::custom<RelationshipLabelBodyComponent>(
        shadowed->component().builtinComponent().as<vellox::ContainerComponent>().as<vellox::ShadowComponent>().component());
  else
    body = &rlt::custom<RelationshipLabelBodyComponent>(inner);
  return rlt::custom<RelationshipLabelCaptionComponent>(rlt::composite(*body).childComponents()[1]);
}

std::vector<std::string_view> labelTestChildTypeNames(const vellox::CustomComponent& component) {
  std::vector<std::string_view> names;
  for (const vellox::AbsoluteComponent& child : rlt::composite(component).childComponents())
    names.push_back(child.component().customComponent().typeName());
  return names;
}

TEST(RelationshipLabelCanvasObject, IsNamedForItsLabelWhateverItsState) {
  EXPECT_EQ(labelTestObject().identifier().rawValue(), "relationshipLabel_L1");
  RelationshipLabelCanvasObject object = labelTestObject({true, true, LabelHighlight::movement()}, rlt::scaleContext(2, 2),
                                                     plexa_model::ThemeKind::dark, "a_b_c");
  EXPECT_EQ(object.identifier().rawValue(), "relationshipLabel_a_b_c");
  object.setInteractiveGeometry(plexa_model::RelationshipLabelGeometry({0, 0}, {5, 5}));
  EXPECT_EQ(object.identifier().rawValue(), "relationshipLabel_a_b_c");
  EXPECT_EQ(EditableTextInstance::relationshipLabel("a_b_c").canvasObjectIdentifier(), object.identifier());
}

TEST(RelationshipLabelCanvasObject, TheInteractionStateDecidesTheAppearance) {
  struct Case {
    LabelHighlight highlight;
    bool selected;
    bool hovered;
    bool outline;
    bool shadow;
    bool line;
    Style background;
    bool frame;
    bool dimmed;
  };
  const LabelHighlight covered = LabelHighlight::relatedInteraction(true);
  const LabelHighlight related = LabelHighlight::relatedInteraction(false);
  const std::vector<Case> cases = {
      {LabelHighlight::none(), false, false, false, false, false, Style::regular, false, false},
      {LabelHighlight::none(), false, true, false, false, true, Style::hover, true, false},
      {LabelHighlight::none(), true, false, true, false, true, Style::regular, true, false},
      {LabelHighlight::none(), true, true, true, false, true, Style::hover, true, false},
      {LabelHighlight::movement(), false, false, false, true, true, Style::hover, true, false},
      {LabelHighlight::movement(), true, true, true, true, true, Style::hover, true, false},
      {LabelHighlight::editing(), false, false, true, false, true, Style::regular, true, false},
      {LabelHighlight::editing(), false, true, true, false, true, Style::regular, true, false},
      {related, false, false, false, false, true, Style::regular, true, false},
      {related, true, true, true, false, true, Style::hover, true, false},
      {covered, false, false, false, false, false, Style::dimmed, false, true},
      {covered, true, false, true, false, true, Style::dimmed, true, true},
      {covered, true, true, true, false, true, Style::dimmed, true, true},
      {covered, false, true, false, false, true, Style::dimmed, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.highlight.debugDescription() + (c.selected ? " selected" : "") + (c.hovered ? " hovered" : ""));
    const vellox::AbsoluteComponent root = labelTestObject({c.selected, c.hovered, c.highlight}).provideComponent();
    const RelationshipLabelComponent& component = labelTestComponent(root);
    const RelationshipLabelAppearance& appearance = component.appearance();
    EXPECT_EQ(appearance.hasSelectionOutline, c.outline);
    EXPECT_EQ(appearance.hasShadow, c.shadow);
    EXPECT_EQ(appearance.isConnectionLineVisible, c.line);
    EXPECT_EQ(appearance.bodyAppearance.backgroundAppearance, (RelationshipLabelBackgroundAppearance{c.background, c.frame}));
    EXPECT_EQ(appearance.bodyAppearance.captionAppearance, (RelationshipLabelCaptionAppearance{c.dimmed, false}));
    // The tree follows the appearance.
    EXPECT_EQ(component.layout().connectionLineLayout().has_value(), c.line);
    EXPECT_EQ(component.layout().selectionLayout().has_value(), c.outline);
    EXPECT_EQ(component.layout().bodyContainerLayout().relativeLayout().withShadowLayout() != nullptr, c.shadow);
    const RelationshipLabelCaptionComponent& caption = labelTestCaption(component);
    const auto& existing = caption.captionDescriptor().as<RelationshipLabelCaptionDescriptor::Existing>();
    EXPECT_EQ(existing.isEditing, c.highlight == LabelHighlight::editing());
    EXPECT_EQ(existing.caption, plexa_model::RelationshipLabelCaption("ships to"));
    EXPECT_EQ(caption.appearance(), appearance.bodyAppearance.captionAppearance);
  }
}

TEST(RelationshipLabelCanvasObject, TheDebugSwitchChangesOnlyTheCaptionsDebugFlag) {
  RelationshipLabelCanvasObject object = labelTestObject({true, false, LabelHighlight::movement()});
  const RelationshipLabelAppearance before = labelTestComponent(object.provideComponent()).appearance();
  object.setDebugAppearance({true});
  const RelationshipLabelAppearance after = labelTestComponent(object.provideComponent()).appearance();
  RelationshipLabelAppearance expected = before;
  expected.bodyAppearance.captionAppearance.hasDebugAppearance = true;
  EXPECT_EQ(after, expected);
}

TEST(RelationshipLabelCanvasObject, LaysTheLabelOutAtTheZoomAndItsDecorationsAtTheDimensionFactor) {
  struct Case {
    float z;
    float d;
    vellox::Rect hitArea;
    vellox::Rect background;
  };
  // Centre (10, 6), size 3 × 1: the frame (7, 5, 6, 2) in half units, (63, 45, 54, 18) at z = 1.
  for (const Case& c : {Case{1, 1, {60, 42, 60, 24}, {60, 42, 60, 24}},
                        Case{1, 2, {57, 39, 66, 30}, {57, 39, 66, 30}},
                        Case{2, 1, {123, 87, 114, 42}, {123, 87, 114, 42}}}) {
    SCOPED_TRACE("z " + std::to_string(c.z) + " d " + std::to_string(c.d));
    EXPECT_EQ(rlt::label().geometry.frame(), plexa_model::SubGridRect(7, 5, 6, 2));
    const vellox::AbsoluteComponent root = labelTestObject({}, rlt::scaleContext(c.z, c.d)).provideComponent();
    const RelationshipLabelComponentLayout& layout = labelTestComponent(root).layout();
    const vellox::Vector toCanvas = root.position().vector();
    EXPECT_EQ(layout.hitAreaLayout().frame().translated(toCanvas), c.hitArea);
    const auto& body = *layout.bodyContainerLayout().relativeLayout().withoutShadowLayout();
    EXPECT_EQ(body.backgroundLayout().frame().translated(layout.bodyContainerLayout().position().vector()).translated(toCanvas),
              c.background);
    EXPECT_EQ(body.backgroundLayout().relativeLayout().strokeWidth(), c.d);
    EXPECT_EQ(root.size(), layout.size());
  }
}

TEST(RelationshipLabelCanvasObject, OptionalChildrenComeInDrawingOrderAndTheUnionStartsAtTheOrigin) {
  struct Case {
    RelationshipLabelInteractionState state;
    std::vector<std::string_view> children;
  };
  const std::vector<Case> cases = {
      {{false, false, LabelHighlight::none()}, {"RelationshipLabelHitAreaComponent", "RelationshipLabelBodyContainerComponent"}},
      {{false, true, LabelHighlight::none()},
       {"RelationshipLabelConnectionLineComponent", "RelationshipLabelHitAreaComponent",
        "RelationshipLabelBodyContainerComponent"}},
      {{true, false, LabelHighlight::none()},
       {"RelationshipLabelConnectionLineComponent", "RelationshipLabelSelectionComponent",
        "RelationshipLabelHitAreaComponent", "RelationshipLabelBodyContainerComponent"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state.debugDescription());
    const vellox::AbsoluteComponent root = labelTestObject(c.state).provideComponent();
    const RelationshipLabelComponent& component = labelTestComponent(root);
    EXPECT_EQ(labelTestChildTypeNames(component), c.children);
    std::vector<vellox::Rect> frames;
    for (const vellox::AbsoluteComponent& child : rlt::composite(component).childComponents())
      frames.push_back(vellox::Rect(child.position(), child.component().size()));
    EXPECT_EQ(vellox::Rect::formingUnionOf(frames), vellox::Rect(vellox::Point::zero, component.layout().size()));
  }
}

TEST(RelationshipLabelCanvasObject, TheSelectionTakesTheColourOfTheThemesKind) {
  for (const auto& [kind, colour] : {std::pair{plexa_model::ThemeKind::light, rlt::lightSelection},
                                     std::pair{plexa_model::ThemeKind::dark, rlt::darkSelection}}) {
    const vellox::AbsoluteComponent root = labelTestObject({true, false, LabelHighlight::none()}, rlt::scaleContext(1, 1), kind)
                                               .provideComponent();
    const auto& selection = rlt::custom<RelationshipLabelSelectionComponent>(
        rlt::composite(labelTestComponent(root)).childComponents()[1]);
    EXPECT_EQ(selection.selectionColor(), colour);
  }
}

TEST(RelationshipLabelCanvasObject, LiveGeometryAndConnectionPointAreTakenEachOnItsOwn) {
  const CanvasScaleContext context = rlt::scaleContext(1, 1);
  const plexa_model::RelationshipLabelGeometry moved({30, 30}, {2, 1});
  struct Case {
    std::optional<plexa_model::RelationshipLabelGeometry> geometry;
    std::optional<plexa_model::SubGridPoint> point;
    plexa_model::RelationshipLabelGeometry expectedGeometry;
    plexa_model::SubGridPoint expectedPoint;
  };
  const plexa_model::RelationshipLabelGeometry stored = rlt::label().geometry;
  for (const Case& c : {Case{moved, std::nullopt, moved, {10, 20}}, Case{std::nullopt, {{0, 0}}, stored, {0, 0}},
                        Case{moved, {{0, 0}}, moved, {0, 0}}}) {
    RelationshipLabelCanvasObject object = labelTestObject({false, true, LabelHighlight::none()});
    object.setInteractiveGeometry(c.geometry);
    object.setInteractiveConnectionPoint(c.point);
    const vellox::AbsoluteComponent root = object.provideComponent();
    const RelationshipLabelComponentLayout& layout = labelTestComponent(root).layout();
    const vellox::Vector toCanvas = root.position().vector();
    EXPECT_EQ(layout.connectionLineLayout()->translated(toCanvas),
              RelationshipLabelConnectionLineComponentLayout::computeFor(c.expectedGeometry, c.expectedPoint, context));
    EXPECT_EQ(layout.hitAreaLayout().translated(toCanvas),
              relationship_label_geometry::hitAreaLayout(c.expectedGeometry, context));
    // The stored values stay.
    EXPECT_EQ(object.label().geometry, stored);
    EXPECT_EQ(object.connectionPoint(), plexa_model::SubGridPoint(10, 20));
  }
}

TEST(RelationshipLabelCanvasObject, AHitReportsTheLabelAndItsRelationship) {
  vellox::CanvasContent content([&](vellox::CanvasContent& c) {
    c.appendObject(labelTestObject({true, false, LabelHighlight::none()}), canvas_layer::relationshipLabels,
                   vellox::CanvasChangeToken("t0"));
  });
  const vellox::Canvas canvas(vellox::CanvasBackground(std::nullopt, std::nullopt), std::move(content));
  const vellox::HitTestConstraint labels(
      std::nullopt, std::vector<std::type_index>{typeid(RelationshipLabelHitArea), typeid(RelationshipLabelInsertionHitArea)});
  const vellox::AnyHitArea expected = RelationshipLabelHitArea{"R1", "L1"};
  // The hit area is (60, 42, 60, 24): its corners count, the selection band beyond it does not.
  EXPECT_EQ(vellox::hitTest(canvas, vellox::Point(90, 54), labels), expected);
  EXPECT_EQ(vellox::hitTest(canvas, vellox::Point(60, 42), labels), expected);
  EXPECT_FALSE(vellox::hitTest(canvas, vellox::Point(58, 54), labels).has_value());
  // Nor does the connection line down to (90, 180).
  EXPECT_FALSE(vellox::hitTest(canvas, vellox::Point(90, 120), labels).has_value());
}

TEST(RelationshipLabelCanvasObject, AnUnchangedObjectGivesAnEqualTree) {
  const RelationshipLabelCanvasObject object = labelTestObject({true, true, LabelHighlight::movement()});
  EXPECT_EQ(object.provideComponent(), object.provideComponent());
  const RelationshipLabelCanvasObject copy = object;
  EXPECT_EQ(copy.provideComponent(), object.provideComponent());
}

TEST(RelationshipLabelCanvasObject, WritingThroughTheInterfacesReplacesOneFieldEach) {
  const RelationshipLabelInteractionState state{true, false, LabelHighlight::editing()};
  vellox::CanvasContent content([&](vellox::CanvasContent& c) {
    c.appendObject(labelTestObject(state), canvas_layer::relationshipLabels, vellox::CanvasChangeToken("t0"));
  });
  const auto original = *content.object("relationshipLabel_L1")->getIf<RelationshipLabelCanvasObject>();
  canvas_content::setScaleContext(content, rlt::scaleContext(2, 2), vellox::CanvasChangeToken("t1"));
  const auto newColors = rlt::sharedColors();
  canvas_content::setDynamicColorSet(content, newColors, vellox::CanvasChangeToken("t2"));

  const auto* object = content.object("relationshipLabel_L1")->getIf<RelationshipLabelCanvasObject>();
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->scaleContext(), rlt::scaleContext(2, 2));
  EXPECT_EQ(&object->dynamicColorSet(), newColors.get());
  EXPECT_EQ(&object->themeValues(), &original.themeValues());
  EXPECT_EQ(object->interactionState(), state);
  EXPECT_EQ(object->label().geometry, original.label().geometry);
  EXPECT_EQ(object->connectionPoint(), original.connectionPoint());
  EXPECT_EQ(object->labelStyle(), original.labelStyle());
  EXPECT_EQ(object->debugAppearance(), original.debugAppearance());
  EXPECT_EQ(labelTestComponent(object->provideComponent()).layout().hitAreaLayout().relativeLayout(),
            relationship_label_geometry::hitAreaLayout(original.label().geometry, rlt::scaleContext(2, 2)).relativeLayout());
}

TEST(RelationshipLabelCanvasObjectDeathTest, KeepsItsLabelsIdentifier) {
  RelationshipLabelCanvasObject object = labelTestObject();
  EXPECT_DEATH(object.setLabel(rlt::label("L2")), "keeps its label's identifier");
}

}  // namespace
}  // namespace plexa_core
