#pragma once

#include <cstdint>

#include "records/values/Record.h"

namespace plexa_core {

// The events counted towards the next review prompt in the current cycle.
struct ReviewDialogTriggerEventCounts {
  std::int64_t documentSaveCount = 0;
  std::int64_t documentExportCount = 0;

  // Both keys required.
  static ReviewDialogTriggerEventCounts fromRecord(const records::Record& record) {
    return {record.decode<std::int64_t>("documentSaveCount"), record.decode<std::int64_t>("documentExportCount")};
  }
  records::Record makeRecord() const {
    return {{"documentSaveCount", documentSaveCount}, {"documentExportCount", documentExportCount}};
  }

  bool operator==(const ReviewDialogTriggerEventCounts&) const = default;
};

// What the review prompt keeps across launches: the prompts confirmed so far and the events of
// the current cycle.
struct ReviewDialogTriggerData {
  std::int64_t triggerCount = 0;
  ReviewDialogTriggerEventCounts eventCounts;

  // Both keys required.
  static ReviewDialogTriggerData fromRecord(const records::Record& record) {
    return {record.decode<std::int64_t>("triggerCount"), record.decode<ReviewDialogTriggerEventCounts>("eventCounts")};
  }
  records::Record makeRecord() const { return {{"triggerCount", triggerCount}, {"eventCounts", eventCounts}}; }

  bool operator==(const ReviewDialogTriggerData&) const = default;
};

}  // namespace plexa_core
