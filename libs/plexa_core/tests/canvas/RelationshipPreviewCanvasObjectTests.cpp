#include "plexa_core/canvas/RelationshipPreviewCanvasObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RelationshipCanvasGeometryTestSupport.h"
#include "RelationshipLabelTestSupport.h"
#include "plexa_core/canvas/CanvasLayers.h"
#include "plexa_core/canvas/CanvasObjectIdentifiers.h"
#include "plexa_core/canvas/RelationshipDragPreviewComponent.h"
#include "plexa_core/canvas/RelationshipTypedPreviewComponent.h"
#include "plexa_core/test_support/FakeTextMeasurer.h"
#include "vellox/scene/Component.h"
#include "vellox/scene/ComponentBuilders.h"

namespace plexa_core {
// Named, not anonymous: the helpers of each test file stay apart in a unity build.
namespace relationship_preview_canvas_object_tests {

namespace rlt = relationship_label_test;
using namespace relationship_geometry_test;
using plexa_model::ElementAnchor;
using plexa_model::ElementInteractiveAnchor;
using plexa_model::RelationshipGeometry;
using plexa_model::ThemeKind;

const GridRect previewSourceFrame(0, 0, 4, 4);
const GridRect previewTargetFrame(10, 6, 4, 4);
const vellox::Color lightHandle(0, 0.5, 1, 1);
const vellox::Color darkHandle(1, 0.5, 0, 1);

RelationshipGeometry previewGeometry() {
  return RelationshipGeometry(relationshipRouteThrough({{4, 2}, {7, 2}, {7, 8}, {10, 8}}));
}

RelationshipPreviewDescriptor dragPreview() {
  return RelationshipPreviewDescriptor::drag(
      {previewGeometry(), anchorDescriptor(previewSourceFrame, ElementInteractiveAnchor::edge(ElementAnchor(GridRectEdge::right))),
       attachedAtEdge(previewTargetFrame, GridRectEdge::left)});
}

RelationshipUntypedPreviewDescriptor untypedPreviewDescriptor() {
  return {previewGeometry(), attachedAtEdge(previewSourceFrame, GridRectEdge::right),
          RelationshipEndInteractiveAttachmentDescriptor::detached()};
}

// Closed arrow at the target, with a sample label.
RelationshipTypedPreviewDescriptor typedPreviewDescriptor() {
  plexa_model::RelationshipTypeAttributes attributes;
  attributes.targetHeadKind = plexa_model::RelationshipHeadKind::arrowClosed;
  return {RelationshipTypedPreviewKind::canvasSelectedType,
          previewGeometry(),
          attachedAtEdge(previewSourceFrame, GridRectEdge::right),
          attachedAtEdge(previewTargetFrame, GridRectEdge::left),
          attributes,
          RelationshipLabelPreviewDescriptor::sample("ships to")};
}

std::shared_ptr<const DynamicColorSet> handleColors(vellox::Color light = lightHandle, vellox::Color dark = darkHandle) {
  return std::make_shared<const DynamicColorSet>(DynamicColorSet{{rlt::lightSelection, light}, {rlt::darkSelection, dark}});
}

class RelationshipPreviewCanvasObjectTest : public ::testing::Test {
 protected:
  RelationshipPreviewCanvasObject previewObject(RelationshipPreviewDescriptor descriptor, ThemeKind kind = ThemeKind::light,
                                                CanvasScaleContext context = rlt::scaleContext(1, 1)) const {
    return RelationshipPreviewCanvasObject(std::move(descriptor), rlt::sharedTheme(kind), handleColors(), std::move(context),
                                           measurer);
  }

  std::shared_ptr<const test_support::FakeTextMeasurer> measurer = std::make_shared<const test_support::FakeTextMeasurer>(7);
};

TEST_F(RelationshipPreviewCanvasObjectTest, HasOneFixedIdentifierWhateverItShows) {
  RelationshipPreviewCanvasObject object = previewObject(dragPreview());
  EXPECT_EQ(object.identifier().rawValue(), "relationshipPreview");
  object.setPreviewDescriptor(RelationshipPreviewDescriptor::typed(typedPreviewDescriptor()));
  EXPECT_EQ(&object.identifier(), &canvas_object_identifier::relationshipPreview());
}

// The drag preview is drawn in the handle colour of the half that matches the theme's kind.
TEST_F(RelationshipPreviewCanvasObjectTest, ADragPreviewTakesTheHandleColourOfTheThemesKind) {
  const CanvasScaleContext context = rlt::scaleContext(1.45f, 1.45f);
  const auto layout = RelationshipDragPreviewComponentLayout::computeFor(dragPreview().as<RelationshipDragPreviewDescriptor>(),
                                                                         context);
  for (const auto& [kind, colour] : {std::pair{ThemeKind::light, lightHandle}, std::pair{ThemeKind::dark, darkHandle}}) {
    SCOPED_TRACE(colour.debugDescription());
    const vellox::AbsoluteComponent root = previewObject(dragPreview(), kind, context).provideComponent();
    EXPECT_EQ(root.position(), layout.position());
    EXPECT_EQ(rlt::custom<RelationshipDragPreviewComponent>(root),
              RelationshipDragPreviewComponent(layout.relativeLayout(), rlt::distinctTheme(kind).relationshipValues, colour));
  }
}

TEST_F(RelationshipPreviewCanvasObjectTest, ATypedPreviewIsLaidOutWithTheObjectsMeasurerAndScale) {
  const CanvasScaleContext context = rlt::scaleContext(2, 2);
  const RelationshipTypedPreviewDescriptor typed = typedPreviewDescriptor();
  const vellox::AbsoluteComponent root =
      previewObject(RelationshipPreviewDescriptor::typed(typed), ThemeKind::dark, context).provideComponent();
  const test_support::FakeTextMeasurer reference(7);
  const auto layout = RelationshipTypedPreviewComponentLayout::computeFor(typed, context, reference);
  EXPECT_EQ(root.position(), layout.position());
  EXPECT_EQ(rlt::custom<RelationshipTypedPreviewComponent>(root),
            RelationshipTypedPreviewComponent(layout.relativeLayout(), typed, rlt::distinctTheme().relationshipValues));
  // The sample was measured through the object's own measurer.
  EXPECT_EQ(measurer->measureQuestions().size(), 1u);
}

// After any other drawing, an untyped descriptor shows the placeholder line alone: no heads and no
// label, in the theme's untyped-preview colours.
TEST_F(RelationshipPreviewCanvasObjectTest, AnUntypedDescriptorDrawsThePlaceholderWhateverWasShownBefore) {
  plexa_model::ThemeValues theme = rlt::distinctTheme();
  theme.untypedObjectPreviewStrokeColor = plexa_model::ThemeColor(0.1, 0.2, 0.3, 0.5);
  const auto sharedTheme = std::make_shared<const plexa_model::ThemeValues>(theme);
  const CanvasScaleContext context = rlt::scaleContext(1, 1);
  const auto expected =
      vellox::absolute(RelationshipUntypedPreviewComponentLayout::computeFor(untypedPreviewDescriptor(), context),
                       [&](const RelationshipUntypedPreviewComponentLayout& layout) {
                         return RelationshipUntypedPreviewComponent(layout, theme);
                       });
  for (const auto& before : {dragPreview(), RelationshipPreviewDescriptor::typed(typedPreviewDescriptor())}) {
    SCOPED_TRACE(std::string(before.caseName()));
    RelationshipPreviewCanvasObject object(before, sharedTheme, handleColors(), context, measurer);
    (void)object.provideComponent();
    object.setPreviewDescriptor(RelationshipPreviewDescriptor::untyped(untypedPreviewDescriptor()));
    const vellox::AbsoluteComponent root = object.provideComponent();
    EXPECT_EQ(root, expected);
    const auto& children = rlt::composite(rlt::custom<RelationshipUntypedPreviewComponent>(root)).childComponents();
    ASSERT_EQ(children.size(), 2u);
    for (const auto& child : children)
      EXPECT_NO_THROW((void)rlt::custom<RelationshipUntypedPreviewPathComponent>(child));
  }
}

// Only the drag drawing uses the colour set: a new set changes it and leaves the others as they were.
TEST_F(RelationshipPreviewCanvasObjectTest, ANewColourSetChangesOnlyTheDragDrawing) {
  const auto newColors = handleColors(vellox::Color(0.3, 0.3, 0.3, 1), vellox::Color(0.6, 0.6, 0.6, 1));
  for (const auto& descriptor : {dragPreview(), RelationshipPreviewDescriptor::untyped(untypedPreviewDescriptor()),
                                 RelationshipPreviewDescriptor::typed(typedPreviewDescriptor())}) {
    SCOPED_TRACE(std::string(descriptor.caseName()));
    const RelationshipPreviewCanvasObject object = previewObject(descriptor);
    const vellox::AnyCanvasObject recoloured = object.withDynamicColorSet(newColors);
    ASSERT_TRUE(recoloured.is<RelationshipPreviewCanvasObject>());
    EXPECT_EQ(&recoloured.getIf<RelationshipPreviewCanvasObject>()->dynamicColorSet(), newColors.get());
    EXPECT_EQ(recoloured.provideComponent() == object.provideComponent(), !descriptor.is<RelationshipDragPreviewDescriptor>());
  }
}

// The document rescales and recolours the object in its content; the descriptor, the theme values
// and the measurer stay, and replacing the descriptor touches nothing else.
TEST_F(RelationshipPreviewCanvasObjectTest, TheDocumentsSettersAndTheSessionsUpdateLeaveTheOtherFieldsAlone) {
  vellox::CanvasContent content([&](vellox::CanvasContent& c) {
    c.appendObject(previewObject(dragPreview(), ThemeKind::dark), canvas_layer::interaction, vellox::CanvasChangeToken("t0"));
  });
  const auto original = *content.object("relationshipPreview")->getIf<RelationshipPreviewCanvasObject>();
  canvas_content::setScaleContext(content, rlt::scaleContext(2, 2), vellox::CanvasChangeToken("t1"));
  const auto newColors = handleColors();
  canvas_content::setDynamicColorSet(content, newColors, vellox::CanvasChangeToken("t2"));
  content.changeTypedObject<RelationshipPreviewCanvasObject>(
      "relationshipPreview", vellox::CanvasChangeToken("t3"), [](RelationshipPreviewCanvasObject& object) {
        object.setPreviewDescriptor(RelationshipPreviewDescriptor::untyped(untypedPreviewDescriptor()));
      });

  const auto* object = content.object("relationshipPreview")->getIf<RelationshipPreviewCanvasObject>();
  ASSERT_NE(object, nullptr);
  EXPECT_TRUE(object->previewDescriptor().is<RelationshipUntypedPreviewDescriptor>());
  EXPECT_EQ(object->scaleContext(), rlt::scaleContext(2, 2));
  EXPECT_EQ(&object->dynamicColorSet(), newColors.get());
  EXPECT_EQ(&object->themeValues(), &original.themeValues());
  EXPECT_EQ(&object->textMeasurer(), measurer.get());
}

TEST_F(RelationshipPreviewCanvasObjectTest, MissingSharedValuesStopTheProgram) {
  const auto descriptor = dragPreview();
  EXPECT_DEATH(RelationshipPreviewCanvasObject(descriptor, nullptr, handleColors(), rlt::scaleContext(1, 1), measurer), "must not be null");
  EXPECT_DEATH(RelationshipPreviewCanvasObject(descriptor, rlt::sharedTheme(), handleColors(), rlt::scaleContext(1, 1), nullptr),
               "must not be null");
  RelationshipPreviewCanvasObject object = previewObject(descriptor);
  EXPECT_DEATH(object.setDynamicColorSet(nullptr), "must not be null");
}

}  // namespace relationship_preview_canvas_object_tests
}  // namespace plexa_core
