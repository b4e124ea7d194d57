#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "records/values/RecordKey.h"

namespace records {

// A list of keys leading into nested dictionary records, outermost first.
class RecordPath {
 public:
  RecordPath() = default;
  RecordPath(std::initializer_list<RecordKey> keys) : keys_(keys) {}
  explicit RecordPath(RecordKey key) : keys_{std::move(key)} {}
  explicit RecordPath(std::vector<RecordKey> keys) : keys_(std::move(keys)) {}

  static const RecordPath& empty();

  const std::vector<RecordKey>& keys() const { return keys_; }
  bool isEmpty() const { return keys_.empty(); }

  bool operator==(const RecordPath&) const = default;

  // "[" the keys joined by ", " "]".
  std::string debugDescription() const;

 private:
  std::vector<RecordKey> keys_;
};

}  // namespace records
