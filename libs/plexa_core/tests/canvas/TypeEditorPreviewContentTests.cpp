#include "plexa_core/canvas/TypeEditorPreviewContentComponent.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "plexa_core/canvas/ElementGeometryProber.h"
#include "plexa_core/canvas/ElementShapeGroupComponent.h"
#include "plexa_core/canvas/ElementTypedPreviewComponent.h"
#include "plexa_core/canvas/ObjectTextStyle.h"
#include "plexa_core/canvas/RelationshipTypedPreviewComponent.h"
#include "plexa_core/canvas/TypeEditorPreviewElementTypeComponent.h"
#include "plexa_core/canvas/TypeEditorPreviewMultipleSelectionComponent.h"
#include "plexa_core/canvas/TypeEditorPreviewRelationshipTypeComponent.h"
#include "plexa_core/test_support/FakeTextMeasurer.h"
#include "plexa_model/diagram/ElementInitialGeometry.h"
#include "plexa_model/diagram/RelationshipEndAnchorAttachmentDescriptor.h"
#include "plexa_model/themes/Theme.h"
#include "vellox/scene/Component.h"
#include "vellox/scene/ComponentBuilders.h"
#include "vellox/scene/CompositeComponent.h"
#include "vellox/scene/ContainerComponent.h"
#include "vellox/scene/PrimitiveComponent.h"

namespace plexa_core {
namespace type_editor_preview_content_tests {

using plexa_model::GridPoint;
using plexa_model::GridRect;

const vellox::RelativeComponent& contentBody(const vellox::RelativeComponent& component) {
  return component.isCustom() ? component.customComponent().component() : component;
}
const vellox::CompositeComponent& contentComposite(const vellox::RelativeComponent& component) {
  return contentBody(component).builtinComponent().as<vellox::CompositeComponent>();
}
const vellox::InsetComponent& contentInset(const vellox::RelativeComponent& component) {
  return contentBody(component).builtinComponent().as<vellox::ContainerComponent>().as<vellox::InsetComponent>();
}
const vellox::PrimitiveComponent& contentPrimitive(const vellox::RelativeComponent& component) {
  return contentBody(component).builtinComponent().as<vellox::PrimitiveComponent>();
}
template <class Custom>
const Custom& contentCustom(const vellox::RelativeComponent& component) {
  const auto* custom = component.isCustom() ? dynamic_cast<const Custom*>(&component.customComponent()) : nullptr;
  if (custom == nullptr) throw std::logic_error("not the expected custom component");
  return *custom;
}

// Every colour the previews draw told apart from the others.
plexa_model::ThemeValues contentTheme() {
  plexa_model::ThemeValues values = plexa_model::Theme::default_().values();
  values.canvasBackgroundColor = plexa_model::ThemeColor(0.1, 0.2, 0.3, 1);
  values.elementValuesSet.valuesForColorScheme7.backgroundColor = plexa_model::ThemeColor(0.3, 0.6, 0.9, 1);
  values.elementValuesSet.valuesForColorScheme1.backgroundColor = plexa_model::ThemeColor(0.9, 0.1, 0.1, 1);
  return values;
}

TypeEditorPreviewStrings contentStrings() {
  return TypeEditorPreviewStrings{ObjectStrings{"Placeholder", "Sample", "label"},
                                  TypeEditorPreviewLabelStrings{"Multiple Types Selected"}};
}

struct ContentFixture {
  std::shared_ptr<test_support::FakeTextMeasurer> measurer = std::make_shared<test_support::FakeTextMeasurer>();
  plexa_model::ThemeValues theme = contentTheme();
  TypeEditorPreviewContentComponentBuilder builder{contentStrings(), TypeEditorPreviewDimensions::standard(), theme,
                                                   measurer};
};

// ---- Content box --------------------------------------------------------------------------

vellox::AbsoluteComponent innerRectAt(float minX, float minY, float maxX, float maxY) {
  return vellox::AbsoluteComponent(
      vellox::Point(minX, minY),
      vellox::rect(vellox::Size(maxX - minX, maxY - minY), vellox::defaultShapeFillSpan,
                   vellox::FillStyle(vellox::Color::black, vellox::defaultFillRule), std::nullopt));
}

TEST(TypeEditorPreviewContentBox, CentresTheContentOriginAndCapsTheHeight) {
  struct Case {
    const char* name;
    vellox::AbsoluteComponent inner;
    float maxHeight;
    vellox::Size boxSize;
    vellox::Point drawingOrigin;
  };
  const std::vector<Case> cases{
      {"centred", innerRectAt(-50, -20, 50, 20), 137, {100, 40}, {0, 0}},
      {"off centre", innerRectAt(-30, -10, 70, 30), 137, {140, 60}, {40, 20}},
      {"capped", innerRectAt(-100, -100, 100, 100), 137, {200, 137}, {0, -31.5f}},
      {"cap equal to the height", innerRectAt(-50, -20, 50, 20), 40, {100, 40}, {0, 0}},
      // Reaching further left or up than right or down: nothing is clipped.
      {"further left", innerRectAt(-100, -10, 50, 10), 137, {200, 20}, {0, 0}},
      {"further up", innerRectAt(-20, -40, 20, 10), 137, {40, 80}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TypeEditorPreviewContentComponent component(c.inner, c.maxHeight, false);
    EXPECT_EQ(component.size(), c.boxSize);
    const vellox::CompositeComponent& composite = contentComposite(component.component());
    ASSERT_EQ(composite.childComponents().size(), 1u);
    EXPECT_EQ(composite.childComponents()[0].position(), vellox::Point::zero);
    const vellox::InsetComponent& placed = contentInset(composite.childComponents()[0].component());
    EXPECT_EQ(placed.size(), c.boxSize);
    EXPECT_FLOAT_EQ(placed.insets().left(), c.drawingOrigin.x);
    EXPECT_FLOAT_EQ(placed.insets().top(), c.drawingOrigin.y);
    EXPECT_EQ(placed.component(), c.inner.component());
    // The content's origin lands on the box's centre when the drawing is not cut.
    if (c.maxHeight >= c.boxSize.height) {
      EXPECT_FLOAT_EQ(placed.insets().left() - c.inner.position().x, c.boxSize.width / 2);
      EXPECT_FLOAT_EQ(placed.insets().top() - c.inner.position().y, c.boxSize.height / 2);
    }
  }
}

TEST(TypeEditorPreviewContentBox, DebugOutlinesLieOverTheContentRedBoxUnderBlueDrawing) {
  const vellox::AbsoluteComponent inner = innerRectAt(-30, -10, 70, 30);
  const TypeEditorPreviewContentComponent component(inner, 137, true);
  const vellox::CompositeComponent& composite = contentComposite(component.component());
  ASSERT_EQ(composite.childComponents().size(), 2u);
  EXPECT_EQ(contentInset(composite.childComponents()[0].component()).component(), inner.component());

  const vellox::CompositeComponent& outlines = contentComposite(composite.childComponents()[1].component());
  ASSERT_EQ(outlines.childComponents().size(), 2u);
  const auto& boxOutline = contentPrimitive(outlines.childComponents()[0].component()).as<vellox::ShapeComponent>();
  EXPECT_EQ(boxOutline.size(), vellox::Size(140, 60));
  EXPECT_FALSE(boxOutline.fillStyle().has_value());
  EXPECT_EQ(boxOutline.strokeStyle()->color(), vellox::Color::red_);
  EXPECT_EQ(boxOutline.strokeStyle()->lineWidth(), 1.0f);

  const vellox::InsetComponent& drawingPlace = contentInset(outlines.childComponents()[1].component());
  EXPECT_FLOAT_EQ(drawingPlace.insets().left(), 40);
  EXPECT_FLOAT_EQ(drawingPlace.insets().top(), 20);
  const auto& drawingOutline = contentPrimitive(drawingPlace.component()).as<vellox::ShapeComponent>();
  EXPECT_EQ(drawingOutline.size(), vellox::Size(100, 40));
  EXPECT_FALSE(drawingOutline.fillStyle().has_value());
  EXPECT_EQ(drawingOutline.strokeStyle()->color(), vellox::Color::blue_.withAlpha(0.5));
  EXPECT_EQ(drawingOutline.strokeStyle()->lineWidth(), 1.0f);
}

// ---- Element type ---------------------------------------------------------------------------

plexa_model::ElementTypeAttributes contentElementAttributes(plexa_model::ElementShape shape) {
  plexa_model::ElementTypeAttributes attributes;
  attributes.shape = shape;
  attributes.colorScheme = plexa_model::ElementColorScheme::color1;
  return attributes;
}

TEST(TypeEditorPreviewElementType, LayoutKeepsTheTypedPreviewWhereItIsAndIgnoresTheAttributesArgument) {
  const test_support::FakeTextMeasurer measurer;
  const CanvasScaleContext context = TypeEditorPreviewDimensions::standard().gridDimensions.makeScaleContext();
  const plexa_model::ElementTypeAttributes attributes = contentElementAttributes(plexa_model::ElementShape::rect);
  const ElementTypedPreviewDescriptor descriptor =
      ElementTypedPreviewDescriptor::typeEditor(GridPoint(0, 0), attributes, "Sample");

  const auto typed = ElementTypedPreviewComponentLayout::computeFor(descriptor, context, measurer);
  const auto layout = TypeEditorPreviewElementTypeComponentLayout::computeFor(descriptor, attributes, context, measurer);
  EXPECT_EQ(layout.position(), typed.position());
  EXPECT_EQ(layout.size(), typed.size());
  EXPECT_EQ(layout.relativeLayout().elementPreviewLayout().position(), vellox::Point::zero);
  EXPECT_EQ(layout.relativeLayout().elementPreviewLayout().relativeLayout(), typed.relativeLayout());
  // A rect of the default 8 × 4 units centred on the grid point (0, 0): the body's frame is
  // centred on the content origin, 18 points per unit; only the shadow reaches further down.
  const plexa_model::ElementGeometry geometry =
      descriptor.computeGeometry([&] { return ElementGeometryProber(measurer, context); });
  EXPECT_EQ(geometry.frame, GridRect(-4, -2, 8, 4));
  const vellox::Rect bodyFrame = typed.relativeLayout().bodyLayout().frame().translated(
      vellox::Vector(typed.position().x, typed.position().y));
  EXPECT_FLOAT_EQ(bodyFrame.midX(), 0);
  EXPECT_TRUE(bodyFrame.contains(vellox::Rect(-72, -36, 144, 72))) << bodyFrame.debugDescription();
  EXPECT_LE(bodyFrame.height(), 72 + 18) << "laid out at factor 1.0";

  const auto other = TypeEditorPreviewElementTypeComponentLayout::computeFor(
      descriptor, contentElementAttributes(plexa_model::ElementShape::ellipse), context, measurer);
  EXPECT_EQ(other, layout);
}

TEST(TypeEditorPreviewElementType, BuilderDrawsTheSampleElementCentredInTheBox) {
  ContentFixture fixture;
  const plexa_model::ElementTypeAttributes attributes = contentElementAttributes(plexa_model::ElementShape::rect);
  const TypeEditorPreviewContentComponent content =
      fixture.builder.makeComponent(TypeEditorPreviewContent::elementType(attributes), false);
  EXPECT_EQ(content.maxHeight(), 137);
  EXPECT_FALSE(content.showDebugRects());

  const ElementTypedPreviewDescriptor expectedDescriptor =
      ElementTypedPreviewDescriptor::typeEditor(GridPoint(0, 0), attributes, "Sample");
  const test_support::FakeTextMeasurer measurer;
  const auto expectedTyped = ElementTypedPreviewComponentLayout::computeFor(
      expectedDescriptor, TypeEditorPreviewDimensions::standard().gridDimensions.makeScaleContext(), measurer);
  const vellox::AbsoluteComponent& inner = content.innerComponent();
  EXPECT_EQ(inner.position(), expectedTyped.position());
  const auto& element = contentCustom<TypeEditorPreviewElementTypeComponent>(inner.component());
  const auto* typeEditorCase = element.previewDescriptor().getIf<ElementTypedPreviewDescriptor::TypeEditor>();
  ASSERT_NE(typeEditorCase, nullptr);
  EXPECT_EQ(typeEditorCase->captionPreviewString, "Sample");
  EXPECT_EQ(typeEditorCase->centerPoint, GridPoint(0, 0));

  // Exactly the typed preview's drawing, at the inner layout's origin.
  const vellox::CompositeComponent& elementComposite = contentComposite(element.component());
  ASSERT_EQ(elementComposite.childComponents().size(), 1u);
  EXPECT_EQ(elementComposite.childComponents()[0].position(), vellox::Point::zero);
  EXPECT_EQ(elementComposite.childComponents()[0].component(),
            vellox::RelativeComponent(
                ElementTypedPreviewComponent(expectedTyped.relativeLayout(), expectedDescriptor, fixture.theme)));

  // The element's centre, the content origin, lands on the box's centre.
  const vellox::InsetComponent& placed = contentInset(contentComposite(content.component()).childComponents()[0].component());
  EXPECT_FLOAT_EQ(placed.insets().left() - inner.position().x, content.size().width / 2);
  EXPECT_FLOAT_EQ(placed.insets().top() - inner.position().y, content.size().height / 2);
}

// ---- Multiple selection ---------------------------------------------------------------------

TEST(TypeEditorPreviewMultipleSelection, BoxIsCentredAsHighAsTheLineAndSeventeenPointsWider) {
  ContentFixture fixture;
  const TypeEditorPreviewContentComponent content =
      fixture.builder.makeComponent(TypeEditorPreviewContent::multipleSelection(), false);

  // One measurement, on one line, in Fira Sans 13 with 0.25 letter spacing.
  ASSERT_EQ(fixture.measurer->measureQuestions().size(), 1u);
  const auto& question = fixture.measurer->measureQuestions()[0];
  EXPECT_TRUE(question.widthConstraint.is<vellox::TextWidthConstraint::None>());
  EXPECT_EQ(question.text.string(), "Multiple Types Selected");
  EXPECT_EQ(question.text.style().font, vellox::Font(font_name::firaSans, 13, 0.25f, {}));
  EXPECT_EQ(question.text.style().alignment, vellox::TextAlignment::center);

  const float textWidth = 23 * 7;  // the fake measurer's 7 points a character
  const float lineHeight = 13 * 1.2f;
  const vellox::AbsoluteComponent& inner = content.innerComponent();
  EXPECT_EQ(inner.size(), vellox::Size(textWidth + 17, lineHeight));
  EXPECT_FLOAT_EQ(inner.position().x, -(textWidth + 17) / 2);
  EXPECT_FLOAT_EQ(inner.position().y, -lineHeight / 2);
  EXPECT_EQ(content.size(), inner.size());
}

TEST(TypeEditorPreviewMultipleSelection, TextStaysBlackAtThirtyPercentOverTheDarkBackground) {
  plexa_model::ThemeValues dark = plexa_model::Theme::default_().values();
  dark.kind = plexa_model::ThemeKind::dark;
  dark.canvasBackgroundColor = plexa_model::ThemeColor(0.12, 0.12, 0.13, 1);
  const TypeEditorPreviewMultipleSelectionComponent component(
      TypeEditorPreviewMultipleSelectionComponentLayout(vellox::Size(178, 15.6f)), "Multiple Types Selected", dark);

  const vellox::CompositeComponent& composite = contentComposite(component.component());
  ASSERT_EQ(composite.childComponents().size(), 2u);
  const auto& patch = contentPrimitive(composite.childComponents()[0].component()).as<vellox::ShapeComponent>();
  EXPECT_EQ(patch.size(), vellox::Size(178, 15.6f));
  EXPECT_EQ(patch.fillStyle()->shading().as<vellox::Color>(), vellox::Color(0.12, 0.12, 0.13, 1));
  EXPECT_FALSE(patch.strokeStyle().has_value());

  const vellox::InsetComponent& centred = contentInset(composite.childComponents()[1].component());
  const auto& text = contentPrimitive(centred.component()).as<vellox::TextComponent>();
  EXPECT_EQ(text.text().string(), "Multiple Types Selected");
  EXPECT_EQ(text.text().style().color, vellox::Color(0, 0, 0, 0.3));
  EXPECT_EQ(text.text().style().color, TypeEditorPreviewMultipleSelectionComponent::textColor());
  EXPECT_EQ(text.container().size(), vellox::Size(178, 15.6f));
  EXPECT_EQ(text.container().truncationMode(), vellox::TextContainerTruncationMode::atWordBoundary);
}

// ---- Relationship type ------------------------------------------------------------------------

plexa_model::RelationshipTypeAttributes contentRelationshipAttributes() {
  plexa_model::RelationshipTypeAttributes attributes;
  attributes.lineStyle = plexa_model::RelationshipLineStyle::dashed;
  attributes.targetHeadKind = plexa_model::RelationshipHeadKind::arrowFilled;
  return attributes;
}

TEST(TypeEditorPreviewRelationshipType, SampleElementsAndPortsLieSymmetricAboutTheCentre) {
  ContentFixture fixture;
  const TypeEditorPreviewContentComponent content =
      fixture.builder.makeComponent(TypeEditorPreviewContent::relationshipType(contentRelationshipAttributes()), false);
  const vellox::AbsoluteComponent& inner = content.innerComponent();
  const auto& relationship = contentCustom<TypeEditorPreviewRelationshipTypeComponent>(inner.component());
  const TypeEditorPreviewRelationshipTypeComponentLayout& layout = relationship.layout();
  const vellox::Vector toContent(inner.position().x, inner.position().y);
  const CanvasScaleContext context = TypeEditorPreviewDimensions::standard().gridDimensions.makeScaleContext();

  // Default rect frames around (−6, 5) and (6, −5): bodies 2 points out from the frames.
  const std::vector<GridRect> expectedFrames{GridRect(-10, 3, 8, 4), GridRect(2, -7, 8, 4)};
  const std::vector<vellox::Rect> expectedBodies{vellox::Rect(-182, 52, 148, 76), vellox::Rect(34, -128, 148, 76)};
  ASSERT_EQ(layout.elementShapeGroupLayouts().size(), 2u);
  for (std::size_t index = 0; index < 2; ++index) {
    const auto expectedGroup = ElementShapeGroupComponentLayout::computeFor(
        expectedFrames[index], plexa_model::ElementShape::rect, ElementShadowDescriptor::regular, context);
    EXPECT_EQ(layout.elementShapeGroupLayouts()[index].translated(toContent), expectedGroup) << index;
    const auto bodies = ElementShapeInnerComponentLayout::computeFor(expectedFrames[index], plexa_model::ElementShape::rect,
                                                                     context);
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0].frame(), expectedBodies[index]) << index;
    EXPECT_EQ(bodies[0].relativeLayout().strokeWidth(), 3.0f);
  }

  // Leaving the middle of the source's top edge upwards, entering the target's bottom edge from below.
  const plexa_model::ElementGeometry source = plexa_model::computeDefaultElementGeometry(plexa_model::ElementShape::rect, GridPoint(-6, 5));
  const plexa_model::ElementGeometry target = plexa_model::computeDefaultElementGeometry(plexa_model::ElementShape::rect, GridPoint(6, -5));
  const auto attached = [](plexa_model::GridRectEdge edge, const plexa_model::ElementGeometry& geometry) {
    return plexa_model::RelationshipEndInteractiveAttachmentDescriptor::attached(
        {plexa_model::ElementInteractiveAnchor::edge(plexa_model::ElementAnchor(edge)), geometry,
         plexa_model::ElementShape::rect});
  };
  const RelationshipTypedPreviewDescriptor expectedDescriptor{
      RelationshipTypedPreviewKind::typeEditor,
      plexa_model::RelationshipGeometry(plexa_model::GridPort(GridPoint(-6, 3), plexa_model::GridDirection::up),
                                        plexa_model::GridPort(GridPoint(6, -3), plexa_model::GridDirection::down)),
      attached(plexa_model::GridRectEdge::top, source),
      attached(plexa_model::GridRectEdge::bottom, target),
      contentRelationshipAttributes(),
      RelationshipLabelPreviewDescriptor::sample("label")};
  const test_support::FakeTextMeasurer measurer;
  const auto expectedRelationship =
      RelationshipTypedPreviewComponentLayout::computeFor(expectedDescriptor, context, measurer);
  EXPECT_EQ(layout.relationshipPreviewLayout().translated(toContent), expectedRelationship);
  ASSERT_TRUE(expectedRelationship.relativeLayout().labelPreviewLayout().has_value());

  // The layout is the union of its parts, starting at (0, 0).
  std::vector<vellox::Rect> frames{layout.relationshipPreviewLayout().frame()};
  for (const auto& group : layout.elementShapeGroupLayouts()) frames.push_back(group.frame());
  const vellox::Rect unionFrame = vellox::Rect::formingUnionOf(frames);
  EXPECT_EQ(unionFrame.origin, vellox::Point::zero);
  EXPECT_EQ(unionFrame.size, layout.size());

  // Taller than the strip: the box shows the middle 137 points.
  EXPECT_GT(inner.size().height, 137);
  EXPECT_EQ(content.size().height, 137);
}

TEST(TypeEditorPreviewRelationshipType, DrawsColourSevenBodiesThenTheOpaqueRelationshipOverThem) {
  ContentFixture fixture;
  const TypeEditorPreviewContentComponent content =
      fixture.builder.makeComponent(TypeEditorPreviewContent::relationshipType(contentRelationshipAttributes()), false);
  const auto& relationship =
      contentCustom<TypeEditorPreviewRelationshipTypeComponent>(content.innerComponent().component());
  const vellox::CompositeComponent& composite = contentComposite(relationship.component());
  ASSERT_EQ(composite.childComponents().size(), 2u);

  const vellox::CompositeComponent& elements = contentComposite(composite.childComponents()[0].component());
  ASSERT_EQ(elements.childComponents().size(), 2u);
  for (const vellox::AbsoluteComponent& child : elements.childComponents()) {
    const auto& group = contentCustom<ElementShapeGroupComponent>(child.component());
    EXPECT_EQ(group.elementThemeValues(), fixture.theme.elementValues(plexa_model::ElementColorScheme::color7));
    EXPECT_EQ(group.appearance().backgroundAppearance, ElementShapeBackgroundAppearance::regular);
    EXPECT_EQ(group.appearance().borderAppearance, ElementShapeBorderAppearance::regular);
    EXPECT_EQ(group.shadowDescriptor(), ElementShadowDescriptor::regular);
  }

  // Drawn as the typed preview draws it for the type editor: not faded.
  const auto& drawn = contentCustom<RelationshipTypedPreviewComponent>(composite.childComponents()[1].component());
  EXPECT_FALSE(contentBody(drawn.component()).builtinComponent().is<vellox::ContainerComponent>() &&
               contentBody(drawn.component()).builtinComponent().as<vellox::ContainerComponent>().is<vellox::TransparentComponent>());
  EXPECT_EQ(composite.childComponents()[1].position(), relationship.layout().relationshipPreviewLayout().position());
}

TEST(TypeEditorPreviewBuilder, EqualRequestsGiveEqualDrawings) {
  ContentFixture fixture;
  const std::vector<TypeEditorPreviewContent> contents{
      TypeEditorPreviewContent::elementType(contentElementAttributes(plexa_model::ElementShape::rect)),
      TypeEditorPreviewContent::relationshipType(contentRelationshipAttributes()),
      TypeEditorPreviewContent::multipleSelection()};
  for (const TypeEditorPreviewContent& content : contents) {
    for (const bool debug : {false, true}) {
      const TypeEditorPreviewContentComponent first = fixture.builder.makeComponent(content, debug);
      const TypeEditorPreviewContentComponent second = fixture.builder.makeComponent(content, debug);
      EXPECT_EQ(first.component(), second.component());
      EXPECT_EQ(first.showDebugRects(), debug);
    }
  }
}

}  // namespace type_editor_preview_content_tests
}  // namespace plexa_core
