#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <span>
#include <string>

#include "propertylist/PropertyListNode.h"

namespace records::propertylist {

// Parses an XML property list with libplist, after checking it ourselves: nesting deeper than
// `maximumDepth` containers, integers outside 64 signed bits and document types that could
// declare entities are refused before the parser sees them. A dictionary holding a key twice is
// refused too: libplist keeps the last of the two, where a binary reader would find the first.
// Fails with a message.
std::expected<Node, std::string> parseXmlPropertyList(std::span<const std::uint8_t> bytes, std::size_t maximumDepth);

// The check on its own: an empty message means acceptable. Counts into `dictionaryKeys`, when
// given, the key elements that stand directly inside dictionaries.
std::string checkXmlPropertyList(std::span<const std::uint8_t> bytes, std::size_t maximumDepth,
                                 std::uint64_t* dictionaryKeys = nullptr);

}  // namespace records::propertylist
