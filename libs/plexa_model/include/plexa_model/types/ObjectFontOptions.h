#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "records/values/Record.h"

namespace plexa_model {

// Font options of captions and labels: a set of bits over one signed integer. Any raw value is
// kept as it is, bits without a name included.
struct ObjectFontOptions {
  static constexpr std::string_view debugTypeName = "ObjectFontOptions";

  std::int64_t rawValue = 0;

  constexpr ObjectFontOptions() = default;
  explicit constexpr ObjectFontOptions(std::int64_t rawValue) : rawValue(rawValue) {}
  // The raw values of the options or-ed together.
  constexpr ObjectFontOptions(std::initializer_list<ObjectFontOptions> options) {
    for (ObjectFontOptions option : options) rawValue |= option.rawValue;
  }

  static const ObjectFontOptions bold;
  static const ObjectFontOptions underline;
  static const ObjectFontOptions italic;
  static const ObjectFontOptions code;

  constexpr bool isEmpty() const { return rawValue == 0; }
  constexpr bool contains(ObjectFontOptions member) const { return (rawValue & member.rawValue) == member.rawValue; }

  constexpr ObjectFontOptions union_(ObjectFontOptions other) const { return ObjectFontOptions(rawValue | other.rawValue); }
  constexpr ObjectFontOptions intersection(ObjectFontOptions other) const {
    return ObjectFontOptions(rawValue & other.rawValue);
  }
  constexpr ObjectFontOptions symmetricDifference(ObjectFontOptions other) const {
    return ObjectFontOptions(rawValue ^ other.rawValue);
  }
  constexpr ObjectFontOptions subtracting(ObjectFontOptions other) const {
    return ObjectFontOptions(rawValue & ~other.rawValue);
  }

  // Whether the member was not contained before.
  constexpr bool insert(ObjectFontOptions member) {
    bool inserted = !contains(member);
    rawValue |= member.rawValue;
    return inserted;
  }
  // The part of the member that was contained; none when nothing was.
  constexpr std::optional<ObjectFontOptions> remove(ObjectFontOptions member) {
    ObjectFontOptions removed = intersection(member);
    rawValue &= ~member.rawValue;
    if (removed.isEmpty()) return std::nullopt;
    return removed;
  }
  // Inserts the member; gives the part of it that was contained already, if any.
  constexpr std::optional<ObjectFontOptions> update(ObjectFontOptions member) {
    ObjectFontOptions present = intersection(member);
    rawValue |= member.rawValue;
    if (present.isEmpty()) return std::nullopt;
    return present;
  }
  constexpr void formUnion(ObjectFontOptions other) { rawValue |= other.rawValue; }
  constexpr void formIntersection(ObjectFontOptions other) { rawValue &= other.rawValue; }
  constexpr void formSymmetricDifference(ObjectFontOptions other) { rawValue ^= other.rawValue; }

  constexpr bool isSubset(ObjectFontOptions of) const { return (rawValue & ~of.rawValue) == 0; }
  constexpr bool isSuperset(ObjectFontOptions of) const { return of.isSubset(*this); }

  // Italic and code exclude each other. When both are set, the one that `previous` already had
  // goes, so the option an edit has just turned on stays; when previous had both, both go.
  constexpr void resolveItalicAndCode(ObjectFontOptions previous);

  constexpr bool operator==(const ObjectFontOptions&) const = default;

  // "[bold,code]": the named options in the order bold, underline, italic, code.
  std::string debugDescription() const;

  records::Record makeRecord() const { return records::Record::int_(rawValue); }
  static ObjectFontOptions fromRecord(const records::Record& record) { return ObjectFontOptions(record.intValue()); }
};

inline constexpr ObjectFontOptions ObjectFontOptions::bold(1);
inline constexpr ObjectFontOptions ObjectFontOptions::underline(2);
inline constexpr ObjectFontOptions ObjectFontOptions::italic(4);
inline constexpr ObjectFontOptions ObjectFontOptions::code(8);

constexpr void ObjectFontOptions::resolveItalicAndCode(ObjectFontOptions previous) {
  if (!contains(italic) || !contains(code)) return;
  if (previous.contains(italic)) remove(italic);
  if (previous.contains(code) && contains(code)) remove(code);
}

}  // namespace plexa_model
