#include "plexa_core/store/DocumentZoomReduction.h"

#include <optional>
#include <type_traits>

#include "plexa_core/store/DocumentStateZoom.h"

namespace plexa_core {

void reduceZoomAction(DocumentState& state, const ZoomAction& action, const vellox::CanvasChangeToken& changeToken) {
  const CanvasZoom& zoom = state.canvasState.scale.zoom;
  const std::int64_t currentIndex = zoom.currentLevel.index;
  const CanvasZoom newZoom = action.visit([&](const auto& payload) {
    using Payload = std::remove_cvref_t<decltype(payload)>;
    if constexpr (std::is_same_v<Payload, ZoomAction::ZoomIn>)
      return zoom.changingLevel(currentIndex + 1, payload.focusPoint);
    else if constexpr (std::is_same_v<Payload, ZoomAction::ZoomOut>)
      return zoom.changingLevel(currentIndex - 1, payload.focusPoint);
    else if constexpr (std::is_same_v<Payload, ZoomAction::ZoomToLevel>)
      return zoom.changingLevel(payload.index, std::nullopt);
    else
      return zoom.changingLevel(zoom.levelScale.baseZoomLevel().index, std::nullopt);
  });
  // Also when nothing changed: the zoom commands are offered only when they change something.
  setZoom(state, newZoom, changeToken);
}

}  // namespace plexa_core
