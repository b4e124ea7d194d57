#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "plexa_core/presenters/type_editor/BaseTypeEditorActiveFormPresenter.h"
#include "plexa_core/presenters/type_editor/TypeEditorMenuEntry.h"
#include "plexa_model/themes/ThemeValues.h"
#include "plexa_model/types/RelationshipType.h"
#include "plexa_model/types/RelationshipTypeAttributes.h"
#include "reactive/Property.h"

namespace plexa_core {

// The form of one relationship type: besides the title, one head menu per end (the same
// entries, grouped by separators), a line style menu and the bold, italic and code toggles of
// its labels. Every setter commits at once (after a pending title) and reports only a change
// that survives validation. The lists and pairs are made on first access and kept; every
// property follows the committed attributes.
class RelationshipTypeEditorActiveFormPresenter
    : public BaseTypeEditorActiveFormPresenter<plexa_model::RelationshipType> {
 public:
  RelationshipTypeEditorActiveFormPresenter(plexa_model::RelationshipTypeValues initialValues,
                                            plexa_model::ThemeValues themeValues)
      : BaseTypeEditorActiveFormPresenter(std::move(initialValues), std::move(themeValues)) {}

  // The 15 head kinds in enumeration order with separators after arrowFilled, rectFilled and
  // halfArrow: 18 entries, separators at 4, 11 and 14.
  const std::vector<TypeEditorMenuEntry<plexa_model::RelationshipHeadKind>>& headKindMenuEntries();
  // Menu positions, never a separator's.
  const reactive::Property<std::int64_t>& sourceHeadIndexProperty();
  const reactive::Property<std::int64_t>& targetHeadIndexProperty();
  // An index outside the menu or of a separator is ignored.
  void setSourceHeadKindIndex(std::int64_t index);
  void setTargetHeadKindIndex(std::int64_t index);

  // The line styles themselves (solid, dashed, dotted); the menu shows each as an image.
  const std::vector<plexa_model::RelationshipLineStyle>& lineStyleTitles();
  const reactive::Property<std::int64_t>& lineStyleIndexProperty();
  void setLineStyleIndex(std::int64_t index);

  // Whether the committed label options hold the option; repeats skipped.
  const reactive::Property<bool>& isBoldProperty();
  const reactive::Property<bool>& isItalicProperty();
  const reactive::Property<bool>& isCodeProperty();
  // Italic and code exclude each other: turning one on turns the other off.
  void setBold(bool isOn);
  void setItalic(bool isOn);
  void setCode(bool isOn);

 private:
  TypeEditorIndexPropertyAndSetter& sourceHeadKindPair();
  TypeEditorIndexPropertyAndSetter& targetHeadKindPair();
  TypeEditorIndexPropertyAndSetter& lineStylePair();
  TypeEditorFlagPropertyAndSetter& labelFontOptionPair(std::optional<TypeEditorFlagPropertyAndSetter>& pair,
                                                       plexa_model::ObjectFontOptions option);

  std::optional<std::vector<TypeEditorMenuEntry<plexa_model::RelationshipHeadKind>>> headKindMenuEntries_;
  std::optional<TypeEditorIndexPropertyAndSetter> sourceHeadKindPair_;
  std::optional<TypeEditorIndexPropertyAndSetter> targetHeadKindPair_;
  std::optional<std::vector<plexa_model::RelationshipLineStyle>> lineStyleTitles_;
  std::optional<TypeEditorIndexPropertyAndSetter> lineStylePair_;
  std::optional<TypeEditorFlagPropertyAndSetter> boldPair_;
  std::optional<TypeEditorFlagPropertyAndSetter> italicPair_;
  std::optional<TypeEditorFlagPropertyAndSetter> codePair_;
};

}  // namespace plexa_core
