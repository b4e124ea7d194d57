#include "plexa_model/diagram/DiagramError.h"

#include <array>
#include <concepts>

#include "toolwerk/DebugDescription.h"
#include "toolwerk/FatalError.h"

namespace plexa_model {

namespace {

constexpr std::array<std::string_view, std::variant_size_v<DiagramError::Case>> caseNames = {
    "paletteCustomizationInvalidTypesRemoval",
    "subDiagramInsertionIncompatibleTypes",
    "elementTypeAlreadyExists",
    "elementTypeMissing",
    "elementTypeInsertionAtInvalidIndex",
    "relationshipTypeAlreadyExists",
    "relationshipTypeMissing",
    "relationshipTypeInsertionAtInvalidIndex",
    "elementAlreadyExists",
    "elementMissing",
    "elementMissingAtIndex",
    "elementInsertionAtInvalidIndex",
    "relationshipAlreadyExists",
    "relationshipMissing",
    "relationshipMissingAtIndex",
    "relationshipInsertionAtInvalidIndex",
    "attachmentAlreadyExists",
    "attachmentMissing",
    "relationshipLabelAlreadyExists",
    "relationshipLabelAlreadyPresentAtPosition",
    "relationshipLabelMissing",
    "relationshipLabelMissingAtIndex",
    "relationshipLabelInsertionAtInvalidIndex",
    "orderChangeFailure",
    "subDiagramInsertionInconsistentContent",
};

}  // namespace

void DiagramError::failOnWrongCase() { toolwerk::fatalError__impossibleCase(); }

std::string_view DiagramError::caseName() const { return caseNames[case_.index()]; }

std::string DiagramError::debugDescription() const {
  toolwerk::DebugDescriptionBuilder builder;
  builder.addLabelComponentTypeIdentifierFor(*this).addLabelComponentEnumCaseFor(*this);
  visit([&](const auto& payload) {
    using Payload = std::decay_t<decltype(payload)>;
    if constexpr (requires { payload.elementTypeIdentifiers; }) {
      builder.addBodyComponent("elementTypeIdentifiers", payload.elementTypeIdentifiers)
          .addBodyComponent("relationshipTypeIdentifiers", payload.relationshipTypeIdentifiers);
    } else if constexpr (requires { payload.position; }) {
      builder.addBodyComponent("relationshipIdentifier", payload.relationshipIdentifier)
          .addBodyComponent("position", payload.position);
    } else if constexpr (requires { payload.index; }) {
      builder.addBodyComponent(payload.index);
    } else if constexpr (requires { payload.identifier; }) {
      builder.addBodyComponent(payload.identifier);
    } else if constexpr (requires { payload.message; }) {
      builder.addBodyComponent("message", payload.message);
    } else {
      static_assert(std::same_as<Payload, OrderChangeFailure>);
    }
  });
  return builder.build();
}

}  // namespace plexa_model
