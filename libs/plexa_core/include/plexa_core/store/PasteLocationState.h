#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "plexa_model/grid/GridRect.h"
#include "plexa_model/grid/TaggedUnion.h"
#include "vellox/geometry/Point.h"

namespace plexa_core {

class DocumentRegularAction;

namespace paste_location_cases {
struct RecentClick {
  vellox::Point point;
  bool operator==(const RecentClick&) const = default;
};
struct RecentCopyOrPaste {
  plexa_model::GridRect boundingRect;
  bool operator==(const RecentCopyOrPaste&) const = default;
};
struct CurrentScrollRect {
  bool operator==(const CurrentScrollRect&) const = default;
};
struct Reset {
  std::string payloadIdentifier;
  bool operator==(const Reset&) const = default;
};
struct ChangeAfterClick {
  vellox::Point point;
  bool operator==(const ChangeAfterClick&) const = default;
};
struct ChangeAfterCopyOrPaste {
  plexa_model::GridRect boundingRect;
  bool operator==(const ChangeAfterCopyOrPaste&) const = default;
};
}  // namespace paste_location_cases

// Where the next paste lands: around the last click on the canvas, beside what was last copied
// or pasted, or in the middle of the visible part of the canvas.
class PasteLocationRule
    : public plexa_model::TaggedUnion<paste_location_cases::RecentClick, paste_location_cases::RecentCopyOrPaste,
                                      paste_location_cases::CurrentScrollRect> {
 public:
  using RecentClick = paste_location_cases::RecentClick;
  using RecentCopyOrPaste = paste_location_cases::RecentCopyOrPaste;
  using CurrentScrollRect = paste_location_cases::CurrentScrollRect;

  static PasteLocationRule recentClick(vellox::Point point) { return PasteLocationRule(RecentClick{point}); }
  static PasteLocationRule recentCopyOrPaste(plexa_model::GridRect boundingRect) {
    return PasteLocationRule(RecentCopyOrPaste{boundingRect});
  }
  static PasteLocationRule currentScrollRect() { return PasteLocationRule(CurrentScrollRect{}); }

  bool operator==(const PasteLocationRule& other) const { return sameCaseAndPayload(other); }

 private:
  using TaggedUnion::TaggedUnion;
};

struct PasteLocationState {
  PasteLocationRule currentRule = PasteLocationRule::currentScrollRect();
  // The clipboard payload the rule was last reset for: pasting the same payload again moves on
  // from the last paste instead of starting over.
  std::optional<std::string> recentResetPayloadIdentifier;

  // The visible part of the canvas, no payload.
  static PasteLocationState initial() { return PasteLocationState{}; }

  bool operator==(const PasteLocationState&) const = default;
};

// Changes the paste location rule.
class PasteLocationAction
    : public plexa_model::TaggedUnion<paste_location_cases::Reset, paste_location_cases::ChangeAfterClick,
                                      paste_location_cases::ChangeAfterCopyOrPaste> {
 public:
  using Reset = paste_location_cases::Reset;
  using ChangeAfterClick = paste_location_cases::ChangeAfterClick;
  using ChangeAfterCopyOrPaste = paste_location_cases::ChangeAfterCopyOrPaste;

  // Back to the visible part of the canvas, remembering the payload identifier.
  static PasteLocationAction reset(std::string payloadIdentifier) {
    return PasteLocationAction(Reset{std::move(payloadIdentifier)});
  }
  static PasteLocationAction changeAfterClick(vellox::Point point) {
    return PasteLocationAction(ChangeAfterClick{point});
  }
  static PasteLocationAction changeAfterCopyOrPaste(plexa_model::GridRect boundingRect) {
    return PasteLocationAction(ChangeAfterCopyOrPaste{boundingRect});
  }

  DocumentRegularAction wrapped() const;
  bool operator==(const PasteLocationAction& other) const { return sameCaseAndPayload(other); }

 private:
  using TaggedUnion::TaggedUnion;
};

// The state after the action: a reset stores its payload identifier, the two changes keep the
// stored one.
void applyPasteLocationAction(PasteLocationState& state, const PasteLocationAction& action);

}  // namespace plexa_core
