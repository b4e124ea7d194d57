#include "plexa_model/types/ElementTypeAttributes.h"

#include <algorithm>

#include "plexa_model/grid/GridRect.h"
#include "toolwerk/DebugDescription.h"

namespace plexa_model {

std::string_view toString(ElementShape shape) {
  switch (shape) {
    case ElementShape::rect: return "rect";
    case ElementShape::rounded: return "rounded";
    case ElementShape::pill: return "pill";
    case ElementShape::ellipse: return "ellipse";
    case ElementShape::diamond: return "diamond";
    case ElementShape::hexagon: return "hexagon";
    case ElementShape::octagon: return "octagon";
    case ElementShape::parallelogram: return "parallelogram";
    case ElementShape::doubled: return "doubled";
    case ElementShape::sheet: return "sheet";
    case ElementShape::stack: return "stack";
    case ElementShape::block: return "block";
  }
  return "";
}

std::string_view toString(ElementColorScheme colorScheme) {
  switch (colorScheme) {
    case ElementColorScheme::color0: return "color0";
    case ElementColorScheme::color1: return "color1";
    case ElementColorScheme::color2: return "color2";
    case ElementColorScheme::color3: return "color3";
    case ElementColorScheme::color4: return "color4";
    case ElementColorScheme::color5: return "color5";
    case ElementColorScheme::color6: return "color6";
    case ElementColorScheme::color7: return "color7";
    case ElementColorScheme::color8: return "color8";
  }
  return "";
}

std::string_view toString(ElementCaptionAlignment alignment) {
  switch (alignment) {
    case ElementCaptionAlignment::left: return "left";
    case ElementCaptionAlignment::center: return "center";
    case ElementCaptionAlignment::right: return "right";
  }
  return "";
}

SubGridRect captionFrame(ElementShape shape, const GridRect& forElementWithFrame) {
  SubGridRect frame(forElementWithFrame);
  // Frames too small for the insets (only a damaged document has them) get an empty caption
  // frame rather than a negative size.
  auto shrunk = [](SubGridScalar length, SubGridScalar by) { return std::max(length - by, SubGridScalar(0)); };
  switch (shape) {
    case ElementShape::doubled: return SubGridRect(frame.x() + 1, frame.y(), shrunk(frame.width(), 2), frame.height());
    case ElementShape::stack: return SubGridRect(frame.x(), frame.y(), shrunk(frame.width(), 1), shrunk(frame.height(), 1));
    case ElementShape::block:
      return SubGridRect(frame.x(), frame.y() + 1, shrunk(frame.width(), 1), shrunk(frame.height(), 1));
    default: return frame;
  }
}

std::string ElementCaptionStyle::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponentTypeIdentifierFor(*this)
      .addBodyComponent("fontOptions", fontOptions)
      .addBodyComponent("alignment", alignment)
      .build();
}

records::Record ElementCaptionStyle::makeRecord() const { return {{"fontOptions", fontOptions}, {"alignment", alignment}}; }

ElementCaptionStyle ElementCaptionStyle::fromRecord(const records::Record& record) {
  ObjectFontOptions fontOptions = record.decode<ObjectFontOptions>("fontOptions");
  ElementCaptionAlignment alignment = record.decode<ElementCaptionAlignment>("alignment");
  return {fontOptions, alignment};
}

std::string ElementTypeAttributes::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponentTypeIdentifierFor(*this)
      .addBodyComponent("shape", shape)
      .addBodyComponent("colorScheme", colorScheme)
      .addBodyComponent("captionStyle", captionStyle)
      .build();
}

records::Record ElementTypeAttributes::makeRecord() const {
  return {{"shape", shape}, {"colorScheme", colorScheme}, {"captionStyle", captionStyle}};
}

ElementTypeAttributes ElementTypeAttributes::fromRecord(const records::Record& record) {
  ElementShape shape = record.decode<ElementShape>("shape");
  ElementColorScheme colorScheme = record.decode<ElementColorScheme>("colorScheme");
  ElementCaptionStyle captionStyle = record.decode<ElementCaptionStyle>("captionStyle");
  return {shape, colorScheme, captionStyle};
}

}  // namespace plexa_model
