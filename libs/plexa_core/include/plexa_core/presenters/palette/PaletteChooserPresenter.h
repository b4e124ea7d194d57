#pragma once

#include <tsl/ordered_map.h>

#include <cstdint>
#include <exception>
#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "plexa_core/presenters/palette/PaletteChooserItem.h"
#include "plexa_core/presenters/palette/SelectableItemPresenters.h"
#include "plexa_model/format/DocumentSerializer.h"
#include "plexa_model/types/Palette.h"
#include "reactive/Disposable.h"
#include "reactive/Property.h"

namespace plexa_core {

class PreferencesRepository;

// A position in the chooser: the section, then the item within it.
struct PaletteChooserIndexPath {
  std::int64_t section = 0;
  std::int64_t item = 0;
  bool operator==(const PaletteChooserIndexPath&) const = default;
};

// One cell of the chooser: its item and whether it is the selected one.
class PaletteChooserItemPresenter {
 public:
  PaletteChooserItemPresenter(PaletteChooserItem item, reactive::Property<bool> isSelectedProperty)
      : item_(item), isSelectedProperty_(std::move(isSelectedProperty)) {}

  PaletteChooserItem item() const { return item_; }
  const reactive::Property<bool>& isSelectedProperty() const { return isSelectedProperty_; }

 private:
  PaletteChooserItem item_;
  reactive::Property<bool> isSelectedProperty_;
};

// Why the palette of a picked document could not be had.
class PaletteChooserLoadPaletteError {
 public:
  struct FileReadFailed {
    std::exception_ptr error;
  };
  struct DeserializationFailed {
    plexa_model::DocumentDeserializationError error;
  };

  static PaletteChooserLoadPaletteError fileReadFailed(std::exception_ptr error) {
    return PaletteChooserLoadPaletteError(FileReadFailed{std::move(error)});
  }
  static PaletteChooserLoadPaletteError deserializationFailed(plexa_model::DocumentDeserializationError error) {
    return PaletteChooserLoadPaletteError(DeserializationFailed{std::move(error)});
  }

  template <class Case>
  const Case* getIf() const {
    return std::get_if<Case>(&value_);
  }

 private:
  using Value = std::variant<FileReadFailed, DeserializationFailed>;
  explicit PaletteChooserLoadPaletteError(Value value) : value_(std::move(value)) {}
  Value value_;
};

// What the chooser asks the application to show as an alert.
struct PaletteChooserError {
  // The only case, `loadPalette`.
  PaletteChooserLoadPaletteError loadPalette;
};

// The model of the window a new document starts in: the empty palette, a document's palette or
// a preset, one selection, and a confirmation that hands the chosen palette to the application
// (which creates the document) or an error to show. Main thread only; the open panel's
// completion comes back on the main queue.
class PaletteChooserPresenter : public std::enable_shared_from_this<PaletteChooserPresenter> {
 private:
  struct ConstructionToken {};

 public:
  // The file's bytes, or why they could not be read.
  using FileReadResult = std::expected<std::vector<std::uint8_t>, std::exception_ptr>;
  using FileReadCompletion = std::function<void(const FileReadResult&)>;
  using Content = tsl::ordered_map<PaletteChooserSection, std::vector<PaletteChooserItem>>;

  // Nothing is selected until `didShow()`. The repository is kept, not read.
  static std::shared_ptr<PaletteChooserPresenter> make(std::shared_ptr<PreferencesRepository> preferencesRepository,
                                                       plexa_model::PalettePresetTypeTitles typeTitles);

  PaletteChooserPresenter(ConstructionToken, std::shared_ptr<PreferencesRepository> preferencesRepository,
                          plexa_model::PalettePresetTypeTitles typeTitles);
  PaletteChooserPresenter(const PaletteChooserPresenter&) = delete;
  PaletteChooserPresenter& operator=(const PaletteChooserPresenter&) = delete;

  // New document (empty, from a document), then the presets (universal, grayscale, flowchart).
  const Content& content() const { return content_; }
  // Positions of the shown content; any other stops the program.
  PaletteChooserSection section(std::int64_t index) const;
  PaletteChooserItem item(const PaletteChooserIndexPath& indexPath) const;

  reactive::Property<std::optional<PaletteChooserIndexPath>> indexPathOfSelectedItemProperty() const {
    return indexPathOfSelectedItem_;
  }
  std::optional<PaletteChooserIndexPath> indexPathOfSelectedItem() const { return indexPathOfSelectedItem_.value(); }
  reactive::Property<std::optional<PaletteChooserItem>> selectedItemProperty() const;
  std::optional<PaletteChooserItem> selectedItem() const;

  void selectItem(const PaletteChooserIndexPath& indexPath);
  // Made on first request (or when the selection first reaches it), the same one afterwards.
  std::shared_ptr<PaletteChooserItemPresenter> presenterForItem(const PaletteChooserIndexPath& indexPath);

  // The window is shown: the first item is selected, then the grid takes the focus.
  void didShow();
  // Hands the selected item's palette to the application, then closes; a document's palette is
  // read through the open panel first and the chooser stays open when that fails.
  void confirm();
  void cancel() const;

  // Each optional; the application sets them.
  std::function<void()> wantsFocusCollectionViewCallback;
  std::function<void(const plexa_model::Palette&)> wantsCreateDocumentCallback;
  std::function<void(const FileReadCompletion&)> wantsPresentOpenPanelForPaletteLoadCallback;
  std::function<void(const PaletteChooserError&)> wantsPresentErrorCallback;
  std::function<void()> wantsCloseCallback;

  const std::shared_ptr<PreferencesRepository>& preferencesRepository() const { return preferencesRepository_; }

 private:
  // Items are counted through the sections, so the selection flags of the whole grid share one
  // set of entries.
  std::size_t flatIndex(const PaletteChooserIndexPath& indexPath) const;
  void selectionDidChange(const std::optional<PaletteChooserIndexPath>& indexPath);
  void createDocument(const plexa_model::Palette& palette) const;
  void paletteFileDidLoad(const FileReadResult& result);
  const plexa_model::DocumentSerializer& documentSerializer();

  std::shared_ptr<PreferencesRepository> preferencesRepository_;
  plexa_model::PalettePresetTypeTitles typeTitles_;
  Content content_;
  std::unique_ptr<plexa_model::DocumentSerializer> documentSerializer_;
  reactive::MutableProperty<std::optional<PaletteChooserIndexPath>> indexPathOfSelectedItem_{std::nullopt};
  std::optional<PaletteChooserIndexPath> previousIndexPathOfSelectedItem_;
  SelectableItemPresenters<PaletteChooserItemPresenter> itemPresenters_;
  reactive::Disposable selectionObservation_;
};

}  // namespace plexa_core
