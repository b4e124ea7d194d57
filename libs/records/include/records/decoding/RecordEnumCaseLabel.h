#pragma once

#include <string>
#include <string_view>

namespace records {

class Record;

// The name of an enumeration case inside records; stored as a string record.
class RecordEnumCaseLabel {
 public:
  static constexpr std::string_view debugTypeName = "RecordEnumCaseLabel";

  RecordEnumCaseLabel(const char* text) : string_(text) {}
  explicit RecordEnumCaseLabel(std::string text) : string_(std::move(text)) {}
  explicit RecordEnumCaseLabel(std::string_view text) : string_(text) {}

  const std::string& string() const { return string_; }
  const std::string& debugDescription() const { return string_; }

  bool operator==(const RecordEnumCaseLabel&) const = default;

  static RecordEnumCaseLabel fromRecord(const Record& record);
  Record makeRecord() const;

 private:
  std::string string_;
};

}  // namespace records
