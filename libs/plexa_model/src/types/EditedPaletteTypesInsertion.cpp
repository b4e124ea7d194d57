#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "plexa_model/types/EditedPalette.h"
#include "toolwerk/FatalError.h"
#include "types/EditedPaletteSupport.h"

namespace plexa_model {

using edited_palette::scopedOfKind;
using edited_palette::TypeOf;
using edited_palette::withCollection;

namespace {

// "Task 7" is base "Task" and number 7; a title whose text after its last space is no decimal
// integer within 64 bits has no number.
struct NumberedTitle {
  std::string_view base;
  std::optional<std::int64_t> number;
};

NumberedTitle splitNumberedTitle(std::string_view title) {
  std::size_t lastSpace = title.rfind(' ');
  if (lastSpace == std::string_view::npos) return {title, std::nullopt};
  std::string_view suffix = title.substr(lastSpace + 1);
  std::string_view digits = suffix;
  if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) digits.remove_prefix(1);
  if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return {title, std::nullopt};
  // from_chars takes a minus sign but no plus sign.
  std::string_view parsed = suffix.front() == '+' ? digits : suffix;
  std::int64_t number = 0;
  auto [end, error] = std::from_chars(parsed.data(), parsed.data() + parsed.size(), number);
  if (error != std::errc() || end != parsed.data() + parsed.size()) return {title, std::nullopt};
  return {title.substr(0, lastSpace), number};
}

// base, a space and the first number from `first` on whose title is not taken; absent when the
// numbers run out before one is free.
std::optional<std::string> firstFreeNumberedTitle(std::string_view base, std::int64_t first,
                                                  const std::unordered_set<std::string>& titles) {
  std::string prefix = std::string(base) + ' ';
  for (std::int64_t number = first;; ++number) {
    std::string candidate = prefix + std::to_string(number);
    if (!titles.contains(candidate)) return candidate;
    if (number == std::numeric_limits<std::int64_t>::max()) return std::nullopt;
  }
}

// The copy of "Process" is "Process 1", of "Process 1" "Process 2", skipping titles taken. A
// number whose successor would overflow is not counted on: the whole title is numbered anew.
std::string copyTitle(const std::string& title, const std::unordered_set<std::string>& titles) {
  NumberedTitle split = splitNumberedTitle(title);
  std::int64_t number = split.number.value_or(0);
  if (number != std::numeric_limits<std::int64_t>::max())
    if (auto candidate = firstFreeNumberedTitle(split.base, number + 1, titles)) return *candidate;
  if (auto candidate = firstFreeNumberedTitle(title, 1, titles)) return *candidate;
  toolwerk::fatalError("No free copy title");
}

// The positions of the identifiers, ascending. Throws typeMissing.
template <class T>
std::vector<std::int64_t> sortedIndices(const EditedPaletteTypesCollection<T>& collection,
                                        const std::unordered_set<toolwerk::IdentifierOf<T>>& identifiers) {
  std::unordered_set<std::int64_t> indices = collection.existingIndicesOf(identifiers);
  std::vector<std::int64_t> sorted(indices.begin(), indices.end());
  std::sort(sorted.begin(), sorted.end());
  return sorted;
}

}  // namespace

PaletteEditTypesInsertionEffect EditedPalette::insertTypes(const PaletteEditTypesInsertionSpecification& specification,
                                                           const PaletteEditChangeToken& changeToken) {
  return withCollection(*this, specification, [&](auto& collection, const auto& payload) {
    return PaletteEditTypesInsertionEffect{specification.kind(), collection.insertTypes(payload, changeToken)};
  });
}

PaletteEditTypesRemovalEffect EditedPalette::removeTypes(const PaletteEditTypesRemovalSpecification& specification) {
  return withCollection(*this, specification, [&](auto& collection, const auto& payload) {
    return PaletteEditTypesRemovalEffect{specification.kind(), collection.removeTypes(payload)};
  });
}

PaletteEditTypesInsertionPair EditedPalette::specificationPairForCreatingNewType(const ObjectTypeIdentifier& identifier) const {
  return withCollection(*this, identifier, [](const auto& collection, const auto& identifier) {
    using T = TypeOf<decltype(collection)>;
    PaletteEditTypesInsertionSpecificationPayload<T> insertion{
        {{collection.count(), identifier, typename T::Values(), EditedPaletteTypeOrigin<T>::new_(), false}}};
    PaletteEditTypesRemovalSpecificationPayload<T> removal{{identifier}};
    return PaletteEditTypesInsertionPair(scopedOfKind<T, PaletteEditTypesInsertionSpecification>(std::move(insertion)),
                                         scopedOfKind<T, PaletteEditTypesRemovalSpecification>(std::move(removal)));
  });
}

PaletteEditTypesInsertionPair EditedPalette::specificationPairForDuplicatingTypes(
    const ObjectTypeIdentifierSets& identifiers, const toolwerk::IdentifierGenerator<std::string>& identifierGenerator) const {
  return withCollection(*this, identifiers, [&](const auto& collection, const auto& identifiers) {
    using T = TypeOf<decltype(collection)>;
    std::vector<std::int64_t> positions = sortedIndices(collection, identifiers);

    std::unordered_set<std::string> titles;
    for (const auto& [identifier, entry] : collection.keyedTypeEntries())
      if (entry.currentValues.title) titles.insert(*entry.currentValues.title);

    PaletteEditTypesInsertionSpecificationPayload<T> insertion;
    PaletteEditTypesRemovalSpecificationPayload<T> removal;
    insertion.insertionSpecifications.reserve(positions.size());
    std::int64_t next = positions.empty() ? 0 : positions.back();
    for (std::int64_t position : positions) {
      ++next;
      const auto& original = collection.entryAt(position);
      std::optional<std::string> title;
      if (original.currentValues.title) {
        title = copyTitle(*original.currentValues.title, titles);
        titles.insert(*title);
      }
      auto copyIdentifier = identifierGenerator.template generate<toolwerk::IdentifierOf<T>>();
      removal.identifiers.insert(copyIdentifier);
      insertion.insertionSpecifications.push_back({next, std::move(copyIdentifier),
                                                   typename T::Values(std::move(title), original.currentValues.attributes),
                                                   EditedPaletteTypeOrigin<T>::new_(), false});
    }
    return PaletteEditTypesInsertionPair(scopedOfKind<T, PaletteEditTypesInsertionSpecification>(std::move(insertion)),
                                         scopedOfKind<T, PaletteEditTypesRemovalSpecification>(std::move(removal)));
  });
}

PaletteEditTypesRemovalPair EditedPalette::specificationPairForDeletingTypes(const ObjectTypeIdentifierSets& identifiers) const {
  return withCollection(*this, identifiers, [](const auto& collection, const auto& identifiers) {
    using T = TypeOf<decltype(collection)>;
    std::vector<std::int64_t> positions = sortedIndices(collection, identifiers);
    PaletteEditTypesInsertionSpecificationPayload<T> restoration;
    restoration.insertionSpecifications.reserve(positions.size());
    for (std::int64_t position : positions) {
      const auto& entry = collection.entryAt(position);
      restoration.insertionSpecifications.push_back(
          {position, collection.identifierAt(position), entry.currentValues, entry.origin, entry.isChanged});
    }
    return PaletteEditTypesRemovalPair(
        scopedOfKind<T, PaletteEditTypesRemovalSpecification>(PaletteEditTypesRemovalSpecificationPayload<T>{identifiers}),
        scopedOfKind<T, PaletteEditTypesInsertionSpecification>(std::move(restoration)));
  });
}

}  // namespace plexa_model
