#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

namespace plexa_core {

// The modifier keys held when an input event happened, as a set over one integer. On Linux the
// event layer maps Alt to `option`, Ctrl to `command` and Meta to `control`; no other bit is ever
// set.
class ModifierFlags {
 public:
  constexpr ModifierFlags() = default;
  constexpr explicit ModifierFlags(std::int64_t rawValue) : rawValue_(rawValue) {}
  constexpr ModifierFlags(std::initializer_list<ModifierFlags> members) {
    for (ModifierFlags member : members) rawValue_ |= member.rawValue_;
  }

  static const ModifierFlags shift;
  static const ModifierFlags control;
  static const ModifierFlags option;
  static const ModifierFlags command;

  constexpr std::int64_t rawValue() const { return rawValue_; }

  constexpr bool isEmpty() const { return rawValue_ == 0; }
  // Every member of `other` is in this set.
  constexpr bool contains(ModifierFlags other) const { return (other.rawValue_ & ~rawValue_) == 0; }
  constexpr bool isSubset(ModifierFlags of) const { return of.contains(*this); }
  constexpr bool isSuperset(ModifierFlags of) const { return contains(of); }
  constexpr bool isDisjoint(ModifierFlags with) const { return (rawValue_ & with.rawValue_) == 0; }
  // At least one member of `other` is in this set.
  constexpr bool containsAny(ModifierFlags other) const { return !isDisjoint(other); }

  constexpr ModifierFlags union_(ModifierFlags other) const { return ModifierFlags(rawValue_ | other.rawValue_); }
  constexpr ModifierFlags intersection(ModifierFlags other) const { return ModifierFlags(rawValue_ & other.rawValue_); }
  constexpr ModifierFlags symmetricDifference(ModifierFlags other) const {
    return ModifierFlags(rawValue_ ^ other.rawValue_);
  }
  constexpr ModifierFlags subtracting(ModifierFlags other) const { return ModifierFlags(rawValue_ & ~other.rawValue_); }

  constexpr void insert(ModifierFlags member) { rawValue_ |= member.rawValue_; }
  constexpr void remove(ModifierFlags member) { rawValue_ &= ~member.rawValue_; }
  constexpr void update(ModifierFlags with) { rawValue_ |= with.rawValue_; }

  constexpr bool operator==(const ModifierFlags&) const = default;

  // The names of the members present, in the order shift, control, option, command, between
  // brackets and joined by a comma: "[shift,command]", "[]".
  std::string debugDescription() const;

 private:
  std::int64_t rawValue_ = 0;
};

inline constexpr ModifierFlags ModifierFlags::shift{2};
inline constexpr ModifierFlags ModifierFlags::control{4};
inline constexpr ModifierFlags ModifierFlags::option{8};
inline constexpr ModifierFlags ModifierFlags::command{16};

}  // namespace plexa_core
