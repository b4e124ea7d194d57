#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <type_traits>

#include "records/values/Record.h"
#include "toolwerk/Version.h"

namespace plexa_core {

template <class T>
struct IsOptionalPreference : std::false_type {};
template <class T>
struct IsOptionalPreference<std::optional<T>> : std::true_type {};

// A value that can be kept as a preference: it has a record form and compares by value. The
// store keeps the property-list form of the record. An optional is no preference value itself:
// an optional key stores its wrapped value or nothing.
template <class T>
concept PreferenceValue =
    !IsOptionalPreference<T>::value && records::RecordRepresentable<T> && std::equality_comparable<T>;

// What a read of a key gives: its value type, or an optional of a preference value type.
template <class V>
concept PreferenceKeyValue = PreferenceValue<V> || (IsOptionalPreference<V>::value && PreferenceValue<typename V::value_type>);

}  // namespace plexa_core

// A version is kept as the text of its three numbers joined by ".".
template <>
struct records::RecordForm<toolwerk::Version> {
  static records::Record makeRecord(const toolwerk::Version& version) {
    return records::Record::string(version.description());
  }
  static toolwerk::Version fromRecord(const records::Record& record) {
    std::optional<toolwerk::Version> version = toolwerk::Version::fromString(record.stringValue());
    if (!version) throw records::RecordDecodingError::custom("Invalid record encountered while decoding a version");
    return *version;
  }
};
