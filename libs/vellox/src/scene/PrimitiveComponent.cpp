#include "vellox/scene/PrimitiveComponent.h"

#include "toolwerk/DebugDescription.h"
#include "vellox/geometry/Ellipse.h"
#include "vellox/geometry/RoundedRect.h"
#include "vellox/scene/Component.h"
#include "vellox/scene/RenderComponentVisitor.h"
#include "vellox/scene/RenderOperation.h"
#include "vellox/scene/ShapeRenderOperations.h"
#include "vellox/scene/TextMeasurer.h"

namespace vellox {

namespace {

// The body parts a fill and a stroke add to a debug text, only when present.
void addStyles(toolwerk::DebugDescriptionBuilder& builder, const std::optional<FillStyle>& fillStyle,
               const std::optional<StrokeStyle>& strokeStyle) {
  if (fillStyle) builder.addBodyComponent("fillStyle", valueText(*fillStyle));
  if (strokeStyle) builder.addBodyComponent("strokeStyle", valueText(*strokeStyle));
}

// The empty layer of a shape that draws nothing (every hit target's): one for each thread, shared
// by all such shapes, instead of a heap block for each.
const RenderOperation& emptyLayer() {
  thread_local const RenderOperation layer = RenderOperation::layer({});
  return layer;
}

}  // namespace

// ---- Shape ------------------------------------------------------------------------------

std::vector<RenderOperation> ShapeComponent::generateRenderOperations() const {
  const float lineWidth = strokeStyle_ ? strokeStyle_->lineWidth() : 0.0f;
  std::vector<RenderOperation> operations;
  // A shape inset past its size (a thick line on a small shape) has nothing left to draw; its
  // null bounds would reach the renderer as infinite coordinates.
  const auto drawsSomething = [](const Shape& shape) { return !shape.boundingRect().isNull(); };
  if (fillStyle_) {
    const Shape filled = fillSpan_ == ShapeFillSpan::toOuterStrokePath    ? shape_
                         : fillSpan_ == ShapeFillSpan::toMiddleStrokePath ? shape_.insetting(lineWidth * 0.5f)
                                                                          : shape_.insetting(lineWidth);
    if (drawsSomething(filled)) operations.push_back(generateFillRenderOperation(filled, *fillStyle_));
  }
  // Centred half a line width inside the outline, the stroke never reaches outside the shape.
  if (strokeStyle_) {
    const Shape stroked = shape_.insetting(lineWidth * 0.5f);
    if (drawsSomething(stroked)) operations.push_back(generateStrokeRenderOperation(stroked, *strokeStyle_));
  }
  if (operations.empty()) return {emptyLayer()};
  return {RenderOperation::layer(std::move(operations))};
}

PrimitiveComponent ShapeComponent::asPrimitiveComponent() const { return PrimitiveComponent::shape(*this); }

std::string ShapeComponent::debugDescription() const {
  toolwerk::DebugDescriptionBuilder builder;
  builder.addLabelComponent(shape_.caseName())
      .addBodyComponent(shape_.visit([](const auto& payload) { return valueText(payload); }))
      .addBodyComponent("fillSpan", fillSpan_);
  addStyles(builder, fillStyle_, strokeStyle_);
  return builder.build();
}

// ---- Path -------------------------------------------------------------------------------

std::vector<RenderOperation> PathComponent::generateRenderOperations() const {
  std::vector<RenderOperation> operations;
  if (fillStyle_) operations.push_back(RenderOperation::fillPath(path_, *fillStyle_));
  if (strokeStyle_) operations.push_back(RenderOperation::strokePath(path_, *strokeStyle_));
  if (operations.empty()) return {};
  return {RenderOperation::clip(Mask::rect(bounds()), std::move(operations))};
}

PrimitiveComponent PathComponent::asPrimitiveComponent() const { return PrimitiveComponent::path(*this); }

std::string PathComponent::debugDescription() const {
  toolwerk::DebugDescriptionBuilder builder;
  builder.addLabelComponent("path").addBodyComponent(path_).addBodyComponent("bounds", bounds());
  addStyles(builder, fillStyle_, strokeStyle_);
  return builder.build();
}

// ---- Text -------------------------------------------------------------------------------

std::vector<RenderOperation> TextComponent::generateRenderOperations() const {
  return {RenderOperation::text(text_, Point::zero, container_)};
}

PrimitiveComponent TextComponent::asPrimitiveComponent() const { return PrimitiveComponent::text(*this); }

std::string TextComponent::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponent("text")
      .addBodyComponent(text_)
      .addBodyComponent("bounds", bounds())
      .build();
}

// ---- Image ------------------------------------------------------------------------------

std::vector<RenderOperation> ImageComponent::generateRenderOperations() const {
  return {RenderOperation::image(image_, bounds())};
}

PrimitiveComponent ImageComponent::asPrimitiveComponent() const { return PrimitiveComponent::image(*this); }

std::string ImageComponent::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponent("image")
      .addBodyComponent(valueText(image_))
      .addBodyComponent("bounds", bounds())
      .build();
}

// ---- Tile pattern -----------------------------------------------------------------------

std::vector<RenderOperation> TilePatternComponent::generateRenderOperations() const {
  return {RenderOperation::tilePattern(tileComponent_.size(), bounds(), generateComponentRenderOperations(tileComponent_))};
}

PrimitiveComponent TilePatternComponent::asPrimitiveComponent() const { return PrimitiveComponent::tilePattern(*this); }

std::string TilePatternComponent::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponent("tilePattern")
      .addBodyComponent("bounds", bounds())
      .addBodyComponent("tileSize", tileComponent_.size())
      .build();
}

// ---- The union --------------------------------------------------------------------------

Size PrimitiveComponent::size() const {
  return visit([](const auto& primitive) -> Size { return primitive.size(); });
}
bool PrimitiveComponent::containsPoint(const Point& point) const {
  return visit([&](const auto& primitive) { return primitive.containsPoint(point); });
}
bool PrimitiveComponent::intersectsRect(const Rect& rect) const {
  return visit([&](const auto& primitive) { return primitive.intersectsRect(rect); });
}
std::vector<RenderOperation> PrimitiveComponent::generateRenderOperations() const {
  return visit([](const auto& primitive) { return primitive.generateRenderOperations(); });
}
std::string PrimitiveComponent::debugDescription() const {
  return visit([](const auto& primitive) { return primitive.debugDescription(); });
}

// ---- Builders ---------------------------------------------------------------------------

ShapeComponent rect(const Size& size, ShapeFillSpan fillSpan, std::optional<FillStyle> fillStyle,
                    std::optional<StrokeStyle> strokeStyle) {
  return ShapeComponent(Shape::rect(Rect(Point::zero, size)), fillSpan, std::move(fillStyle), std::move(strokeStyle));
}

ShapeComponent roundedRect(const Size& size, float cornerRadius, ShapeFillSpan fillSpan,
                           std::optional<FillStyle> fillStyle, std::optional<StrokeStyle> strokeStyle) {
  // The rounded rectangle limits the radius itself and refuses a negative size.
  return ShapeComponent(Shape::roundedRect(RoundedRect(Rect(Point::zero, size), cornerRadius)), fillSpan,
                        std::move(fillStyle), std::move(strokeStyle));
}

ShapeComponent ellipse(const Size& size, ShapeFillSpan fillSpan, std::optional<FillStyle> fillStyle,
                       std::optional<StrokeStyle> strokeStyle) {
  return ShapeComponent(Shape::ellipse(Ellipse(Rect(Point::zero, size))), fillSpan, std::move(fillStyle),
                        std::move(strokeStyle));
}

PathComponent path(Path path, const Size& size, std::optional<FillStyle> fillStyle,
                   std::optional<StrokeStyle> strokeStyle) {
  return PathComponent(std::move(path), std::move(fillStyle), std::move(strokeStyle), size);
}

TextComponent text(Text text, TextContainer container) { return TextComponent(std::move(text), std::move(container)); }

TextComponent text(Text text, const TextWidthConstraint& widthConstraint, const TextMeasurer& measurer) {
  const TextMeasurement measurement = measurer.measure(text, widthConstraint);
  TextContainer container(measurement.size, Size::zero, std::nullopt, std::nullopt,
                          TextContainerTruncationMode::atWordBoundary);
  return TextComponent(std::move(text), std::move(container));
}

ImageComponent image(Image image, const Size& size) { return ImageComponent(std::move(image), size); }

}  // namespace vellox
