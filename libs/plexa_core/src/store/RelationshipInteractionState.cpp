#include "plexa_core/store/RelationshipInteractionState.h"

#include <type_traits>

#include "toolwerk/DebugDescription.h"

namespace plexa_core {

std::string_view RelationshipInteractionHighlightState::caseName() const {
  return visit([](const auto& payload) -> std::string_view {
    using Case = std::decay_t<decltype(payload)>;
    if constexpr (std::is_same_v<Case, DragAdjustment>) return "dragAdjustment";
    if constexpr (std::is_same_v<Case, DragReattachment>) return "dragReattachment";
    if constexpr (std::is_same_v<Case, DragAttachedElement>) return "dragAttachedElement";
    if constexpr (std::is_same_v<Case, None>) return "none";
    if constexpr (std::is_same_v<Case, Hover>) return "hover";
  });
}

std::string RelationshipInteractionHighlightState::debugDescription() const {
  toolwerk::DebugDescriptionBuilder builder;
  builder.addLabelComponent(caseName());
  visit([&](const auto& payload) {
    using Case = std::decay_t<decltype(payload)>;
    if constexpr (std::is_same_v<Case, DragAdjustment>) {
      builder.addBodyComponent("highlight", payload.highlight.debugDescription());
    } else if constexpr (std::is_same_v<Case, DragReattachment>) {
      builder.addBodyComponent("highlight", payload.highlight ? payload.highlight->debugDescription() : "nil");
    } else if constexpr (std::is_same_v<Case, DragAttachedElement>) {
      std::string paths = "nil";
      if (payload.collapsedPaths) {
        paths = "[";
        for (std::size_t index = 0; index < payload.collapsedPaths->size(); ++index)
          paths += (index == 0 ? "" : ", ") + (*payload.collapsedPaths)[index].debugDescription();
        paths += "]";
      }
      builder.addBodyComponent("collapsedPaths", paths);
    }
  });
  return builder.build();
}

std::string RelationshipInteractionState::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponent("RelationshipInteractionState")
      .addBodyComponent("isSelected", isSelected)
      .addBodyComponent("highlightState", highlightState.debugDescription())
      .build();
}

}  // namespace plexa_core
