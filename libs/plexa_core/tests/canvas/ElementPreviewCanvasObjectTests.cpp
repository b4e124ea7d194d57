#include "plexa_core/canvas/ElementPreviewCanvasObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ElementPreviewTestSupport.h"
#include "plexa_core/canvas/CanvasObjectIdentifiers.h"
#include "plexa_core/canvas/DynamicColorableCanvasObject.h"
#include "plexa_core/canvas/ElementTypedPreviewComponent.h"
#include "plexa_core/canvas/ElementUntypedPreviewComponent.h"
#include "plexa_core/test_support/FakeTextMeasurer.h"
#include "vellox/scene/CanvasContent.h"
#include "vellox/scene/Component.h"

namespace plexa_core {
namespace {

using element_preview_test::elementPreviewCustom;
using element_preview_test::elementPreviewScaleContextAt;
using plexa_model::GridPoint;

const ElementUntypedPreviewDescriptor previewObjectTestUntyped{GridPoint(4, 6)};

ElementTypedPreviewDescriptor previewObjectTestTyped() {
  plexa_model::ElementTypeAttributes attributes;
  attributes.shape = plexa_model::ElementShape::diamond;
  attributes.colorScheme = plexa_model::ElementColorScheme::color1;
  return ElementTypedPreviewDescriptor::canvasSelectedType(GridPoint(4, 6), attributes, "Add text");
}

struct PreviewObjectTestFixture {
  std::shared_ptr<const plexa_model::ThemeValues> theme =
      std::make_shared<const plexa_model::ThemeValues>(element_preview_test::elementPreviewRecolouredTheme());
  std::shared_ptr<test_support::FakeTextMeasurer> measurer = std::make_shared<test_support::FakeTextMeasurer>();

  ElementPreviewCanvasObject object(ElementPreviewDescriptor descriptor, float zoom = 1) const {
    return ElementPreviewCanvasObject(std::move(descriptor), theme, elementPreviewScaleContextAt(zoom), measurer);
  }

  // What the object must draw, built from the layouts and components directly.
  vellox::AbsoluteComponent expectedUntyped(float zoom) const {
    const auto layout = ElementUntypedPreviewComponentLayout::computeFor(previewObjectTestUntyped, elementPreviewScaleContextAt(zoom));
    return vellox::AbsoluteComponent(layout.position(), ElementUntypedPreviewComponent(layout.relativeLayout(), *theme));
  }
  vellox::AbsoluteComponent expectedTyped(float zoom) const {
    const test_support::FakeTextMeasurer ownMeasurer;
    const auto layout =
        ElementTypedPreviewComponentLayout::computeFor(previewObjectTestTyped(), elementPreviewScaleContextAt(zoom), ownMeasurer);
    return vellox::AbsoluteComponent(
        layout.position(), ElementTypedPreviewComponent(layout.relativeLayout(), previewObjectTestTyped(), *theme));
  }
};

TEST(ElementPreviewCanvasObject, DrawsTheCaseOfItsDescriptorUnderTheFixedIdentifier) {
  const PreviewObjectTestFixture fixture;
  const ElementPreviewCanvasObject untyped = fixture.object(ElementPreviewDescriptor::untyped(previewObjectTestUntyped));
  const ElementPreviewCanvasObject typed = fixture.object(ElementPreviewDescriptor::typed(previewObjectTestTyped()));
  EXPECT_EQ(untyped.identifier(), canvas_object_identifier::elementPreview());
  EXPECT_EQ(typed.identifier().rawValue(), "elementPreview");
  EXPECT_EQ(untyped.provideComponent(), fixture.expectedUntyped(1));
  EXPECT_EQ(typed.provideComponent(), fixture.expectedTyped(1));
}

TEST(ElementPreviewCanvasObject, ThePlaceholderNeverAsksTheMeasurer) {
  const PreviewObjectTestFixture fixture;
  fixture.object(ElementPreviewDescriptor::untyped(previewObjectTestUntyped)).provideComponent();
  EXPECT_TRUE(fixture.measurer->fitsQuestions().empty());
  EXPECT_TRUE(fixture.measurer->measureQuestions().empty());
  // A typed preview sizes its element through the same measurer.
  fixture.object(ElementPreviewDescriptor::typed(previewObjectTestTyped())).provideComponent();
  EXPECT_FALSE(fixture.measurer->fitsQuestions().empty());
}

TEST(ElementPreviewCanvasObject, TheComponentFollowsTheScaleContextSetter) {
  const PreviewObjectTestFixture fixture;
  for (const bool isTyped : {false, true}) {
    SCOPED_TRACE(isTyped ? "typed" : "untyped");
    ElementPreviewCanvasObject object =
        fixture.object(isTyped ? ElementPreviewDescriptor::typed(previewObjectTestTyped())
                               : ElementPreviewDescriptor::untyped(previewObjectTestUntyped));
    const auto expected = [&](float zoom) { return isTyped ? fixture.expectedTyped(zoom) : fixture.expectedUntyped(zoom); };
    EXPECT_EQ(object.provideComponent(), expected(1));
    object.setScaleContext(elementPreviewScaleContextAt(2));
    EXPECT_EQ(object.scaleContext(), elementPreviewScaleContextAt(2));
    EXPECT_EQ(object.provideComponent(), expected(2));
    EXPECT_NE(object.provideComponent(), expected(1));
    // Nothing is cached: two calls on an unchanged object give equal trees.
    EXPECT_EQ(object.provideComponent(), object.provideComponent());
  }
}

TEST(ElementPreviewCanvasObject, ReplacingTheDescriptorSwitchesTheDrawingAndNothingElse) {
  const PreviewObjectTestFixture fixture;
  ElementPreviewCanvasObject object = fixture.object(ElementPreviewDescriptor::untyped(previewObjectTestUntyped), 2);
  const vellox::AbsoluteComponent placeholder = object.provideComponent();
  EXPECT_NE(elementPreviewCustom<ElementUntypedPreviewComponent>(placeholder.component()), nullptr);

  object.setPreviewDescriptor(ElementPreviewDescriptor::typed(previewObjectTestTyped()));
  EXPECT_EQ(object.provideComponent(), fixture.expectedTyped(2));
  EXPECT_EQ(object.identifier(), canvas_object_identifier::elementPreview());
  EXPECT_EQ(object.scaleContext(), elementPreviewScaleContextAt(2));
  EXPECT_EQ(&object.themeValues(), fixture.theme.get());
  EXPECT_EQ(&object.textMeasurer(), fixture.measurer.get());

  object.setPreviewDescriptor(ElementPreviewDescriptor::untyped(previewObjectTestUntyped));
  EXPECT_EQ(object.provideComponent(), placeholder);
}

TEST(ElementPreviewCanvasObject, TheStoresRescalingReachesItAndSharesItsValues) {
  const PreviewObjectTestFixture fixture;
  vellox::CanvasContent content([&](vellox::CanvasContent& c) {
    c.appendObject(fixture.object(ElementPreviewDescriptor::typed(previewObjectTestTyped())), vellox::CanvasLayer(5),
                   vellox::CanvasChangeToken("t0"));
  });
  canvas_content::setScaleContext(content, elementPreviewScaleContextAt(2), vellox::CanvasChangeToken("t1"));
  const std::optional<vellox::AnyCanvasObject> stored = content.object(canvas_object_identifier::elementPreview());
  ASSERT_TRUE(stored.has_value());
  const auto* object = stored->getIf<ElementPreviewCanvasObject>();
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->scaleContext(), elementPreviewScaleContextAt(2));
  EXPECT_EQ(object->provideComponent(), fixture.expectedTyped(2));
  // The copy holds the very same theme table and measurer.
  EXPECT_EQ(&object->themeValues(), fixture.theme.get());
  EXPECT_EQ(&object->textMeasurer(), fixture.measurer.get());
  // Scalable and themeable, but its colours never depend on the dynamic colour set.
  const vellox::CanvasObject& base = *object;
  EXPECT_NE(dynamic_cast<const ThemeableCanvasObject*>(&base), nullptr);
  EXPECT_EQ(dynamic_cast<const DynamicColorableCanvasObject*>(&base), nullptr);
}

TEST(ElementPreviewCanvasObject, NullSharedValuesStopTheProgram) {
  const PreviewObjectTestFixture fixture;
  EXPECT_DEATH(ElementPreviewCanvasObject(ElementPreviewDescriptor::untyped(previewObjectTestUntyped), nullptr,
                                          elementPreviewScaleContextAt(1), fixture.measurer),
               "must not be null");
  EXPECT_DEATH(ElementPreviewCanvasObject(ElementPreviewDescriptor::untyped(previewObjectTestUntyped), fixture.theme,
                                          elementPreviewScaleContextAt(1), nullptr),
               "must not be null");
}

}  // namespace
}  // namespace plexa_core
