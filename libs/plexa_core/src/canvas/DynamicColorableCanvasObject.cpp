#include "plexa_core/canvas/DynamicColorableCanvasObject.h"

#include <utility>
#include <vector>

#include "toolwerk/FatalError.h"

namespace plexa_core::canvas_content {

void setDynamicColorSet(vellox::CanvasContent& content, std::shared_ptr<const DynamicColorSet> dynamicColorSet,
                        const vellox::CanvasChangeToken& changeToken) {
  toolwerk::precondition(dynamicColorSet != nullptr, canvas_object_detail::nullSharedValueMessage);
  // The identifier view is valid only while the content is unchanged, so the identifiers are
  // taken first.
  std::vector<vellox::CanvasObjectIdentifier> identifiers;
  for (const vellox::CanvasObjectIdentifier& identifier : content.orderedObjectIdentifiers())
    identifiers.push_back(identifier);
  for (const vellox::CanvasObjectIdentifier& identifier : identifiers) {
    content.changeUntypedObject(identifier, changeToken, [&](vellox::AnyCanvasObject& object) {
      if (const auto* colorable = dynamic_cast<const DynamicColorableCanvasObject*>(&object.get()))
        object = colorable->withDynamicColorSet(dynamicColorSet);
    });
  }
}

}  // namespace plexa_core::canvas_content
