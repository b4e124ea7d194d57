#pragma once

#include <cstdint>
#include <string_view>

namespace records {

// The kind of a record, in the order the kinds are numbered.
enum class RecordType : std::uint8_t { null, bool_, int_, double_, string, array, dictionary };

std::string_view toString(RecordType type);

// The container an access expected to find.
enum class RecordContainerType : std::uint8_t {
  containerDictionary,  // a record's own dictionary, the container of every keyed access
  regularDictionary,    // a dictionary stored as parallel "keys" and "values" arrays
  array,
  enum_,                // an enumeration-case record {"case", "payload"}
};

std::string_view toString(RecordContainerType type);

}  // namespace records
