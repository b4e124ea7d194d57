#include "plexa_core/store/SelectionActions.h"

#include <algorithm>
#include <vector>

#include "toolwerk/DebugDescription.h"

namespace plexa_core {

namespace {

// Sorted, so that a description does not depend on the order of a hashed set.
template <class Identifiers>
std::vector<std::string> sortedSelectionActionIdentifiers(const Identifiers& identifiers) {
  std::vector<std::string> raw;
  for (const auto& identifier : identifiers) raw.push_back(identifier.rawIdentifier());
  std::ranges::sort(raw);
  return raw;
}

}  // namespace

std::string SelectionAction::debugDescription() const {
  toolwerk::DebugDescriptionBuilder builder;
  builder.addLabelComponent("SelectionAction");
  if (is<Set>()) {
    const CanvasSelection& selection = as<Set>().selection;
    builder.addLabelComponent("set")
        .addBodyComponent("elements", sortedSelectionActionIdentifiers(selection.elementIdentifiers()))
        .addBodyComponent("relationships", sortedSelectionActionIdentifiers(selection.relationshipIdentifiers()));
  } else if (is<SameType>()) {
    builder.addLabelComponent("sameType").addBodyComponent("typeIdentifier", as<SameType>().typeIdentifier);
  } else if (is<Clear>()) {
    builder.addLabelComponent("clear");
  } else if (is<All>()) {
    builder.addLabelComponent("all");
  } else {
    builder.addLabelComponent("connectedObjects");
  }
  return builder.build();
}

std::string SelectionRectAction::debugDescription() const {
  toolwerk::DebugDescriptionBuilder builder;
  builder.addLabelComponent("SelectionRectAction");
  if (is<Insert>())
    builder.addLabelComponent("insert").addBodyComponent(as<Insert>().rect);
  else if (is<Update>())
    builder.addLabelComponent("update").addBodyComponent(as<Update>().rect);
  else
    builder.addLabelComponent("remove");
  return builder.build();
}

}  // namespace plexa_core
