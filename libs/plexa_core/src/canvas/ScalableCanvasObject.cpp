#include "plexa_core/canvas/ScalableCanvasObject.h"

namespace plexa_core::canvas_content {

void setScaleContext(vellox::CanvasContent& content, const CanvasScaleContext& scaleContext,
                     const vellox::CanvasChangeToken& changeToken) {
  // A zoom touches every object: they are changed where they are stored, and an object no copy
  // of the content shares is rescaled in place instead of copied.
  content.changeEveryObject(changeToken, [&](vellox::AnyCanvasObject& object) {
    if (auto* unshared = dynamic_cast<ScalableCanvasObject*>(object.getIfUnshared())) {
      unshared->setScaleContext(scaleContext);
    } else if (const auto* scalable = dynamic_cast<const ScalableCanvasObject*>(&object.get())) {
      object = scalable->withScaleContext(scaleContext);
    }
  });
}

}  // namespace plexa_core::canvas_content
