#include "plexa_core/presenters/palette/PaletteChooserPresenter.h"

#include <span>
#include <utility>

#include "plexa_model/diagram/DiagramTypeQueries.h"
#include "toolwerk/FatalError.h"

namespace plexa_core {

namespace {

PaletteChooserPresenter::Content makePaletteChooserContent() {
  PaletteChooserPresenter::Content content;
  content.emplace(PaletteChooserSection::newDocument,
                  std::vector<PaletteChooserItem>{PaletteChooserItem::empty(), PaletteChooserItem::loadFromDocument()});
  content.emplace(PaletteChooserSection::presets,
                  std::vector<PaletteChooserItem>{PaletteChooserItem::preset(plexa_model::PalettePreset::universal),
                                                  PaletteChooserItem::preset(plexa_model::PalettePreset::grayscale),
                                                  PaletteChooserItem::preset(plexa_model::PalettePreset::flowchart)});
  return content;
}

std::size_t paletteChooserItemCount(const PaletteChooserPresenter::Content& content) {
  std::size_t count = 0;
  for (const auto& [section, items] : content) count += items.size();
  return count;
}

}  // namespace

std::shared_ptr<PaletteChooserPresenter> PaletteChooserPresenter::make(
    std::shared_ptr<PreferencesRepository> preferencesRepository, plexa_model::PalettePresetTypeTitles typeTitles) {
  auto presenter = std::make_shared<PaletteChooserPresenter>(ConstructionToken{}, std::move(preferencesRepository),
                                                             std::move(typeTitles));
  presenter->selectionObservation_ = presenter->indexPathOfSelectedItem_.signal().observe(
      [weak = std::weak_ptr(presenter)](const std::optional<PaletteChooserIndexPath>& indexPath) {
        if (std::shared_ptr<PaletteChooserPresenter> strong = weak.lock()) strong->selectionDidChange(indexPath);
      });
  return presenter;
}

PaletteChooserPresenter::PaletteChooserPresenter(ConstructionToken,
                                                 std::shared_ptr<PreferencesRepository> preferencesRepository,
                                                 plexa_model::PalettePresetTypeTitles typeTitles)
    : preferencesRepository_(std::move(preferencesRepository)),
      typeTitles_(std::move(typeTitles)),
      content_(makePaletteChooserContent()),
      itemPresenters_(paletteChooserItemCount(content_),
                      [this](std::size_t index, reactive::Property<bool> isSelected) {
                        // Back from the flat count to the item it stands for.
                        for (const auto& [section, items] : content_) {
                          if (index < items.size())
                            return std::make_shared<PaletteChooserItemPresenter>(items[index], std::move(isSelected));
                          index -= items.size();
                        }
                        toolwerk::fatalError("There is no chooser item at this index.");
                      }) {}

PaletteChooserSection PaletteChooserPresenter::section(std::int64_t index) const {
  if (index < 0 || index >= static_cast<std::int64_t>(content_.size()))
    toolwerk::fatalError("There is no chooser section at this index.");
  return content_.nth(static_cast<std::size_t>(index))->first;
}

PaletteChooserItem PaletteChooserPresenter::item(const PaletteChooserIndexPath& indexPath) const {
  const std::vector<PaletteChooserItem>& items = content_.at(section(indexPath.section));
  if (indexPath.item < 0 || indexPath.item >= static_cast<std::int64_t>(items.size()))
    toolwerk::fatalError("There is no chooser item at this index path.");
  return items[static_cast<std::size_t>(indexPath.item)];
}

std::size_t PaletteChooserPresenter::flatIndex(const PaletteChooserIndexPath& indexPath) const {
  (void)item(indexPath);
  std::size_t index = 0;
  for (std::int64_t section = 0; section < indexPath.section; ++section)
    index += content_.nth(static_cast<std::size_t>(section))->second.size();
  return index + static_cast<std::size_t>(indexPath.item);
}

reactive::Property<std::optional<PaletteChooserItem>> PaletteChooserPresenter::selectedItemProperty() const {
  // The content is fixed, so a copy of it serves the mapping for the property's whole life.
  return reactive::Property<std::optional<PaletteChooserIndexPath>>(indexPathOfSelectedItem_)
      .map([content = content_](const std::optional<PaletteChooserIndexPath>& indexPath)
               -> std::optional<PaletteChooserItem> {
        if (!indexPath) return std::nullopt;
        return content.nth(static_cast<std::size_t>(indexPath->section))->second.at(static_cast<std::size_t>(indexPath->item));
      });
}

std::optional<PaletteChooserItem> PaletteChooserPresenter::selectedItem() const {
  const std::optional<PaletteChooserIndexPath> indexPath = indexPathOfSelectedItem();
  if (!indexPath) return std::nullopt;
  return item(*indexPath);
}

void PaletteChooserPresenter::selectItem(const PaletteChooserIndexPath& indexPath) {
  (void)item(indexPath);
  indexPathOfSelectedItem_.setValue(indexPath);
}

std::shared_ptr<PaletteChooserItemPresenter> PaletteChooserPresenter::presenterForItem(
    const PaletteChooserIndexPath& indexPath) {
  return itemPresenters_.presenterAt(flatIndex(indexPath));
}

void PaletteChooserPresenter::selectionDidChange(const std::optional<PaletteChooserIndexPath>& indexPath) {
  auto flat = [this](const std::optional<PaletteChooserIndexPath>& path) -> std::optional<std::size_t> {
    if (!path) return std::nullopt;
    return flatIndex(*path);
  };
  itemPresenters_.selectionDidChange(flat(previousIndexPathOfSelectedItem_), flat(indexPath));
  previousIndexPathOfSelectedItem_ = indexPath;
}

void PaletteChooserPresenter::didShow() {
  if (!content_.empty() && !content_.begin()->second.empty()) selectItem(PaletteChooserIndexPath{0, 0});
  if (wantsFocusCollectionViewCallback) wantsFocusCollectionViewCallback();
}

void PaletteChooserPresenter::confirm() {
  const std::optional<PaletteChooserItem> selected = selectedItem();
  if (!selected) return;
  switch (selected->caseValue()) {
    case PaletteChooserItem::Case::preset:
      createDocument(plexa_model::Palette::forPreset(*selected->presetValue(), typeTitles_));
      return;
    case PaletteChooserItem::Case::empty:
      createDocument(plexa_model::Palette::empty());
      return;
    case PaletteChooserItem::Case::loadFromDocument:
      if (!wantsPresentOpenPanelForPaletteLoadCallback) return;
      wantsPresentOpenPanelForPaletteLoadCallback([weak = weak_from_this()](const FileReadResult& result) {
        if (std::shared_ptr<PaletteChooserPresenter> strong = weak.lock()) strong->paletteFileDidLoad(result);
      });
      return;
  }
}

void PaletteChooserPresenter::cancel() const {
  if (wantsCloseCallback) wantsCloseCallback();
}

void PaletteChooserPresenter::createDocument(const plexa_model::Palette& palette) const {
  if (wantsCreateDocumentCallback) wantsCreateDocumentCallback(palette);
  if (wantsCloseCallback) wantsCloseCallback();
}

void PaletteChooserPresenter::paletteFileDidLoad(const FileReadResult& result) {
  // On failure the chooser stays as it is, so the user can pick another file.
  if (!result) {
    if (wantsPresentErrorCallback)
      wantsPresentErrorCallback(PaletteChooserError{PaletteChooserLoadPaletteError::fileReadFailed(result.error())});
    return;
  }
  // Older documents are upgraded in memory without a question: only their palette is used.
  auto content = documentSerializer().deserialize(std::span<const std::uint8_t>(*result), true);
  if (!content) {
    if (wantsPresentErrorCallback)
      wantsPresentErrorCallback(
          PaletteChooserError{PaletteChooserLoadPaletteError::deserializationFailed(content.error())});
    return;
  }
  createDocument(plexa_model::palette(content->diagram));
}

const plexa_model::DocumentSerializer& PaletteChooserPresenter::documentSerializer() {
  if (!documentSerializer_) documentSerializer_ = std::make_unique<plexa_model::DocumentSerializer>();
  return *documentSerializer_;
}

}  // namespace plexa_core
