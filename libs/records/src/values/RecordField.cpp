#include "records/values/RecordField.h"

#include "records/values/Record.h"

namespace records {

Record RecordField::makeRecord() const { return make_(value_); }

Record RecordField::makeInteger(const void* value) { return Record::int_(*static_cast<const std::int64_t*>(value)); }

Record RecordField::makeText(const void* value) {
  return Record::string(std::string(*static_cast<const std::string_view*>(value)));
}

}  // namespace records
