#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "records/tree/RecordTreeSchemaVersion.h"
#include "records/values/Record.h"

namespace records {

struct RecordTreeHeader {
  RecordTreeSchemaVersion schemaVersion;
  bool operator==(const RecordTreeHeader&) const = default;
};

// What a document file holds: a header with the schema version and one root record.
struct RecordTree {
  RecordTreeHeader header;
  Record rootRecord;
  bool operator==(const RecordTree&) const = default;
};

// Deepest nesting of records that is written and read; deeper data is unreadable, so it is
// never written either. A record with no records inside has depth 1.
inline constexpr std::size_t recordMaximumDepth = 512;

// Why bytes could not be written or read as a property list.
struct PropertyListError {
  static constexpr std::string_view debugTypeName = "PropertyListError";
  std::string message;
  bool operator==(const PropertyListError&) const = default;
  std::string debugDescription() const;
};

// The container format: a binary property list
//   {"header": {"schemaVersion": {"number": N}}, "rootRecord": R}
// in which every record is a dictionary with at most one kind key ("bool", "int", "double",
// "string", "array", "dictionary"; none for null). Dictionary records are written as
// alternating keys and values, sorted by key text, so equal trees give equal bytes.
std::expected<std::vector<std::uint8_t>, PropertyListError> encodeRecordTree(const RecordTree& tree);
// Reads binary and XML property lists.
std::expected<RecordTree, PropertyListError> decodeRecordTree(std::span<const std::uint8_t> bytes);
// Only the header, of bytes that hold the whole container around a root record left unread: what
// tells a record tree from any other property list.
std::expected<RecordTreeHeader, PropertyListError> decodeRecordTreeHeader(std::span<const std::uint8_t> bytes);

// One record in the same kind-keyed form, without the tree around it: what the clipboard and
// drag payloads carry.
std::expected<std::vector<std::uint8_t>, PropertyListError> encodeRecord(const Record& record);
std::expected<Record, PropertyListError> decodeRecord(std::span<const std::uint8_t> bytes);

}  // namespace records
