#pragma once

#include <cstdint>
#include <string_view>

namespace plexa_model {

// Whether a label still sits where it was placed for its route (`default_`) or the user moved it
// (`adjusted`). The raw values 0 and 1 are stored in documents.
enum class RelationshipLabelAdjustmentState : std::uint8_t { default_, adjusted };

constexpr std::string_view toString(RelationshipLabelAdjustmentState state) {
  switch (state) {
    case RelationshipLabelAdjustmentState::default_: return "default";
    case RelationshipLabelAdjustmentState::adjusted: return "adjusted";
  }
  return "";
}

// Stored as the integer record of the raw value; any other integer fails to decode.
constexpr std::int64_t recordEnumCaseCount(RelationshipLabelAdjustmentState) { return 2; }

}  // namespace plexa_model
