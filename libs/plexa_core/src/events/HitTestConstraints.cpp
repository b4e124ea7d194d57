#include "plexa_core/events/HitTestConstraints.h"

#include <typeindex>
#include <unordered_set>
#include <vector>

#include "plexa_core/canvas/CanvasLayers.h"
#include "plexa_core/canvas/ElementAttachmentOverlayFragmentMapComponent.h"
#include "plexa_core/canvas/ElementHitArea.h"
#include "plexa_core/canvas/ElementHoverMenuButton.h"
#include "plexa_core/canvas/ElementHoverMenuComponent.h"
#include "plexa_core/canvas/RelationshipHitArea.h"
#include "plexa_core/canvas/RelationshipLabelHitArea.h"

namespace plexa_core::hit_test_constraint {

const vellox::HitTestConstraint& pointerInteraction() {
  static const vellox::HitTestConstraint constraint(
      std::nullopt,
      std::vector<std::type_index>{typeid(ElementBodyHitArea), typeid(ElementHoverMenuButtonHitArea),
                                   typeid(RelationshipPartHitArea), typeid(RelationshipContourHitArea),
                                   typeid(RelationshipLabelHitArea), typeid(RelationshipLabelInsertionHitArea)});
  return constraint;
}

const vellox::HitTestConstraint& selectionRectInteraction() {
  static const vellox::HitTestConstraint constraint(
      std::unordered_set<vellox::CanvasLayer>{canvas_layer::elements, canvas_layer::relationships,
                                              canvas_layer::relationshipLabels},
      std::vector<std::type_index>{typeid(ElementBodyHitArea), typeid(RelationshipContourHitArea),
                                   typeid(RelationshipLabelHitArea)});
  return constraint;
}

const vellox::HitTestConstraint& elementAttachmentTriggerOnly() {
  static const vellox::HitTestConstraint constraint(
      std::unordered_set<vellox::CanvasLayer>{canvas_layer::elements},
      std::vector<std::type_index>{typeid(ElementAttachmentTriggerHitArea)});
  return constraint;
}

const vellox::HitTestConstraint& elementHoverMenuOnly() {
  static const vellox::HitTestConstraint constraint(std::unordered_set<vellox::CanvasLayer>{canvas_layer::interaction},
                                                    std::vector<std::type_index>{typeid(ElementHoverMenuHitArea)});
  return constraint;
}

const vellox::HitTestConstraint& elementAttachmentOverlayInteractiveAnchorsOnly() {
  static const vellox::HitTestConstraint constraint(
      std::unordered_set<vellox::CanvasLayer>{canvas_layer::interaction},
      std::vector<std::type_index>{typeid(ElementAttachmentOverlayInteractiveAnchorHitArea)});
  return constraint;
}

}  // namespace plexa_core::hit_test_constraint
