#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include <QPainter>
#include <QPainterPath>

#include "vellox/scene/RenderOperation.h"
#include "vellox/scene/Renderer.h"
#include "vellox_qt/rendering/QtImageRenderer.h"
#include "vellox_qt/rendering/QtRendererContext.h"
#include "vellox_qt/rendering/QtTilePatternRenderer.h"
#include "vellox_qt/text/QtTextRenderer.h"

namespace vellox_qt {

class ShadowImageCache;

// The canvas's renderer on QPainter: the canvas view, previews, PNG and PDF exports all draw
// through it. Nothing an operation changes in the painter outlives it: a shape's pen and brush
// are put back, anything else is drawn between a save and a restore. A rectangular clip that
// cuts nothing of what it holds is not set at all. The drawing model differs from Qt's in a few
// ways, converted here:
// - shadow offsets are y-up: (dx, dy) falls at (dx, -dy) on the page; offset and blur are in
//   points of the device, which `scale` and `translate` do not change;
// - `alpha` replaces the opacity in force instead of multiplying it;
// - `layer` and `shadow` draw their operations offscreen (premultiplied, bounded by what they
//   draw and the clip) and composite the result; a layer with the opacity in force, a shadow
//   over its blurred, tinted copy;
// - a gradient spans its shape's bounds cut by the scene's `clip` operations only;
// - dash lengths, the dash phase and the miter limit are converted by QtConversions.
// Sub-renderers are made on first use. One renderer serves one thread at a time.
class QtRenderer : public vellox::Renderer<QtRendererContext> {
 public:
  // The painter's hints while an operation draws; with other hints in force, each operation is
  // drawn between a save and a restore that set these.
  static constexpr QPainter::RenderHints renderHints =
      QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform;
  // Gives the painter a pen and a brush that paint nothing and are its own. Qt's pens and
  // brushes of nothing (and a new painter's defaults) are one of each for the whole process,
  // and each operation copies the painter's pen and brush to put them back: painters drawing
  // on several threads at once would all count references on the same two.
  static void holdOwnEmptyPenAndBrush(QPainter& painter);

  // Images are looked up in `imageProvider`; without one, any image operation stops the
  // program.
  explicit QtRenderer(std::shared_ptr<QtImageProvider> imageProvider = nullptr);
  ~QtRenderer() override;

  using vellox::Renderer<QtRendererContext>::render;
  void render(const vellox::RenderOperation& operation, QtRendererContext& context) override;
  // Each operation in order, as the single ones draw them; on a PDF page a run of dots of one
  // opaque colour (a grid's) is filled as one path.
  void render(std::span<const vellox::RenderOperation> operations, QtRendererContext& context);
  void render(const std::vector<vellox::RenderOperation>& operations, QtRendererContext& context) {
    render(std::span<const vellox::RenderOperation>(operations), context);
  }
  void render(const vellox::RenderOperationList& operations, QtRendererContext& context) {
    render(std::span<const vellox::RenderOperation>(operations), context);
  }

  const std::shared_ptr<QtImageProvider>& imageProvider() const { return imageProvider_; }
  // Made on first use; its cache of laid-out texts lives as long as the renderer.
  QtTextRenderer& textRenderer();
  // Whether each sub-renderer has been made yet.
  bool hasTextRenderer() const { return textRenderer_ != nullptr; }
  bool hasImageRenderer() const { return imageRenderer_ != nullptr; }
  bool hasTilePatternRenderer() const { return tilePatternRenderer_ != nullptr; }
  // How many shadow images have been blurred; a repaint of unchanged shadows reuses those it
  // keeps (a test and benchmark hook).
  std::uint64_t shadowBlurCount() const { return shadowBlurCount_; }

 private:
  void draw(const vellox::RenderOperation::FillRect& operation, QtRendererContext& context);
  void draw(const vellox::RenderOperation::StrokeRect& operation, QtRendererContext& context);
  void draw(const vellox::RenderOperation::FillEllipse& operation, QtRendererContext& context);
  void draw(const vellox::RenderOperation::StrokeEllipse& operation, QtRendererContext& context);
  void draw(const vellox::RenderOperation::FillRoundedRect& operation, QtRendererContext& context);
  void draw(const vellox::RenderOperation::StrokeRoundedRect& operation, QtRendererContext& context);
  void draw(const vellox::RenderOperation::FillPath& operation, QtRendererContext& context);
  void draw(const vellox::RenderOperation::StrokePath& operation, QtRendererContext& context);
  void draw(const vellox::RenderOperation::Text& operation, QtRendererContext& context);
  void draw(const vellox::RenderOperation::Image& operation, QtRendererContext& context);
  void draw(const vellox::RenderOperation::TilePattern& operation, QtRendererContext& context);
  void draw(const vellox::RenderOperation::Layer& operation, QtRendererContext& context);
  void draw(const vellox::RenderOperation::Alpha& operation, QtRendererContext& context);
  void draw(const vellox::RenderOperation::Shadow& operation, QtRendererContext& context);
  void draw(const vellox::RenderOperation::Clip& operation, QtRendererContext& context);
  void draw(const vellox::RenderOperation::Translate& operation, QtRendererContext& context);
  void draw(const vellox::RenderOperation::Scale& operation, QtRendererContext& context);

  // The path of a rounded rectangle, kept from the last one asked for: a shape is most often
  // filled and then stroked, and a shadowed one drawn offscreen first, all from one rectangle.
  const QPainterPath& roundedRectPath(const vellox::RoundedRect& roundedRect);

  std::shared_ptr<QtImageProvider> imageProvider_;
  std::optional<std::pair<vellox::RoundedRect, QPainterPath>> lastRoundedRectPath_;
  std::unique_ptr<QtTilePatternRenderer> tilePatternRenderer_;
  std::unique_ptr<QtImageRenderer> imageRenderer_;
  std::unique_ptr<QtTextRenderer> textRenderer_;
  std::unique_ptr<ShadowImageCache> shadowImageCache_;
  std::uint64_t shadowBlurCount_ = 0;
};

}  // namespace vellox_qt
