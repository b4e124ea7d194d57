#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <unordered_set>

namespace panewerk {

// The position of one item in a collection of sections: the section, then the item in it.
struct IndexPath {
  std::int64_t section = 0;
  std::int64_t item = 0;

  // The path of an item in section 0.
  static IndexPath ofItem(std::int64_t item) { return IndexPath{0, item}; }

  std::string debugDescription() const;

  bool operator==(const IndexPath&) const = default;
  auto operator<=>(const IndexPath&) const = default;
};

}  // namespace panewerk

template <>
struct std::hash<panewerk::IndexPath> {
  std::size_t operator()(const panewerk::IndexPath& path) const noexcept {
    const std::size_t section = std::hash<std::int64_t>{}(path.section);
    return section ^ (std::hash<std::int64_t>{}(path.item) + 0x9e3779b97f4a7c15ULL + (section << 6) + (section >> 2));
  }
};

namespace panewerk {

using IndexPathSet = std::unordered_set<IndexPath>;

// Stepping through a collection in index-path order, given the item count of each section (the
// collection's data source answers them). Empty sections are skipped; each answers none at the
// ends instead of wrapping round.

// Item 0 of the first section that has items.
std::optional<IndexPath> firstIndexPath(std::span<const std::int64_t> sectionItemCounts);
// The last item of the last section that has items.
std::optional<IndexPath> lastIndexPath(std::span<const std::int64_t> sectionItemCounts);
// The next item, crossing into later sections.
std::optional<IndexPath> indexPathAfter(std::span<const std::int64_t> sectionItemCounts, IndexPath path);
// The previous item, crossing into earlier sections.
std::optional<IndexPath> indexPathBefore(std::span<const std::int64_t> sectionItemCounts, IndexPath path);

// The paths of items in section 0: none gives the empty set.
IndexPathSet indexPathSetOfItem(std::optional<std::int64_t> item);
IndexPathSet indexPathSetOfItems(const std::unordered_set<std::int64_t>& items);
// The item numbers of a set of paths; sections are ignored, so equal items count once.
std::unordered_set<std::int64_t> itemsOf(const IndexPathSet& paths);

}  // namespace panewerk
