#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "vellox/geometry/Point.h"
#include "vellox/geometry/Rect.h"
#include "vellox/geometry/Shape.h"
#include "vellox/geometry/Size.h"
#include "vellox/geometry/Translatable.h"
#include "vellox/geometry/Vector.h"
#include "vellox/scene/DefaultTextForm.h"
#include "vellox/scene/ShapeConversion.h"

namespace vellox {

// What `TextContainer::insetting` shrinks: only the text area, only the box (the text area
// keeps its place), or both together.
enum class TextContainerInsetMode { insetRect, bounds, boundsAndInsetRect };
std::string_view toString(TextContainerInsetMode mode);

// How lines break and what becomes of text that does not fit.
enum class TextContainerTruncationMode { atWordBoundary, atCharacterBoundary, ellipsis };
std::string_view toString(TextContainerTruncationMode mode);

// Whether text flows around the exclusion shape or stays inside it.
enum class TextContainerExclusionMode { excludeShape, includeShape };
std::string_view toString(TextContainerExclusionMode mode);
std::string defaultTextForm(TextContainerExclusionMode mode, TextNesting nesting);

class TextContainerExclusionArea : public TranslatableDefaults<TextContainerExclusionArea> {
 public:
  // Any shape value is stored as a Shape.
  template <class AnyShape>
    requires requires(const AnyShape& shape) { { asShape(shape) } -> std::convertible_to<Shape>; }
  TextContainerExclusionArea(const AnyShape& shape, TextContainerExclusionMode mode)
      : shape_(asShape(shape)), mode_(mode) {}

  const Shape& shape() const { return shape_; }
  TextContainerExclusionMode mode() const { return mode_; }

  TextContainerExclusionArea translated(const Vector& delta) const {
    return TextContainerExclusionArea(shape_.translated(delta), mode_);
  }

  bool operator==(const TextContainerExclusionArea&) const = default;

 private:
  Shape shape_;
  TextContainerExclusionMode mode_;
};

std::string defaultTextForm(const TextContainerExclusionArea& area, TextNesting nesting);

// The box a text is laid out in. Each inset component lies between 0 and half the matching
// size component; the constructor clamps it there.
class TextContainer {
 public:
  TextContainer(Size size, Size inset, std::optional<Shape> hitTestShape,
                std::optional<TextContainerExclusionArea> exclusionArea, TextContainerTruncationMode truncationMode);

  const Size& size() const { return size_; }
  const Size& inset() const { return inset_; }
  const std::optional<Shape>& hitTestShape() const { return hitTestShape_; }
  const std::optional<TextContainerExclusionArea>& exclusionArea() const { return exclusionArea_; }
  TextContainerTruncationMode truncationMode() const { return truncationMode_; }

  Rect bounds() const { return Rect(Point(0, 0), size_); }

  TextContainer insetting(const Size& delta, TextContainerInsetMode mode) const;

  // The box shrunk to the inset rectangle with zero inset, and the displacement at which a
  // renderer draws text laid out in it.
  struct Standardized;
  Standardized standardized() const;

  // On the bounds (edges included), inside the hit-test shape when there is one, and
  // outside (excludeShape) or inside (includeShape) the exclusion area when there is one.
  bool contains(const Point& point) const;

  bool operator==(const TextContainer&) const = default;

 private:
  Size size_;
  Size inset_;
  std::optional<Shape> hitTestShape_;
  std::optional<TextContainerExclusionArea> exclusionArea_;
  TextContainerTruncationMode truncationMode_;
};

struct TextContainer::Standardized {
  Vector delta;
  TextContainer container;
};

std::string defaultTextForm(const TextContainer& container, TextNesting nesting);

}  // namespace vellox

template <>
struct std::hash<vellox::TextContainerExclusionArea> {
  std::size_t operator()(const vellox::TextContainerExclusionArea& area) const noexcept;
};

template <>
struct std::hash<vellox::TextContainer> {
  std::size_t operator()(const vellox::TextContainer& container) const noexcept;
};
