#include "panewerk/collections/IndexPath.h"

#include <algorithm>

#include "toolwerk/DebugDescription.h"

namespace panewerk {

std::string IndexPath::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponent("IndexPath")
      .addBodyComponent("section", section)
      .addBodyComponent("item", item)
      .build();
}

namespace {

std::int64_t sectionCount(std::span<const std::int64_t> counts) { return static_cast<std::int64_t>(counts.size()); }

std::int64_t itemCountOfSection(std::span<const std::int64_t> counts, std::int64_t section) {
  return counts[static_cast<std::size_t>(section)];
}

}  // namespace

std::optional<IndexPath> firstIndexPath(std::span<const std::int64_t> sectionItemCounts) {
  for (std::int64_t section = 0; section < sectionCount(sectionItemCounts); ++section)
    if (itemCountOfSection(sectionItemCounts, section) > 0) return IndexPath{section, 0};
  return std::nullopt;
}

std::optional<IndexPath> lastIndexPath(std::span<const std::int64_t> sectionItemCounts) {
  for (std::int64_t section = sectionCount(sectionItemCounts) - 1; section >= 0; --section)
    if (const std::int64_t count = itemCountOfSection(sectionItemCounts, section); count > 0)
      return IndexPath{section, count - 1};
  return std::nullopt;
}

std::optional<IndexPath> indexPathAfter(std::span<const std::int64_t> sectionItemCounts, IndexPath path) {
  const std::int64_t sections = sectionCount(sectionItemCounts);
  if (path.section >= 0 && path.section < sections &&
      path.item + 1 < itemCountOfSection(sectionItemCounts, path.section))
    return IndexPath{path.section, path.item + 1};
  for (std::int64_t section = std::max<std::int64_t>(path.section + 1, 0); section < sections; ++section)
    if (itemCountOfSection(sectionItemCounts, section) > 0) return IndexPath{section, 0};
  return std::nullopt;
}

std::optional<IndexPath> indexPathBefore(std::span<const std::int64_t> sectionItemCounts, IndexPath path) {
  if (path.item - 1 >= 0) return IndexPath{path.section, path.item - 1};
  for (std::int64_t section = std::min(path.section, sectionCount(sectionItemCounts)) - 1; section >= 0; --section)
    if (const std::int64_t count = itemCountOfSection(sectionItemCounts, section); count > 0)
      return IndexPath{section, count - 1};
  return std::nullopt;
}

IndexPathSet indexPathSetOfItem(std::optional<std::int64_t> item) {
  if (!item) return {};
  return {IndexPath::ofItem(*item)};
}

IndexPathSet indexPathSetOfItems(const std::unordered_set<std::int64_t>& items) {
  IndexPathSet paths;
  paths.reserve(items.size());
  for (const std::int64_t item : items) paths.insert(IndexPath::ofItem(item));
  return paths;
}

std::unordered_set<std::int64_t> itemsOf(const IndexPathSet& paths) {
  std::unordered_set<std::int64_t> items;
  items.reserve(paths.size());
  for (const IndexPath& path : paths) items.insert(path.item);
  return items;
}

}  // namespace panewerk
