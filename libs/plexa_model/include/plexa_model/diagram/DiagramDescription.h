#pragma once

#include <string>

#include "plexa_model/diagram/Diagram.h"
#include "toolwerk/DebugDescription.h"

namespace plexa_model {

// One line for logs: "Diagram(boundingRect=…, elementsCount=…, relationshipsCount=…)". Labels
// are not counted.
std::string debugDescription(const Diagram& diagram);

// The palette's types and the objects with their references, for debugging: five children of a
// "Diagram" root (element types, relationship types, elements, relationships, attachments).
// Labels, captions, kinds and titles are left out.
toolwerk::TreeDescriptionNode treeDescriptionNode(const Diagram& diagram);

// The tree above as indented text.
std::string treeDescription(const Diagram& diagram);

}  // namespace plexa_model
