#include "plexa_core/canvas/ElementTypedPreviewComponent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ElementPreviewTestSupport.h"
#include "plexa_core/canvas/ElementCaptionComponent.h"
#include "plexa_core/canvas/ElementCaptionPlaceholderComponent.h"
#include "plexa_core/canvas/ElementCaptionText.h"
#include "plexa_core/canvas/ElementGeometryProber.h"
#include "plexa_core/canvas/ElementShapeGroupComponent.h"
#include "plexa_core/test_support/FakeTextMeasurer.h"
#include "plexa_model/themes/Theme.h"

namespace plexa_core {
namespace {

using element_preview_test::elementPreviewChild;
using element_preview_test::elementPreviewComposite;
using element_preview_test::elementPreviewCustom;
using element_preview_test::elementPreviewScaleContextAt;
using plexa_model::ElementCaption;
using plexa_model::GridPoint;
using TypedTestDescriptor = ElementTypedPreviewDescriptor;
using TypedTestDuplication = ElementTypedPreviewDuplicationGeometrySpecification;

const GridPoint typedTestCenter(12, 9);
// Wraps over several lines in the fake measurer's 7-point characters, so the element grows.
const std::string typedTestSample = "Sample caption that wraps over a few lines";

plexa_model::ElementTypeAttributes typedTestAttributes(
    plexa_model::ElementColorScheme scheme = plexa_model::ElementColorScheme::color1) {
  plexa_model::ElementTypeAttributes attributes;
  attributes.shape = plexa_model::ElementShape::rounded;
  attributes.colorScheme = scheme;
  return attributes;
}

vellox::AbsoluteLayout<ElementTypedPreviewComponentLayout> typedTestLayout(const TypedTestDescriptor& descriptor, float zoom = 1) {
  const test_support::FakeTextMeasurer measurer;
  return ElementTypedPreviewComponentLayout::computeFor(descriptor, elementPreviewScaleContextAt(zoom), measurer);
}

ElementTypedPreviewComponent typedTestComponent(const TypedTestDescriptor& descriptor, const plexa_model::ThemeValues& theme,
                                                float zoom = 1) {
  return ElementTypedPreviewComponent(typedTestLayout(descriptor, zoom).relativeLayout(), descriptor, theme);
}

// The body the preview must hold, laid out directly, in canvas coordinates.
vellox::AbsoluteLayout<ElementBodyComponentLayout> typedTestExpectedBody(const TypedTestDescriptor& descriptor,
                                                                         const ElementCaptionDescriptor& caption,
                                                                         ElementShadowDescriptor shadow, float zoom) {
  const test_support::FakeTextMeasurer measurer;
  const CanvasScaleContext context = elementPreviewScaleContextAt(zoom);
  const plexa_model::ElementGeometry geometry =
      descriptor.computeGeometry([&] { return ElementGeometryProber(measurer, context); });
  return ElementBodyComponentLayout::computeFor(geometry, caption, descriptor.typeAttributes(),
                                                ElementBodyAppearance::forTypedPreview, shadow, context, measurer);
}

// The composite under the optional opacity wrapper, and that wrapper's alpha.
struct TypedTestRoot {
  const vellox::RelativeComponent* composite;
  std::optional<double> alpha;
};

TypedTestRoot typedTestRoot(const ElementTypedPreviewComponent& component) {
  const vellox::RelativeComponent& root = component.component();
  const auto& builtin = root.builtinComponent();
  if (const auto* container = builtin.getIf<vellox::ContainerComponent>()) {
    const auto& transparent = container->as<vellox::TransparentComponent>();
    return {&transparent.component(), transparent.alpha()};
  }
  return {&root, std::nullopt};
}

TEST(ElementTypedPreview, EachCaseChoosesCaptionShadowAndOpacity) {
  struct Case {
    TypedTestDescriptor descriptor;
    ElementCaptionDescriptor caption;
    ElementShadowDescriptor shadow;
    std::optional<double> alpha;
  };
  const std::vector<Case> cases = {
      {TypedTestDescriptor::canvasDragInsertion(typedTestCenter, typedTestAttributes(), "Add text"),
       ElementCaptionDescriptor::previewPlaceholder("Add text"), ElementShadowDescriptor::deep, std::nullopt},
      {TypedTestDescriptor::canvasDragDuplication(TypedTestDuplication::initial(typedTestCenter), typedTestAttributes(),
                                         ElementCaption("Copied"), "Add text"),
       ElementCaptionDescriptor::previewDuplicated(ElementCaption("Copied"), "Add text"), ElementShadowDescriptor::deep,
       std::nullopt},
      {TypedTestDescriptor::canvasSelectedType(typedTestCenter, typedTestAttributes(), "Add text"),
       ElementCaptionDescriptor::previewPlaceholder("Add text"), ElementShadowDescriptor::regular, 0.6},
      {TypedTestDescriptor::canvasEditedType(typedTestCenter, typedTestAttributes(), typedTestSample),
       ElementCaptionDescriptor::previewSample(typedTestSample), ElementShadowDescriptor::regular, std::nullopt},
      {TypedTestDescriptor::typeEditor(typedTestCenter, typedTestAttributes(), typedTestSample),
       ElementCaptionDescriptor::previewSample(typedTestSample), ElementShadowDescriptor::regular, std::nullopt},
  };
  const plexa_model::ThemeValues& theme = plexa_model::Theme::default_().values();
  for (const Case& c : cases) {
    for (const float zoom : {1.0f, 2.0f}) {
      SCOPED_TRACE(std::string(c.descriptor.caseName()) + " at zoom " + std::to_string(zoom));
      // The preview is exactly the body's frame, the body at its origin.
      const auto layout = typedTestLayout(c.descriptor, zoom);
      const auto body = typedTestExpectedBody(c.descriptor, c.caption, c.shadow, zoom);
      EXPECT_EQ(layout.position(), body.position());
      EXPECT_EQ(layout.size(), body.size());
      EXPECT_EQ(layout.relativeLayout().bodyLayout(),
                vellox::AbsoluteLayout<ElementBodyComponentLayout>(vellox::Point::zero, body.relativeLayout()));

      const ElementTypedPreviewComponent component(layout.relativeLayout(), c.descriptor, theme);
      const TypedTestRoot root = typedTestRoot(component);
      EXPECT_EQ(root.alpha, c.alpha);
      EXPECT_EQ(component.size(), layout.size());
      const auto& children = elementPreviewComposite(*root.composite).childComponents();
      ASSERT_EQ(children.size(), 1u);
      EXPECT_EQ(children[0].position(), vellox::Point::zero);
      const auto* bodyComponent = elementPreviewCustom<ElementBodyComponent>(children[0].component());
      ASSERT_NE(bodyComponent, nullptr);
      EXPECT_EQ(bodyComponent->layout(), body.relativeLayout());
      EXPECT_EQ(bodyComponent->shadowDescriptor(), c.shadow);
      EXPECT_EQ(bodyComponent->appearance(), ElementBodyAppearance::forTypedPreview);
      const auto* caption = elementPreviewChild<ElementCaptionComponent>(bodyComponent->component());
      ASSERT_NE(caption, nullptr);
      EXPECT_EQ(caption->captionDescriptor(), c.caption);
    }
  }
}

TEST(ElementTypedPreview, InsertionAndSelectedTypeShareGeometryAndCaptionButNotShadow) {
  const auto insertion = typedTestLayout(TypedTestDescriptor::canvasDragInsertion(typedTestCenter, typedTestAttributes(), "New"));
  const auto selected = typedTestLayout(TypedTestDescriptor::canvasSelectedType(typedTestCenter, typedTestAttributes(), "New"));
  const auto& insertionBody = insertion.relativeLayout().bodyLayout().relativeLayout();
  const auto& selectedBody = selected.relativeLayout().bodyLayout().relativeLayout();
  EXPECT_EQ(insertionBody.captionLayout().frame().translated(insertion.position().vector()),
            selectedBody.captionLayout().frame().translated(selected.position().vector()));
  // The deep shadow reaches further round the same element.
  EXPECT_TRUE(insertion.frame().contains(selected.frame()));
  EXPECT_NE(insertion.frame(), selected.frame());
}

TEST(ElementTypedPreview, EditedTypeAndTypeEditorDrawAlike) {
  const plexa_model::ThemeValues& theme = plexa_model::Theme::default_().values();
  const TypedTestDescriptor edited = TypedTestDescriptor::canvasEditedType(typedTestCenter, typedTestAttributes(), typedTestSample);
  const TypedTestDescriptor editor = TypedTestDescriptor::typeEditor(typedTestCenter, typedTestAttributes(), typedTestSample);
  EXPECT_EQ(typedTestLayout(edited), typedTestLayout(editor));
  EXPECT_EQ(typedTestComponent(edited, theme).component(), typedTestComponent(editor, theme).component());
}

TEST(ElementTypedPreview, ADuplicateShowsItsCaptionOrThePlaceholder) {
  const plexa_model::ThemeValues& theme = plexa_model::Theme::default_().values();
  const plexa_model::ElementGeometry geometry(plexa_model::GridRect(2, 3, 6, 4), plexa_model::SubGridSize(0, 0));
  for (const char* caption : {"", "Invoice"}) {
    SCOPED_TRACE(caption);
    const TypedTestDescriptor descriptor = TypedTestDescriptor::canvasDragDuplication(
        TypedTestDuplication::existing(geometry), typedTestAttributes(), ElementCaption(caption), "Add text");
    const ElementTypedPreviewComponent component = typedTestComponent(descriptor, theme);
    const auto* body =
        elementPreviewCustom<ElementBodyComponent>(elementPreviewComposite(component.component()).childComponents()[0].component());
    ASSERT_NE(body, nullptr);
    const auto* captionComponent = elementPreviewChild<ElementCaptionComponent>(body->component());
    ASSERT_NE(captionComponent, nullptr);
    const auto* placeholder = elementPreviewChild<ElementCaptionPlaceholderComponent>(captionComponent->component());
    const auto* text = elementPreviewChild<ElementCaptionStaticTextComponent>(captionComponent->component());
    if (std::string(caption).empty()) {
      ASSERT_NE(placeholder, nullptr);
      EXPECT_EQ(placeholder->captionPlaceholderString(), "Add text");
      EXPECT_EQ(text, nullptr);
    } else {
      ASSERT_NE(text, nullptr);
      EXPECT_EQ(text->caption(), ElementCaption("Invoice"));
      EXPECT_EQ(placeholder, nullptr);
    }
  }
}

TEST(ElementTypedPreview, TheGridSizeIsMeasuredAtBaseZoomWhileTheBodyFollowsTheZoom) {
  const TypedTestDescriptor descriptor = TypedTestDescriptor::typeEditor(typedTestCenter, typedTestAttributes(), typedTestSample);
  test_support::FakeTextMeasurer measurer;
  const auto atOne = ElementTypedPreviewComponentLayout::computeFor(descriptor, elementPreviewScaleContextAt(1), measurer);
  const auto questionsAtOne = measurer.fitsQuestions();
  measurer.forgetQuestions();
  const auto atTwo = ElementTypedPreviewComponentLayout::computeFor(descriptor, elementPreviewScaleContextAt(2), measurer);
  // The prober asked the same questions in the same containers at both zooms.
  ASSERT_FALSE(questionsAtOne.empty());
  ASSERT_EQ(measurer.fitsQuestions().size(), questionsAtOne.size());
  for (std::size_t index = 0; index < questionsAtOne.size(); ++index)
    EXPECT_EQ(measurer.fitsQuestions()[index].container, questionsAtOne[index].container);
  // The same grid geometry drawn twice as large.
  const vellox::Rect one = atOne.frame();
  EXPECT_EQ(atTwo.frame(), vellox::Rect(2 * one.origin.x, 2 * one.origin.y, 2 * one.size.width, 2 * one.size.height));
}

TEST(ElementTypedPreview, ColoursComeFromTheThemeAndTheTypesSchemeAlone) {
  const plexa_model::ThemeValues& regular = plexa_model::Theme::default_().values();
  const plexa_model::ThemeValues recoloured = element_preview_test::elementPreviewRecolouredTheme();
  for (const auto scheme : {plexa_model::ElementColorScheme::color1, plexa_model::ElementColorScheme::color5}) {
    SCOPED_TRACE(std::string(toString(scheme)));
    const TypedTestDescriptor descriptor =
        TypedTestDescriptor::canvasSelectedType(typedTestCenter, typedTestAttributes(scheme), "Add text");
    for (const plexa_model::ThemeValues* theme : {&regular, &recoloured}) {
      const ElementTypedPreviewComponent component = typedTestComponent(descriptor, *theme);
      const auto* body = elementPreviewCustom<ElementBodyComponent>(
          elementPreviewComposite(*typedTestRoot(component).composite).childComponents()[0].component());
      ASSERT_NE(body, nullptr);
      const auto* group = elementPreviewChild<ElementShapeGroupComponent>(body->component());
      ASSERT_NE(group, nullptr);
      EXPECT_EQ(group->elementThemeValues(), theme->elementValues(scheme));
      const auto* caption = elementPreviewChild<ElementCaptionComponent>(body->component());
      ASSERT_NE(caption, nullptr);
      EXPECT_EQ(caption->elementSharedThemeValues(), theme->elementSharedValues);
    }
    // Another theme draws another tree over the very same layout.
    EXPECT_NE(typedTestComponent(descriptor, regular).component(), typedTestComponent(descriptor, recoloured).component());
    EXPECT_EQ(typedTestComponent(descriptor, regular).layout(), typedTestComponent(descriptor, recoloured).layout());
  }
}

}  // namespace
}  // namespace plexa_core
