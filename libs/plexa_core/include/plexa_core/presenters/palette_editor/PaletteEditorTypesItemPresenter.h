#pragma once

#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "plexa_core/canvas/TypeCellCardContentComponent.h"
#include "plexa_core/canvas/TypeCellCardStrings.h"
#include "plexa_core/presenters/palette_editor/PaletteEditorActions.h"
#include "plexa_model/themes/ThemeValues.h"
#include "plexa_model/types/ObjectType.h"
#include "plexa_model/types/PaletteEditTypeData.h"
#include "reactive/Property.h"
#include "reactive/Signal.h"
#include "vellox/geometry/Size.h"

namespace plexa_core {

// The sample texts drawn on the palette editor's type cards.
struct PaletteEditorTypesItemStrings {
  TypeCellCardStrings typeCellCardStrings;
  bool operator==(const PaletteEditorTypesItemStrings&) const = default;
};

using PaletteEditorTypeData = plexa_model::PaletteEditTypeData<plexa_model::ObjectType>;

// The model behind one card of the palette editor's types grid: the type's title, whether it is
// new or changed, whether the card shows the selection outline (what the selection will be once
// a selection gesture in progress ends) and the card artwork with a signal for redrawing it. It
// follows the three inputs its owner keeps current and never changes the store. Everything is
// made at creation.
class PaletteEditorTypesItemPresenter {
 public:
  // The theme values must not be null.
  PaletteEditorTypesItemPresenter(reactive::Property<PaletteEditorTypeData> typeDataProperty,
                                  reactive::Property<bool> isSelectedProperty,
                                  reactive::Property<std::optional<PaletteEditorTypeHighlightKind>> highlightKindProperty,
                                  PaletteEditorTypesItemStrings strings,
                                  std::shared_ptr<const plexa_model::ThemeValues> themeValues);
  PaletteEditorTypesItemPresenter(const PaletteEditorTypesItemPresenter&) = delete;
  PaletteEditorTypesItemPresenter& operator=(const PaletteEditorTypesItemPresenter&) = delete;

  const reactive::Property<std::optional<std::string>>& titleProperty() const { return titleProperty_; }
  // A new type, or an existing one whose values differ from those editing began with.
  const reactive::Property<bool>& showsIndicatorProperty() const { return showsIndicatorProperty_; }
  // Later attribute changes only: a title change alone or the same attributes again send nothing.
  const reactive::Signal<std::monostate>& wantsRedrawCardContentSignal() const { return wantsRedrawCardContentSignal_; }
  const reactive::Property<bool>& showsSelectionOutlineProperty() const { return showsSelectionOutlineProperty_; }

  // The card of the type's attributes as they are at the call.
  TypeCellCardContentComponent makeCardContentComponent(const vellox::Size& cardSize) const;

 private:
  reactive::Property<PaletteEditorTypeData> typeDataProperty_;
  PaletteEditorTypesItemStrings strings_;
  std::shared_ptr<const plexa_model::ThemeValues> themeValues_;
  reactive::Property<std::optional<std::string>> titleProperty_;
  reactive::Property<bool> showsIndicatorProperty_;
  reactive::Signal<std::monostate> wantsRedrawCardContentSignal_;
  reactive::Property<bool> showsSelectionOutlineProperty_;
};

}  // namespace plexa_core
