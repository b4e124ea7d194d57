#include "plexa_core/canvas/RelationshipLabelInsertionCanvasObject.h"

#include <gtest/gtest.h>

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
using plexa_model::RelationshipLabelGeometry;

// A proposed label of 4 × 2 grid units: its frame is (54, 18, 72, 36) at zoom 1.
const RelationshipLabelGeometry insertionTestGeometry({10, 4}, {4, 2});

RelationshipLabelInsertionCanvasObject insertionObject(plexa_model::ThemeKind kind = plexa_model::ThemeKind::light,
                                                       CanvasScaleContext scaleContext = rlt::scaleContext(1, 1),
                                                       RelationshipLabelDebugAppearance debugAppearance = {}) {
  return RelationshipLabelInsertionCanvasObject(insertionTestGeometry,
                                                {plexa_model::ObjectFontOptions(plexa_model::ObjectFontOptions::code)},
                                                debugAppearance, rlt::sharedTheme(kind), rlt::sharedColors(),
                                                std::move(scaleContext));
}

const RelationshipLabelInsertionComponent& insertionComponent(const vellox::AbsoluteComponent& root) {
  return rlt::custom<RelationshipLabelInsertionComponent>(root);
}

TEST(RelationshipLabelInsertionCanvasObject, HasOneFixedIdentifierThatTheEditorNamesToo) {
  RelationshipLabelInsertionCanvasObject object = insertionObject();
  EXPECT_EQ(object.identifier().rawValue(), "relationshipLabelInsertion");
  object.setLabelGeometry(RelationshipLabelGeometry({0, 0}, {9, 9}));
  object.setLabelStyle({});
  EXPECT_EQ(object.identifier().rawValue(), "relationshipLabelInsertion");
  EXPECT_EQ(EditableTextInstance::relationshipLabelInsertion().canvasObjectIdentifier(), object.identifier());
}

TEST(RelationshipLabelInsertionCanvasObject, OutlinesTheFrameAroundTheHitAreaAndTheBody) {
  const vellox::AbsoluteComponent root = insertionObject().provideComponent();
  const RelationshipLabelInsertionComponent& component = insertionComponent(root);
  const RelationshipLabelInsertionComponentLayout& layout = component.layout();
  EXPECT_EQ(root.position(), vellox::Point(48, 12));
  EXPECT_EQ(layout.size(), vellox::Size(84, 48));
  EXPECT_EQ(layout.selectionLayout().frame(), vellox::Rect(0, 0, 84, 48));
  EXPECT_EQ(layout.hitAreaLayout().frame(), vellox::Rect(3, 3, 78, 42));
  EXPECT_EQ(layout.bodyLayout().frame(), vellox::Rect(3, 3, 78, 42));
  EXPECT_EQ(layout.selectionLayout().relativeLayout().cornerRadius(), 3);

  const auto& children = rlt::composite(component).childComponents();
  ASSERT_EQ(children.size(), 3u);
  EXPECT_EQ(children[0].component().customComponent().typeName(), "RelationshipLabelSelectionComponent");
  EXPECT_EQ(rlt::custom<RelationshipLabelHitAreaComponent>(children[1]).hitArea(),
            RelationshipLabelAnyHitArea(RelationshipLabelInsertionHitArea{}));
  const auto& body = rlt::custom<RelationshipLabelBodyComponent>(children[2]);
  // Regular and framed, caption plain: the affordance never shows interaction.
  EXPECT_EQ(body.appearance(), (RelationshipLabelBodyAppearance{{RelationshipLabelBackgroundStyle::regular, true}, {false, false}}));
  const auto& caption = rlt::custom<RelationshipLabelCaptionComponent>(rlt::composite(body).childComponents()[1]);
  EXPECT_EQ(caption.captionDescriptor(), RelationshipLabelCaptionDescriptor::insertion());
}

TEST(RelationshipLabelInsertionCanvasObject, TheDebugSwitchChangesOnlyTheCaptionsStyle) {
  const auto plain = insertionObject().provideComponent();
  const auto debug = insertionObject(plexa_model::ThemeKind::light, rlt::scaleContext(1, 1), {true}).provideComponent();
  EXPECT_EQ(insertionComponent(debug).appearance(),
            (RelationshipLabelInsertionAppearance{{{RelationshipLabelBackgroundStyle::regular, true}, {false, true}}}));
  EXPECT_EQ(insertionComponent(debug).layout(), insertionComponent(plain).layout());
}

TEST(RelationshipLabelInsertionCanvasObject, TheSelectionTakesTheColourOfTheThemesKind) {
  for (const auto& [kind, colour] : {std::pair{plexa_model::ThemeKind::light, rlt::lightSelection},
                                     std::pair{plexa_model::ThemeKind::dark, rlt::darkSelection}}) {
    const vellox::AbsoluteComponent root = insertionObject(kind).provideComponent();
    const auto& selection = rlt::custom<RelationshipLabelSelectionComponent>(
        rlt::composite(insertionComponent(root)).childComponents()[0]);
    EXPECT_EQ(selection.selectionColor(), colour);
  }
}

TEST(RelationshipLabelInsertionCanvasObject, AHitReportsTheAffordanceOnly) {
  vellox::CanvasContent content([&](vellox::CanvasContent& c) {
    c.appendObject(insertionObject(), canvas_layer::relationshipLabelInsertion, vellox::CanvasChangeToken("t0"));
  });
  const vellox::Canvas canvas(vellox::CanvasBackground(std::nullopt, std::nullopt), std::move(content));
  const vellox::HitTestConstraint both(
      std::nullopt, std::vector<std::type_index>{typeid(RelationshipLabelHitArea), typeid(RelationshipLabelInsertionHitArea)});
  const vellox::HitTestConstraint labelsOnly(std::nullopt, std::vector<std::type_index>{typeid(RelationshipLabelHitArea)});
  EXPECT_EQ(vellox::hitTest(canvas, vellox::Point(90, 36), both), vellox::AnyHitArea(RelationshipLabelInsertionHitArea{}));
  EXPECT_EQ(vellox::hitTest(canvas, vellox::Point(51, 15), both), vellox::AnyHitArea(RelationshipLabelInsertionHitArea{}));
  EXPECT_FALSE(vellox::hitTest(canvas, vellox::Point(49, 13), both).has_value());
  EXPECT_FALSE(vellox::hitTest(canvas, vellox::Point(90, 36), labelsOnly).has_value());
}

TEST(RelationshipLabelInsertionCanvasObject, TheSettersLeaveTheOtherFieldsAlone) {
  vellox::CanvasContent content([&](vellox::CanvasContent& c) {
    c.appendObject(insertionObject(plexa_model::ThemeKind::dark, rlt::scaleContext(1, 1), {true}),
                   canvas_layer::relationshipLabelInsertion, vellox::CanvasChangeToken("t0"));
  });
  const auto original = *content.object("relationshipLabelInsertion")->getIf<RelationshipLabelInsertionCanvasObject>();
  canvas_content::setScaleContext(content, rlt::scaleContext(2, 2), vellox::CanvasChangeToken("t1"));
  const auto newColors = rlt::sharedColors();
  canvas_content::setDynamicColorSet(content, newColors, vellox::CanvasChangeToken("t2"));

  const auto* object = content.object("relationshipLabelInsertion")->getIf<RelationshipLabelInsertionCanvasObject>();
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->labelGeometry(), original.labelGeometry());
  EXPECT_EQ(object->labelStyle(), original.labelStyle());
  EXPECT_EQ(object->debugAppearance(), original.debugAppearance());
  EXPECT_EQ(&object->themeValues(), &original.themeValues());
  EXPECT_EQ(&object->dynamicColorSet(), newColors.get());
  EXPECT_EQ(object->scaleContext(), rlt::scaleContext(2, 2));
  // At d = 2 the hit area reaches 6 beyond the frame (108, 36, 144, 72) and the corner radius is 4.5.
  const vellox::AbsoluteComponent root = object->provideComponent();
  const RelationshipLabelInsertionComponentLayout& layout = insertionComponent(root).layout();
  EXPECT_EQ(layout.hitAreaLayout().frame().translated(root.position().vector()), vellox::Rect(102, 30, 156, 84));
  EXPECT_EQ(layout.selectionLayout().relativeLayout().cornerRadius(), 4.5f);
}

TEST(RelationshipLabelInsertionCanvasObject, AnUnchangedObjectGivesAnEqualTree) {
  const RelationshipLabelInsertionCanvasObject object = insertionObject();
  EXPECT_EQ(object.provideComponent(), object.provideComponent());
}

}  // namespace
}  // namespace plexa_core
