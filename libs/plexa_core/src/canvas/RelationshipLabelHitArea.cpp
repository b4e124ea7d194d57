#include "plexa_core/canvas/RelationshipLabelHitArea.h"

#include <optional>

#include "toolwerk/DebugDescription.h"
#include "vellox/scene/ComponentBuilders.h"
#include "vellox/scene/PrimitiveComponent.h"
#include "vellox/scene/ShapeFillSpan.h"

namespace plexa_core {

std::string RelationshipLabelHitArea::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponent("RelationshipLabelHitArea")
      .addBodyComponent("relationshipIdentifier", relationshipIdentifier)
      .addBodyComponent("labelIdentifier", labelIdentifier)
      .build();
}

std::string RelationshipLabelInsertionHitArea::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder().addLabelComponent("RelationshipLabelInsertionHitArea").build();
}

namespace {

vellox::RelativeComponent labelHitAreaBody(const RelationshipLabelHitAreaComponentLayout& layout,
                                           const RelationshipLabelAnyHitArea& hitArea) {
  const vellox::ShapeComponent invisible = vellox::rect(layout.size(), vellox::defaultShapeFillSpan, std::nullopt, std::nullopt);
  return std::visit([&](const auto& value) -> vellox::RelativeComponent { return vellox::hitArea(value, invisible); },
                    hitArea);
}

}  // namespace

RelationshipLabelHitAreaComponent::RelationshipLabelHitAreaComponent(RelationshipLabelHitAreaComponentLayout layout,
                                                                     RelationshipLabelAnyHitArea hitArea)
    : CustomComponentOf(labelHitAreaBody(layout, hitArea)),
      layout_(layout),
      hitArea_(std::move(hitArea)) {}

}  // namespace plexa_core
