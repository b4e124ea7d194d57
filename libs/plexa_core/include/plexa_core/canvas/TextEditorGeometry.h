#pragma once

#include <string>

#include "vellox/geometry/Point.h"
#include "vellox/geometry/Rect.h"
#include "vellox/geometry/Translatable.h"
#include "vellox/geometry/Vector.h"
#include "vellox/scene/Text.h"
#include "vellox/scene/TextContainer.h"

namespace plexa_core {

// Where and at which zoom the in-place text editor lies over the canvas: the text is laid out
// in `baseContainer` at the base zoom level and drawn scaled by `scaleFactor`, so that editing
// breaks lines exactly as drawing does.
struct TextEditorGeometry : vellox::TranslatableDefaults<TextEditorGeometry> {
  // The text's box at the current zoom, canvas coordinates (view coordinates once converted):
  // baseContainer's size times scaleFactor, at the component's position.
  vellox::Rect scaledFrame;
  vellox::TextContainer baseContainer;
  float scaleFactor;

  TextEditorGeometry(vellox::Rect scaledFrame, vellox::TextContainer baseContainer, float scaleFactor)
      : scaledFrame(scaledFrame), baseContainer(std::move(baseContainer)), scaleFactor(scaleFactor) {}

  // Moves the frame only.
  TextEditorGeometry translated(const vellox::Vector& delta) const {
    return TextEditorGeometry(scaledFrame.translated(delta), baseContainer, scaleFactor);
  }

  // Tested in the container's own (base) space.
  bool contains(const vellox::Point& point) const;

  // The frame grown to whole-number edges, for the editor view. The container grows with it
  // (its inset grows as much, so the text area keeps its size): a container shrunk while the
  // frame grows could wrap a caption the canvas draws on one line.
  TextEditorGeometry makeIntegral() const;

  bool operator==(const TextEditorGeometry& other) const {
    return scaledFrame == other.scaledFrame && baseContainer == other.baseContainer &&
           scaleFactor == other.scaleFactor;
  }
  std::string debugDescription() const;
};

// What the in-place editor needs of an editable text the canvas draws: the text and where it
// lies.
struct TextEditorParameters {
  vellox::Text text;
  TextEditorGeometry geometry;

  bool operator==(const TextEditorParameters&) const = default;
};

}  // namespace plexa_core
