#include "plexa_core/canvas/ElementCaptionComponent.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ElementCaptionTestSupport.h"
#include "plexa_core/canvas/ElementCanvasGeometryComputation.h"
#include "plexa_core/canvas/ElementGeometryProber.h"
#include "plexa_core/canvas/ObjectTextStyle.h"
#include "plexa_core/canvas/ThemeColorConversion.h"
#include "plexa_core/test_support/FakeTextMeasurer.h"
#include "plexa_model/diagram/ElementInitialGeometry.h"
#include "plexa_model/diagram/ElementSizingRule.h"
#include "vellox/scene/RenderOperation.h"

namespace plexa_core {
namespace {

using element_caption_test::captionTestComposite;
using element_caption_test::captionTestCustom;
using element_caption_test::captionTestTexts;
using element_caption_test::scaleContextAt;
using element_caption_test::sharedThemeValues;
using plexa_model::ElementCaption;
using plexa_model::ElementGeometry;
using plexa_model::ElementShape;
using plexa_model::ElementTypeAttributes;
using plexa_model::GridRect;
using plexa_model::SubGridSize;
using test_support::FakeTextMeasurer;

// A 4 × 2 rect at (1, 2): caption frame (18, 36, 72, 36) at factor 1.
const ElementGeometry captionTestGeometry(GridRect(1, 2, 4, 2), SubGridSize(2, 1));

ElementTypeAttributes captionTestAttributes(ElementShape shape = ElementShape::rect) {
  return ElementTypeAttributes{shape, plexa_model::ElementColorScheme::color2,
                               {plexa_model::ObjectFontOptions::bold, plexa_model::ElementCaptionAlignment::left}};
}

ElementCaptionAppearance captionTestAppearance(bool dimmed = false, bool debugText = false, bool overlay = false) {
  return ElementCaptionAppearance{dimmed, ElementCaptionDebugAppearance{debugText, overlay}};
}

vellox::Rect captionTestCaptionRect(float factor) {
  return vellox::Rect(18 * factor + factor, 36 * factor + factor, 72 * factor - 2 * factor, 36 * factor - 2 * factor);
}

template <class L>
std::optional<vellox::Rect> captionTestFrameOnCanvas(const vellox::AbsoluteLayout<ElementCaptionComponentLayout>& caption,
                                                     const std::optional<vellox::AbsoluteLayout<L>>& child) {
  if (!child) return std::nullopt;
  return child->frame().translated(vellox::Vector(caption.position().x, caption.position().y));
}

// ---- What a caption shows ----

TEST(ElementCaptionComponentLayout, ChoosesItsTextChildrenByDescriptorAndAppearance) {
  struct Case {
    std::string name;
    ElementCaptionDescriptor descriptor;
    ElementCaptionAppearance appearance;
    bool editable;
    bool staticText;
    std::optional<std::string> placeholder;
  };
  const Case cases[] = {
      {"existing, empty", ElementCaptionDescriptor::existing("A1", ElementCaption(), "Add text", false),
       captionTestAppearance(), true, false, "Add text"},
      {"existing, captioned", ElementCaptionDescriptor::existing("A1", "Start", "Add text", false),
       captionTestAppearance(), true, false, std::nullopt},
      {"existing, empty, edited", ElementCaptionDescriptor::existing("A1", ElementCaption(), "Add text", true),
       captionTestAppearance(), true, false, std::nullopt},
      {"existing, empty, dimmed", ElementCaptionDescriptor::existing("A1", ElementCaption(), "Add text", false),
       captionTestAppearance(true), true, false, std::nullopt},
      {"preview placeholder", ElementCaptionDescriptor::previewPlaceholder("New"), captionTestAppearance(), false, false,
       "New"},
      {"preview sample, empty", ElementCaptionDescriptor::previewSample(""), captionTestAppearance(), false, true,
       std::nullopt},
      {"preview sample", ElementCaptionDescriptor::previewSample("Sample"), captionTestAppearance(), false, true,
       std::nullopt},
      {"preview duplicated", ElementCaptionDescriptor::previewDuplicated("Copy", "Dup"), captionTestAppearance(), false,
       true, std::nullopt},
      {"preview duplicated, empty", ElementCaptionDescriptor::previewDuplicated(ElementCaption(), "Dup"),
       captionTestAppearance(), false, false, "Dup"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeTextMeasurer measurer;
    const auto caption = ElementCaptionComponentLayout::computeFor(captionTestGeometry, captionTestAttributes(),
                                                                   c.descriptor, c.appearance, scaleContextAt(1), measurer);
    const ElementCaptionComponentLayout& layout = caption.relativeLayout();
    EXPECT_EQ(layout.editableTextLayout().has_value(), c.editable);
    EXPECT_EQ(layout.staticTextLayout().has_value(), c.staticText);
    EXPECT_EQ(layout.placeholderLayout().has_value(), c.placeholder.has_value());
    EXPECT_FALSE(layout.debugGeometryOverlayLayout().has_value());
    // Only the placeholder measures, and only its own string.
    EXPECT_TRUE(measurer.measureQuestions().empty());
    if (!c.placeholder) {
      EXPECT_TRUE(measurer.fitsQuestions().empty());
    }
    for (const auto& question : measurer.fitsQuestions()) EXPECT_EQ(question.text.string(), *c.placeholder);

    // Every text child lies on the caption rectangle, which is then the caption's frame.
    EXPECT_EQ(caption.frame(), captionTestCaptionRect(1));
    for (const auto& frame : {captionTestFrameOnCanvas(caption, layout.editableTextLayout()),
                              captionTestFrameOnCanvas(caption, layout.staticTextLayout()),
                              captionTestFrameOnCanvas(caption, layout.placeholderLayout())})
      if (frame) {
        EXPECT_EQ(*frame, captionTestCaptionRect(1));
      }

    // The component draws what the layout holds, back to front.
    const ElementCaptionComponent component(layout, c.descriptor, captionTestAttributes().captionStyle, c.appearance,
                                            sharedThemeValues());
    const auto& children = captionTestComposite(component.component()).childComponents();
    std::size_t index = 0;
    if (c.editable) {
      EXPECT_NE(captionTestCustom<ElementCaptionEditableTextComponent>(children.at(index++).component()), nullptr);
    }
    if (c.staticText) {
      EXPECT_NE(captionTestCustom<ElementCaptionStaticTextComponent>(children.at(index++).component()), nullptr);
    }
    if (c.placeholder) {
      const auto* placeholder = captionTestCustom<ElementCaptionPlaceholderComponent>(children.at(index++).component());
      ASSERT_NE(placeholder, nullptr);
      EXPECT_EQ(placeholder->captionPlaceholderString(), *c.placeholder);
    }
    EXPECT_EQ(children.size(), index);
  }
}

TEST(ElementCaptionComponentLayout, TheOverlayJoinsTheUnionWhileTheTextsKeepTheirPlaceOnTheCanvas) {
  FakeTextMeasurer measurer;
  const auto descriptor = ElementCaptionDescriptor::existing("A1", "Start", "Add text", false);
  // An ellipse's overlay reaches beyond the caption rectangle with its hit-test outline.
  const auto with = ElementCaptionComponentLayout::computeFor(captionTestGeometry, captionTestAttributes(ElementShape::ellipse),
                                                              descriptor, captionTestAppearance(false, false, true),
                                                              scaleContextAt(1), measurer);
  const auto without = ElementCaptionComponentLayout::computeFor(captionTestGeometry, captionTestAttributes(ElementShape::ellipse),
                                                                 descriptor, captionTestAppearance(), scaleContextAt(1), measurer);
  ASSERT_TRUE(with.relativeLayout().debugGeometryOverlayLayout().has_value());
  EXPECT_NE(with.frame(), without.frame());
  EXPECT_EQ(captionTestFrameOnCanvas(with, with.relativeLayout().editableTextLayout()),
            captionTestFrameOnCanvas(without, without.relativeLayout().editableTextLayout()));
  const vellox::Rect overlayFrame = *captionTestFrameOnCanvas(with, with.relativeLayout().debugGeometryOverlayLayout());
  EXPECT_EQ(with.frame(), overlayFrame.union_(without.frame()));

  const ElementCaptionComponent component(with.relativeLayout(), descriptor, captionTestAttributes().captionStyle,
                                          captionTestAppearance(false, false, true), sharedThemeValues());
  const auto& children = captionTestComposite(component.component()).childComponents();
  ASSERT_EQ(children.size(), 2u);
  EXPECT_NE(captionTestCustom<ElementCaptionDebugGeometryOverlayComponent>(children[1].component()), nullptr);
}

// ---- Caption text ----

TEST(ElementCaptionTextLayout, AtZoomTwoTheRectangleFollowsTheZoomAndTheContainerStaysAtBase) {
  const auto atOne = ElementCaptionEditableTextComponentLayout::computeFor(captionTestGeometry, ElementShape::rect,
                                                                           scaleContextAt(1));
  const auto atTwo = ElementCaptionEditableTextComponentLayout::computeFor(captionTestGeometry, ElementShape::rect,
                                                                           scaleContextAt(2));
  EXPECT_EQ(atOne.frame(), captionTestCaptionRect(1));
  EXPECT_EQ(atTwo.frame(), vellox::Rect(38, 74, 140, 68));
  const auto& scaledOne = atOne.relativeLayout().editableTextLayout();
  const auto& scaledTwo = atTwo.relativeLayout().editableTextLayout();
  EXPECT_EQ(scaledTwo.position(), vellox::Point::zero);
  EXPECT_EQ(scaledOne.relativeLayout().factor(), 1);
  EXPECT_EQ(scaledTwo.relativeLayout().factor(), 2);
  EXPECT_EQ(scaledTwo.relativeLayout().baseLayout(), scaledOne.relativeLayout().baseLayout());
  EXPECT_EQ(scaledTwo.relativeLayout().baseLayout().container,
            ElementCanvasGeometryComputation(scaleContextAt(1))
                .computeTextContainer(captionTestGeometry.relativeGeometry(), ElementShape::rect));

  // The static text is placed the same way.
  const auto staticAtTwo = ElementCaptionStaticTextComponentLayout::computeFor(captionTestGeometry, ElementShape::rect,
                                                                               scaleContextAt(2));
  EXPECT_EQ(staticAtTwo.frame(), atTwo.frame());
  EXPECT_EQ(staticAtTwo.relativeLayout().textLayout().relativeLayout().baseLayout().container,
            scaledOne.relativeLayout().baseLayout().container);
}

TEST(ElementCaptionTextLayout, ABlockLosesDOnlyAtTheLeftAndBottom) {
  for (const float factor : {1.0f, 2.0f}) {
    SCOPED_TRACE(factor);
    const vellox::Rect model = SubGridToCanvasConvertor(scaleContextAt(factor).scale)
                                   .convert(plexa_model::captionFrame(ElementShape::block, captionTestGeometry.frame));
    const auto block = ElementCaptionStaticTextComponentLayout::computeFor(captionTestGeometry, ElementShape::block,
                                                                           scaleContextAt(factor));
    EXPECT_EQ(block.frame(), vellox::Rect(model.minX() + factor, model.minY(), model.width() - factor,
                                          model.height() - factor));
    const vellox::Rect stackModel = SubGridToCanvasConvertor(scaleContextAt(factor).scale)
                                        .convert(plexa_model::captionFrame(ElementShape::stack, captionTestGeometry.frame));
    const auto stack = ElementCaptionStaticTextComponentLayout::computeFor(captionTestGeometry, ElementShape::stack,
                                                                           scaleContextAt(factor));
    EXPECT_EQ(stack.frame(), stackModel.insetting(factor));
  }
}

TEST(ElementCaptionEditableTextComponent, DimmedIsATransparencyGroupOfOneFifthEditedOrNot) {
  const auto layout =
      ElementCaptionEditableTextComponentLayout::computeFor(captionTestGeometry, ElementShape::rect, scaleContextAt(1));
  for (const bool dimmed : {false, true}) {
    for (const bool editing : {false, true}) {
      SCOPED_TRACE(std::string(dimmed ? "dimmed" : "plain") + (editing ? ", editing" : ""));
      const ElementCaptionEditableTextComponent component(layout.relativeLayout(), "A1", "Start", editing,
                                                          captionTestAttributes().captionStyle,
                                                          captionTestAppearance(dimmed), sharedThemeValues());
      const auto& children = captionTestComposite(component.component()).childComponents();
      ASSERT_EQ(children.size(), 1u);
      const vellox::RelativeComponent* editableHolder = &children[0].component();
      if (dimmed) {
        const auto& container = children[0].component().builtinComponent().as<vellox::ContainerComponent>();
        const auto& transparent = container.as<vellox::TransparentComponent>();
        EXPECT_EQ(transparent.alpha(), 0.2);
        editableHolder = &transparent.component();
      }
      const auto* editable = captionTestCustom<EditableTextComponent>(*editableHolder);
      ASSERT_NE(editable, nullptr);
      EXPECT_EQ(editable->instance(), EditableTextInstance::elementCaption("A1"));
      EXPECT_EQ(editable->isEditing(), editing);
      EXPECT_EQ(editable->text().string(), "Start");
      EXPECT_EQ(editable->text().style().color, theme_color::velloxColor(sharedThemeValues().captionTextColor));
    }
  }
}

TEST(ElementCaptionTextComponents, OnlyTheEditableTextTakesTheDebugLook) {
  const auto editableLayout =
      ElementCaptionEditableTextComponentLayout::computeFor(captionTestGeometry, ElementShape::rect, scaleContextAt(1));
  const ElementCaptionEditableTextComponent editable(editableLayout.relativeLayout(), "A1", "Start", false,
                                                     captionTestAttributes().captionStyle,
                                                     captionTestAppearance(false, true), sharedThemeValues());
  const auto editableTexts = captionTestTexts(editable.asComponent());
  ASSERT_EQ(editableTexts.size(), 1u);
  EXPECT_EQ(editableTexts[0].text().style().backgroundColor, vellox::Color::yellow);

  // A preview caption given every debug and dimming flag still draws plainly.
  FakeTextMeasurer measurer;
  const auto descriptor = ElementCaptionDescriptor::previewDuplicated("Copy", "Dup");
  const ElementCaptionAppearance everything = captionTestAppearance(true, true);
  const auto layout = ElementCaptionComponentLayout::computeFor(captionTestGeometry, captionTestAttributes(), descriptor,
                                                                everything, scaleContextAt(1), measurer);
  const ElementCaptionComponent caption(layout.relativeLayout(), descriptor, captionTestAttributes().captionStyle,
                                        everything, sharedThemeValues());
  const auto texts = captionTestTexts(caption.asComponent());
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text().string(), "Copy");
  EXPECT_EQ(texts[0].text().style().backgroundColor, std::nullopt);
  EXPECT_EQ(texts[0].text().style().underlineStyle, vellox::UnderlineStyle::none);
  const auto& staticHolder = captionTestComposite(caption.component()).childComponents().at(0).component();
  const auto* staticText = captionTestCustom<ElementCaptionStaticTextComponent>(staticHolder);
  ASSERT_NE(staticText, nullptr);
  EXPECT_NE(captionTestCustom<ScalableTextComponent>(captionTestComposite(staticText->component()).childComponents().at(0).component()),
            nullptr);
}

// ---- Scalable and editable text ----

TEST(EditableTextComponent, EditingKeepsSizeAndPlaceAndDrawsNothing) {
  const vellox::TextContainer container(vellox::Size(70, 34), vellox::Size(4, 2), std::nullopt, std::nullopt,
                                        vellox::TextContainerTruncationMode::atWordBoundary);
  const vellox::ScaledLayout<EditableTextComponentBaseLayout> layout(2, EditableTextComponentBaseLayout{container});
  const vellox::Text text("Start", text_style::forElementCaption(ElementCaptionTextStyleConfiguration{
                                       {}, plexa_model::ElementCaptionAlignment::center, vellox::Color::black,
                                       ObjectFontSizeSpecificationSet::forElementCaption,
                                       text_line_height::forElementCaption(), false}));
  const EditableTextComponent shown(layout, EditableTextInstance::elementCaption("A1"), text, false);
  const EditableTextComponent editing(layout, EditableTextInstance::elementCaption("A1"), text, true);
  EXPECT_EQ(shown.size(), vellox::Size(140, 68));
  EXPECT_EQ(editing.size(), shown.size());

  const auto shownLeaves = element_caption_test::captionTestLeaves(shown.asComponent());
  ASSERT_EQ(shownLeaves.size(), 1u);
  EXPECT_EQ(shownLeaves[0].leaf, vellox::PrimitiveComponent::text(vellox::TextComponent(text, container)));

  const auto editingLeaves = element_caption_test::captionTestLeaves(editing.asComponent());
  ASSERT_EQ(editingLeaves.size(), 1u);
  EXPECT_EQ(editingLeaves[0].position, shownLeaves[0].position);
  EXPECT_EQ(editingLeaves[0].leaf.size(), container.size());
  // A shape without fill or stroke: an empty layer, nothing drawn.
  const auto* placeKeeper = editingLeaves[0].leaf.getIf<vellox::ShapeComponent>();
  ASSERT_NE(placeKeeper, nullptr);
  EXPECT_EQ(placeKeeper->fillStyle(), std::nullopt);
  EXPECT_EQ(placeKeeper->strokeStyle(), std::nullopt);

  // An empty text still takes the container's size.
  const ScalableTextComponent empty(vellox::ScaledLayout<ScalableTextComponentBaseLayout>(2, ScalableTextComponentBaseLayout{container}),
                                    vellox::Text("", text.style()));
  EXPECT_EQ(empty.size(), vellox::Size(140, 68));
}

// ---- Placeholder ----

TEST(ElementCaptionPlaceholderComponentLayout, KeepsTheFrameAndLaysOutWithTheInsetFoundForItsString) {
  const ElementTypeAttributes attributes = captionTestAttributes();
  for (const float factor : {1.0f, 2.0f}) {
    SCOPED_TRACE(factor);
    FakeTextMeasurer measurer;
    const auto layout = ElementCaptionPlaceholderComponentLayout::computeFor(captionTestGeometry.frame, "Add text",
                                                                             attributes, scaleContextAt(factor), measurer);
    FakeTextMeasurer expectationMeasurer;
    ElementGeometryProber prober(expectationMeasurer, scaleContextAt(1));
    const ElementGeometry expected =
        plexa_model::computePlaceholderElementGeometry(captionTestGeometry.frame, "Add text", attributes, prober);
    EXPECT_EQ(expected.frame, captionTestGeometry.frame);
    EXPECT_EQ(layout.frame(), captionTestCaptionRect(factor));
    const auto& scaled = layout.relativeLayout().textLayout();
    EXPECT_EQ(scaled.position(), vellox::Point::zero);
    EXPECT_EQ(scaled.relativeLayout().factor(), factor);
    EXPECT_EQ(scaled.relativeLayout().baseLayout().container,
              ElementCanvasGeometryComputation(scaleContextAt(1))
                  .computeTextContainer(expected.frame.size, attributes.shape, expected.captionInset));
    EXPECT_EQ(scaled.relativeLayout().baseLayout().container.truncationMode(),
              vellox::TextContainerTruncationMode::ellipsis);
    EXPECT_TRUE(measurer.measureQuestions().empty());
  }
}

TEST(ElementCaptionPlaceholderComponentLayout, AFrameTheSizingRuleRefusesGetsAZeroInset) {
  const GridRect oddFrame(0, 0, 5, 2);
  ASSERT_FALSE(plexa_model::ElementSizingRule::forShape(ElementShape::rect)
                   .allows(oddFrame.size.width, oddFrame.size.height));
  FakeTextMeasurer measurer;
  const auto layout = ElementCaptionPlaceholderComponentLayout::computeFor(oddFrame, "Add text", captionTestAttributes(),
                                                                           scaleContextAt(1), measurer);
  EXPECT_TRUE(measurer.fitsQuestions().empty());
  EXPECT_EQ(layout.relativeLayout().textLayout().relativeLayout().baseLayout().container,
            ElementCanvasGeometryComputation(scaleContextAt(1))
                .computeTextContainer(oddFrame.size, ElementShape::rect, SubGridSize(0, 0)));
  EXPECT_EQ(layout.frame(), vellox::Rect(1, 1, 88, 34));
}

TEST(ElementCaptionPlaceholderComponent, DrawsInThePlaceholderColourAsStored) {
  FakeTextMeasurer measurer;
  const auto layout = ElementCaptionPlaceholderComponentLayout::computeFor(captionTestGeometry.frame, "Add text",
                                                                           captionTestAttributes(), scaleContextAt(1), measurer);
  const ElementCaptionPlaceholderComponent component(layout.relativeLayout(), "Add text",
                                                     captionTestAttributes().captionStyle, sharedThemeValues());
  const auto texts = captionTestTexts(component.asComponent());
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text().string(), "Add text");
  EXPECT_EQ(texts[0].text().style().color, vellox::Color(0.4, 0.5, 0.6, 0.35));
  EXPECT_EQ(texts[0].text().style().font.name().rawValue, "FiraSans-Bold");
  EXPECT_EQ(texts[0].text().style().alignment, vellox::TextAlignment::left);
}

// ---- Debug overlay ----

std::vector<vellox::StrokeStyle> captionOverlayTestStrokes(const ElementCaptionDebugGeometryOverlayComponent& overlay) {
  std::vector<vellox::StrokeStyle> strokes;
  for (const auto& leaf : element_caption_test::captionTestLeaves(overlay.asComponent()))
    if (const auto* shape = leaf.leaf.getIf<vellox::ShapeComponent>())
      if (shape->strokeStyle()) strokes.push_back(*shape->strokeStyle());
  return strokes;
}

TEST(ElementCaptionDebugGeometryOverlay, ARectShowsThreeOutlinesAndAnEmptyCompensationGroup) {
  for (const float factor : {1.0f, 2.0f}) {
    SCOPED_TRACE(factor);
    const auto layout = ElementCaptionDebugGeometryOverlayComponentLayout::computeFor(captionTestGeometry, ElementShape::rect,
                                                                                      scaleContextAt(factor));
    const auto& overlay = layout.relativeLayout();
    const vellox::Vector toCanvas(layout.position().x, layout.position().y);
    EXPECT_EQ(overlay.modelFrameRect().translated(toCanvas), vellox::Rect(18 * factor, 36 * factor, 72 * factor, 36 * factor));
    EXPECT_EQ(overlay.canvasFrameRect().translated(toCanvas), captionTestCaptionRect(factor));
    EXPECT_FALSE(overlay.hitTestShape().has_value());
    EXPECT_TRUE(overlay.containerInsetCompensationRects().empty());

    const ElementCaptionDebugGeometryOverlayComponent component(overlay);
    const auto& children = captionTestComposite(component.component()).childComponents();
    ASSERT_EQ(children.size(), overlay.exclusionShape() ? 5u : 4u);
    EXPECT_TRUE(captionTestComposite(children[3].component()).childComponents().empty());

    const auto strokes = captionOverlayTestStrokes(component);
    ASSERT_EQ(strokes.size(), 3u);
    EXPECT_EQ(strokes[0].dashPattern(), vellox::LineDashPattern({4, 1}, 2));
    EXPECT_EQ(strokes[1].dashPattern(), std::nullopt);
    EXPECT_EQ(strokes[2].dashPattern(), vellox::LineDashPattern({1}, 0));
    for (const auto& stroke : strokes) {
      EXPECT_EQ(stroke.lineWidth(), 1.0f);
      EXPECT_EQ(stroke.color(), vellox::Color(0, 0, 1, 0.5));
    }
  }
}

TEST(ElementCaptionDebugGeometryOverlay, AnEllipseAddsItsOutlineInsetByThreeD) {
  for (const float factor : {1.0f, 2.0f}) {
    SCOPED_TRACE(factor);
    const auto layout = ElementCaptionDebugGeometryOverlayComponentLayout::computeFor(
        captionTestGeometry, ElementShape::ellipse, scaleContextAt(factor));
    const vellox::Vector toCanvas(layout.position().x, layout.position().y);
    ASSERT_TRUE(layout.relativeLayout().hitTestShape().has_value());
    EXPECT_EQ(layout.relativeLayout().hitTestShape()->translated(toCanvas),
              ElementCanvasGeometryComputation(scaleContextAt(factor))
                  .computeCanvasBodyPrimaryShape(captionTestGeometry.frame, ElementShape::ellipse)
                  .insetting(3 * factor));
    const auto strokes = captionOverlayTestStrokes(ElementCaptionDebugGeometryOverlayComponent(layout.relativeLayout()));
    ASSERT_GE(strokes.size(), 4u);
    EXPECT_EQ(strokes[3].dashPattern(), std::nullopt);
  }
}

TEST(ElementCaptionDebugGeometryOverlay, ABlocksSolidOutlineLiesDInsideAtTheLeftAndBottomOnly) {
  const auto layout = ElementCaptionDebugGeometryOverlayComponentLayout::computeFor(captionTestGeometry, ElementShape::block,
                                                                                    scaleContextAt(2));
  const vellox::Rect dashed = layout.relativeLayout().modelFrameRect();
  const vellox::Rect solid = layout.relativeLayout().canvasFrameRect();
  EXPECT_EQ(solid.minX(), dashed.minX() + 2);
  EXPECT_EQ(solid.maxY(), dashed.maxY() - 2);
  EXPECT_EQ(solid.minY(), dashed.minY());
  EXPECT_EQ(solid.maxX(), dashed.maxX());
}

}  // namespace
}  // namespace plexa_core
