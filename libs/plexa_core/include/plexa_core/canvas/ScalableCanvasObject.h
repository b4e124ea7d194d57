#pragma once

#include "plexa_core/canvas/CanvasScaleContext.h"
#include "vellox/scene/CanvasContent.h"
#include "vellox/scene/CanvasObject.h"

namespace plexa_core {

// A canvas object whose drawing depends on the zoom. A mixin beside vellox::CanvasObject (an
// adopter derives from both), found by dynamic_cast, so that the store can rescale objects
// without knowing their types. The property is the adopter's stored field: writing it changes
// nothing else.
class ScalableCanvasObject {
 public:
  virtual ~ScalableCanvasObject() = default;

  virtual const CanvasScaleContext& scaleContext() const = 0;
  virtual void setScaleContext(SharedCanvasScaleContext scaleContext) = 0;
  // A copy of the whole object with the scale context replaced, for
  // vellox::CanvasContent::changeUntypedObject.
  virtual vellox::AnyCanvasObject withScaleContext(SharedCanvasScaleContext scaleContext) const = 0;

 protected:
  ScalableCanvasObject() = default;
  ScalableCanvasObject(const ScalableCanvasObject&) = default;
  ScalableCanvasObject& operator=(const ScalableCanvasObject&) = default;
};

namespace canvas_content {

// Stamps every object of the content with the token, whatever its type, and hands the scale
// context to those that are scalable: after a zoom the whole scene is rebuilt, even when the
// level did not change. The content is changed in place: an object that no copy of the content
// shares is rescaled where it is, a shared one is copied once.
void setScaleContext(vellox::CanvasContent& content, const CanvasScaleContext& scaleContext,
                     const vellox::CanvasChangeToken& changeToken);

}  // namespace canvas_content

}  // namespace plexa_core
