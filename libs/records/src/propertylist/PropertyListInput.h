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
// declare entities are refused before the parser sees them. Fails with a message.
std::expected<Node, std::string> parseXmlPropertyList(std::span<const std::uint8_t> bytes, std::size_t maximumDepth);

// The check on its own: an empty message means acceptable.
std::string checkXmlPropertyList(std::span<const std::uint8_t> bytes, std::size_t maximumDepth);

}  // namespace records::propertylist
