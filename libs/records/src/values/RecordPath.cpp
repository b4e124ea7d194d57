#include "records/values/RecordPath.h"

namespace records {

const RecordPath& RecordPath::empty() {
  static const RecordPath path;
  return path;
}

std::string RecordPath::debugDescription() const {
  std::string text = "[";
  for (std::size_t i = 0; i < keys_.size(); ++i) {
    if (i > 0) text += ", ";
    text += keys_[i].string();
  }
  text += "]";
  return text;
}

}  // namespace records
