#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <ranges>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

#include "toolwerk/BoundedRange.h"
#include "toolwerk/FatalError.h"
#include "toolwerk/Hasher.h"

namespace toolwerk {

// True as soon as one element satisfies the predicate; false for an empty range.
template <std::ranges::input_range R, class Predicate>
bool anySatisfy(R&& range, Predicate&& predicate) {
  for (auto&& element : range)
    if (std::invoke(predicate, element)) return true;
  return false;
}

// Strictly increasing: two equal neighbours make it false.
template <std::ranges::forward_range R>
  requires std::totally_ordered<std::ranges::range_value_t<R>>
bool isSorted(const R& range) {
  return std::ranges::adjacent_find(range, [](const auto& a, const auto& b) { return !(a < b); }) ==
         std::ranges::end(range);
}

template <std::ranges::input_range R>
  requires Hashable<std::ranges::range_value_t<R>>
bool hasUniqueElements(const R& range) {
  using Element = std::ranges::range_value_t<R>;
  struct Hash {
    std::size_t operator()(const Element* e) const { return std::hash<Element>{}(*e); }
  };
  struct Equal {
    bool operator()(const Element* a, const Element* b) const { return *a == *b; }
  };
  // Pointers into the range, so that no element is copied.
  std::unordered_set<const Element*, Hash, Equal> seen;
  for (const Element& element : range)
    if (!seen.insert(&element).second) return false;
  return true;
}

// All elements of a first sequence, then all of a second. Both are turned into iterators once,
// when the joined sequence is made, and every iteration draws from those same iterators: the
// joined sequence yields its elements only once.
template <class T>
class JoinedSequence {
 public:
  template <std::ranges::input_range R1, std::ranges::input_range R2>
  JoinedSequence(R1&& first, R2&& second)
      : source_(std::make_unique<Source<std::views::all_t<R1>, std::views::all_t<R2>>>(
            std::views::all(std::forward<R1>(first)), std::views::all(std::forward<R2>(second)))) {}

  // Draws the next element, or absent once both sequences are exhausted.
  std::optional<T> next() { return source_->next(); }

  class Iterator {
   public:
    using value_type = T;
    using difference_type = std::ptrdiff_t;

    Iterator() = default;
    explicit Iterator(JoinedSequence* sequence) : sequence_(sequence), current_(sequence->next()) {}

    const T& operator*() const { return *current_; }
    Iterator& operator++() {
      current_ = sequence_->next();
      return *this;
    }
    void operator++(int) { ++*this; }
    bool operator==(std::default_sentinel_t) const { return !current_; }

   private:
    JoinedSequence* sequence_ = nullptr;
    std::optional<T> current_;
  };

  Iterator begin() { return Iterator(this); }
  std::default_sentinel_t end() { return {}; }

 private:
  struct AnySource {
    virtual ~AnySource() = default;
    virtual std::optional<T> next() = 0;
  };

  template <class V1, class V2>
  struct Source final : AnySource {
    Source(V1 first, V2 second)
        : first(std::move(first)), second(std::move(second)),
          position1(std::ranges::begin(this->first)), position2(std::ranges::begin(this->second)) {}

    std::optional<T> next() override {
      if (position1 != std::ranges::end(first)) return T(*position1++);
      if (position2 != std::ranges::end(second)) return T(*position2++);
      return std::nullopt;
    }

    V1 first;
    V2 second;
    std::ranges::iterator_t<V1> position1;
    std::ranges::iterator_t<V2> position2;
  };

  std::unique_ptr<AnySource> source_;
};

template <std::ranges::input_range R1, std::ranges::input_range R2>
  requires std::same_as<std::ranges::range_value_t<R1>, std::ranges::range_value_t<R2>>
JoinedSequence<std::ranges::range_value_t<R1>> joining(R1&& sequence1, R2&& sequence2) {
  return JoinedSequence<std::ranges::range_value_t<R1>>(std::forward<R1>(sequence1), std::forward<R2>(sequence2));
}

// Gathers the elements at the indices `from` at the index `to` and returns the range they then
// occupy. The moved elements keep their order among themselves, and so do all others:
// [a, b, c, d, e] moving {0, 2} to 4 gives [b, d, a, c, e] and 2..<4. Indices in `from` that lie
// outside the collection are ignored; `to` must lie within 0...count.
// (Call it qualified: toolwerk::move.)
template <std::ranges::random_access_range Collection, class IndexSet>
  requires std::ranges::sized_range<Collection> && requires(const IndexSet& indices, std::size_t index) {
    { indices.contains(static_cast<typename IndexSet::key_type>(index)) } -> std::convertible_to<bool>;
  }
HalfOpenRange<std::size_t> move(Collection& collection, const IndexSet& from, std::size_t to) {
  std::size_t count = std::ranges::size(collection);
  precondition(to <= count, "Target index out of range");
  auto isMoved = [&](std::size_t index) {
    return static_cast<bool>(from.contains(static_cast<typename IndexSet::key_type>(index)));
  };
  auto begin = std::ranges::begin(collection);
  auto at = [&](std::size_t index) -> decltype(auto) { return begin[static_cast<std::ptrdiff_t>(index)]; };

  // Partitioning both sides stably amounts to this order: the unmoved elements before `to`,
  // every moved element, the unmoved elements from `to` on. Built in one linear pass.
  std::vector<std::ranges::range_value_t<Collection>> reordered;
  reordered.reserve(count);
  for (std::size_t i = 0; i < to; ++i)
    if (!isMoved(i)) reordered.push_back(std::move(at(i)));
  std::size_t lower = reordered.size();
  for (std::size_t i = 0; i < count; ++i)
    if (isMoved(i)) reordered.push_back(std::move(at(i)));
  std::size_t upper = reordered.size();
  for (std::size_t i = to; i < count; ++i)
    if (!isMoved(i)) reordered.push_back(std::move(at(i)));
  std::ranges::move(reordered, begin);
  return HalfOpenRange<std::size_t>(lower, upper);
}

}  // namespace toolwerk
