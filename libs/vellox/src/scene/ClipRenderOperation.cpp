#include "ClipRenderOperation.h"

#include <optional>
#include <utility>

namespace vellox {

namespace {

// A rectangle's edges, in doubles as the renderer transforms them.
struct Edges {
  double minX;
  double minY;
  double maxX;
  double maxY;
};

// The edges of a mask that is a rectangle; none for any other mask and for null.
std::optional<Edges> rectEdges(const Mask& mask, const Vector& offset) {
  if (mask.isInverted()) return std::nullopt;
  const Rect* rect = mask.shapeValue().getIf<Rect>();
  if (rect == nullptr || rect->isNull()) return std::nullopt;
  const Rect standard = rect->standardized();
  const double minX = static_cast<double>(standard.origin.x) + offset.dx;
  const double minY = static_cast<double>(standard.origin.y) + offset.dy;
  return Edges{minX, minY, minX + standard.size.width, minY + standard.size.height};
}

// What a lone operation is cut to, in the coordinates around it: a clip's rectangle, or that of a
// clip that a translation holds alone, moved by it.
std::optional<Edges> cutEdges(const RenderOperation& operation) {
  if (const auto* clip = operation.getIf<RenderOperation::Clip>()) return rectEdges(clip->mask, Vector(0, 0));
  if (const auto* translate = operation.getIf<RenderOperation::Translate>();
      translate != nullptr && translate->operations.size() == 1)
    if (const auto* clip = translate->operations.front().getIf<RenderOperation::Clip>())
      return rectEdges(clip->mask, translate->delta);
  return std::nullopt;
}

}  // namespace

RenderOperation clipRenderOperation(const Mask& mask, std::vector<RenderOperation> operations) {
  if (operations.size() == 1) {
    const std::optional<Edges> outer = rectEdges(mask, Vector(0, 0));
    const std::optional<Edges> inner = outer ? cutEdges(operations.front()) : std::nullopt;
    // Compared as written, a NaN edge fails them all and keeps both clips.
    if (inner && outer->minX <= inner->minX && outer->minY <= inner->minY && inner->maxX <= outer->maxX &&
        inner->maxY <= outer->maxY)
      return std::move(operations.front());
  }
  return RenderOperation::clip(mask, std::move(operations));
}

}  // namespace vellox
