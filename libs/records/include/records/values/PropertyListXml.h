#pragma once

#include <expected>
#include <string>
#include <string_view>

#include "records/tree/RecordTree.h"
#include "records/values/PropertyListValue.h"

namespace records {

// One property-list value as a whole XML property-list document, and back: the text form in
// which a key-value file keeps a typed value readable and editable by hand.
//
// Encoding writes Booleans, integers, reals, strings, arrays, dictionaries, data and dates (to the
// whole second: the XML form has no fractions); an absent dictionary entry is left out, an absent array element, an unsigned integer above the
// signed 64-bit range and text that is not UTF-8 (or holds a NUL) cannot be written.
std::expected<std::string, PropertyListError> encodePropertyListXml(const PropertyListValue& value);

// Reads what encoding writes, with the checks every XML property list gets here (nesting depth,
// 64-bit signed integers, no entity declarations, no key twice in a dictionary). Booleans come
// back with the type code "c", integers with "q", reals with "d".
std::expected<PropertyListValue, PropertyListError> decodePropertyListXml(std::string_view text);

}  // namespace records
