#include "plexa_core/canvas/CanvasObjectIdentifiers.h"

#include <string>

namespace plexa_core::canvas_object_identifier {

const vellox::CanvasObjectIdentifier& elementHoverMenu() {
  static const vellox::CanvasObjectIdentifier identifier("elementHoverMenu");
  return identifier;
}

const vellox::CanvasObjectIdentifier& elementAttachmentOverlay() {
  static const vellox::CanvasObjectIdentifier identifier("elementAttachmentOverlay");
  return identifier;
}

const vellox::CanvasObjectIdentifier& selectionRect() {
  static const vellox::CanvasObjectIdentifier identifier("selectionRect");
  return identifier;
}

const vellox::CanvasObjectIdentifier& relationshipHandle() {
  static const vellox::CanvasObjectIdentifier identifier("relationshipHandle");
  return identifier;
}

const vellox::CanvasObjectIdentifier& relationshipSourceHoverPreview() {
  static const vellox::CanvasObjectIdentifier identifier("relationshipSourceHoverPreview");
  return identifier;
}

const vellox::CanvasObjectIdentifier& elementPreview() {
  static const vellox::CanvasObjectIdentifier identifier("elementPreview");
  return identifier;
}

const vellox::CanvasObjectIdentifier& relationshipPreview() {
  static const vellox::CanvasObjectIdentifier identifier("relationshipPreview");
  return identifier;
}

const vellox::CanvasObjectIdentifier& subDiagramPreview() {
  static const vellox::CanvasObjectIdentifier identifier("subDiagramPreview");
  return identifier;
}

const vellox::CanvasObjectIdentifier& relationshipLabelInsertion() {
  static const vellox::CanvasObjectIdentifier identifier("relationshipLabelInsertion");
  return identifier;
}

vellox::CanvasObjectIdentifier element(const toolwerk::IdentifierOf<plexa_model::Element>& elementIdentifier) {
  return vellox::CanvasObjectIdentifier::joined("element_", elementIdentifier.rawIdentifier());
}

vellox::CanvasObjectIdentifier relationship(
    const toolwerk::IdentifierOf<plexa_model::Relationship>& relationshipIdentifier) {
  return vellox::CanvasObjectIdentifier::joined("relationship_", relationshipIdentifier.rawIdentifier());
}

vellox::CanvasObjectIdentifier relationshipLabel(
    const toolwerk::IdentifierOf<plexa_model::RelationshipLabel>& labelIdentifier) {
  return vellox::CanvasObjectIdentifier::joined("relationshipLabel_", labelIdentifier.rawIdentifier());
}

}  // namespace plexa_core::canvas_object_identifier
