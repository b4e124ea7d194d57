#include "plexa_core/store/RelationshipLabelInteractionState.h"

#include <type_traits>

#include "toolwerk/DebugDescription.h"

namespace plexa_core {

std::string_view RelationshipLabelInteractionHighlightState::caseName() const {
  return visit([](const auto& payload) -> std::string_view {
    using Case = std::decay_t<decltype(payload)>;
    if constexpr (std::is_same_v<Case, RelatedInteraction>) return "relatedInteraction";
    if constexpr (std::is_same_v<Case, None>) return "none";
    if constexpr (std::is_same_v<Case, Movement>) return "movement";
    if constexpr (std::is_same_v<Case, Editing>) return "editing";
  });
}

std::string RelationshipLabelInteractionHighlightState::debugDescription() const {
  toolwerk::DebugDescriptionBuilder builder;
  builder.addLabelComponent(caseName());
  if (is<RelatedInteraction>())
    builder.addBodyComponent("coveredByDragHandle", as<RelatedInteraction>().coveredByDragHandle);
  return builder.build();
}

std::string RelationshipLabelInteractionState::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponent("RelationshipLabelInteractionState")
      .addBodyComponent("isSelected", isSelected)
      .addBodyComponent("isHovered", isHovered)
      .addBodyComponent("highlightState", highlightState.debugDescription())
      .build();
}

}  // namespace plexa_core
