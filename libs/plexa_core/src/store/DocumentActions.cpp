#include "plexa_core/store/DocumentActions.h"

#include <type_traits>

namespace plexa_core {

void applyCursorAction(CursorState& state, const CursorAction& action) {
  action.visit([&state](const auto& payload) {
    using Payload = std::remove_cvref_t<decltype(payload)>;
    if constexpr (std::is_same_v<Payload, CursorAction::SetBase>)
      state.baseCursor = payload.cursor;
    else if constexpr (std::is_same_v<Payload, CursorAction::SetMomentary>)
      state.momentaryCursor = payload.cursor;
    else if constexpr (std::is_same_v<Payload, CursorAction::ResetBase>)
      state.baseCursor = Cursor::default_();
    else
      state.momentaryCursor.reset();
  });
}

}  // namespace plexa_core
