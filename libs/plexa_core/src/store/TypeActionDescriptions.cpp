// Debug texts of the type edits and of the palette customization, as the store's log and the
// debug menu print them.

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "SortedDebugIdentifiers.h"
#include "plexa_core/store/TypeUndoableActions.h"
#include "toolwerk/DebugDescription.h"

namespace plexa_core {
namespace {

// A creation names the first type of its kind it inserts, or nothing when it inserts none.
template <class Specification>
std::string typeCreationDescription(std::string_view typeName, const std::vector<Specification>& specifications) {
  toolwerk::DebugDescriptionBuilder builder;
  builder.addLabelComponent(typeName);
  if (!specifications.empty())
    builder.addBodyComponent("identifier", specifications.front().identifier)
        .addBodyComponent("values", specifications.front().values);
  return builder.build();
}

template <class ForwardSpecification>
std::string typeChangeDescription(std::string_view typeName, const ForwardSpecification& forward) {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponent(typeName)
      .addBodyComponent("identifier", forward.typeIdentifier)
      .addBodyComponent("values", forward.values)
      .build();
}

}  // namespace

std::string ElementTypeCreateAction::debugDescription() const {
  return typeCreationDescription("ElementTypeCreateAction", forwardSpecification.elementTypeSpecifications);
}

std::string RelationshipTypeCreateAction::debugDescription() const {
  return typeCreationDescription("RelationshipTypeCreateAction", forwardSpecification.relationshipTypeSpecifications);
}

std::string ElementTypeChangeAction::debugDescription() const {
  return typeChangeDescription("ElementTypeChangeAction", forwardSpecification);
}

std::string RelationshipTypeChangeAction::debugDescription() const {
  return typeChangeDescription("RelationshipTypeChangeAction", forwardSpecification);
}

std::string ElementSetTypeAction::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponent("ElementSetTypeAction")
      .addBodyComponent("type", forwardSpecification.typeIdentifier)
      .addBodyComponent("elements", sortedDebugIdentifiers(forwardSpecification.elementIdentifiers))
      .build();
}

std::string RelationshipSetTypeAction::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponent("RelationshipSetTypeAction")
      .addBodyComponent("type", forwardSpecification.typeIdentifier)
      .addBodyComponent("relationships", sortedDebugIdentifiers(forwardSpecification.relationshipIdentifiers))
      .build();
}

std::string PaletteCustomizationAction::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponent("PaletteCustomizationAction")
      .addBodyComponent("palette", forwardSpecification.palette)
      .build();
}

}  // namespace plexa_core
