#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "plexa_model/diagram/RelationshipEnd.h"
#include "plexa_model/types/ObjectFontOptions.h"
#include "plexa_model/types/RawValueEnum.h"
#include "records/values/Record.h"

namespace plexa_model {

enum class RelationshipLineStyle : std::int64_t { solid, dashed, dotted };

// The head drawn at one end of a relationship; `none` draws none.
enum class RelationshipHeadKind : std::int64_t {
  none,
  arrowOpen,
  arrowClosed,
  arrowFilled,
  diamond,
  diamondFilled,
  circle,
  circleFilled,
  rect,
  rectFilled,
  doubleArrow,
  halfArrow,
  bar,
  halfCircle,
  flippedArrow
};

std::string_view toString(RelationshipLineStyle lineStyle);
std::string_view toString(RelationshipHeadKind headKind);

constexpr std::int64_t recordEnumCaseCount(RelationshipLineStyle) { return 3; }
constexpr std::int64_t recordEnumCaseCount(RelationshipHeadKind) { return 15; }

// How the labels of a relationship type draw their captions.
struct RelationshipLabelStyle {
  static constexpr std::string_view debugTypeName = "RelationshipLabelStyle";

  ObjectFontOptions fontOptions;

  static const RelationshipLabelStyle default_;

  constexpr bool operator==(const RelationshipLabelStyle&) const = default;

  std::string debugDescription() const;
  records::Record makeRecord() const;
  static RelationshipLabelStyle fromRecord(const records::Record& record);
};

inline constexpr RelationshipLabelStyle RelationshipLabelStyle::default_{};

// How every relationship of a type is drawn.
struct RelationshipTypeAttributes {
  static constexpr std::string_view debugTypeName = "RelationshipTypeAttributes";

  RelationshipLineStyle lineStyle = RelationshipLineStyle::solid;
  RelationshipHeadKind sourceHeadKind = RelationshipHeadKind::none;
  RelationshipHeadKind targetHeadKind = RelationshipHeadKind::none;
  RelationshipLabelStyle labelStyle;

  // Solid, without heads, default label style.
  static const RelationshipTypeAttributes default_;

  constexpr RelationshipHeadKind headKind(RelationshipEnd atRelationshipEnd) const {
    return atRelationshipEnd == RelationshipEnd::source ? sourceHeadKind : targetHeadKind;
  }

  // Only the label font options have a rule (italic and code exclude each other); any pair of
  // heads and any line style go together.
  constexpr void validate(const RelationshipTypeAttributes& previous) {
    labelStyle.fontOptions.resolveItalicAndCode(previous.labelStyle.fontOptions);
  }

  constexpr bool operator==(const RelationshipTypeAttributes&) const = default;

  std::string debugDescription() const;
  // Read without applying any rule.
  records::Record makeRecord() const;
  static RelationshipTypeAttributes fromRecord(const records::Record& record);
};

inline constexpr RelationshipTypeAttributes RelationshipTypeAttributes::default_{};

}  // namespace plexa_model
