#pragma once

#include <cstdint>
#include <expected>
#include <span>
#include <vector>

#include "records/tree/RecordTree.h"
#include "records/values/PropertyListValue.h"

namespace records {

// One property-list value as a binary property list, and back: the form of small messages
// between our own processes.
//
// Encoding writes Booleans, integers, reals, strings, arrays, dictionaries and data; an absent
// dictionary entry is left out. Dates, absent array elements, unsigned integers above the
// signed 64-bit range, reals that are not finite and text that is not UTF-8 (or holds a NUL)
// cannot be written.
std::expected<std::vector<std::uint8_t>, PropertyListError> encodePropertyListBinary(const PropertyListValue& value);

// Reads a binary property list with the checks every binary property list gets here (offsets,
// references, nesting depth, expansion of shared objects, keys once per dictionary). Booleans come
// back with the type code "c", integers with "q", reals with "d"; dates and other kinds of object
// are refused.
std::expected<PropertyListValue, PropertyListError> decodePropertyListBinary(std::span<const std::uint8_t> bytes);

}  // namespace records
