#include "plexa_core/canvas/ScalableCanvasObject.h"

#include <vector>

namespace plexa_core::canvas_content {

void setScaleContext(vellox::CanvasContent& content, const CanvasScaleContext& scaleContext,
                     const vellox::CanvasChangeToken& changeToken) {
  // The identifier view is valid only while the content is unchanged, so the identifiers are
  // taken first.
  std::vector<vellox::CanvasObjectIdentifier> identifiers;
  for (const vellox::CanvasObjectIdentifier& identifier : content.orderedObjectIdentifiers())
    identifiers.push_back(identifier);
  for (const vellox::CanvasObjectIdentifier& identifier : identifiers) {
    content.changeUntypedObject(identifier, changeToken, [&](vellox::AnyCanvasObject& object) {
      if (const auto* scalable = dynamic_cast<const ScalableCanvasObject*>(&object.get()))
        object = scalable->withScaleContext(scaleContext);
    });
  }
}

}  // namespace plexa_core::canvas_content
