#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "toolwerk/DebugDescription.h"
#include "vellox/geometry/Ellipse.h"
#include "vellox/geometry/Path.h"
#include "vellox/geometry/Point.h"
#include "vellox/geometry/Rect.h"
#include "vellox/geometry/RoundedRect.h"
#include "vellox/geometry/Size.h"
#include "vellox/geometry/Vector.h"
#include "vellox/scene/FillStyle.h"
#include "vellox/scene/Image.h"
#include "vellox/scene/Mask.h"
#include "vellox/scene/Shadow.h"
#include "vellox/scene/StrokeStyle.h"
#include "vellox/scene/Text.h"
#include "vellox/scene/TextContainer.h"

namespace vellox {

// One drawing instruction. Operations form a tree through the nested lists of the grouping
// cases; each operation holds its payload in a shared immutable box, so copying an
// operation, or a list of them, never copies a subtree.
class RenderOperation {
 public:
  using Operations = std::vector<RenderOperation>;

  struct FillRect {
    Rect rect;
    FillStyle style;
    bool operator==(const FillRect&) const = default;
  };
  struct StrokeRect {
    Rect rect;
    StrokeStyle style;
    bool operator==(const StrokeRect&) const = default;
  };
  struct FillEllipse {
    vellox::Ellipse ellipse;
    FillStyle style;
    bool operator==(const FillEllipse&) const = default;
  };
  struct StrokeEllipse {
    vellox::Ellipse ellipse;
    StrokeStyle style;
    bool operator==(const StrokeEllipse&) const = default;
  };
  struct FillRoundedRect {
    vellox::RoundedRect roundedRect;
    FillStyle style;
    bool operator==(const FillRoundedRect&) const = default;
  };
  struct StrokeRoundedRect {
    vellox::RoundedRect roundedRect;
    StrokeStyle style;
    bool operator==(const StrokeRoundedRect&) const = default;
  };
  struct FillPath {
    vellox::Path path;
    FillStyle style;
    bool operator==(const FillPath&) const = default;
  };
  struct StrokePath {
    vellox::Path path;
    StrokeStyle style;
    bool operator==(const StrokePath&) const = default;
  };
  struct Text {
    vellox::Text text;
    Point position;
    TextContainer container;
    bool operator==(const Text&) const = default;
  };
  struct Image {
    vellox::Image image;
    Rect rect;
    bool operator==(const Image&) const = default;
  };
  struct TilePattern {
    Size tileSize;
    Rect rect;
    Operations operations;
    bool operator==(const TilePattern&) const = default;
  };
  struct Layer {
    Operations operations;
    bool operator==(const Layer&) const = default;
  };
  struct Alpha {
    double value;
    Operations operations;
    bool operator==(const Alpha&) const = default;
  };
  struct Shadow {
    vellox::Shadow shadow;
    Operations operations;
    bool operator==(const Shadow&) const = default;
  };
  struct Clip {
    vellox::Mask mask;
    Operations operations;
    bool operator==(const Clip&) const = default;
  };
  struct Translate {
    Vector delta;
    Operations operations;
    bool operator==(const Translate&) const = default;
  };
  struct Scale {
    float factor;
    Operations operations;
    bool operator==(const Scale&) const = default;
  };

  static RenderOperation fillRect(const Rect& rect, FillStyle style) { return make(FillRect{rect, std::move(style)}); }
  static RenderOperation strokeRect(const Rect& rect, StrokeStyle style) {
    return make(StrokeRect{rect, std::move(style)});
  }
  static RenderOperation fillEllipse(const vellox::Ellipse& ellipse, FillStyle style) {
    return make(FillEllipse{ellipse, std::move(style)});
  }
  static RenderOperation strokeEllipse(const vellox::Ellipse& ellipse, StrokeStyle style) {
    return make(StrokeEllipse{ellipse, std::move(style)});
  }
  static RenderOperation fillRoundedRect(const vellox::RoundedRect& roundedRect, FillStyle style) {
    return make(FillRoundedRect{roundedRect, std::move(style)});
  }
  static RenderOperation strokeRoundedRect(const vellox::RoundedRect& roundedRect, StrokeStyle style) {
    return make(StrokeRoundedRect{roundedRect, std::move(style)});
  }
  static RenderOperation fillPath(vellox::Path path, FillStyle style) {
    return make(FillPath{std::move(path), std::move(style)});
  }
  static RenderOperation strokePath(vellox::Path path, StrokeStyle style) {
    return make(StrokePath{std::move(path), std::move(style)});
  }
  static RenderOperation text(vellox::Text text, const Point& atPosition, TextContainer inContainer) {
    return make(Text{std::move(text), atPosition, std::move(inContainer)});
  }
  static RenderOperation image(vellox::Image image, const Rect& inRect) {
    return make(Image{std::move(image), inRect});
  }
  static RenderOperation tilePattern(const Size& tileSize, const Rect& inRect, Operations operations) {
    return make(TilePattern{tileSize, inRect, std::move(operations)});
  }
  static RenderOperation layer(Operations operations) { return make(Layer{std::move(operations)}); }
  static RenderOperation alpha(double value, Operations operations) {
    return make(Alpha{value, std::move(operations)});
  }
  static RenderOperation shadow(vellox::Shadow shadow, Operations operations) {
    return make(Shadow{std::move(shadow), std::move(operations)});
  }
  static RenderOperation clip(vellox::Mask mask, Operations operations) {
    return make(Clip{std::move(mask), std::move(operations)});
  }
  static RenderOperation translate(const Vector& delta, Operations operations) {
    return make(Translate{delta, std::move(operations)});
  }
  static RenderOperation scale(float factor, Operations operations) {
    return make(Scale{factor, std::move(operations)});
  }

  template <class Case>
  bool is() const {
    return value_->index == indexOf<Case>();
  }
  template <class Case>
  const Case& as() const {
    if (!is<Case>()) throw std::bad_variant_access();
    return static_cast<const Box<Case>&>(*value_).value;
  }
  template <class Case>
  const Case* getIf() const {
    return is<Case>() ? &static_cast<const Box<Case>&>(*value_).value : nullptr;
  }
  // Calls the visitor with the payload; every case's call gives the first case's result type.
  template <class Visitor>
  decltype(auto) visit(Visitor&& visitor) const {
    return visitCases(std::forward<Visitor>(visitor), std::make_index_sequence<std::variant_size_v<Value>>());
  }
  std::size_t caseIndex() const { return value_->index; }
  std::string_view caseName() const;

  // The nested operations of a grouping case; empty for the drawing cases.
  const Operations& operations() const;

  // The case name and payload, never the nested operations: alpha(alpha=0.5), layer(layer).
  std::string debugDescription() const;
  // This operation's text with the nested operations as children.
  toolwerk::TreeDescriptionNode treeDescriptionNode() const;

  // Same case and equal payloads, nested lists element by element. Compared by value even when
  // both share one box, so a NaN payload stays unequal to itself, as floats are.
  bool operator==(const RenderOperation& other) const;

 private:
  // The cases, in the order of their indexes; never held as a value.
  using Value = std::variant<FillRect, StrokeRect, FillEllipse, StrokeEllipse, FillRoundedRect, StrokeRoundedRect,
                             FillPath, StrokePath, Text, Image, TilePattern, Layer, Alpha, Shadow, Clip, Translate,
                             Scale>;

  // Each payload in a box of its own size: a translation or a clip is a few dozen bytes, where a
  // box the size of the largest case (a text's) took four hundred for every operation.
  struct CaseIndex {
    std::uint8_t index;
  };
  template <class Case>
  struct Box final : CaseIndex {
    explicit Box(Case payload) : CaseIndex{static_cast<std::uint8_t>(indexOf<Case>())}, value(std::move(payload)) {}
    Case value;
  };

  template <class Case>
  static constexpr std::size_t indexOf() {
    return []<std::size_t... I>(std::index_sequence<I...>) {
      std::size_t found = 0;
      ((std::is_same_v<Case, std::variant_alternative_t<I, Value>> ? (found = I, true) : false) || ...);
      return found;
    }(std::make_index_sequence<std::variant_size_v<Value>>());
  }

  template <std::size_t I, class Visitor, class Result>
  static Result visitCase(Visitor&& visitor, const CaseIndex& box) {
    return std::invoke(std::forward<Visitor>(visitor),
                       static_cast<const Box<std::variant_alternative_t<I, Value>>&>(box).value);
  }
  template <class Visitor, std::size_t... I>
  decltype(auto) visitCases(Visitor&& visitor, std::index_sequence<I...>) const {
    using Result = std::invoke_result_t<Visitor, const std::variant_alternative_t<0, Value>&>;
    static constexpr Result (*cases[])(Visitor&&, const CaseIndex&) = {&visitCase<I, Visitor, Result>...};
    return cases[value_->index](std::forward<Visitor>(visitor), *value_);
  }

  template <class Case>
  static RenderOperation make(Case value) {
    return RenderOperation(std::make_shared<const Box<Case>>(std::move(value)));
  }
  explicit RenderOperation(std::shared_ptr<const CaseIndex> value) : value_(std::move(value)) {}

  std::shared_ptr<const CaseIndex> value_;
};

}  // namespace vellox
