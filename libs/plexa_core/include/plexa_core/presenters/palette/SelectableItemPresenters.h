#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "reactive/Property.h"
#include "toolwerk/FatalError.h"

namespace plexa_core {

// The item presenters of a grid with one selection (the palette popover's cards, the palette
// chooser's, the palette editor's types): each is made on its first request, or when the
// selection first reaches it, and kept for the owner's life, together with a selection flag that
// is the item presenter's only view of the selection. A change of the selection clears the
// previous item's flag, then sets the new one's, so the flags never show two items selected.
template <class Presenter>
class SelectableItemPresenters {
 public:
  // Makes the presenter of an index around its read-only flag.
  using Make = std::function<std::shared_ptr<Presenter>(std::size_t index, reactive::Property<bool> isSelected)>;

  SelectableItemPresenters(std::size_t count, Make make) : entries_(count), make_(std::move(make)) {}
  SelectableItemPresenters(const SelectableItemPresenters&) = delete;
  SelectableItemPresenters& operator=(const SelectableItemPresenters&) = delete;

  std::size_t count() const { return entries_.size(); }

  // The same presenter on every call. The items are fixed, so an index outside them is a
  // caller's defect and stops the program.
  const std::shared_ptr<Presenter>& presenterAt(std::size_t index) { return entryAt(index).presenter; }

  // Whether a presenter was made for the index.
  bool hasPresenterAt(std::size_t index) const { return index < entries_.size() && entries_[index].has_value(); }

  // The flags follow a change from `previous` to `current`; the same index twice clears and sets
  // its flag again. Indices outside the items are ignored.
  void selectionDidChange(std::optional<std::size_t> previous, std::optional<std::size_t> current) {
    if (previous && *previous < entries_.size()) entryAt(*previous).isSelected.setValue(false);
    if (current && *current < entries_.size()) entryAt(*current).isSelected.setValue(true);
  }

 private:
  struct Entry {
    std::shared_ptr<Presenter> presenter;
    reactive::MutableProperty<bool> isSelected;
  };

  Entry& entryAt(std::size_t index) {
    if (index >= entries_.size())
      toolwerk::fatalError("There is no item at this index: the items of a grid are fixed.");
    std::optional<Entry>& entry = entries_[index];
    if (!entry) {
      reactive::MutableProperty<bool> isSelected(false);
      std::shared_ptr<Presenter> presenter = make_(index, reactive::Property<bool>(isSelected));
      entry.emplace(Entry{std::move(presenter), std::move(isSelected)});
    }
    return *entry;
  }

  std::vector<std::optional<Entry>> entries_;
  Make make_;
};

}  // namespace plexa_core
