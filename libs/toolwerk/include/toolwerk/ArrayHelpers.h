#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <optional>
#include <ranges>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "toolwerk/BoundedRange.h"
#include "toolwerk/FatalError.h"

namespace toolwerk {

template <class R>
concept IndexableRange = std::ranges::random_access_range<R> && std::ranges::sized_range<R>;

// The consecutive pairs (e0, e1), (e1, e2), ... as a lazy view of references into the range;
// empty for fewer than two elements. The range must outlive the view.
template <IndexableRange R>
auto pairs(const R& range) {
  auto count = std::ranges::size(range);
  auto pairCount = count < 2 ? decltype(count){0} : count - 1;
  return std::views::iota(decltype(count){0}, pairCount) | std::views::transform([&range](auto i) {
           auto first = std::ranges::begin(range) + static_cast<std::ranges::range_difference_t<const R>>(i);
           using Reference = std::ranges::range_reference_t<const R>;
           return std::pair<Reference, Reference>(*first, *(first + 1));
         });
}
template <IndexableRange R>
  requires(!std::is_lvalue_reference_v<R>)
void pairs(R&& range) = delete;  // the view would refer to a destroyed range

// transform(e[i], e[i + 1]) for every consecutive pair, in order.
template <IndexableRange R, class F>
auto mapPairs(const R& range, F&& transform) {
  using Reference = std::ranges::range_reference_t<const R>;
  using Result = std::remove_cvref_t<std::invoke_result_t<F&, Reference, Reference>>;
  std::vector<Result> results;
  if (std::ranges::size(range) >= 2) results.reserve(std::ranges::size(range) - 1);
  for (auto [first, second] : pairs(range)) results.push_back(std::invoke(transform, first, second));
  return results;
}

// The ranges that transform returns for every consecutive pair, concatenated in order.
template <IndexableRange R, class F>
auto flatMapPairs(const R& range, F&& transform) {
  using Reference = std::ranges::range_reference_t<const R>;
  using Part = std::remove_cvref_t<std::invoke_result_t<F&, Reference, Reference>>;
  std::vector<std::ranges::range_value_t<Part>> results;
  for (auto [first, second] : pairs(range)) {
    Part part = std::invoke(transform, first, second);
    results.insert(results.end(), std::make_move_iterator(std::ranges::begin(part)),
                   std::make_move_iterator(std::ranges::end(part)));
  }
  return results;
}

// No element for an absent value, one for a present one.
template <class T>
std::vector<T> vectorFromOptionalElement(std::optional<T> element) {
  std::vector<T> result;
  if (element) result.push_back(std::move(*element));
  return result;
}

template <class T>
void appendIfNotNil(std::vector<T>& vector, std::optional<T> element) {
  if (element) vector.push_back(std::move(*element));
}

// A copy in which the elements of `subrange` are replaced by `elements` (of any length).
template <class T, std::ranges::input_range R>
std::vector<T> replacingSubrange(const std::vector<T>& vector, const HalfOpenRange<std::size_t>& subrange,
                                 R&& elements) {
  precondition(subrange.upperBound() <= vector.size(), "Subrange out of bounds");
  std::vector<T> result(vector.begin(), vector.begin() + static_cast<std::ptrdiff_t>(subrange.lowerBound()));
  for (auto&& element : elements) result.push_back(element);
  result.insert(result.end(), vector.begin() + static_cast<std::ptrdiff_t>(subrange.upperBound()), vector.end());
  return result;
}

namespace detail {
// The index at which a right rotation by `amount` starts; amount lies in -count...count.
inline std::size_t rotationStart(std::size_t count, std::int64_t amount) {
  auto signedCount = static_cast<std::int64_t>(count);
  precondition(amount >= -signedCount && amount <= signedCount, "Rotation amount out of range");
  if (amount < 0) amount += signedCount;
  return static_cast<std::size_t>(amount);
}
}  // namespace detail

// The elements from index `amount` to the end, then those before it; a negative amount counts
// from the end: [a, b, c, d] by 1 gives [b, c, d, a], by -1 gives [d, a, b, c]. The amount must
// lie within -count...count.
template <class T>
std::vector<T> rotatingRight(const std::vector<T>& vector, std::int64_t amount) {
  auto start = vector.begin() + static_cast<std::ptrdiff_t>(detail::rotationStart(vector.size(), amount));
  std::vector<T> result;
  result.reserve(vector.size());
  result.insert(result.end(), start, vector.end());
  result.insert(result.end(), vector.begin(), start);
  return result;
}

template <class T>
void rotateRight(std::vector<T>& vector, std::int64_t amount) {
  std::rotate(vector.begin(), vector.begin() + static_cast<std::ptrdiff_t>(detail::rotationStart(vector.size(), amount)),
              vector.end());
}

// rotatingRight by the negated amount: [a, b, c, d] by 1 gives [d, a, b, c].
template <class T>
std::vector<T> rotatingLeft(const std::vector<T>& vector, std::int64_t amount) {
  return rotatingRight(vector, -amount);
}

template <class T>
void rotateLeft(std::vector<T>& vector, std::int64_t amount) {
  rotateRight(vector, -amount);
}

// Consecutive pieces of `size` elements, the last one shorter when the count is no multiple of
// it; no pieces for an empty vector or a negative size. Size 0 is a programming error.
template <class T>
std::vector<std::vector<T>> chunked(const std::vector<T>& vector, std::int64_t size) {
  precondition(size != 0, "Chunk size must not be zero");
  std::vector<std::vector<T>> chunks;
  if (size < 0) return chunks;
  auto step = static_cast<std::size_t>(size);
  chunks.reserve((vector.size() + step - 1) / step);
  for (std::size_t start = 0; start < vector.size(); start += step) {
    auto end = std::min(vector.size(), start + step);
    chunks.emplace_back(vector.begin() + static_cast<std::ptrdiff_t>(start),
                        vector.begin() + static_cast<std::ptrdiff_t>(end));
  }
  return chunks;
}

template <class T>
struct Decomposition {
  const T& head;
  std::span<const T> tail;
};

// The first element and a view of the rest, or absent for an empty vector.
template <class T>
std::optional<Decomposition<T>> decomposed(const std::vector<T>& vector) {
  if (vector.empty()) return std::nullopt;
  return Decomposition<T>{vector.front(), std::span<const T>(vector).subspan(1)};
}
template <class T>
void decomposed(std::vector<T>&& vector) = delete;  // the view would refer to a destroyed vector

// Bisection in a range sorted ascending: the index of an equal element when the search meets
// one (not necessarily the first of several), otherwise where inserting keeps the order.
template <IndexableRange R, class T>
  requires std::totally_ordered_with<std::ranges::range_value_t<R>, T>
std::size_t insertionIndex(const R& sorted, const T& value) {
  std::size_t low = 0;
  std::size_t high = std::ranges::size(sorted);
  auto begin = std::ranges::begin(sorted);
  while (low < high) {
    std::size_t mid = low + (high - low) / 2;
    const auto& element = begin[static_cast<std::ranges::range_difference_t<const R>>(mid)];
    if (element == value) return mid;
    if (element < value)
      low = mid + 1;
    else
      high = mid;
  }
  return low;
}

}  // namespace toolwerk
