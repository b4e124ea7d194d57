#include "plexa_core/presenters/type_editor/RelationshipTypeEditorActiveFormPresenter.h"

#include <unordered_set>

#include "plexa_model/types/RawValueEnum.h"

namespace plexa_core {

using plexa_model::ObjectFontOptions;
using plexa_model::RelationshipHeadKind;
using plexa_model::RelationshipLineStyle;
using plexa_model::RelationshipTypeAttributes;

const std::vector<TypeEditorMenuEntry<RelationshipHeadKind>>&
RelationshipTypeEditorActiveFormPresenter::headKindMenuEntries() {
  if (!headKindMenuEntries_)
    headKindMenuEntries_.emplace(TypeEditorMenuEntry<RelationshipHeadKind>::makeEntries(
        plexa_model::allEnumCases<RelationshipHeadKind>,
        std::unordered_set<RelationshipHeadKind>{RelationshipHeadKind::arrowFilled, RelationshipHeadKind::rectFilled,
                                                 RelationshipHeadKind::halfArrow}));
  return *headKindMenuEntries_;
}

TypeEditorIndexPropertyAndSetter& RelationshipTypeEditorActiveFormPresenter::sourceHeadKindPair() {
  if (!sourceHeadKindPair_)
    sourceHeadKindPair_.emplace(makeIndexPropertyAndSetterForMenuEntries<RelationshipHeadKind>(
        headKindMenuEntries(),
        {[](const RelationshipTypeAttributes& attributes) { return attributes.sourceHeadKind; },
         [](RelationshipTypeAttributes& attributes, const RelationshipHeadKind& kind) { attributes.sourceHeadKind = kind; }}));
  return *sourceHeadKindPair_;
}

TypeEditorIndexPropertyAndSetter& RelationshipTypeEditorActiveFormPresenter::targetHeadKindPair() {
  if (!targetHeadKindPair_)
    targetHeadKindPair_.emplace(makeIndexPropertyAndSetterForMenuEntries<RelationshipHeadKind>(
        headKindMenuEntries(),
        {[](const RelationshipTypeAttributes& attributes) { return attributes.targetHeadKind; },
         [](RelationshipTypeAttributes& attributes, const RelationshipHeadKind& kind) { attributes.targetHeadKind = kind; }}));
  return *targetHeadKindPair_;
}

const reactive::Property<std::int64_t>& RelationshipTypeEditorActiveFormPresenter::sourceHeadIndexProperty() {
  return sourceHeadKindPair().indexProperty;
}
const reactive::Property<std::int64_t>& RelationshipTypeEditorActiveFormPresenter::targetHeadIndexProperty() {
  return targetHeadKindPair().indexProperty;
}
void RelationshipTypeEditorActiveFormPresenter::setSourceHeadKindIndex(std::int64_t index) {
  sourceHeadKindPair().setIndex(index);
}
void RelationshipTypeEditorActiveFormPresenter::setTargetHeadKindIndex(std::int64_t index) {
  targetHeadKindPair().setIndex(index);
}

const std::vector<RelationshipLineStyle>& RelationshipTypeEditorActiveFormPresenter::lineStyleTitles() {
  if (!lineStyleTitles_) {
    const auto& cases = plexa_model::allEnumCases<RelationshipLineStyle>;
    lineStyleTitles_.emplace(cases.begin(), cases.end());
  }
  return *lineStyleTitles_;
}

TypeEditorIndexPropertyAndSetter& RelationshipTypeEditorActiveFormPresenter::lineStylePair() {
  if (!lineStylePair_)
    lineStylePair_.emplace(makeIndexPropertyAndSetterForValues<RelationshipLineStyle>(
        lineStyleTitles(),
        {[](const RelationshipTypeAttributes& attributes) { return attributes.lineStyle; },
         [](RelationshipTypeAttributes& attributes, const RelationshipLineStyle& style) { attributes.lineStyle = style; }}));
  return *lineStylePair_;
}

const reactive::Property<std::int64_t>& RelationshipTypeEditorActiveFormPresenter::lineStyleIndexProperty() {
  return lineStylePair().indexProperty;
}
void RelationshipTypeEditorActiveFormPresenter::setLineStyleIndex(std::int64_t index) { lineStylePair().setIndex(index); }

TypeEditorFlagPropertyAndSetter& RelationshipTypeEditorActiveFormPresenter::labelFontOptionPair(
    std::optional<TypeEditorFlagPropertyAndSetter>& pair, ObjectFontOptions option) {
  if (!pair)
    pair.emplace(makeOptionPropertyAndSetter<ObjectFontOptions>(
        option, {[](const RelationshipTypeAttributes& attributes) { return attributes.labelStyle.fontOptions; },
                 [](RelationshipTypeAttributes& attributes, const ObjectFontOptions& options) {
                   attributes.labelStyle.fontOptions = options;
                 }}));
  return *pair;
}

const reactive::Property<bool>& RelationshipTypeEditorActiveFormPresenter::isBoldProperty() {
  return labelFontOptionPair(boldPair_, ObjectFontOptions::bold).flagProperty;
}
const reactive::Property<bool>& RelationshipTypeEditorActiveFormPresenter::isItalicProperty() {
  return labelFontOptionPair(italicPair_, ObjectFontOptions::italic).flagProperty;
}
const reactive::Property<bool>& RelationshipTypeEditorActiveFormPresenter::isCodeProperty() {
  return labelFontOptionPair(codePair_, ObjectFontOptions::code).flagProperty;
}
void RelationshipTypeEditorActiveFormPresenter::setBold(bool isOn) {
  labelFontOptionPair(boldPair_, ObjectFontOptions::bold).setFlag(isOn);
}
void RelationshipTypeEditorActiveFormPresenter::setItalic(bool isOn) {
  labelFontOptionPair(italicPair_, ObjectFontOptions::italic).setFlag(isOn);
}
void RelationshipTypeEditorActiveFormPresenter::setCode(bool isOn) {
  labelFontOptionPair(codePair_, ObjectFontOptions::code).setFlag(isOn);
}

}  // namespace plexa_core
