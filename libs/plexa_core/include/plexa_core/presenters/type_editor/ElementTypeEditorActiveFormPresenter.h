#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "plexa_core/presenters/type_editor/BaseTypeEditorActiveFormPresenter.h"
#include "plexa_model/themes/ThemeValues.h"
#include "plexa_model/types/ElementType.h"
#include "plexa_model/types/ElementTypeAttributes.h"
#include "reactive/Property.h"
#include "vellox/scene/Color.h"

namespace plexa_core {

// One swatch of the colour scheme picker: the scheme's border and background colours in the
// form's theme.
struct ElementTypeEditorColorSchemeEntry {
  vellox::Color primaryColor;
  vellox::Color secondaryColor;

  bool operator==(const ElementTypeEditorColorSchemeEntry&) const = default;
};

// The form of one element type: besides the title, a shape menu, a colour scheme picker, the
// bold, italic, underline and code toggles of the caption, and a caption alignment control that
// is disabled for shapes whose caption is always centred. Every setter commits at once (after a
// pending title) and reports only a change that survives validation. The lists and pairs are
// made on first access and kept; every property follows the committed attributes.
class ElementTypeEditorActiveFormPresenter : public BaseTypeEditorActiveFormPresenter<plexa_model::ElementType> {
 public:
  ElementTypeEditorActiveFormPresenter(plexa_model::ElementTypeValues initialValues, plexa_model::ThemeValues themeValues)
      : BaseTypeEditorActiveFormPresenter(std::move(initialValues), std::move(themeValues)) {}

  // All shapes in their enumeration order: rect at 0 ... doubled at 8, sheet, stack, block.
  const std::vector<plexa_model::ElementShape>& shapes();
  const reactive::Property<std::int64_t>& shapeIndexProperty();
  // An index outside the list is ignored.
  void setShapeIndex(std::int64_t index);

  // color0 to color8.
  const std::vector<plexa_model::ElementColorScheme>& colorSchemes();
  // One swatch per scheme, in the same order, in the colours of the form's theme.
  const std::vector<ElementTypeEditorColorSchemeEntry>& colorSchemeEntries();
  const reactive::Property<std::int64_t>& colorSchemeIndexProperty();
  void setColorSchemeIndex(std::int64_t index);

  // Whether the committed caption options hold the option; repeats skipped.
  const reactive::Property<bool>& isBoldProperty();
  const reactive::Property<bool>& isItalicProperty();
  const reactive::Property<bool>& isUnderlineProperty();
  const reactive::Property<bool>& isCodeProperty();
  // Italic and code exclude each other: turning one on turns the other off.
  void setBold(bool isOn);
  void setItalic(bool isOn);
  void setUnderline(bool isOn);
  void setCode(bool isOn);

  // Left 0, centre 1, right 2.
  const reactive::Property<std::int64_t>& alignmentIndexProperty();
  // Ellipses and diamonds are centred again by validation, whatever is asked.
  void setAlignmentIndex(std::int64_t index);
  // Whether the committed shape takes an alignment; made anew on every access.
  reactive::Property<bool> isAlignmentControlEnabledProperty();

 private:
  TypeEditorIndexPropertyAndSetter& shapePair();
  TypeEditorIndexPropertyAndSetter& colorSchemePair();
  TypeEditorIndexPropertyAndSetter& alignmentPair();
  TypeEditorFlagPropertyAndSetter& fontOptionPair(std::optional<TypeEditorFlagPropertyAndSetter>& pair,
                                                  plexa_model::ObjectFontOptions option);

  std::optional<std::vector<plexa_model::ElementShape>> shapes_;
  std::optional<TypeEditorIndexPropertyAndSetter> shapePair_;
  std::optional<std::vector<plexa_model::ElementColorScheme>> colorSchemes_;
  std::optional<std::vector<ElementTypeEditorColorSchemeEntry>> colorSchemeEntries_;
  std::optional<TypeEditorIndexPropertyAndSetter> colorSchemePair_;
  std::optional<TypeEditorFlagPropertyAndSetter> boldPair_;
  std::optional<TypeEditorFlagPropertyAndSetter> italicPair_;
  std::optional<TypeEditorFlagPropertyAndSetter> underlinePair_;
  std::optional<TypeEditorFlagPropertyAndSetter> codePair_;
  std::optional<TypeEditorIndexPropertyAndSetter> alignmentPair_;
};

}  // namespace plexa_core
