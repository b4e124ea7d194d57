#pragma once

#include <string_view>

#include "plexa_core/canvas/TypeEditorPreviewDimensions.h"
#include "plexa_model/themes/ThemeValues.h"
#include "vellox/geometry/Size.h"
#include "vellox/scene/CustomComponent.h"

namespace plexa_core {

// The dots of the preview strip, centred on a background of the given size: one tile with one
// dot, repeated by the renderer over the grid rectangle, so the tree stays the same few nodes
// at any width. With debug outlines on, a 1-point green outline of the grid lies under the dots.
// Theme colours are read while the tree is built and not kept.
class TypeEditorPreviewGridComponent : public vellox::CustomComponentOf<TypeEditorPreviewGridComponent> {
 public:
  static constexpr std::string_view debugTypeName = "TypeEditorPreviewGridComponent";

  TypeEditorPreviewGridComponent(const vellox::Size& backgroundSize, const TypeEditorPreviewGridDimensions& gridDimensions,
                                 bool showDebugRects, const plexa_model::ThemeValues& themeValues);

  const vellox::Size& backgroundSize() const { return backgroundSize_; }
  const TypeEditorPreviewGridDimensions& gridDimensions() const { return gridDimensions_; }
  bool showDebugRects() const { return showDebugRects_; }

 private:
  vellox::Size backgroundSize_;
  TypeEditorPreviewGridDimensions gridDimensions_;
  bool showDebugRects_;
};

// The preview strip's background layer: the canvas background colour, `width` by the strip's
// height, with the dotted grid centred over it (overhanging it where the grid takes a cell more
// than fits).
class TypeEditorPreviewBackgroundComponent : public vellox::CustomComponentOf<TypeEditorPreviewBackgroundComponent> {
 public:
  static constexpr std::string_view debugTypeName = "TypeEditorPreviewBackgroundComponent";

  TypeEditorPreviewBackgroundComponent(float width, const TypeEditorPreviewDimensions& dimensions, bool showDebugRects,
                                       const plexa_model::ThemeValues& themeValues);

  float width() const { return width_; }
  const TypeEditorPreviewDimensions& dimensions() const { return dimensions_; }
  bool showDebugRects() const { return showDebugRects_; }

 private:
  float width_;
  TypeEditorPreviewDimensions dimensions_;
  bool showDebugRects_;
};

}  // namespace plexa_core
