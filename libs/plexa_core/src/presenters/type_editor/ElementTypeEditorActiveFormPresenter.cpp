#include "plexa_core/presenters/type_editor/ElementTypeEditorActiveFormPresenter.h"

#include "plexa_core/canvas/ThemeColorConversion.h"
#include "plexa_model/types/RawValueEnum.h"

namespace plexa_core {

using plexa_model::ElementCaptionAlignment;
using plexa_model::ElementColorScheme;
using plexa_model::ElementShape;
using plexa_model::ElementTypeAttributes;
using plexa_model::ObjectFontOptions;

const std::vector<ElementShape>& ElementTypeEditorActiveFormPresenter::shapes() {
  if (!shapes_) {
    const auto& cases = plexa_model::allEnumCases<ElementShape>;
    shapes_.emplace(cases.begin(), cases.end());
  }
  return *shapes_;
}

TypeEditorIndexPropertyAndSetter& ElementTypeEditorActiveFormPresenter::shapePair() {
  if (!shapePair_)
    shapePair_.emplace(makeIndexPropertyAndSetterForValues<ElementShape>(
        shapes(), {[](const ElementTypeAttributes& attributes) { return attributes.shape; },
                   [](ElementTypeAttributes& attributes, const ElementShape& shape) { attributes.shape = shape; }}));
  return *shapePair_;
}

const reactive::Property<std::int64_t>& ElementTypeEditorActiveFormPresenter::shapeIndexProperty() {
  return shapePair().indexProperty;
}

void ElementTypeEditorActiveFormPresenter::setShapeIndex(std::int64_t index) { shapePair().setIndex(index); }

const std::vector<ElementColorScheme>& ElementTypeEditorActiveFormPresenter::colorSchemes() {
  if (!colorSchemes_) {
    const auto& cases = plexa_model::allEnumCases<ElementColorScheme>;
    colorSchemes_.emplace(cases.begin(), cases.end());
  }
  return *colorSchemes_;
}

const std::vector<ElementTypeEditorColorSchemeEntry>& ElementTypeEditorActiveFormPresenter::colorSchemeEntries() {
  if (!colorSchemeEntries_) {
    std::vector<ElementTypeEditorColorSchemeEntry> entries;
    entries.reserve(colorSchemes().size());
    for (ElementColorScheme scheme : colorSchemes()) {
      const plexa_model::ElementThemeValues& values = themeValues().elementValues(scheme);
      entries.push_back(ElementTypeEditorColorSchemeEntry{theme_color::velloxColor(values.borderColor),
                                                          theme_color::velloxColor(values.backgroundColor)});
    }
    colorSchemeEntries_.emplace(std::move(entries));
  }
  return *colorSchemeEntries_;
}

TypeEditorIndexPropertyAndSetter& ElementTypeEditorActiveFormPresenter::colorSchemePair() {
  if (!colorSchemePair_)
    colorSchemePair_.emplace(makeIndexPropertyAndSetterForValues<ElementColorScheme>(
        colorSchemes(),
        {[](const ElementTypeAttributes& attributes) { return attributes.colorScheme; },
         [](ElementTypeAttributes& attributes, const ElementColorScheme& scheme) { attributes.colorScheme = scheme; }}));
  return *colorSchemePair_;
}

const reactive::Property<std::int64_t>& ElementTypeEditorActiveFormPresenter::colorSchemeIndexProperty() {
  return colorSchemePair().indexProperty;
}

void ElementTypeEditorActiveFormPresenter::setColorSchemeIndex(std::int64_t index) { colorSchemePair().setIndex(index); }

TypeEditorFlagPropertyAndSetter& ElementTypeEditorActiveFormPresenter::fontOptionPair(
    std::optional<TypeEditorFlagPropertyAndSetter>& pair, ObjectFontOptions option) {
  if (!pair)
    pair.emplace(makeOptionPropertyAndSetter<ObjectFontOptions>(
        option, {[](const ElementTypeAttributes& attributes) { return attributes.captionStyle.fontOptions; },
                 [](ElementTypeAttributes& attributes, const ObjectFontOptions& options) {
                   attributes.captionStyle.fontOptions = options;
                 }}));
  return *pair;
}

const reactive::Property<bool>& ElementTypeEditorActiveFormPresenter::isBoldProperty() {
  return fontOptionPair(boldPair_, ObjectFontOptions::bold).flagProperty;
}
const reactive::Property<bool>& ElementTypeEditorActiveFormPresenter::isItalicProperty() {
  return fontOptionPair(italicPair_, ObjectFontOptions::italic).flagProperty;
}
const reactive::Property<bool>& ElementTypeEditorActiveFormPresenter::isUnderlineProperty() {
  return fontOptionPair(underlinePair_, ObjectFontOptions::underline).flagProperty;
}
const reactive::Property<bool>& ElementTypeEditorActiveFormPresenter::isCodeProperty() {
  return fontOptionPair(codePair_, ObjectFontOptions::code).flagProperty;
}

void ElementTypeEditorActiveFormPresenter::setBold(bool isOn) {
  fontOptionPair(boldPair_, ObjectFontOptions::bold).setFlag(isOn);
}
void ElementTypeEditorActiveFormPresenter::setItalic(bool isOn) {
  fontOptionPair(italicPair_, ObjectFontOptions::italic).setFlag(isOn);
}
void ElementTypeEditorActiveFormPresenter::setUnderline(bool isOn) {
  fontOptionPair(underlinePair_, ObjectFontOptions::underline).setFlag(isOn);
}
void ElementTypeEditorActiveFormPresenter::setCode(bool isOn) {
  fontOptionPair(codePair_, ObjectFontOptions::code).setFlag(isOn);
}

TypeEditorIndexPropertyAndSetter& ElementTypeEditorActiveFormPresenter::alignmentPair() {
  if (!alignmentPair_) {
    const auto& cases = plexa_model::allEnumCases<ElementCaptionAlignment>;
    alignmentPair_.emplace(makeIndexPropertyAndSetterForValues<ElementCaptionAlignment>(
        std::vector<ElementCaptionAlignment>(cases.begin(), cases.end()),
        {[](const ElementTypeAttributes& attributes) { return attributes.captionStyle.alignment; },
         [](ElementTypeAttributes& attributes, const ElementCaptionAlignment& alignment) {
           attributes.captionStyle.alignment = alignment;
         }}));
  }
  return *alignmentPair_;
}

const reactive::Property<std::int64_t>& ElementTypeEditorActiveFormPresenter::alignmentIndexProperty() {
  return alignmentPair().indexProperty;
}

void ElementTypeEditorActiveFormPresenter::setAlignmentIndex(std::int64_t index) { alignmentPair().setIndex(index); }

reactive::Property<bool> ElementTypeEditorActiveFormPresenter::isAlignmentControlEnabledProperty() {
  return attributesProperty().map([](const ElementTypeAttributes& attributes) { return attributes.canSetAlignment(); });
}

}  // namespace plexa_core
