#include "plexa_core/presenters/palette_editor/PaletteEditorTypesItemPresenter.h"

#include <utility>

namespace plexa_core {

namespace {

bool paletteEditorShowsIndicator(const PaletteEditorTypeData& data) {
  return data.changeIndication != plexa_model::PaletteEditTypeChangeIndication::none;
}

// A highlight shows what the gesture in progress will make of the selection.
bool paletteEditorShowsSelectionOutline(const std::pair<bool, std::optional<PaletteEditorTypeHighlightKind>>& inputs) {
  const auto& [isSelected, highlightKind] = inputs;
  if (!highlightKind) return isSelected;
  return *highlightKind == PaletteEditorTypeHighlightKind::forSelection;
}

// The attributes at every later change of the data, an equal value dropped; the current value
// counts as the first, so setting the same attributes again sends nothing.
reactive::Signal<std::monostate> paletteEditorRedrawSignal(const reactive::Property<PaletteEditorTypeData>& typeData) {
  auto attributesOf = [](const PaletteEditorTypeData& data) { return data.currentValues.attributes(); };
  reactive::SignalProducer<plexa_model::ObjectTypeAttributes> attributes =
      typeData.producer().map(attributesOf).skipRepeats();
  return reactive::Property<plexa_model::ObjectTypeAttributes>::derived(
             [typeData, attributesOf] { return attributesOf(typeData.value()); }, std::move(attributes))
      .signal()
      .map([](const plexa_model::ObjectTypeAttributes&) { return std::monostate{}; });
}

}  // namespace

PaletteEditorTypesItemPresenter::PaletteEditorTypesItemPresenter(
    reactive::Property<PaletteEditorTypeData> typeDataProperty, reactive::Property<bool> isSelectedProperty,
    reactive::Property<std::optional<PaletteEditorTypeHighlightKind>> highlightKindProperty,
    PaletteEditorTypesItemStrings strings, std::shared_ptr<const plexa_model::ThemeValues> themeValues)
    : typeDataProperty_(std::move(typeDataProperty)),
      strings_(std::move(strings)),
      themeValues_(std::move(themeValues)),
      titleProperty_(typeDataProperty_.map(
          [](const PaletteEditorTypeData& data) -> std::optional<std::string> { return data.currentValues.title(); })),
      showsIndicatorProperty_(typeDataProperty_.map(paletteEditorShowsIndicator)),
      wantsRedrawCardContentSignal_(paletteEditorRedrawSignal(typeDataProperty_)),
      showsSelectionOutlineProperty_(
          reactive::combineLatest(isSelectedProperty, highlightKindProperty).map(paletteEditorShowsSelectionOutline)) {}

TypeCellCardContentComponent PaletteEditorTypesItemPresenter::makeCardContentComponent(const vellox::Size& cardSize) const {
  return TypeCellCardContentComponent(cardSize, typeDataProperty_.value().currentValues.attributes(),
                                      strings_.typeCellCardStrings, themeValues_);
}

}  // namespace plexa_core
