#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "diagram/DiagramRecordTestSupport.h"
#include "plexa_model/types/ElementTypeAttributes.h"
#include "plexa_model/types/RelationshipTypeAttributes.h"

namespace plexa_model {
namespace {

using records::Record;
using records::RecordDecodingError;
using F = ObjectFontOptions;

TEST(ObjectFontOptions, SetAlgebraAndUnnamedBits) {
  F options{F::bold, F::code};
  EXPECT_EQ(options.rawValue, 9);
  EXPECT_TRUE(options.contains(F::bold));
  EXPECT_FALSE(options.contains(F::italic));
  EXPECT_EQ(options.union_(F::italic), (F{F::bold, F::code, F::italic}));
  EXPECT_EQ(options.intersection(F{F::code, F::underline}), F::code);
  EXPECT_EQ(options.symmetricDifference(F{F::code, F::underline}), (F{F::bold, F::underline}));
  EXPECT_TRUE(F::bold.isSubset(options));
  EXPECT_TRUE(options.isSuperset(F::code));
  EXPECT_FALSE(options.isSubset(F::bold));

  F changed = options;
  EXPECT_FALSE(changed.insert(F::bold));
  EXPECT_TRUE(changed.insert(F::underline));
  EXPECT_EQ(changed.remove(F{F::underline, F::italic}), F::underline);
  EXPECT_EQ(changed.remove(F::italic), std::nullopt);
  EXPECT_EQ(changed.update(F{F::bold, F::italic}), F::bold);
  EXPECT_EQ(changed, (F{F::bold, F::code, F::italic}));
  EXPECT_TRUE(F().isEmpty());

  F unnamed(16);
  EXPECT_EQ(unnamed.rawValue, 16);
  EXPECT_EQ(unnamed.debugDescription(), "[]");
  EXPECT_EQ(records::fromRecord<F>(unnamed.makeRecord()), unnamed);
}

TEST(ObjectFontOptions, DebugTextListsNamedOptionsInFixedOrder) {
  EXPECT_EQ(F().debugDescription(), "[]");
  EXPECT_EQ((F{F::code, F::bold}).debugDescription(), "[bold,code]");
  EXPECT_EQ((F{F::code, F::italic, F::underline, F::bold, F(32)}).debugDescription(), "[bold,underline,italic,code]");
}

TEST(ObjectFontOptions, ItalicAndCodeExcludeEachOther) {
  struct Case {
    std::string name;
    F options;
    F previous;
    F expected;
  };
  const std::vector<Case> cases = {
      {"code turned on for italic", {F::italic, F::code, F::bold}, {F::italic, F::bold}, {F::code, F::bold}},
      {"italic turned on for code", {F::italic, F::code}, F::code, F::italic},
      {"previous had neither", {F::italic, F::code}, F(), {F::italic, F::code}},
      {"previous had both", {F::italic, F::code, F::underline}, {F::italic, F::code}, F::underline},
      {"only one set", {F::italic}, {F::code}, {F::italic}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    F options = c.options;
    options.resolveItalicAndCode(c.previous);
    EXPECT_EQ(options, c.expected);
  }
}

TEST(ElementTypeAttributes, DefaultsAndAlignmentRule) {
  EXPECT_EQ(ElementTypeAttributes::default_.shape, ElementShape::rect);
  EXPECT_EQ(ElementTypeAttributes::default_.colorScheme, ElementColorScheme::color7);
  EXPECT_EQ(ElementTypeAttributes::default_.captionStyle, (ElementCaptionStyle{F(), ElementCaptionAlignment::center}));

  for (ElementShape shape : allEnumCases<ElementShape>) {
    ElementTypeAttributes attributes{shape, ElementColorScheme::color0, {F(), ElementCaptionAlignment::left}};
    bool centredShape = shape == ElementShape::ellipse || shape == ElementShape::diamond;
    EXPECT_EQ(attributes.canSetAlignment(), !centredShape) << toString(shape);
    EXPECT_EQ(attributes.canSetAlignment(), ((0xFE7 >> enumRawValue(shape)) & 1) == 1);
  }

  ElementTypeAttributes leftRect{ElementShape::rect, ElementColorScheme::color1, {F(), ElementCaptionAlignment::left}};
  ElementTypeAttributes diamond = leftRect;
  diamond.shape = ElementShape::diamond;
  diamond.validate(leftRect);
  EXPECT_EQ(diamond.captionStyle.alignment, ElementCaptionAlignment::center);
  ElementTypeAttributes backToRect = diamond;
  backToRect.shape = ElementShape::rect;
  backToRect.validate(diamond);
  EXPECT_EQ(backToRect.captionStyle.alignment, ElementCaptionAlignment::center);

  ElementTypeAttributes both = leftRect;
  both.captionStyle.fontOptions = F{F::italic, F::code};
  ElementTypeAttributes previous = leftRect;
  previous.captionStyle.fontOptions = F::italic;
  both.validate(previous);
  EXPECT_EQ(both.captionStyle.fontOptions, F::code);
  EXPECT_EQ(both.captionStyle.alignment, ElementCaptionAlignment::left);
}

TEST(TypeAttributeEnumerations, RawValuesAndCaseLists) {
  EXPECT_EQ(allEnumCases<ElementShape>.size(), 12u);
  EXPECT_EQ(allEnumCases<ElementShape>.back(), ElementShape::block);
  EXPECT_EQ(allEnumCases<ElementColorScheme>.size(), 9u);
  EXPECT_EQ(allEnumCases<ElementCaptionAlignment>.size(), 3u);
  EXPECT_EQ(allEnumCases<RelationshipLineStyle>.size(), 3u);
  EXPECT_EQ(allEnumCases<RelationshipHeadKind>.size(), 15u);
  EXPECT_EQ(allEnumCases<RelationshipHeadKind>.back(), RelationshipHeadKind::flippedArrow);

  EXPECT_EQ(enumFromRawValue<ElementShape>(4), ElementShape::diamond);
  EXPECT_EQ(enumFromRawValue<ElementShape>(12), std::nullopt);
  EXPECT_EQ(enumFromRawValue<ElementColorScheme>(-1), std::nullopt);
  EXPECT_EQ(enumFromRawValue<ElementColorScheme>(8), ElementColorScheme::color8);
  EXPECT_EQ(enumFromRawValue<RelationshipHeadKind>(15), std::nullopt);
  EXPECT_EQ(enumFromRawValue<RelationshipHeadKind>(14), RelationshipHeadKind::flippedArrow);

  EXPECT_EQ(toolwerk::debugText(ElementShape::parallelogram), "parallelogram");
  EXPECT_EQ(toolwerk::debugText(RelationshipHeadKind::halfCircle), "halfCircle");
  EXPECT_EQ(toolwerk::debugText(ElementCaptionAlignment::right), "right");
}

TEST(ElementTypeAttributes, RecordFormRoundTripsAndRefusesBadValues) {
  ElementTypeAttributes attributes{ElementShape::sheet, ElementColorScheme::color2,
                                   {F{F::italic, F::code}, ElementCaptionAlignment::right}};
  Record record = attributes.makeRecord();
  EXPECT_EQ(record, (Record{{"shape", 9},
                            {"colorScheme", 2},
                            {"captionStyle", Record{{"fontOptions", 12}, {"alignment", 2}}}}));
  // Reading applies no rule: italic and code both survive.
  EXPECT_EQ(ElementTypeAttributes::fromRecord(record), attributes);

  EXPECT_TRUE(decodingErrorReading<ElementTypeAttributes>(withEntry(record, "shape", Record::int_(12)))
                  ->is<RecordDecodingError::InvalidRawValue>());
  EXPECT_EQ(decodingErrorReading<ElementTypeAttributes>(withEntry(record, "captionStyle", std::nullopt)),
            RecordDecodingError::keyNotFound("captionStyle"));
  EXPECT_EQ(decodingErrorReading<ElementTypeAttributes>(
                withEntry(record, "captionStyle", Record{{"fontOptions", 0}})),
            RecordDecodingError::keyNotFound("alignment"));
  EXPECT_TRUE(decodingErrorReading<ElementTypeAttributes>(
                  withEntry(record, "captionStyle", Record{{"fontOptions", 0}, {"alignment", 3}}))
                  ->is<RecordDecodingError::InvalidRawValue>());
}

TEST(ElementCaptionStyle, DebugTextNamesBothProperties) {
  EXPECT_EQ((ElementCaptionStyle{F::bold, ElementCaptionAlignment::left}).debugDescription(),
            "ElementCaptionStyle(fontOptions=[bold], alignment=left)");
}

TEST(RelationshipTypeAttributes, HeadsDefaultsAndRule) {
  RelationshipTypeAttributes attributes{RelationshipLineStyle::dashed, RelationshipHeadKind::diamond,
                                        RelationshipHeadKind::arrowFilled, {}};
  EXPECT_EQ(attributes.headKind(RelationshipEnd::source), RelationshipHeadKind::diamond);
  EXPECT_EQ(attributes.headKind(RelationshipEnd::target), RelationshipHeadKind::arrowFilled);

  const RelationshipTypeAttributes& defaults = RelationshipTypeAttributes::default_;
  EXPECT_EQ(defaults.lineStyle, RelationshipLineStyle::solid);
  EXPECT_EQ(defaults.sourceHeadKind, RelationshipHeadKind::none);
  EXPECT_EQ(defaults.targetHeadKind, RelationshipHeadKind::none);
  EXPECT_TRUE(defaults.labelStyle.fontOptions.isEmpty());

  RelationshipTypeAttributes previous = attributes;
  previous.labelStyle.fontOptions = F::italic;
  RelationshipTypeAttributes edited = previous;
  edited.labelStyle.fontOptions.insert(F::code);
  edited.validate(previous);
  EXPECT_EQ(edited.labelStyle.fontOptions, F::code);
  EXPECT_EQ(edited.sourceHeadKind, RelationshipHeadKind::diamond);
  EXPECT_EQ(edited.lineStyle, RelationshipLineStyle::dashed);

  EXPECT_EQ(RelationshipLabelStyle{F::bold}.debugDescription(), "RelationshipLabelStyle(fontOptions=[bold])");
}

TEST(RelationshipTypeAttributes, RecordFormRoundTripsAndRefusesBadValues) {
  RelationshipTypeAttributes attributes{RelationshipLineStyle::dotted, RelationshipHeadKind::bar,
                                        RelationshipHeadKind::flippedArrow, {F{F::italic, F::code}}};
  Record record = attributes.makeRecord();
  EXPECT_EQ(record, (Record{{"lineStyle", 2},
                            {"sourceHeadKind", 12},
                            {"targetHeadKind", 14},
                            {"labelStyle", Record{{"fontOptions", 12}}}}));
  EXPECT_EQ(RelationshipTypeAttributes::fromRecord(record), attributes);

  EXPECT_TRUE(decodingErrorReading<RelationshipTypeAttributes>(withEntry(record, "targetHeadKind", Record::int_(15)))
                  ->is<RecordDecodingError::InvalidRawValue>());
  for (const char* key : {"lineStyle", "sourceHeadKind", "targetHeadKind", "labelStyle"}) {
    SCOPED_TRACE(key);
    EXPECT_EQ(decodingErrorReading<RelationshipTypeAttributes>(withEntry(record, key, std::nullopt)),
              RecordDecodingError::keyNotFound(key));
  }
  EXPECT_EQ(decodingErrorReading<RelationshipTypeAttributes>(withEntry(record, "labelStyle", Record::dictionary({}))),
            RecordDecodingError::keyNotFound("fontOptions"));
}

}  // namespace
}  // namespace plexa_model
