#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <new>
#include <string>
#include <span>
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

class RenderOperationList;

// One drawing instruction. Operations form a tree through the nested lists of the grouping
// cases. An operation is a handle to an immutable payload that all its copies share, so copying
// an operation, or a list of them, never copies a subtree.
class RenderOperation {
 public:
  using Operations = RenderOperationList;

  struct FillRect;
  struct StrokeRect;
  struct FillEllipse;
  struct StrokeEllipse;
  struct FillRoundedRect;
  struct StrokeRoundedRect;
  struct FillPath;
  struct StrokePath;
  struct Text;
  struct Image;
  struct TilePattern;
  struct Layer;
  struct Alpha;
  struct Shadow;
  struct Clip;
  struct Translate;
  struct Scale;

  static RenderOperation fillRect(const Rect& rect, FillStyle style);
  static RenderOperation strokeRect(const Rect& rect, StrokeStyle style);
  static RenderOperation fillEllipse(const vellox::Ellipse& ellipse, FillStyle style);
  static RenderOperation strokeEllipse(const vellox::Ellipse& ellipse, StrokeStyle style);
  static RenderOperation fillRoundedRect(const vellox::RoundedRect& roundedRect, FillStyle style);
  static RenderOperation strokeRoundedRect(const vellox::RoundedRect& roundedRect, StrokeStyle style);
  static RenderOperation fillPath(vellox::Path path, FillStyle style);
  static RenderOperation strokePath(vellox::Path path, StrokeStyle style);
  static RenderOperation text(vellox::Text text, const Point& atPosition, TextContainer inContainer);
  static RenderOperation image(vellox::Image image, const Rect& inRect);
  static RenderOperation tilePattern(const Size& tileSize, const Rect& inRect, Operations operations);
  static RenderOperation layer(Operations operations);
  static RenderOperation alpha(double value, Operations operations);
  static RenderOperation shadow(vellox::Shadow shadow, Operations operations);
  static RenderOperation clip(vellox::Mask mask, Operations operations);
  static RenderOperation translate(const Vector& delta, Operations operations);
  static RenderOperation scale(float factor, Operations operations);

  RenderOperation(const RenderOperation& other) noexcept : node_(other.node_) { retain(node_); }
  RenderOperation(RenderOperation&& other) noexcept : node_(other.node_) { other.node_ = nullptr; }
  RenderOperation& operator=(const RenderOperation& other) noexcept {
    retain(other.node_);
    release(node_);
    node_ = other.node_;
    return *this;
  }
  RenderOperation& operator=(RenderOperation&& other) noexcept {
    if (this != &other) {
      release(node_);
      node_ = other.node_;
      other.node_ = nullptr;
    }
    return *this;
  }
  ~RenderOperation() { release(node_); }

  template <class Case>
  bool is() const {
    return node_->index == indexOf<Case>();
  }
  template <class Case>
  const Case& as() const {
    if (!is<Case>()) throw std::bad_variant_access();
    return static_cast<const Box<Case>&>(*node_).value;
  }
  template <class Case>
  const Case* getIf() const {
    return is<Case>() ? &static_cast<const Box<Case>&>(*node_).value : nullptr;
  }
  // Calls the visitor with the payload; every case's call gives the first case's result type.
  template <class Visitor>
  decltype(auto) visit(Visitor&& visitor) const {
    return visitCases(std::forward<Visitor>(visitor), std::make_index_sequence<std::variant_size_v<Value>>());
  }
  std::size_t caseIndex() const { return node_->index; }
  // The index `caseIndex` gives for operations of `Case`.
  template <class Case>
  static constexpr std::size_t caseIndexOf() {
    return indexOf<Case>();
  }
  std::string_view caseName() const;

  // The nested operations of a grouping case; empty for the drawing cases.
  const Operations& operations() const;

  // The case name and payload, never the nested operations: alpha(alpha=0.5), layer(layer).
  std::string debugDescription() const;
  // This operation's text with the nested operations as children.
  toolwerk::TreeDescriptionNode treeDescriptionNode() const;

  // Same case and equal payloads, nested lists element by element. Compared by value even when
  // both share one payload, so a NaN payload stays unequal to itself, as floats are.
  bool operator==(const RenderOperation& other) const;

 private:
  friend class RenderOperationList;

  // The cases, in the order of their indexes; never held as a value.
  using Value = std::variant<FillRect, StrokeRect, FillEllipse, StrokeEllipse, FillRoundedRect, StrokeRoundedRect,
                             FillPath, StrokePath, Text, Image, TilePattern, Layer, Alpha, Shadow, Clip, Translate,
                             Scale>;

  // Each payload in a heap block of its own size, behind a count of the handles to it: a
  // translation or a clip takes a few dozen bytes, where a block the size of the largest case
  // (a text's) took four hundred for every operation. The count is the block's own, so a handle
  // is one pointer.
  struct Node {
    mutable std::atomic<std::uint32_t> references;
    std::uint8_t index;
  };
  template <class Case>
  struct Box final : Node {
    explicit Box(Case payload) : Node{{1}, static_cast<std::uint8_t>(indexOf<Case>())}, value(std::move(payload)) {}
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
  static Result visitCase(Visitor&& visitor, const Node& node) {
    return std::invoke(std::forward<Visitor>(visitor),
                       static_cast<const Box<std::variant_alternative_t<I, Value>>&>(node).value);
  }
  template <class Visitor, std::size_t... I>
  decltype(auto) visitCases(Visitor&& visitor, std::index_sequence<I...>) const {
    using Result = std::invoke_result_t<Visitor, const std::variant_alternative_t<0, Value>&>;
    static constexpr Result (*cases[])(Visitor&&, const Node&) = {&visitCase<I, Visitor, Result>...};
    return cases[node_->index](std::forward<Visitor>(visitor), *node_);
  }

  template <class Case>
  static RenderOperation make(Case value) {
    return RenderOperation(new Box<Case>(std::move(value)));
  }
  // A handle to nothing: only what a list keeps in its unused inline place and what a move leaves.
  RenderOperation() noexcept : node_(nullptr) {}
  explicit RenderOperation(const Node* node) noexcept : node_(node) {}

  static void retain(const Node* node) noexcept {
    if (node != nullptr) node->references.fetch_add(1, std::memory_order_relaxed);
  }
  static void release(const Node* node) noexcept {
    if (node != nullptr && node->references.fetch_sub(1, std::memory_order_acq_rel) == 1) destroy(node);
  }
  // Deletes the payload's block as the box of its case.
  static void destroy(const Node* node) noexcept;

  const Node* node_;
};

// The operations a grouping operation holds, in order; fixed once made. Most grouping operations
// hold one (a component's translation around its clip, the clip around its content), and that one
// is kept in the list itself, so a wrapper is one heap block, its payload's, not two. Longer lists
// take a block of exactly their length. The list is one word, so a translation's payload is three.
class RenderOperationList {
 public:
  using value_type = RenderOperation;
  using size_type = std::size_t;
  using difference_type = std::ptrdiff_t;
  using reference = const RenderOperation&;
  using const_reference = const RenderOperation&;
  using pointer = const RenderOperation*;
  using const_pointer = const RenderOperation*;
  using iterator = const RenderOperation*;
  using const_iterator = const RenderOperation*;

  RenderOperationList() noexcept = default;
  RenderOperationList(std::initializer_list<RenderOperation> operations)
      : RenderOperationList(operations.begin(), operations.size()) {}
  // Takes the operations over; only their handles move.
  RenderOperationList(std::vector<RenderOperation>&& operations);
  // Copies of the handles.
  RenderOperationList(const std::vector<RenderOperation>& operations)
      : RenderOperationList(operations.data(), operations.size()) {}
  // A copy of the handles: a list made from a list of another kind is spelled out.
  explicit RenderOperationList(std::span<const RenderOperation> operations)
      : RenderOperationList(operations.data(), operations.size()) {}
  RenderOperationList(const RenderOperationList& other) : RenderOperationList(other.data(), other.size()) {}
  RenderOperationList(RenderOperationList&& other) noexcept : one_(other.one_.node_) { other.one_.node_ = nullptr; }
  RenderOperationList& operator=(const RenderOperationList& other);
  RenderOperationList& operator=(RenderOperationList&& other) noexcept;
  ~RenderOperationList() {
    if (!empty()) clear();
  }

  size_type size() const {
    if (const Block* block = this->block()) return block->size;
    return one_.node_ == nullptr ? 0 : 1;
  }
  bool empty() const { return one_.node_ == nullptr; }
  const RenderOperation* data() const {
    if (const Block* block = this->block()) return block->operations();
    return &one_;
  }
  const_iterator begin() const { return data(); }
  const_iterator end() const { return data() + size(); }
  const RenderOperation& front() const { return *data(); }
  const RenderOperation& back() const { return data()[size() - 1]; }
  const RenderOperation& operator[](size_type index) const { return data()[index]; }
  operator std::span<const RenderOperation>() const { return {data(), size()}; }

  // Element by element.
  bool operator==(const RenderOperationList& other) const;
  bool operator==(const std::vector<RenderOperation>& other) const;

 private:
  // The length of a list of two or more, followed by its operations.
  struct Block {
    std::size_t size;
    // Where the operations are made.
    void* storage() const { return const_cast<Block*>(this) + 1; }
    // The operations, once made.
    RenderOperation* operations() const { return std::launder(static_cast<RenderOperation*>(storage())); }
  };
  static_assert(alignof(Block) >= alignof(RenderOperation) && sizeof(Block) % alignof(RenderOperation) == 0);

  RenderOperationList(const RenderOperation* operations, size_type count);
  // A block for `count` operations, none of them made yet.
  static Block* allocateBlock(size_type count);
  // Keeps `block`, its operations made, as this empty list's storage.
  void holdBlock(Block* block) {
    one_.node_ = reinterpret_cast<const RenderOperation::Node*>(reinterpret_cast<std::uintptr_t>(block) | blockTag);
  }
  // The block of a list of two or more; null for a shorter list.
  const Block* block() const {
    const auto bits = reinterpret_cast<std::uintptr_t>(one_.node_);
    return (bits & blockTag) != 0 ? reinterpret_cast<const Block*>(bits & ~blockTag) : nullptr;
  }
  // Empties the list.
  void clear() noexcept;

  // A payload's address has its lowest bit clear; a block's address is kept with it set.
  static constexpr std::uintptr_t blockTag = 1;

  // The one operation (a null handle for none), or the block's tagged address. Never released
  // as a handle while it holds the block: the list frees the block, then clears it.
  RenderOperation one_;
};

struct RenderOperation::FillRect {
  Rect rect;
  FillStyle style;
  bool operator==(const FillRect&) const = default;
};
struct RenderOperation::StrokeRect {
  Rect rect;
  StrokeStyle style;
  bool operator==(const StrokeRect&) const = default;
};
struct RenderOperation::FillEllipse {
  vellox::Ellipse ellipse;
  FillStyle style;
  bool operator==(const FillEllipse&) const = default;
};
struct RenderOperation::StrokeEllipse {
  vellox::Ellipse ellipse;
  StrokeStyle style;
  bool operator==(const StrokeEllipse&) const = default;
};
struct RenderOperation::FillRoundedRect {
  vellox::RoundedRect roundedRect;
  FillStyle style;
  bool operator==(const FillRoundedRect&) const = default;
};
struct RenderOperation::StrokeRoundedRect {
  vellox::RoundedRect roundedRect;
  StrokeStyle style;
  bool operator==(const StrokeRoundedRect&) const = default;
};
struct RenderOperation::FillPath {
  vellox::Path path;
  FillStyle style;
  bool operator==(const FillPath&) const = default;
};
struct RenderOperation::StrokePath {
  vellox::Path path;
  StrokeStyle style;
  bool operator==(const StrokePath&) const = default;
};
struct RenderOperation::Text {
  vellox::Text text;
  Point position;
  TextContainer container;
  bool operator==(const Text&) const = default;
};
struct RenderOperation::Image {
  vellox::Image image;
  Rect rect;
  bool operator==(const Image&) const = default;
};
struct RenderOperation::TilePattern {
  Size tileSize;
  Rect rect;
  Operations operations;
  bool operator==(const TilePattern&) const = default;
};
struct RenderOperation::Layer {
  Operations operations;
  bool operator==(const Layer&) const = default;
};
struct RenderOperation::Alpha {
  double value;
  Operations operations;
  bool operator==(const Alpha&) const = default;
};
struct RenderOperation::Shadow {
  vellox::Shadow shadow;
  Operations operations;
  bool operator==(const Shadow&) const = default;
};
struct RenderOperation::Clip {
  vellox::Mask mask;
  Operations operations;
  bool operator==(const Clip&) const = default;
};
struct RenderOperation::Translate {
  Vector delta;
  Operations operations;
  bool operator==(const Translate&) const = default;
};
struct RenderOperation::Scale {
  float factor;
  Operations operations;
  bool operator==(const Scale&) const = default;
};

inline RenderOperation RenderOperation::fillRect(const Rect& rect, FillStyle style) {
  return make(FillRect{rect, std::move(style)});
}
inline RenderOperation RenderOperation::strokeRect(const Rect& rect, StrokeStyle style) {
  return make(StrokeRect{rect, std::move(style)});
}
inline RenderOperation RenderOperation::fillEllipse(const vellox::Ellipse& ellipse, FillStyle style) {
  return make(FillEllipse{ellipse, std::move(style)});
}
inline RenderOperation RenderOperation::strokeEllipse(const vellox::Ellipse& ellipse, StrokeStyle style) {
  return make(StrokeEllipse{ellipse, std::move(style)});
}
inline RenderOperation RenderOperation::fillRoundedRect(const vellox::RoundedRect& roundedRect, FillStyle style) {
  return make(FillRoundedRect{roundedRect, std::move(style)});
}
inline RenderOperation RenderOperation::strokeRoundedRect(const vellox::RoundedRect& roundedRect, StrokeStyle style) {
  return make(StrokeRoundedRect{roundedRect, std::move(style)});
}
inline RenderOperation RenderOperation::fillPath(vellox::Path path, FillStyle style) {
  return make(FillPath{std::move(path), std::move(style)});
}
inline RenderOperation RenderOperation::strokePath(vellox::Path path, StrokeStyle style) {
  return make(StrokePath{std::move(path), std::move(style)});
}
inline RenderOperation RenderOperation::text(vellox::Text text, const Point& atPosition, TextContainer inContainer) {
  return make(Text{std::move(text), atPosition, std::move(inContainer)});
}
inline RenderOperation RenderOperation::image(vellox::Image image, const Rect& inRect) {
  return make(Image{std::move(image), inRect});
}
inline RenderOperation RenderOperation::tilePattern(const Size& tileSize, const Rect& inRect, Operations operations) {
  return make(TilePattern{tileSize, inRect, std::move(operations)});
}
inline RenderOperation RenderOperation::layer(Operations operations) { return make(Layer{std::move(operations)}); }
inline RenderOperation RenderOperation::alpha(double value, Operations operations) {
  return make(Alpha{value, std::move(operations)});
}
inline RenderOperation RenderOperation::shadow(vellox::Shadow shadow, Operations operations) {
  return make(Shadow{std::move(shadow), std::move(operations)});
}
inline RenderOperation RenderOperation::clip(vellox::Mask mask, Operations operations) {
  return make(Clip{std::move(mask), std::move(operations)});
}
inline RenderOperation RenderOperation::translate(const Vector& delta, Operations operations) {
  return make(Translate{delta, std::move(operations)});
}
inline RenderOperation RenderOperation::scale(float factor, Operations operations) {
  return make(Scale{factor, std::move(operations)});
}

}  // namespace vellox
