#include "records/values/RecordType.h"

#include "toolwerk/FatalError.h"

namespace records {

std::string_view toString(RecordType type) {
  switch (type) {
    case RecordType::null: return "null";
    case RecordType::bool_: return "bool";
    case RecordType::int_: return "int";
    case RecordType::double_: return "double";
    case RecordType::string: return "string";
    case RecordType::array: return "array";
    case RecordType::dictionary: return "dictionary";
  }
  return {};
}

std::string_view toString(RecordContainerType type) {
  switch (type) {
    case RecordContainerType::containerDictionary: return "containerDictionary";
    case RecordContainerType::regularDictionary: return "regularDictionary";
    case RecordContainerType::array: return "array";
    case RecordContainerType::enum_: return "enum";
  }
  return {};
}

}  // namespace records
