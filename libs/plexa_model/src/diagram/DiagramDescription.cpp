#include "plexa_model/diagram/DiagramDescription.h"

#include <utility>
#include <vector>

namespace plexa_model {

namespace {

using toolwerk::TreeDescriptionNode;

std::string attachmentSetText(const Element::AttachmentIdentifierSet& identifiers) {
  std::string text = "[";
  bool first = true;
  for (const auto& identifier : identifiers) {
    if (!first) text += ", ";
    first = false;
    text += identifier.rawIdentifier();
  }
  return text + "]";
}

TreeDescriptionNode leaf(std::string text) { return TreeDescriptionNode(std::move(text)); }

}  // namespace

std::string debugDescription(const Diagram& diagram) {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponent("Diagram")
      .addBodyComponent("boundingRect", diagram.boundingRect())
      .addBodyComponent("elementsCount", static_cast<std::int64_t>(diagram.data.elements->size()))
      .addBodyComponent("relationshipsCount", static_cast<std::int64_t>(diagram.data.relationships->size()))
      .build();
}

TreeDescriptionNode treeDescriptionNode(const Diagram& diagram) {
  TreeDescriptionNode elementTypes("elementTypes");
  for (const auto& [identifier, type] : *diagram.data.elementTypes)
    elementTypes.children.push_back(leaf(identifier.rawIdentifier()));

  TreeDescriptionNode relationshipTypes("relationshipTypes");
  for (const auto& [identifier, type] : *diagram.data.relationshipTypes)
    relationshipTypes.children.push_back(leaf(identifier.rawIdentifier()));

  TreeDescriptionNode elements("elements");
  for (const auto& [identifier, element] : *diagram.data.elements)
    elements.children.push_back(TreeDescriptionNode(
        identifier.rawIdentifier(),
        {leaf("type=" + element.typeIdentifier.rawIdentifier()),
         leaf("frame=" + toolwerk::debugText(element.geometry.frame)),
         leaf("attachments=" + attachmentSetText(element.attachmentIdentifiers))}));

  TreeDescriptionNode relationships("relationships");
  for (const auto& [identifier, relationship] : *diagram.data.relationships)
    relationships.children.push_back(TreeDescriptionNode(
        identifier.rawIdentifier(),
        {leaf("type=" + relationship.typeIdentifier.rawIdentifier()),
         leaf("source=" + relationship.sourceAttachmentIdentifier.rawIdentifier()),
         leaf("target=" + relationship.targetAttachmentIdentifier.rawIdentifier()),
         TreeDescriptionNode("route", relationship.geometry.route().treeDescriptionNode().children)}));

  TreeDescriptionNode attachments("attachments");
  for (const auto& [identifier, attachment] : *diagram.data.attachments)
    attachments.children.push_back(TreeDescriptionNode(
        identifier.rawIdentifier(), {leaf("relationship=" + attachment.relationshipIdentifier.rawIdentifier()),
                                     leaf("element=" + attachment.elementIdentifier.rawIdentifier())}));

  return TreeDescriptionNode("Diagram", {std::move(elementTypes), std::move(relationshipTypes), std::move(elements),
                                         std::move(relationships), std::move(attachments)});
}

std::string treeDescription(const Diagram& diagram) { return treeDescriptionNode(diagram).treeDescription(); }

}  // namespace plexa_model
