#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <span>
#include <string>

#include "propertylist/PropertyListNode.h"

namespace records::propertylist {

// Parses binary or XML property-list bytes with libplist, after checking them ourselves: files
// are outside input, so nothing reaches the parser whose offsets, counts, nesting depth or
// expanded size have not been checked. `maximumDepth` bounds the nesting of containers.
// Fails with a message.
std::expected<Node, std::string> parsePropertyList(std::span<const std::uint8_t> bytes, std::size_t maximumDepth);

// The checks on their own, for tests and the fuzz target: an empty message means acceptable.
std::string checkBinaryPropertyList(std::span<const std::uint8_t> bytes, std::size_t maximumDepth);
std::string checkXmlPropertyList(std::span<const std::uint8_t> bytes, std::size_t maximumDepth);

}  // namespace records::propertylist
