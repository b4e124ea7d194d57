#include "plexa_core/presenters/palette/PaletteCollectionViewPresenter.h"

#include <algorithm>
#include <utility>

namespace plexa_core {

std::shared_ptr<PaletteCollectionViewPresenter> PaletteCollectionViewPresenter::make(
    PaletteConfiguration configuration, std::vector<plexa_model::ObjectType> objectTypes,
    PaletteItemStrings itemStrings, std::shared_ptr<const plexa_model::ThemeValues> themeValues) {
  auto presenter = std::make_shared<PaletteCollectionViewPresenter>(ConstructionToken{}, std::move(configuration),
                                                                    std::move(objectTypes), std::move(itemStrings),
                                                                    std::move(themeValues));
  presenter->selectionObservation_ = presenter->indexOfSelectedItem_.signal().observe(
      [weak = std::weak_ptr(presenter)](const std::optional<std::int64_t>& index) {
        if (std::shared_ptr<PaletteCollectionViewPresenter> strong = weak.lock()) strong->selectionDidChange(index);
      });
  if (!presenter->items_.empty()) presenter->selectItem(0);
  return presenter;
}

PaletteCollectionViewPresenter::PaletteCollectionViewPresenter(
    ConstructionToken, PaletteConfiguration configuration, std::vector<plexa_model::ObjectType> objectTypes,
    PaletteItemStrings itemStrings, std::shared_ptr<const plexa_model::ThemeValues> themeValues)
    : configuration_(std::move(configuration)),
      objectTypes_(std::move(objectTypes)),
      itemStrings_(std::move(itemStrings)),
      themeValues_(std::move(themeValues)),
      itemPresenters_(objectTypes_.size(), [this](std::size_t index, reactive::Property<bool> isSelected) {
        return makeItemPresenter(index, std::move(isSelected));
      }) {
  items_.reserve(objectTypes_.size());
  for (const plexa_model::ObjectType& type : objectTypes_) items_.push_back(PaletteItem{type.identifier()});
}

tsl::ordered_map<PaletteSection, std::vector<PaletteItem>> PaletteCollectionViewPresenter::content() const {
  tsl::ordered_map<PaletteSection, std::vector<PaletteItem>> content;
  content.emplace(PaletteSection::main, items_);
  return content;
}

reactive::Property<std::optional<PaletteItem>> PaletteCollectionViewPresenter::selectedItemProperty() const {
  // The items never change, so a copy of them serves the mapping for the property's whole life.
  return reactive::Property<std::optional<std::int64_t>>(indexOfSelectedItem_)
      .map([items = items_](const std::optional<std::int64_t>& index) -> std::optional<PaletteItem> {
        if (!index) return std::nullopt;
        return items.at(static_cast<std::size_t>(*index));
      });
}

std::optional<PaletteItem> PaletteCollectionViewPresenter::selectedItem() const {
  const std::optional<std::int64_t> index = indexOfSelectedItem();
  if (!index) return std::nullopt;
  return items_.at(static_cast<std::size_t>(*index));
}

void PaletteCollectionViewPresenter::selectItem(std::int64_t index) {
  if (index < 0 || index >= numberOfItems()) return;
  indexOfSelectedItem_.setValue(index);
}

std::shared_ptr<PaletteItemPresenter> PaletteCollectionViewPresenter::presenterForItem(std::int64_t index) {
  if (index < 0) toolwerk::fatalError("There is no item at this index: the items of a grid are fixed.");
  return itemPresenters_.presenterAt(static_cast<std::size_t>(index));
}

bool PaletteCollectionViewPresenter::showsTitles() {
  if (!showsTitles_)
    showsTitles_ = std::any_of(objectTypes_.begin(), objectTypes_.end(),
                               [](const plexa_model::ObjectType& type) { return type.title().has_value(); });
  return *showsTitles_;
}

void PaletteCollectionViewPresenter::selectionDidChange(const std::optional<std::int64_t>& index) {
  auto asIndex = [](const std::optional<std::int64_t>& value) -> std::optional<std::size_t> {
    if (!value) return std::nullopt;
    return static_cast<std::size_t>(*value);
  };
  itemPresenters_.selectionDidChange(asIndex(previousIndexOfSelectedItem_), asIndex(index));
  previousIndexOfSelectedItem_ = index;
}

std::shared_ptr<PaletteItemPresenter> PaletteCollectionViewPresenter::makeItemPresenter(
    std::size_t index, reactive::Property<bool> isSelected) {
  const plexa_model::ObjectType& type = objectTypes_.at(index);
  const PaletteItem item = items_.at(index);
  // Only a new element is dragged onto the canvas; relationships and set palettes use buttons.
  const plexa_model::ElementType* elementType = type.elementTypeValueIfPresent();
  PaletteItemDragSpecification dragSpecification =
      elementType != nullptr && configuration_.purpose == PalettePurpose::add
          ? PaletteItemDragSpecification::enabled(DragPayload::insertElement(elementType->identifier))
          : PaletteItemDragSpecification::disabled();
  std::shared_ptr<PaletteItemPresenter> presenter = PaletteItemPresenter::make(
      std::move(dragSpecification), type.values(), showsTitles(), std::move(isSelected), itemStrings_, themeValues_);
  std::weak_ptr<PaletteCollectionViewPresenter> weak = weak_from_this();
  presenter->wantsSelectCallback = [weak, index] {
    if (std::shared_ptr<PaletteCollectionViewPresenter> strong = weak.lock())
      strong->selectItem(static_cast<std::int64_t>(index));
  };
  presenter->wantsConfirmCallback = [weak, item] {
    std::shared_ptr<PaletteCollectionViewPresenter> strong = weak.lock();
    if (strong && strong->wantsConfirmCallback) strong->wantsConfirmCallback(item);
  };
  return presenter;
}

void PaletteCollectionViewPresenter::callWithSelectedItem(const ItemCallback& callback) const {
  std::optional<PaletteItem> item = selectedItem();
  if (item && callback) callback(*item);
}

}  // namespace plexa_core
