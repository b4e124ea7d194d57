#include "plexa_core/canvas/EditableTextInstance.h"

#include "plexa_core/canvas/CanvasObjectIdentifiers.h"
#include "toolwerk/DebugDescription.h"

namespace plexa_core {

namespace {

template <class Kind>
std::size_t editableTextIdentifierHash(const toolwerk::IdentifierOf<Kind>& identifier) {
  return std::hash<std::string>{}(identifier.rawIdentifier());
}

}  // namespace

vellox::CanvasObjectIdentifier EditableTextInstance::canvasObjectIdentifier() const {
  struct Naming {
    vellox::CanvasObjectIdentifier operator()(const ElementCaption& c) const {
      return canvas_object_identifier::element(c.elementIdentifier);
    }
    vellox::CanvasObjectIdentifier operator()(const RelationshipLabel& c) const {
      return canvas_object_identifier::relationshipLabel(c.labelIdentifier);
    }
    vellox::CanvasObjectIdentifier operator()(const ElementListItem& c) const {
      return canvas_object_identifier::element(c.elementIdentifier);
    }
    vellox::CanvasObjectIdentifier operator()(const RelationshipLabelInsertion&) const {
      return canvas_object_identifier::relationshipLabelInsertion();
    }
  };
  return std::visit(Naming{}, case_);
}

std::string_view EditableTextInstance::caseName() const {
  static constexpr std::string_view names[] = {"elementCaption", "relationshipLabel", "elementListItem",
                                               "relationshipLabelInsertion"};
  return names[case_.index()];
}

std::string EditableTextInstance::debugDescription() const {
  toolwerk::DebugDescriptionBuilder builder;
  builder.addLabelComponent("EditableTextInstance").addLabelComponent(caseName());
  if (const auto* c = getIf<ElementCaption>()) builder.addBodyComponent("elementIdentifier", c->elementIdentifier);
  if (const auto* c = getIf<RelationshipLabel>()) builder.addBodyComponent("labelIdentifier", c->labelIdentifier);
  if (const auto* c = getIf<ElementListItem>()) {
    builder.addBodyComponent("elementIdentifier", c->elementIdentifier)
        .addBodyComponent("listIndex", c->listIndex)
        .addBodyComponent("itemIndex", c->itemIndex);
  }
  return builder.build();
}

}  // namespace plexa_core

std::size_t std::hash<plexa_core::EditableTextInstance>::operator()(
    const plexa_core::EditableTextInstance& instance) const noexcept {
  using Instance = plexa_core::EditableTextInstance;
  std::size_t seed = std::hash<std::string_view>{}(instance.caseName());
  if (const auto* c = instance.getIf<Instance::ElementCaption>())
    seed ^= plexa_core::editableTextIdentifierHash(c->elementIdentifier) + 0x9e3779b9 + (seed << 6) + (seed >> 2);
  if (const auto* c = instance.getIf<Instance::RelationshipLabel>())
    seed ^= plexa_core::editableTextIdentifierHash(c->labelIdentifier) + 0x9e3779b9 + (seed << 6) + (seed >> 2);
  if (const auto* c = instance.getIf<Instance::ElementListItem>()) {
    seed ^= plexa_core::editableTextIdentifierHash(c->elementIdentifier) + 0x9e3779b9 + (seed << 6) + (seed >> 2);
    seed ^= std::hash<std::int64_t>{}(c->listIndex) + 0x9e3779b9 + (seed << 6) + (seed >> 2);
    seed ^= std::hash<std::int64_t>{}(c->itemIndex) + 0x9e3779b9 + (seed << 6) + (seed >> 2);
  }
  return seed;
}
