#include "plexa_core/store/PasteLocationState.h"

#include <type_traits>

namespace plexa_core {

void applyPasteLocationAction(PasteLocationState& state, const PasteLocationAction& action) {
  action.visit([&state](const auto& payload) {
    using Payload = std::remove_cvref_t<decltype(payload)>;
    if constexpr (std::is_same_v<Payload, PasteLocationAction::Reset>) {
      state.currentRule = PasteLocationRule::currentScrollRect();
      state.recentResetPayloadIdentifier = payload.payloadIdentifier;
    } else if constexpr (std::is_same_v<Payload, PasteLocationAction::ChangeAfterClick>) {
      state.currentRule = PasteLocationRule::recentClick(payload.point);
    } else {
      state.currentRule = PasteLocationRule::recentCopyOrPaste(payload.boundingRect);
    }
  });
}

}  // namespace plexa_core
