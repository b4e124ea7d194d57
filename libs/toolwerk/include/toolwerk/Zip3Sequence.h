#pragma once

#include <cstddef>
#include <iterator>
#include <optional>
#include <ranges>
#include <tuple>
#include <utility>

namespace toolwerk {

// Walks three sequences in step, as long as the shortest. Elements are drawn from A, then B,
// then C; once one runs out the walk has ended for good and no base iterator is touched again.
template <std::ranges::input_range A, std::ranges::input_range B, std::ranges::input_range C>
  requires std::ranges::view<A> && std::ranges::view<B> && std::ranges::view<C>
class Zip3Sequence {
 public:
  using Element = std::tuple<std::ranges::range_value_t<A>, std::ranges::range_value_t<B>, std::ranges::range_value_t<C>>;

  Zip3Sequence(A a, B b, C c) : a_(std::move(a)), b_(std::move(b)), c_(std::move(c)) {}

  class Iterator {
   public:
    using value_type = Element;
    using difference_type = std::ptrdiff_t;

    Iterator() = default;
    Iterator(std::ranges::iterator_t<A> a, std::ranges::sentinel_t<A> aEnd, std::ranges::iterator_t<B> b,
             std::ranges::sentinel_t<B> bEnd, std::ranges::iterator_t<C> c, std::ranges::sentinel_t<C> cEnd)
        : baseStreamA_(std::move(a)), endA_(std::move(aEnd)), baseStreamB_(std::move(b)), endB_(std::move(bEnd)),
          baseStreamC_(std::move(c)), endC_(std::move(cEnd)) {
      current_ = next();
    }

    const Element& operator*() const { return *current_; }
    Iterator& operator++() {
      current_ = next();
      return *this;
    }
    void operator++(int) { ++*this; }
    bool operator==(std::default_sentinel_t) const { return !current_; }

    // The next triple, or absent at the end.
    std::optional<Element> next() {
      if (reachedEnd_) return std::nullopt;
      if (baseStreamA_ == endA_) return end();
      auto a = *baseStreamA_;
      ++baseStreamA_;
      if (baseStreamB_ == endB_) return end();
      auto b = *baseStreamB_;
      ++baseStreamB_;
      if (baseStreamC_ == endC_) return end();
      auto c = *baseStreamC_;
      ++baseStreamC_;
      return Element(std::move(a), std::move(b), std::move(c));
    }

   private:
    std::optional<Element> end() {
      reachedEnd_ = true;
      return std::nullopt;
    }

    std::ranges::iterator_t<A> baseStreamA_;
    std::ranges::sentinel_t<A> endA_;
    std::ranges::iterator_t<B> baseStreamB_;
    std::ranges::sentinel_t<B> endB_;
    std::ranges::iterator_t<C> baseStreamC_;
    std::ranges::sentinel_t<C> endC_;
    bool reachedEnd_ = false;
    std::optional<Element> current_;
  };

  Iterator begin() {
    return Iterator(std::ranges::begin(a_), std::ranges::end(a_), std::ranges::begin(b_), std::ranges::end(b_),
                    std::ranges::begin(c_), std::ranges::end(c_));
  }
  std::default_sentinel_t end() { return {}; }

 private:
  A a_;
  B b_;
  C c_;
};

// Lvalue sequences are referred to, temporaries are kept inside the zipped sequence.
template <std::ranges::viewable_range A, std::ranges::viewable_range B, std::ranges::viewable_range C>
auto zip(A&& a, B&& b, C&& c) {
  return Zip3Sequence<std::views::all_t<A>, std::views::all_t<B>, std::views::all_t<C>>(
      std::views::all(std::forward<A>(a)), std::views::all(std::forward<B>(b)), std::views::all(std::forward<C>(c)));
}

}  // namespace toolwerk
