#pragma once

#include <utility>

#include "records/values/Record.h"

// Short spellings for the dictionary and array records the tests write inline.
namespace records_test {

inline records::Record dict(records::Record::Dictionary entries) {
  return records::Record::dictionary(std::move(entries));
}
inline records::Record arr(records::Record::Array elements) { return records::Record::array(std::move(elements)); }

}  // namespace records_test
