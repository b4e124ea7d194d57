#include "plexa_core/canvas/ElementGeometryProber.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ElementCaptionTestSupport.h"
#include "plexa_core/canvas/ElementCanvasGeometryComputation.h"
#include "plexa_core/canvas/ObjectTextStyle.h"
#include "plexa_core/test_support/FakeTextMeasurer.h"
#include "plexa_model/diagram/ElementInitialGeometry.h"

namespace plexa_core {
namespace {

using plexa_model::ElementColorScheme;
using plexa_model::ElementLayoutSpecification;
using plexa_model::ElementRelativeGeometry;
using plexa_model::ElementShape;
using plexa_model::ElementTypeAttributes;
using plexa_model::GridSize;
using plexa_model::ObjectFontOptions;
using plexa_model::SubGridSize;
using test_support::FakeTextMeasurer;

ElementTypeAttributes proberAttributes(ElementShape shape, ObjectFontOptions options,
                                       ElementColorScheme scheme = ElementColorScheme::color3) {
  return ElementTypeAttributes{shape, scheme, {options, plexa_model::ElementCaptionAlignment::left}};
}

vellox::TextStyle proberExpectedStyle(ObjectFontOptions options) {
  return text_style::forElementCaption(ElementCaptionTextStyleConfiguration{
      options, plexa_model::ElementCaptionAlignment::left, vellox::Color::clear,
      ObjectFontSizeSpecificationSet::forElementCaption, text_line_height::forElementCaption(), false});
}

TEST(ElementGeometryProber, MeasuresTheClearCaptionInTheBaseZoomContainer) {
  const ElementRelativeGeometry geometry(GridSize(6, 3), SubGridSize(2, 1));
  for (const ObjectFontOptions options : {ObjectFontOptions(), ObjectFontOptions::code, ObjectFontOptions::bold}) {
    SCOPED_TRACE(options.debugDescription());
    FakeTextMeasurer measurer;
    ElementGeometryProber prober(measurer, element_caption_test::scaleContextAt(2));
    prober.fitsElement(ElementLayoutSpecification("Start here", proberAttributes(ElementShape::ellipse, options)), geometry);

    ASSERT_EQ(measurer.fitsQuestions().size(), 1u);
    const FakeTextMeasurer::FitsQuestion& question = measurer.fitsQuestions().front();
    EXPECT_EQ(question.text, vellox::Text("Start here", proberExpectedStyle(options)));
    EXPECT_EQ(question.container, ElementCanvasGeometryComputation(element_caption_test::scaleContextAt(1))
                                      .computeTextContainer(geometry, ElementShape::ellipse));
    EXPECT_TRUE(measurer.measureQuestions().empty());
  }
}

TEST(ElementGeometryProber, AnswersAlikeAtEveryZoomAndForEveryColourScheme) {
  // Long enough to fit some geometries and not others.
  const std::string caption = "A caption of several words";
  for (const ElementShape shape : {ElementShape::rect, ElementShape::ellipse, ElementShape::block}) {
    for (std::int64_t width = 2; width <= 10; width += 2) {
      for (std::int64_t height = 1; height <= 4; ++height) {
        const ElementRelativeGeometry geometry(GridSize(width, height), SubGridSize(2, 1));
        FakeTextMeasurer measurer;
        ElementGeometryProber atOne(measurer, element_caption_test::scaleContextAt(1));
        ElementGeometryProber atTwo(measurer, element_caption_test::scaleContextAt(2));
        const ElementLayoutSpecification scheme3(plexa_model::ElementCaption(caption), proberAttributes(shape, {}, ElementColorScheme::color3));
        const ElementLayoutSpecification scheme8(plexa_model::ElementCaption(caption), proberAttributes(shape, {}, ElementColorScheme::color8));
        const bool answer = atOne.fitsElement(scheme3, geometry);
        EXPECT_EQ(atTwo.fitsElement(scheme3, geometry), answer);
        EXPECT_EQ(atOne.fitsElement(scheme8, geometry), answer);
        EXPECT_EQ(atTwo.fitsElement(scheme8, geometry), answer);
        ASSERT_EQ(measurer.fitsQuestions().size(), 4u);
        for (const auto& question : measurer.fitsQuestions()) {
          EXPECT_EQ(question.text, measurer.fitsQuestions().front().text);
          EXPECT_EQ(question.container, measurer.fitsQuestions().front().container);
        }
      }
    }
  }
}

TEST(ElementGeometryProber, TheAnswerIsTheMeasurersOwn) {
  // A 4 × 2 rect's base container holds a short word, not a forty-letter one.
  const ElementRelativeGeometry geometry(GridSize(4, 2), SubGridSize(0, 0));
  FakeTextMeasurer measurer;
  ElementGeometryProber prober(measurer, element_caption_test::scaleContextAt(1));
  EXPECT_TRUE(prober.fitsElement(ElementLayoutSpecification("Short", proberAttributes(ElementShape::rect, {})), geometry));
  EXPECT_FALSE(prober.fitsElement(
      ElementLayoutSpecification("Averyveryverylongsinglewordthatcannotfit", proberAttributes(ElementShape::rect, {})),
      geometry));
  ASSERT_EQ(measurer.fitsQuestions().size(), 2u);
  EXPECT_TRUE(measurer.fitsQuestions()[0].answer);
  EXPECT_FALSE(measurer.fitsQuestions()[1].answer);
}

TEST(ElementGeometryProber, APlaceholderIsMeasuredLikeACaptionOfItsString) {
  const ElementTypeAttributes attributes = proberAttributes(ElementShape::rect, ObjectFontOptions::italic);
  FakeTextMeasurer placeholderMeasurer;
  ElementGeometryProber placeholderProber(placeholderMeasurer, element_caption_test::scaleContextAt(2));
  plexa_model::computePlaceholderElementGeometry(plexa_model::GridRect(0, 0, 6, 4), "Type here", attributes,
                                                 placeholderProber);
  ASSERT_FALSE(placeholderMeasurer.fitsQuestions().empty());

  for (const FakeTextMeasurer::FitsQuestion& question : placeholderMeasurer.fitsQuestions()) {
    FakeTextMeasurer captionMeasurer;
    ElementGeometryProber captionProber(captionMeasurer, element_caption_test::scaleContextAt(1));
    // The same container again, asked for a caption of the same string.
    for (std::int64_t ch = 0; ch <= 8; ++ch) {
      const ElementRelativeGeometry geometry(GridSize(6, 4), SubGridSize(2, ch));
      if (ElementCanvasGeometryComputation(element_caption_test::scaleContextAt(1))
              .computeTextContainer(geometry, ElementShape::rect) != question.container)
        continue;
      EXPECT_EQ(captionProber.fitsElement(ElementLayoutSpecification("Type here", attributes), geometry),
                question.answer);
      EXPECT_EQ(captionMeasurer.fitsQuestions().back().text, question.text);
    }
    EXPECT_FALSE(captionMeasurer.fitsQuestions().empty());
  }
}

}  // namespace
}  // namespace plexa_core
