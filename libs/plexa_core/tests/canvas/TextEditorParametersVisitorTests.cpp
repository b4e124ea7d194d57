#include "plexa_core/canvas/TextEditorParametersVisitor.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ElementCaptionTestSupport.h"
#include "plexa_core/canvas/ElementCaptionComponent.h"
#include "plexa_core/canvas/ScalableTextComponent.h"
#include "plexa_core/events/TextEditorConfiguration.h"
#include "plexa_core/test_support/FakeTextMeasurer.h"
#include "vellox/scene/CanvasBackground.h"
#include "vellox/scene/CanvasContent.h"
#include "vellox/scene/CanvasLayer.h"
#include "vellox/scene/CanvasObject.h"
#include "vellox/scene/ComponentBuilders.h"
#include "vellox/scene/CompositeComponentBuilders.h"

namespace plexa_core {
namespace {

// An object drawing a fixed tree.
class TextEditorTestObject final : public vellox::CanvasObject {
 public:
  TextEditorTestObject(std::string identifier, vellox::AbsoluteComponent component)
      : identifier_(std::move(identifier)), component_(std::move(component)) {}

  const vellox::CanvasObjectIdentifier& identifier() const override { return identifier_; }
  vellox::AbsoluteComponent provideComponent() const override { return component_; }

 private:
  vellox::CanvasObjectIdentifier identifier_;
  vellox::AbsoluteComponent component_;
};

vellox::TextContainer textEditorTestContainer(float width) {
  return vellox::TextContainer(vellox::Size(width, 20), vellox::Size(2, 1), std::nullopt, std::nullopt,
                               vellox::TextContainerTruncationMode::atWordBoundary);
}

EditableTextComponent textEditorTestEditable(const EditableTextInstance& instance, float width, const std::string& string,
                                             float factor = 2, bool isEditing = true) {
  return EditableTextComponent(
      vellox::ScaledLayout<EditableTextComponentBaseLayout>(factor, EditableTextComponentBaseLayout{textEditorTestContainer(width)}),
      instance,
      vellox::Text(string, vellox::TextStyle{vellox::Font(vellox::FontName("F"), 13, std::nullopt, {}),
                                             vellox::TextAlignment::left, vellox::Color::black, std::nullopt,
                                             vellox::UnderlineStyle::none, std::nullopt, vellox::TextLineHeight::automatic()}),
      isEditing);
}

vellox::Canvas textEditorTestCanvas(const std::vector<TextEditorTestObject>& objects) {
  vellox::CanvasContent content([&](vellox::CanvasContent& c) {
    for (const TextEditorTestObject& object : objects)
      c.appendObject(object, vellox::CanvasLayer(1), vellox::CanvasChangeToken("t"));
  });
  return vellox::Canvas(vellox::CanvasBackground(std::nullopt, std::nullopt), std::move(content));
}

TEST(TextEditorParameters, TheInnermostMatchWinsAndGivesItsScaledFrame) {
  const EditableTextInstance caption = EditableTextInstance::elementCaption("A1");
  // Two texts of the same instance: one behind, one nested in the front child.
  const EditableTextComponent inner = textEditorTestEditable(caption, 30, "inner");
  const vellox::CompositeComponent tree = vellox::composite(
      vellox::Size(200, 100),
      {vellox::AbsoluteComponent(vellox::Point(5, 6), textEditorTestEditable(caption, 60, "sibling")),
       vellox::AbsoluteComponent(vellox::Point(10, 20),
                                 vellox::composite(vellox::Size(100, 60),
                                                   {vellox::AbsoluteComponent(vellox::Point(3, 4), inner)}))});
  const vellox::Canvas canvas =
      textEditorTestCanvas({TextEditorTestObject("element_A1", vellox::AbsoluteComponent(vellox::Point(100, 200), tree))});

  const std::optional<TextEditorParameters> parameters = extractTextEditorParameters(canvas, caption);
  ASSERT_TRUE(parameters.has_value());
  // Walked front to back and in post order, the nested text in the front child is met first.
  EXPECT_EQ(parameters->text, inner.text());
  EXPECT_EQ(parameters->geometry.scaledFrame, vellox::Rect(113, 224, 60, 40));
  EXPECT_EQ(parameters->geometry.baseContainer, textEditorTestContainer(30));
  EXPECT_EQ(parameters->geometry.scaleFactor, 2);
}

TEST(TextEditorParameters, AnInstanceMatchesOnlyItselfAndOnlyInItsOwnObject) {
  const EditableTextInstance caption = EditableTextInstance::elementCaption("A1");
  const auto drawing = [](const EditableTextInstance& instance) {
    return vellox::AbsoluteComponent(vellox::Point(0, 0), textEditorTestEditable(instance, 40, "x"));
  };
  // The element's object draws a list item, another element's object draws the caption of A1's
  // instance, and a label object draws a label.
  const vellox::Canvas canvas = textEditorTestCanvas({
      TextEditorTestObject("element_A1", drawing(EditableTextInstance::elementListItem("A1", 0, 0))),
      TextEditorTestObject("element_B2", drawing(caption)),
      TextEditorTestObject("relationshipLabel_A1", drawing(EditableTextInstance::relationshipLabel("A1"))),
  });
  EXPECT_EQ(extractTextEditorParameters(canvas, caption), std::nullopt);
  EXPECT_TRUE(extractTextEditorParameters(canvas, EditableTextInstance::elementListItem("A1", 0, 0)).has_value());
  EXPECT_EQ(extractTextEditorParameters(canvas, EditableTextInstance::elementListItem("A1", 0, 1)), std::nullopt);
  EXPECT_TRUE(extractTextEditorParameters(canvas, EditableTextInstance::relationshipLabel("A1")).has_value());
  // No object of the instance at all.
  EXPECT_EQ(extractTextEditorParameters(canvas, EditableTextInstance::relationshipLabelInsertion()), std::nullopt);
}

TEST(TextEditorParameters, ATextDrawnButNotEditedIsPassedOver) {
  const EditableTextInstance caption = EditableTextInstance::elementCaption("A1");
  // Front to back and in post order the text that is not edited comes first.
  const vellox::CompositeComponent both = vellox::composite(
      vellox::Size(200, 100),
      {vellox::AbsoluteComponent(vellox::Point(5, 6), textEditorTestEditable(caption, 60, "edited")),
       vellox::AbsoluteComponent(vellox::Point(50, 60), textEditorTestEditable(caption, 30, "static", 2, false))});
  const std::optional<TextEditorParameters> parameters = extractTextEditorParameters(
      textEditorTestCanvas({TextEditorTestObject("element_A1", vellox::AbsoluteComponent(vellox::Point(0, 0), both))}),
      caption);
  ASSERT_TRUE(parameters.has_value());
  EXPECT_EQ(parameters->text.string(), "edited");
  EXPECT_EQ(parameters->geometry.scaledFrame, vellox::Rect(5, 6, 120, 40));

  // A caption nobody edits has no editor, and no point lies in one.
  const vellox::Canvas notEdited = textEditorTestCanvas({TextEditorTestObject(
      "element_A1", vellox::AbsoluteComponent(vellox::Point(0, 0), textEditorTestEditable(caption, 60, "static", 2, false)))});
  EXPECT_EQ(extractTextEditorParameters(notEdited, caption), std::nullopt);
  EXPECT_FALSE(textEditorContainsPoint(notEdited, caption, vellox::Point(10, 10)));
}

TEST(TextEditorParameters, AnObjectWithoutEditableTextGivesNone) {
  const vellox::Canvas canvas = textEditorTestCanvas({TextEditorTestObject(
      "element_A1", vellox::AbsoluteComponent(vellox::Point(0, 0),
                                              vellox::rect(vellox::Size(10, 10), vellox::defaultShapeFillSpan,
                                                           vellox::FillStyle(vellox::Color::black, vellox::defaultFillRule),
                                                           std::nullopt)))});
  EXPECT_EQ(extractTextEditorParameters(canvas, EditableTextInstance::elementCaption("A1")), std::nullopt);
}

TEST(TextEditorParameters, AnElementCaptionIsFoundWhereTheCanvasDrawsIt) {
  // An edited caption at zoom 2: the editor lies on the caption rectangle, over the base
  // container scaled by 2, also while the component draws nothing.
  const plexa_model::ElementGeometry geometry(plexa_model::GridRect(1, 2, 4, 2), plexa_model::SubGridSize(2, 1));
  const plexa_model::ElementTypeAttributes attributes{};
  const auto descriptor = ElementCaptionDescriptor::existing("A1", "Start", "Add text", true);
  test_support::FakeTextMeasurer measurer;
  const auto layout = ElementCaptionComponentLayout::computeFor(geometry, attributes, descriptor, ElementCaptionAppearance{},
                                                                element_caption_test::scaleContextAt(2), measurer);
  const vellox::AbsoluteComponent drawn = vellox::absolute(layout, [&](const ElementCaptionComponentLayout& l) {
    return ElementCaptionComponent(l, descriptor, attributes.captionStyle, ElementCaptionAppearance{},
                                   element_caption_test::sharedThemeValues());
  });
  const vellox::Canvas canvas = textEditorTestCanvas({TextEditorTestObject("element_A1", drawn)});

  const auto parameters = extractTextEditorParameters(canvas, EditableTextInstance::elementCaption("A1"));
  ASSERT_TRUE(parameters.has_value());
  EXPECT_EQ(parameters->text.string(), "Start");
  EXPECT_EQ(parameters->geometry.scaleFactor, 2);
  EXPECT_EQ(parameters->geometry.scaledFrame, vellox::Rect(38, 74, 140, 68));
  EXPECT_EQ(parameters->geometry.baseContainer,
            layout.relativeLayout().editableTextLayout()->relativeLayout().editableTextLayout().relativeLayout().baseLayout().container);
}

}  // namespace
}  // namespace plexa_core
