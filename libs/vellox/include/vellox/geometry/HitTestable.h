#pragma once

#include <concepts>
#include <ranges>

namespace vellox {

struct Point;
struct Rect;
struct LineSegment;
class EdgeInsets;

template <class T>
concept HitTestable = requires(const T& value, const Point& p, const Rect& r) {
  { value.contains(p) } -> std::same_as<bool>;
  { value.intersects(r) } -> std::same_as<bool>;
};

template <class T>
concept Insettable = requires(const T& value, float d) {
  { value.insetting(d) } -> std::same_as<T>;
};

template <class T>
concept EdgeInsettable = Insettable<T> && requires(const T& value, const EdgeInsets& insets) {
  { value.insetting(insets) } -> std::same_as<T>;
};

// What every hit-testable type gets from its contains(Point). An adopter that declares its
// own contains must bring these in with `using HitTestableDefaults<Self>::contains;`.
template <class Self>
class HitTestableDefaults {
 public:
  // True for an empty collection; stops at the first point outside.
  template <std::ranges::input_range Points>
  bool containsAll(const Points& points) const {
    for (const auto& p : points)
      if (!self().contains(p)) return false;
    return true;
  }

  // False for an empty collection; stops at the first point inside.
  template <std::ranges::input_range Points>
  bool containsAny(const Points& points) const {
    for (const auto& p : points)
      if (self().contains(p)) return true;
    return false;
  }

  // All four stored corners; defined with Rect.
  bool contains(const Rect& rect) const;
  // Both ends (not the interior); defined with LineSegment.
  bool contains(const LineSegment& segment) const;

  // Equality for defaulted comparisons of adopters only (see TranslatableDefaults).
  template <std::same_as<HitTestableDefaults> T>
  friend constexpr bool operator==(const T&, const T&) { return true; }

 private:
  const Self& self() const { return static_cast<const Self&>(*this); }
};

template <class Self>
class InsettableDefaults {
 public:
  constexpr void inset(float d) { self() = self().insetting(d); }

  // Equality for defaulted comparisons of adopters only (see TranslatableDefaults).
  template <std::same_as<InsettableDefaults> T>
  friend constexpr bool operator==(const T&, const T&) { return true; }

 private:
  constexpr Self& self() { return static_cast<Self&>(*this); }
};

template <class Self>
class EdgeInsettableDefaults : public InsettableDefaults<Self> {
 public:
  using InsettableDefaults<Self>::inset;
  // Needs EdgeInsets complete at the point of use only.
  template <std::same_as<EdgeInsets> E>
  constexpr void inset(const E& insets) { self() = self().insetting(insets); }

  // Equality for defaulted comparisons of adopters only (see TranslatableDefaults).
  template <std::same_as<EdgeInsettableDefaults> T>
  friend constexpr bool operator==(const T&, const T&) { return true; }

 private:
  constexpr Self& self() { return static_cast<Self&>(*this); }
};

}  // namespace vellox
