#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "plexa_model/types/ObjectFontOptions.h"
#include "plexa_model/types/RawValueEnum.h"
#include "records/values/Record.h"

namespace plexa_model {

// The outline of an element. Raw values are stored in documents.
enum class ElementShape : std::int64_t {
  rect,
  rounded,
  pill,
  ellipse,
  diamond,
  hexagon,
  octagon,
  parallelogram,
  doubled,
  sheet,
  stack,
  block
};

// Selects one of the nine sets of element colours of a theme; nothing more.
enum class ElementColorScheme : std::int64_t { color0, color1, color2, color3, color4, color5, color6, color7, color8 };

enum class ElementCaptionAlignment : std::int64_t { left, center, right };

std::string_view toString(ElementShape shape);
std::string_view toString(ElementColorScheme colorScheme);
std::string_view toString(ElementCaptionAlignment alignment);

struct GridRect;
struct SubGridRect;

// The part of an element's frame, in half units, in which the caption is laid out: the whole
// frame, except that doubled elements keep off their side bars and stacks and blocks off their
// drawn depth.
SubGridRect captionFrame(ElementShape shape, const GridRect& forElementWithFrame);

constexpr std::int64_t recordEnumCaseCount(ElementShape) { return 12; }
constexpr std::int64_t recordEnumCaseCount(ElementColorScheme) { return 9; }
constexpr std::int64_t recordEnumCaseCount(ElementCaptionAlignment) { return 3; }

struct ElementCaptionStyle {
  static constexpr std::string_view debugTypeName = "ElementCaptionStyle";

  ObjectFontOptions fontOptions;
  ElementCaptionAlignment alignment = ElementCaptionAlignment::center;

  // No font options, centred.
  static const ElementCaptionStyle default_;

  constexpr bool operator==(const ElementCaptionStyle&) const = default;

  std::string debugDescription() const;
  records::Record makeRecord() const;
  static ElementCaptionStyle fromRecord(const records::Record& record);
};

inline constexpr ElementCaptionStyle ElementCaptionStyle::default_{};

// How every element of a type is drawn.
struct ElementTypeAttributes {
  static constexpr std::string_view debugTypeName = "ElementTypeAttributes";

  ElementShape shape = ElementShape::rect;
  ElementColorScheme colorScheme = ElementColorScheme::color7;
  ElementCaptionStyle captionStyle;

  // A rect of colour scheme 7 with the default caption style.
  static const ElementTypeAttributes default_;

  // Whether the user may choose the caption alignment: not for ellipses and diamonds, whose
  // captions are always centred.
  constexpr bool canSetAlignment() const { return shape != ElementShape::ellipse && shape != ElementShape::diamond; }

  // Brings the attributes back within the editing rules after an edit, given those before it:
  // italic and code exclude each other (the option just turned on wins), and shapes that
  // cannot take an alignment are centred.
  constexpr void validate(const ElementTypeAttributes& previous) {
    captionStyle.fontOptions.resolveItalicAndCode(previous.captionStyle.fontOptions);
    if (!canSetAlignment()) captionStyle.alignment = ElementCaptionAlignment::center;
  }

  constexpr bool operator==(const ElementTypeAttributes&) const = default;

  std::string debugDescription() const;
  // Read without applying any rule.
  records::Record makeRecord() const;
  static ElementTypeAttributes fromRecord(const records::Record& record);
};

inline constexpr ElementTypeAttributes ElementTypeAttributes::default_{};

}  // namespace plexa_model
