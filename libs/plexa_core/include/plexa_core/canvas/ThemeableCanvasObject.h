#pragma once

#include <memory>

#include "plexa_model/themes/ThemeValues.h"
#include "vellox/scene/CanvasObject.h"

namespace plexa_core {

// A canvas object drawn in the document theme's colours. A mixin beside vellox::CanvasObject,
// like ScalableCanvasObject, found by dynamic_cast. The values are held shared: one table per
// document, never one copy per object.
class ThemeableCanvasObject {
 public:
  virtual ~ThemeableCanvasObject() = default;

  virtual const plexa_model::ThemeValues& themeValues() const = 0;
  // Replaces the stored table and nothing else; a null table stops the program.
  virtual void setThemeValues(std::shared_ptr<const plexa_model::ThemeValues> themeValues) = 0;
  // A copy of the whole object with the table replaced, for
  // vellox::CanvasContent::changeUntypedObject.
  virtual vellox::AnyCanvasObject withThemeValues(std::shared_ptr<const plexa_model::ThemeValues> themeValues) const = 0;

 protected:
  ThemeableCanvasObject() = default;
  ThemeableCanvasObject(const ThemeableCanvasObject&) = default;
  ThemeableCanvasObject& operator=(const ThemeableCanvasObject&) = default;
};

namespace canvas_object_detail {
inline constexpr const char* nullSharedValueMessage = "A canvas object's shared value must not be null";
}  // namespace canvas_object_detail

}  // namespace plexa_core
