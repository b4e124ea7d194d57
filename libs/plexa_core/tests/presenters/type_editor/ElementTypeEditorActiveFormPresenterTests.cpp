#include "plexa_core/presenters/type_editor/ElementTypeEditorActiveFormPresenter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "plexa_model/themes/Theme.h"
#include "plexa_model/types/RawValueEnum.h"

namespace plexa_core {
namespace element_type_editor_form_tests {

using plexa_model::ElementCaptionAlignment;
using plexa_model::ElementCaptionStyle;
using plexa_model::ElementColorScheme;
using plexa_model::ElementShape;
using plexa_model::ElementTypeAttributes;
using plexa_model::ElementTypeValues;
using plexa_model::ObjectFontOptions;

ElementTypeAttributes elementAttributes(ElementShape shape, ElementCaptionAlignment alignment,
                                        ObjectFontOptions options = {}) {
  return ElementTypeAttributes{shape, ElementColorScheme::color2, ElementCaptionStyle{options, alignment}};
}

// A form over the given attributes that records every attributes signal.
struct ElementFormFixture {
  explicit ElementFormFixture(ElementTypeAttributes attributes,
                              plexa_model::ThemeValues theme = plexa_model::Theme::default_().values())
      : form(ElementTypeValues(std::optional<std::string>("Box"), attributes), std::move(theme)) {
    form.didUpdateAttributesSignal().observe(
        [this](const ElementTypeAttributes& attributes) { signals.push_back(attributes); });
  }

  ElementTypeEditorActiveFormPresenter form;
  std::vector<ElementTypeAttributes> signals;
};

TEST(ElementTypeEditorFormLists, ShapesSchemesAndAlignmentsInEnumerationOrder) {
  ElementFormFixture fixture(ElementTypeAttributes{});
  const std::vector<ElementShape>& shapes = fixture.form.shapes();
  ASSERT_EQ(shapes.size(), 12u);
  EXPECT_EQ(shapes[3], ElementShape::ellipse);
  EXPECT_EQ(shapes[8], ElementShape::doubled);
  EXPECT_EQ(shapes[9], ElementShape::sheet);
  EXPECT_EQ(shapes[11], ElementShape::block);
  ASSERT_EQ(fixture.form.colorSchemes().size(), 9u);
  EXPECT_EQ(fixture.form.colorSchemes()[8], ElementColorScheme::color8);

  // Every shape's index property gives its position.
  for (std::size_t index = 0; index < shapes.size(); ++index) {
    ElementFormFixture other(elementAttributes(shapes[index], ElementCaptionAlignment::center));
    EXPECT_EQ(other.form.shapeIndexProperty().value(), static_cast<std::int64_t>(index));
  }
}

TEST(ElementTypeEditorFormLists, ColorSchemeEntriesAreTheBorderAndBackgroundOfEachSchemeInTheFormsTheme) {
  plexa_model::ThemeValues theme = plexa_model::Theme::default_().values();
  theme.elementValuesSet.valuesForColorScheme4.borderColor = plexa_model::ThemeColor(0.1, 0.2, 0.3, 0.4);
  theme.elementValuesSet.valuesForColorScheme4.backgroundColor = plexa_model::ThemeColor(0.5, 0.6, 0.7, 0.8);
  ElementFormFixture fixture(ElementTypeAttributes{}, theme);

  const std::vector<ElementTypeEditorColorSchemeEntry>& entries = fixture.form.colorSchemeEntries();
  ASSERT_EQ(entries.size(), 9u);
  EXPECT_EQ(entries[4], (ElementTypeEditorColorSchemeEntry{vellox::Color(0.1, 0.2, 0.3, 0.4),
                                                           vellox::Color(0.5, 0.6, 0.7, 0.8)}));
  for (std::size_t index = 0; index < entries.size(); ++index) {
    const auto& values = theme.elementValues(plexa_model::allEnumCases<ElementColorScheme>[index]);
    EXPECT_EQ(entries[index].primaryColor.red(), values.borderColor.red());
    EXPECT_EQ(entries[index].secondaryColor.blue(), values.backgroundColor.blue());
  }
}

TEST(ElementTypeEditorFormShape, ADiamondCentresTheCaptionInOneSignal) {
  ElementFormFixture fixture(elementAttributes(ElementShape::rect, ElementCaptionAlignment::left));
  std::vector<bool> enabled;
  fixture.form.isAlignmentControlEnabledProperty().producer().start([&enabled](const bool& e) { enabled.push_back(e); });

  fixture.form.setShapeIndex(4);

  ASSERT_EQ(fixture.signals.size(), 1u);
  EXPECT_EQ(fixture.signals[0].shape, ElementShape::diamond);
  EXPECT_EQ(fixture.signals[0].captionStyle.alignment, ElementCaptionAlignment::center);
  EXPECT_EQ(fixture.form.alignmentIndexProperty().value(), 1);
  EXPECT_EQ(enabled, (std::vector<bool>{true, false}));
}

TEST(ElementTypeEditorFormShape, AnEllipseHasIndexThreeAndNoAlignmentControl) {
  ElementFormFixture fixture(elementAttributes(ElementShape::ellipse, ElementCaptionAlignment::center));
  EXPECT_EQ(fixture.form.shapeIndexProperty().value(), 3);
  EXPECT_FALSE(fixture.form.isAlignmentControlEnabledProperty().value());

  // Validation centres the caption again, so nothing changes.
  fixture.form.setAlignmentIndex(0);
  EXPECT_TRUE(fixture.signals.empty());
  EXPECT_EQ(fixture.form.alignmentIndexProperty().value(), 1);
}

TEST(ElementTypeEditorFormShape, IndicesOutsideTheListsChangeNothing) {
  ElementFormFixture fixture(elementAttributes(ElementShape::rect, ElementCaptionAlignment::left));
  const ElementTypeValues before = fixture.form.values();
  for (std::int64_t index : {std::int64_t{-1}, std::int64_t{12}}) fixture.form.setShapeIndex(index);
  for (std::int64_t index : {std::int64_t{-1}, std::int64_t{9}}) fixture.form.setColorSchemeIndex(index);
  for (std::int64_t index : {std::int64_t{-1}, std::int64_t{3}}) fixture.form.setAlignmentIndex(index);
  EXPECT_EQ(fixture.form.values(), before);
  EXPECT_TRUE(fixture.signals.empty());
}

TEST(ElementTypeEditorFormControls, IndexSettersChangeOneAttributeEach) {
  ElementFormFixture fixture(elementAttributes(ElementShape::rect, ElementCaptionAlignment::left));
  std::vector<std::int64_t> schemeIndices;
  fixture.form.colorSchemeIndexProperty().producer().start(
      [&schemeIndices](const std::int64_t& index) { schemeIndices.push_back(index); });

  fixture.form.setColorSchemeIndex(6);
  fixture.form.setAlignmentIndex(2);
  fixture.form.setShapeIndex(10);

  EXPECT_EQ(fixture.form.values().attributes,
            (ElementTypeAttributes{ElementShape::stack, ElementColorScheme::color6,
                                   ElementCaptionStyle{{}, ElementCaptionAlignment::right}}));
  EXPECT_EQ(fixture.signals.size(), 3u);
  // Index properties give a value for every committed change, also when their position stays.
  EXPECT_EQ(schemeIndices, (std::vector<std::int64_t>{2, 6, 6, 6}));
}

TEST(ElementTypeEditorFormControls, FormatTogglesFollowTheOptionRules) {
  struct Case {
    const char* name;
    ObjectFontOptions before;
    void (ElementTypeEditorActiveFormPresenter::*setter)(bool);
    bool isOn;
    ObjectFontOptions after;
    bool sendsSignal;
  };
  const std::vector<Case> cases{
      {"underline beside bold", ObjectFontOptions::bold, &ElementTypeEditorActiveFormPresenter::setUnderline, true,
       ObjectFontOptions(3), true},
      {"italic replaces code", ObjectFontOptions::code, &ElementTypeEditorActiveFormPresenter::setItalic, true,
       ObjectFontOptions::italic, true},
      {"code replaces italic", {ObjectFontOptions::italic, ObjectFontOptions::bold},
       &ElementTypeEditorActiveFormPresenter::setCode, true, {ObjectFontOptions::code, ObjectFontOptions::bold}, true},
      {"bold already on", ObjectFontOptions::bold, &ElementTypeEditorActiveFormPresenter::setBold, true,
       ObjectFontOptions::bold, false},
      {"bold off", {ObjectFontOptions::bold, ObjectFontOptions::underline},
       &ElementTypeEditorActiveFormPresenter::setBold, false, ObjectFontOptions::underline, true},
      {"code already off", ObjectFontOptions::italic, &ElementTypeEditorActiveFormPresenter::setCode, false,
       ObjectFontOptions::italic, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ElementFormFixture fixture(elementAttributes(ElementShape::rect, ElementCaptionAlignment::left, c.before));
    (fixture.form.*c.setter)(c.isOn);
    EXPECT_EQ(fixture.form.values().attributes.captionStyle.fontOptions, c.after);
    EXPECT_EQ(fixture.signals.size(), c.sendsSignal ? 1u : 0u);
  }
}

TEST(ElementTypeEditorFormControls, FlagPropertiesSkipRepeats) {
  ElementFormFixture fixture(elementAttributes(ElementShape::rect, ElementCaptionAlignment::left, ObjectFontOptions::code));
  std::vector<bool> italic;
  std::vector<bool> code;
  fixture.form.isItalicProperty().producer().start([&italic](const bool& on) { italic.push_back(on); });
  fixture.form.isCodeProperty().producer().start([&code](const bool& on) { code.push_back(on); });

  fixture.form.setShapeIndex(1);  // no option changes
  fixture.form.setItalic(true);

  EXPECT_EQ(italic, (std::vector<bool>{false, true}));
  EXPECT_EQ(code, (std::vector<bool>{true, false}));
  EXPECT_FALSE(fixture.form.isUnderlineProperty().value());
  EXPECT_FALSE(fixture.form.isBoldProperty().value());
}

}  // namespace element_type_editor_form_tests
}  // namespace plexa_core
