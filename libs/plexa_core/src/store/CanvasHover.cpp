#include "plexa_core/store/CanvasHover.h"

#include <type_traits>

namespace plexa_core {

std::string_view CanvasHover::caseName() const {
  return visit([](const auto& payload) -> std::string_view {
    using Payload = std::remove_cvref_t<decltype(payload)>;
    if constexpr (std::is_same_v<Payload, ElementHover>) return "element";
    else if constexpr (std::is_same_v<Payload, ElementHoverMenuButton>) return "elementHoverMenuButton";
    else if constexpr (std::is_same_v<Payload, ElementInteractiveAnchorHover>) return "elementInteractiveAnchor";
    else if constexpr (std::is_same_v<Payload, RelationshipHover>) return "relationship";
    else if constexpr (std::is_same_v<Payload, RelationshipLabelHover>) return "relationshipLabel";
    else return "none";
  });
}

}  // namespace plexa_core
