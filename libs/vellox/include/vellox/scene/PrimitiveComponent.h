#pragma once

// The primitives: the leaves of a component tree, which draw something. Each has a size, a
// point test, a rectangle test and the render operations that draw it, all in its own
// coordinates with (0, 0) at its top-left corner. They are made with the builders below.

#include <concepts>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "vellox/geometry/Path.h"
#include "vellox/geometry/Shape.h"
#include "vellox/scene/ComponentProtocols.h"
#include "vellox/scene/FillStyle.h"
#include "vellox/scene/Image.h"
#include "vellox/scene/ShapeConversion.h"
#include "vellox/scene/ShapeFillSpan.h"
#include "vellox/scene/StrokeStyle.h"
#include "vellox/scene/TaggedUnion.h"
#include "vellox/scene/detail/ComponentBox.h"
#include "vellox/scene/Text.h"
#include "vellox/scene/TextContainer.h"
#include "vellox/scene/TextMeasurement.h"

namespace vellox {

class TextMeasurer;

// A primitive that is hit anywhere in its box, whatever it draws.
template <class Self>
class BoxHitPrimitiveDefaults : public PrimitiveComponentDefaults<Self> {
 public:
  // Both edges count.
  bool containsPoint(const Point& point) const { return this->bounds().contains(point); }
  // Touching edges count.
  bool intersectsRect(const Rect& rect) const { return this->bounds().intersects(rect); }

  bool operator==(const BoxHitPrimitiveDefaults&) const = default;
};

// A closed shape, filled and stroked. The stroke lies inside the outline (centred half a line
// width in); the fill span says how far the fill reaches under it.
class ShapeComponent : public PrimitiveComponentDefaults<ShapeComponent> {
 public:
  ShapeComponent(Shape shape, ShapeFillSpan fillSpan, std::optional<FillStyle> fillStyle,
                 std::optional<StrokeStyle> strokeStyle)
      : shape_(std::move(shape)),
        fillSpan_(fillSpan),
        fillStyle_(std::move(fillStyle)),
        strokeStyle_(std::move(strokeStyle)) {}

  const Shape& shape() const { return shape_; }
  ShapeFillSpan fillSpan() const { return fillSpan_; }
  const std::optional<FillStyle>& fillStyle() const { return fillStyle_; }
  const std::optional<StrokeStyle>& strokeStyle() const { return strokeStyle_; }

  // From (0, 0) to the far corner of the shape's bounding rectangle.
  Size size() const { return shape_.containerSize(); }
  // The shape's own tests; fill span and stroke play no part.
  bool containsPoint(const Point& point) const { return shape_.contains(point); }
  bool intersectsRect(const Rect& rect) const { return shape_.intersects(rect); }
  // One layer holding the fill (if any), then the stroke (if any).
  std::vector<RenderOperation> generateRenderOperations() const;

  PrimitiveComponent asPrimitiveComponent() const;
  std::string debugDescription() const;

  bool operator==(const ShapeComponent&) const = default;

 private:
  Shape shape_;
  ShapeFillSpan fillSpan_;
  std::optional<FillStyle> fillStyle_;
  std::optional<StrokeStyle> strokeStyle_;
};

// A path, filled and stroked as it is, cut at the component's box; the path is not measured.
class PathComponent : public BoxHitPrimitiveDefaults<PathComponent> {
 public:
  PathComponent(Path path, std::optional<FillStyle> fillStyle, std::optional<StrokeStyle> strokeStyle,
                const Size& size)
      : path_(std::move(path)), fillStyle_(std::move(fillStyle)), strokeStyle_(std::move(strokeStyle)), size_(size) {}

  const Path& path() const { return path_; }
  const std::optional<FillStyle>& fillStyle() const { return fillStyle_; }
  const std::optional<StrokeStyle>& strokeStyle() const { return strokeStyle_; }
  const Size& size() const { return size_; }

  // Nothing without fill and stroke; otherwise one clip to the box around them.
  std::vector<RenderOperation> generateRenderOperations() const;

  PrimitiveComponent asPrimitiveComponent() const;
  std::string debugDescription() const;

  bool operator==(const PathComponent&) const = default;

 private:
  Path path_;
  std::optional<FillStyle> fillStyle_;
  std::optional<StrokeStyle> strokeStyle_;
  Size size_;
};

// A text laid out in a container; hit anywhere in the container's box.
class TextComponent : public BoxHitPrimitiveDefaults<TextComponent> {
 public:
  TextComponent(Text text, TextContainer container) : text_(std::move(text)), container_(std::move(container)) {}

  const Text& text() const { return text_; }
  const TextContainer& container() const { return container_; }

  const Size& size() const { return container_.size(); }
  // One text operation at (0, 0) in the container.
  std::vector<RenderOperation> generateRenderOperations() const;

  PrimitiveComponent asPrimitiveComponent() const;
  std::string debugDescription() const;

  bool operator==(const TextComponent&) const = default;

 private:
  Text text_;
  TextContainer container_;
};

// A named image drawn into the box; hit anywhere in the box, transparent parts included.
class ImageComponent : public BoxHitPrimitiveDefaults<ImageComponent> {
 public:
  ImageComponent(Image image, const Size& size) : image_(std::move(image)), size_(size) {}

  const Image& image() const { return image_; }
  const Size& size() const { return size_; }

  // One image operation into the box.
  std::vector<RenderOperation> generateRenderOperations() const;

  PrimitiveComponent asPrimitiveComponent() const;
  std::string debugDescription() const;

  bool operator==(const ImageComponent&) const = default;

 private:
  Image image_;
  Size size_;
};

// One tile component drawn again and again across the box.
class TilePatternComponent : public BoxHitPrimitiveDefaults<TilePatternComponent> {
 public:
  TilePatternComponent(const Size& size, RelativeComponent tileComponent)
      : size_(size), tileComponent_(std::move(tileComponent)) {}

  const Size& size() const { return size_; }
  const RelativeComponent& tileComponent() const { return tileComponent_; }

  // One tile-pattern operation holding the tile's complete operations, drawn at the tile's
  // own size.
  std::vector<RenderOperation> generateRenderOperations() const;

  PrimitiveComponent asPrimitiveComponent() const;
  std::string debugDescription() const;

  bool operator==(const TilePatternComponent&) const = default;

 private:
  Size size_;
  RelativeComponent tileComponent_;
};

// Any primitive. Every requirement is answered by the primitive in the active case.
// Each case lives in a box of its own size; copies share it.
class PrimitiveComponent
    : public detail::BoxedTaggedUnion<ShapeComponent, PathComponent, TextComponent, ImageComponent,
                                      TilePatternComponent>,
      public PrimitiveComponentDefaults<PrimitiveComponent> {
 public:
  static PrimitiveComponent shape(ShapeComponent value) { return PrimitiveComponent(std::move(value)); }
  static PrimitiveComponent path(PathComponent value) { return PrimitiveComponent(std::move(value)); }
  static PrimitiveComponent text(TextComponent value) { return PrimitiveComponent(std::move(value)); }
  static PrimitiveComponent image(ImageComponent value) { return PrimitiveComponent(std::move(value)); }
  static PrimitiveComponent tilePattern(TilePatternComponent value) { return PrimitiveComponent(std::move(value)); }

  Size size() const;
  bool containsPoint(const Point& point) const;
  bool intersectsRect(const Rect& rect) const;
  std::vector<RenderOperation> generateRenderOperations() const;

  const PrimitiveComponent& asPrimitiveComponent() const { return *this; }
  std::string debugDescription() const;

  bool operator==(const PrimitiveComponent& other) const {
    return static_cast<const BoxedTaggedUnion&>(*this) == static_cast<const BoxedTaggedUnion&>(other);
  }

  using BoxedTaggedUnion::BoxedTaggedUnion;
};

// ---- Builders ---------------------------------------------------------------------------
// Callers without a reason to choose pass defaultShapeFillSpan.

ShapeComponent rect(const Size& size, ShapeFillSpan fillSpan, std::optional<FillStyle> fillStyle,
                    std::optional<StrokeStyle> strokeStyle);
// The corner radius is limited to 0 ... half the shorter side; a negative size stops the
// program.
ShapeComponent roundedRect(const Size& size, float cornerRadius, ShapeFillSpan fillSpan,
                           std::optional<FillStyle> fillStyle, std::optional<StrokeStyle> strokeStyle);
ShapeComponent ellipse(const Size& size, ShapeFillSpan fillSpan, std::optional<FillStyle> fillStyle,
                       std::optional<StrokeStyle> strokeStyle);
// Any shape value, in its own coordinates: a shape away from (0, 0) leaves room above and to
// its left.
template <class AnyShape>
  requires requires(const AnyShape& value) { { asShape(value) } -> std::same_as<Shape>; }
ShapeComponent shape(const AnyShape& shape, ShapeFillSpan fillSpan, std::optional<FillStyle> fillStyle,
                     std::optional<StrokeStyle> strokeStyle) {
  return ShapeComponent(asShape(shape), fillSpan, std::move(fillStyle), std::move(strokeStyle));
}
PathComponent path(Path path, const Size& size, std::optional<FillStyle> fillStyle,
                   std::optional<StrokeStyle> strokeStyle);
TextComponent text(Text text, TextContainer container);
// Sized by measuring once: the measured size, no inset, no hit-test shape or exclusion area,
// breaking at word boundaries.
TextComponent text(Text text, const TextWidthConstraint& widthConstraint, const TextMeasurer& measurer);
ImageComponent image(Image image, const Size& size);
// `provideTileComponent` is called once, with the tile size.
template <class Provide>
  requires std::invocable<Provide&, const Size&>
TilePatternComponent tilePattern(const Size& inSize, const Size& tileSize, Provide&& provideTileComponent) {
  return TilePatternComponent(inSize, RelativeComponent(provideTileComponent(tileSize)));
}

}  // namespace vellox
