// Debug texts of the movement and duplication drags' steps and of the movement, duplication,
// paste and removal edits, as the store's log prints them. Hashed sets print in identifier
// order, the objects of a copied or pasted diagram in the diagram's order.

#include <string>
#include <string_view>
#include <vector>

#include "SortedDebugIdentifiers.h"
#include "plexa_core/store/DocumentActionDescriptions.h"
#include "plexa_model/diagram/DiagramDescription.h"
#include "toolwerk/DebugDescription.h"

namespace plexa_core {

namespace {

template <class Map>
std::vector<typename Map::key_type> diagramKeysInOrder(const Map& map) {
  std::vector<typename Map::key_type> keys;
  for (const auto& [identifier, value] : map) keys.push_back(identifier);
  return keys;
}

// "elementTypes", "relationshipTypes", "elements" and "relationships" of a copied or pasted
// diagram.
void addSubDiagramContent(toolwerk::DebugDescriptionBuilder& builder, const plexa_model::Diagram& subDiagram) {
  builder.addBodyComponent("elementTypes", diagramKeysInOrder(*subDiagram.data.elementTypes))
      .addBodyComponent("relationshipTypes", diagramKeysInOrder(*subDiagram.data.relationshipTypes))
      .addBodyComponent("elements", diagramKeysInOrder(*subDiagram.data.elements))
      .addBodyComponent("relationships", diagramKeysInOrder(*subDiagram.data.relationships));
}

// The drag steps share their case names.
template <class SessionAction>
std::string_view dragStepCaseName(const SessionAction& action) {
  if (action.template is<typename SessionAction::Begin>()) return "begin";
  if (action.template is<typename SessionAction::Update>()) return "update";
  return "finish";
}

}  // namespace

std::string_view toString(PasteActionIntent intent) {
  switch (intent) {
    case PasteActionIntent::paste: return "paste";
    case PasteActionIntent::duplicate: return "duplicate";
  }
  return {};
}

std::string_view toString(RemovalActionIntent intent) {
  switch (intent) {
    case RemovalActionIntent::delete_: return "delete";
    case RemovalActionIntent::cut: return "cut";
  }
  return {};
}

std::string debugDescription(const MovementSessionAction& action) {
  toolwerk::DebugDescriptionBuilder builder;
  builder.addLabelComponent("MovementSessionAction").addLabelComponent(dragStepCaseName(action));
  if (action.is<MovementSessionAction::Begin>()) {
    const MovementSessionAction::Begin& begin = action.as<MovementSessionAction::Begin>();
    builder.addBodyComponent("draggedElement", begin.identifierOfDraggedElement)
        .addBodyComponent("elements", sortedDebugIdentifiers(begin.elementIdentifiers));
  } else if (action.is<MovementSessionAction::Update>()) {
    builder.addBodyComponent("delta", action.as<MovementSessionAction::Update>().delta);
  }
  return builder.build();
}

std::string debugDescription(const DuplicationSessionAction& action) {
  toolwerk::DebugDescriptionBuilder builder;
  builder.addLabelComponent("DuplicationSessionAction").addLabelComponent(dragStepCaseName(action));
  if (action.is<DuplicationSessionAction::Begin>())
    builder.addBodyComponent("subDiagram",
                             plexa_model::debugDescription(action.as<DuplicationSessionAction::Begin>().subDiagram));
  else if (action.is<DuplicationSessionAction::Update>())
    builder.addBodyComponent("delta", action.as<DuplicationSessionAction::Update>().delta);
  return builder.build();
}

std::string debugDescription(const MovementAction& action) {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponent("MovementAction")
      .addBodyComponent("elements", sortedDebugIdentifiers(action.forwardSpecification.elementIdentifiers))
      .addBodyComponent("delta", action.forwardSpecification.delta)
      .build();
}

std::string debugDescription(const DuplicationDragSource& source) {
  toolwerk::DebugDescriptionBuilder builder;
  builder.addLabelComponent("DuplicationDragSource");
  if (source.is<DuplicationDragSource::Element>())
    builder.addLabelComponent("element").addBodyComponent(source.as<DuplicationDragSource::Element>().identifier);
  else
    builder.addLabelComponent("relationship")
        .addBodyComponent(source.as<DuplicationDragSource::Relationship>().identifier);
  return builder.build();
}

std::string debugDescription(const DuplicationAction& action) {
  toolwerk::DebugDescriptionBuilder builder;
  builder.addLabelComponent("DuplicationAction");
  addSubDiagramContent(builder, action.forwardSpecification.subDiagram);
  return builder.build();
}

std::string debugDescription(const PasteAction& action) {
  toolwerk::DebugDescriptionBuilder builder;
  builder.addLabelComponent("PasteAction").addBodyComponent("intent", action.intent);
  addSubDiagramContent(builder, action.forwardSpecification.subDiagram);
  return builder.build();
}

std::string debugDescription(const RemovalAction& action) {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponent("RemovalAction")
      .addBodyComponent("intent", action.intent)
      .addBodyComponent("elements", sortedDebugIdentifiers(action.forwardSpecification.elementIdentifiers))
      .addBodyComponent("relationships", sortedDebugIdentifiers(action.forwardSpecification.relationshipIdentifiers))
      .build();
}

}  // namespace plexa_core
