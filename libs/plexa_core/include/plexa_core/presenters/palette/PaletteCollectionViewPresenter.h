#pragma once

#include <tsl/ordered_map.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "plexa_core/presenters/palette/PaletteConfiguration.h"
#include "plexa_core/presenters/palette/PaletteItemPresenter.h"
#include "plexa_core/presenters/palette/SelectableItemPresenters.h"
#include "plexa_model/themes/ThemeValues.h"
#include "plexa_model/types/ObjectType.h"
#include "reactive/Disposable.h"
#include "reactive/Property.h"

namespace plexa_core {

enum class PaletteSection { main };

// One card of the palette popover: the type it stands for.
struct PaletteItem {
  plexa_model::ObjectTypeIdentifier typeIdentifier;
  bool operator==(const PaletteItem&) const = default;
};

}  // namespace plexa_core

template <>
struct std::hash<plexa_core::PaletteItem> {
  std::size_t operator()(const plexa_core::PaletteItem& item) const noexcept {
    return std::hash<plexa_model::ObjectTypeIdentifier>()(item.typeIdentifier);
  }
};

namespace plexa_core {

// What the popover sizes itself by.
struct PaletteSizingParameters {
  std::int64_t numberOfItems;
  bool showsTitles;
  bool operator==(const PaletteSizingParameters&) const = default;
};

// The model behind the palette popover's grid of type cards, for the diagram's types of the
// popover's kind at the moment it was made (at least one): the items in palette order, one
// selection that follows the mouse (index 0 at first), one item presenter per item made on
// request, and the confirm and context-menu commands on the selected item as callbacks to the
// palette presenter. A release inside a card confirms that card's own item, whatever is selected.
class PaletteCollectionViewPresenter : public std::enable_shared_from_this<PaletteCollectionViewPresenter> {
 private:
  struct ConstructionToken {};

 public:
  using ItemCallback = std::function<void(const PaletteItem&)>;

  // Starts observing the selection, then selects index 0 when there are items. The theme values
  // must not be null.
  static std::shared_ptr<PaletteCollectionViewPresenter> make(
      PaletteConfiguration configuration, std::vector<plexa_model::ObjectType> objectTypes,
      PaletteItemStrings itemStrings, std::shared_ptr<const plexa_model::ThemeValues> themeValues);

  PaletteCollectionViewPresenter(ConstructionToken, PaletteConfiguration configuration,
                                 std::vector<plexa_model::ObjectType> objectTypes, PaletteItemStrings itemStrings,
                                 std::shared_ptr<const plexa_model::ThemeValues> themeValues);
  PaletteCollectionViewPresenter(const PaletteCollectionViewPresenter&) = delete;
  PaletteCollectionViewPresenter& operator=(const PaletteCollectionViewPresenter&) = delete;

  const PaletteConfiguration& configuration() const { return configuration_; }
  const std::vector<plexa_model::ObjectType>& objectTypes() const { return objectTypes_; }

  // The single section `main` with every item.
  tsl::ordered_map<PaletteSection, std::vector<PaletteItem>> content() const;
  // One per object type, in the same order.
  const std::vector<PaletteItem>& items() const { return items_; }
  std::int64_t numberOfItems() const { return static_cast<std::int64_t>(items_.size()); }

  reactive::Property<std::optional<std::int64_t>> indexOfSelectedItemProperty() const { return indexOfSelectedItem_; }
  std::optional<std::int64_t> indexOfSelectedItem() const { return indexOfSelectedItem_.value(); }
  reactive::Property<std::optional<PaletteItem>> selectedItemProperty() const;
  std::optional<PaletteItem> selectedItem() const;

  // An index outside the items is ignored.
  void selectItem(std::int64_t index);
  // Made on first request, the same presenter afterwards; an index outside the items stops the
  // program.
  std::shared_ptr<PaletteItemPresenter> presenterForItem(std::int64_t index);

  // True when a type has a title; worked out on first read, replaced by a value set from
  // outside. Item presenters take the value at the moment they are made.
  bool showsTitles();
  void setShowsTitles(bool showsTitles) { showsTitles_ = showsTitles; }
  PaletteSizingParameters sizingParameters() { return PaletteSizingParameters{numberOfItems(), showsTitles()}; }

  // Each calls its callback with the selected item; nothing without a selection or a callback.
  void confirm() { callWithSelectedItem(wantsConfirmCallback); }
  void editSelectedType() { callWithSelectedItem(wantsEditTypeCallback); }
  void duplicateSelectedType() { callWithSelectedItem(wantsDuplicateTypeCallback); }
  void showSelectedTypeInPaletteEditor() { callWithSelectedItem(wantsShowTypeInPaletteEditorCallback); }

  // Set by the owner.
  ItemCallback wantsConfirmCallback;
  ItemCallback wantsEditTypeCallback;
  ItemCallback wantsDuplicateTypeCallback;
  ItemCallback wantsShowTypeInPaletteEditorCallback;

 private:
  std::shared_ptr<PaletteItemPresenter> makeItemPresenter(std::size_t index, reactive::Property<bool> isSelected);
  void selectionDidChange(const std::optional<std::int64_t>& index);
  void callWithSelectedItem(const ItemCallback& callback) const;

  PaletteConfiguration configuration_;
  std::vector<plexa_model::ObjectType> objectTypes_;
  PaletteItemStrings itemStrings_;
  std::shared_ptr<const plexa_model::ThemeValues> themeValues_;
  std::vector<PaletteItem> items_;
  reactive::MutableProperty<std::optional<std::int64_t>> indexOfSelectedItem_{std::nullopt};
  std::optional<std::int64_t> previousIndexOfSelectedItem_;
  std::optional<bool> showsTitles_;
  SelectableItemPresenters<PaletteItemPresenter> itemPresenters_;
  reactive::Disposable selectionObservation_;
};

}  // namespace plexa_core
