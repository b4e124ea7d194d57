#pragma once

// The kind-keyed form of records inside a property list, shared by writing and reading.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "records/tree/RecordTree.h"

namespace records::kindkeyed {

// Thrown while writing or reading; the public functions turn it into their result.
struct CodingFailure {
  std::string message;
};

// The kind keys in the order in which a reader looks for them.
enum class KindKey { bool_, int_, double_, string, array, dictionary };
inline constexpr std::string_view kindKeyTexts[] = {"bool", "int", "double", "string", "array", "dictionary"};

// UTF-8 without NUL characters: other text would not come back as it was from every reader.
bool isValidText(std::string_view text);

// Nesting bound of property-list containers: two per record level, plus the top.
inline constexpr std::size_t propertyListMaximumDepth = 2 * recordMaximumDepth + 2;

std::vector<std::uint8_t> writeRecordTree(const RecordTree& tree);
std::vector<std::uint8_t> writeRecord(const Record& record);
RecordTree readRecordTree(std::span<const std::uint8_t> bytes);
RecordTreeHeader readRecordTreeHeader(std::span<const std::uint8_t> bytes);
Record readRecord(std::span<const std::uint8_t> bytes);

}  // namespace records::kindkeyed
