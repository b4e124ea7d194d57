#include "vellox_qt/rendering/QtRenderer.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <type_traits>

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>

#include "OffscreenDrawing.h"
#include "ShadowImageCache.h"
#include "vellox_qt/conversions/QtConversions.h"
#include "vellox_qt/rendering/VectorPage.h"

namespace vellox_qt {

namespace {

constexpr QPainter::RenderHints qtRendererHints = QtRenderer::renderHints;

using Operation = vellox::RenderOperation;
template <class Case>
constexpr bool isRendererFill = std::is_same_v<Case, Operation::FillRect> || std::is_same_v<Case, Operation::FillEllipse> ||
                                std::is_same_v<Case, Operation::FillRoundedRect> || std::is_same_v<Case, Operation::FillPath>;
template <class Case>
constexpr bool isRendererStroke = std::is_same_v<Case, Operation::StrokeRect> || std::is_same_v<Case, Operation::StrokeEllipse> ||
                                  std::is_same_v<Case, Operation::StrokeRoundedRect> ||
                                  std::is_same_v<Case, Operation::StrokePath>;

// The painter's whole device in its untransformed coordinates. A widget (and a widget redirected
// to an image or a backing store) measures itself in those coordinates already; images, pixmaps
// and printers count device pixels, of which there are `devicePixelRatio` per point.
QRectF rendererDeviceRect(const QPainter& painter) {
  const QPaintDevice* device = painter.device();
  if (device == nullptr) return offscreen::unboundedRect();
  const qreal ratio = device->devType() == QInternal::Widget ? 1.0 : device->devicePixelRatioF();
  return {0, 0, device->width() / ratio, device->height() / ratio};
}

// What the painter may still paint, in its untransformed coordinates.
QRectF rendererVisibleRect(const QPainter& painter) {
  QRectF visible = rendererDeviceRect(painter);
  if (painter.hasClipping()) visible = visible.intersected(painter.worldTransform().mapRect(painter.clipBoundingRect()));
  return visible;
}

// The rectangle a gradient spans: the shape's bounds cut by the scene's clips, in the shape's
// own coordinates; empty when nothing of the shape is inside them.
QRectF gradientSpanRect(const QRectF& shapeBounds, const QtRendererContext& context) {
  const QTransform& transform = context.painter().worldTransform();
  if (!context.sceneClipBounds()) return shapeBounds;
  bool invertible = false;
  QTransform inverse = transform.inverted(&invertible);
  if (!invertible) return {};
  QRectF cut = transform.mapRect(shapeBounds).intersected(*context.sceneClipBounds());
  if (cut.isEmpty()) return {};
  return inverse.mapRect(cut);
}

void fillRendererShape(QPainterPath path, const vellox::FillStyle& style, Qt::FillRule rule, QtRendererContext& context) {
  QPainter& painter = context.painter();
  path.setFillRule(rule);
  if (const auto* color = style.shading().getIf<vellox::Color>()) {
    painter.fillPath(path, toQt(*color));
    return;
  }
  const auto& gradient = *style.shading().getIf<vellox::LinearGradient>();
  QRectF span = gradientSpanRect(path.boundingRect(), context);
  if (span.isEmpty()) return;
  painter.fillPath(path, QBrush(toQLinearGradient(gradient, span)));
}

void strokeRendererShape(const QPainterPath& path, const vellox::StrokeStyle& style, QPainter& painter) {
  painter.setPen(toQPen(style));
  // The brush in force is most often one of nothing already, and a painter's own (the
  // renderer's): Qt's would be shared by every thread.
  if (painter.brush().style() != Qt::NoBrush) painter.setBrush(Qt::NoBrush);
  painter.drawPath(path);
}

// Paints `operations` into an offscreen image covering `bounds` (untransformed coordinates of
// `context`'s painter) with the painter's transformation and the scene's clips carried over, both
// moved by `shift` when given.
QImage drawOffscreenLayer(QtRenderer& renderer, std::span<const vellox::RenderOperation> operations, const QRectF& bounds,
                     QtRendererContext& context, qreal opacity, qreal ratio, QPointF shift = {}) {
  QImage image(static_cast<int>(std::ceil(bounds.width() * ratio)), static_cast<int>(std::ceil(bounds.height() * ratio)),
               QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHints(qtRendererHints);
  QtRenderer::holdOwnEmptyPenAndBrush(painter);
  painter.setWorldTransform(context.painter().worldTransform() *
                            QTransform::fromTranslate(shift.x() - bounds.x(), shift.y() - bounds.y()));
  painter.setOpacity(opacity);
  QtRendererContext offscreenContext(painter, ratio);
  if (context.sceneClipBounds())
    offscreenContext.setSceneClipBounds(context.sceneClipBounds()->translated(shift - bounds.topLeft()));
  renderer.render(operations, offscreenContext);
  painter.end();
  return image;
}

// How far what casts a shadow moves so that it lies at a quarter pixel's phase in its layer: the
// layer starts on a whole pixel, so objects of one outline at any places (a scaled-down picture's
// thousands) fall into a few phases and share their blurred images, instead of one image each,
// while no shadow moves by more than an eighth of a pixel.
QPointF shadowPhaseShift(const QTransform& transform, qreal ratio) {
  const auto shift = [ratio](qreal at) { return (std::round(at * ratio * 4) / 4 - at * ratio) / ratio; };
  return {shift(transform.dx()), shift(transform.dy())};
}

// Offscreen images are placed on whole device pixels, so compositing them resamples nothing.
QRectF pixelAlignedLayerRect(const QRectF& rect, qreal ratio) {
  return {std::floor(rect.left() * ratio) / ratio, std::floor(rect.top() * ratio) / ratio,
          (std::ceil(rect.right() * ratio) - std::floor(rect.left() * ratio)) / ratio,
          (std::ceil(rect.bottom() * ratio) - std::floor(rect.top() * ratio)) / ratio};
}

// The rectangle to clip to for `rect` (the painter's coordinates). Qt holds a rectangular clip on
// pixels by rounding each of its edges to the nearest pixel boundary, so one thinner than a pixel
// that lies between two boundaries keeps nothing at all: the box of a connector's line in a
// thumbnail, under a pixel tall, took the whole line with it. On pixels, such a side keeps the
// row or column of pixels its middle lies in; every other clip, and any on a vector page, is
// `rect` itself.
QRectF heldClipRect(const QRectF& rect, const QPainter& painter) {
  const QTransform device = painter.deviceTransform();
  if (drawsOnVectorPage(painter) || device.type() > QTransform::TxScale || rect.isEmpty()) return rect;
  QRectF pixels = device.mapRect(rect);
  bool widened = false;
  const auto keepMiddlePixel = [&widened](qreal first, qreal last, qreal& start, qreal& length) {
    if (qRound(first) != qRound(last)) return;
    start = std::floor((first + last) / 2);
    length = 1;
    widened = true;
  };
  qreal x = pixels.x(), y = pixels.y(), width = pixels.width(), height = pixels.height();
  keepMiddlePixel(pixels.left(), pixels.right(), x, width);
  keepMiddlePixel(pixels.top(), pixels.bottom(), y, height);
  if (!widened) return rect;
  return device.inverted().mapRect(QRectF(x, y, width, height));
}

// The colour of a fill that a run of such fills may share as one path: an ellipse (a grid's
// dot) of a solid opaque colour at full opacity, so that where two shapes meet the union paints
// what the two fills did.
const vellox::Color* sharedEllipseFillColor(const vellox::RenderOperation& operation, const QPainter& painter) {
  const auto* ellipse = operation.getIf<Operation::FillEllipse>();
  if (ellipse == nullptr || painter.opacity() < 1.0) return nullptr;
  const auto* color = ellipse->style.shading().getIf<vellox::Color>();
  return color != nullptr && color->alpha() >= 1.0 ? color : nullptr;
}

// Fills the ellipses of a run of such fills as one path. Circles of one diameter (a grid's dots)
// are written as a page's round dots: each a stroke with round caps as wide as the circle, so
// short (a 256th of the diameter; Qt drops a line to the point it starts from) that it paints
// that circle to the eye, in a tenth of the bytes of four curves.
void fillEllipseRun(std::span<const vellox::RenderOperation> run, const QColor& color, QPainter& painter) {
  const auto ellipseRect = [](const vellox::RenderOperation& operation) {
    return toQt(operation.as<Operation::FillEllipse>().ellipse.rect()).normalized();
  };
  const qreal diameter = ellipseRect(run.front()).width();
  const bool dots = diameter > 0 && std::ranges::all_of(run, [&](const vellox::RenderOperation& operation) {
    const QRectF rect = ellipseRect(operation);
    return rect.width() == diameter && rect.height() == diameter;
  });
  QPainterPath path;
  if (dots) {
    for (const vellox::RenderOperation& operation : run) {
      const QPointF center = ellipseRect(operation).center();
      path.moveTo(center);
      path.lineTo(center.x() + diameter / 256, center.y());
    }
    painter.strokePath(path, QPen(color, diameter, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    return;
  }
  for (const vellox::RenderOperation& operation : run) path.addEllipse(ellipseRect(operation));
  path.setFillRule(Qt::WindingFill);
  painter.fillPath(path, color);
}

}  // namespace

QtRendererContext::QtRendererContext(QPainter& painter)
    : QtRendererContext(painter, painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0) {}

void QtRenderer::holdOwnEmptyPenAndBrush(QPainter& painter) {
  QPen pen(QColor(Qt::black));
  pen.setStyle(Qt::NoPen);
  QBrush brush(Qt::black);
  brush.setStyle(Qt::NoBrush);
  // A painter keeps the pen it holds when given an equal one: it is given another first.
  painter.setPen(QColor(Qt::black));
  painter.setPen(pen);
  painter.setBrush(brush);
}

QtRenderer::QtRenderer(std::shared_ptr<QtImageProvider> imageProvider) : imageProvider_(std::move(imageProvider)) {}

QtRenderer::~QtRenderer() = default;

QtTextRenderer& QtRenderer::textRenderer() {
  if (!textRenderer_) textRenderer_ = std::make_unique<QtTextRenderer>();
  return *textRenderer_;
}

void QtRenderer::render(const vellox::RenderOperation& operation, QtRendererContext& context) {
  // A translation by nothing and a scale of one draw their operations as they are, and an empty
  // layer draws nothing: most of a diagram's components sit at their parent's origin, and its
  // hit targets are shapes without fill or stroke.
  if (const vellox::RenderOperation::Operations* through = offscreen::unchangedOperations(operation)) {
    if (!through->empty()) render(*through, context);
    return;
  }
  QPainter& painter = context.painter();
  if (painter.renderHints() != qtRendererHints) {
    painter.save();
    painter.setRenderHints(qtRendererHints);
    operation.visit([&](const auto& value) { draw(value, context); });
    painter.restore();
    return;
  }
  // With the hints in force an operation changes nothing of the painter but its transformation,
  // opacity, pen and brush (a clip saves and restores itself): they are put back by hand. A save
  // copies the whole state, and a PDF writes its graphics state, every clip included, out again
  // at each save and restore.
  // A fill changes none of them, and a clip (a large picture has one in every component) puts
  // back what it changes itself, as each operation of its content does.
  operation.visit([&](const auto& value) {
    using Case = std::decay_t<decltype(value)>;
    if constexpr (isRendererFill<Case> || std::is_same_v<Case, Operation::Clip>) {
      draw(value, context);
    } else if constexpr (std::is_same_v<Case, Operation::Translate> || std::is_same_v<Case, Operation::Scale>) {
      // These change the transformation alone: each operation of their content puts back what it
      // changes, as here. A large picture has a translation in every component.
      const QTransform transform = painter.worldTransform();
      draw(value, context);
      if (painter.worldTransform() != transform) painter.setWorldTransform(transform);
    } else {
      const QTransform transform = painter.worldTransform();
      const qreal opacity = painter.opacity();
      const QPen pen = painter.pen();
      const QBrush brush = painter.brush();
      draw(value, context);
      if (painter.worldTransform() != transform) painter.setWorldTransform(transform);
      if (painter.opacity() != opacity) painter.setOpacity(opacity);
      if (painter.pen() != pen) painter.setPen(pen);
      if (painter.brush() != brush) painter.setBrush(brush);
    }
  });
}

void QtRenderer::render(std::span<const vellox::RenderOperation> operations, QtRendererContext& context) {
  QPainter& painter = context.painter();
  const QPaintEngine* engine = painter.paintEngine();
  const bool pdfPage =
      engine != nullptr && (engine->type() == QPaintEngine::Pdf || engine->type() == VectorPageEngine::engineType);
  for (std::size_t index = 0; index < operations.size(); ++index) {
    // On a PDF page a run of dots of one colour (a grid's) is one path filled once: each fill
    // otherwise writes a colour and a graphics state of its own, and costs the painter's work.
    if (const vellox::Color* color = pdfPage ? sharedEllipseFillColor(operations[index], painter) : nullptr) {
      std::size_t end = index + 1;
      for (; end < operations.size(); ++end) {
        const vellox::Color* next = sharedEllipseFillColor(operations[end], painter);
        if (next == nullptr || !(*next == *color)) break;
      }
      if (end > index + 1) {
        const bool hinted = painter.renderHints() == qtRendererHints;
        if (!hinted) {
          painter.save();
          painter.setRenderHints(qtRendererHints);
        }
        fillEllipseRun(std::span(operations).subspan(index, end - index), toQt(*color), painter);
        if (!hinted) painter.restore();
        index = end - 1;
        continue;
      }
    }
    render(operations[index], context);
  }
}

void QtRenderer::draw(const vellox::RenderOperation::FillRect& operation, QtRendererContext& context) {
  QRectF rect = toQt(operation.rect).normalized();
  if (const auto* color = operation.style.shading().getIf<vellox::Color>()) {
    context.painter().fillRect(rect, toQt(*color));
    return;
  }
  fillRendererShape(toQPainterPath(operation.rect), operation.style, Qt::WindingFill, context);
}

void QtRenderer::draw(const vellox::RenderOperation::StrokeRect& operation, QtRendererContext& context) {
  strokeRendererShape(toQPainterPath(operation.rect), operation.style, context.painter());
}

void QtRenderer::draw(const vellox::RenderOperation::FillEllipse& operation, QtRendererContext& context) {
  // An ellipse fills the same under either rule; a gradient clips with the winding rule.
  fillRendererShape(toQPainterPath(operation.ellipse), operation.style, Qt::WindingFill, context);
}

void QtRenderer::draw(const vellox::RenderOperation::StrokeEllipse& operation, QtRendererContext& context) {
  strokeRendererShape(toQPainterPath(operation.ellipse), operation.style, context.painter());
}

const QPainterPath& QtRenderer::roundedRectPath(const vellox::RoundedRect& roundedRect) {
  if (!lastRoundedRectPath_ || !(lastRoundedRectPath_->first == roundedRect))
    lastRoundedRectPath_.emplace(roundedRect, toQPainterPath(roundedRect));
  return lastRoundedRectPath_->second;
}

void QtRenderer::draw(const vellox::RenderOperation::FillRoundedRect& operation, QtRendererContext& context) {
  fillRendererShape(roundedRectPath(operation.roundedRect), operation.style, toQt(operation.style.fillRule()), context);
}

void QtRenderer::draw(const vellox::RenderOperation::StrokeRoundedRect& operation, QtRendererContext& context) {
  strokeRendererShape(roundedRectPath(operation.roundedRect), operation.style, context.painter());
}

void QtRenderer::draw(const vellox::RenderOperation::FillPath& operation, QtRendererContext& context) {
  fillRendererShape(toQPainterPath(operation.path), operation.style, toQt(operation.style.fillRule()), context);
}

void QtRenderer::draw(const vellox::RenderOperation::StrokePath& operation, QtRendererContext& context) {
  strokeRendererShape(toQPainterPath(operation.path), operation.style, context.painter());
}

void QtRenderer::draw(const vellox::RenderOperation::Text& operation, QtRendererContext& context) {
  QPainter& painter = context.painter();
  if (QtTextRenderer::leavesNothingVisible(operation.text.style(), painter.deviceTransform(), painter)) return;
  textRenderer().render(operation.text, operation.position, operation.container, painter);
}

void QtRenderer::draw(const vellox::RenderOperation::Image& operation, QtRendererContext& context) {
  if (!imageRenderer_) imageRenderer_ = std::make_unique<QtImageRenderer>();
  imageRenderer_->render(operation.image, operation.rect, context.painter(), imageProvider_.get());
}

void QtRenderer::draw(const vellox::RenderOperation::TilePattern& operation, QtRendererContext& context) {
  if (!tilePatternRenderer_) tilePatternRenderer_ = std::make_unique<QtTilePatternRenderer>();
  // Tiles get the outer ratio, whatever `scale` operations enclose the pattern.
  const vellox::RenderOperation::Operations& tileOperations = operation.operations;
  tilePatternRenderer_->render(operation.tileSize, operation.rect, context.painter(), context.devicePixelRatio(),
                               [this, &tileOperations](QPainter& tilePainter, qreal ratio) {
                                 QtRendererContext tileContext(tilePainter, ratio);
                                 render(tileOperations, tileContext);
                               });
}

void QtRenderer::draw(const vellox::RenderOperation::Layer& operation, QtRendererContext& context) {
  QPainter& painter = context.painter();
  // Composited at full opacity over what is below, a layer looks exactly like its children
  // drawn in place: only a translucent layer needs its offscreen image. Drawing in place keeps
  // shapes as vectors in a PDF and saves an image per shape everywhere.
  if (painter.opacity() >= 1.0 && painter.compositionMode() == QPainter::CompositionMode_SourceOver) {
    render(operation.operations, context);
    return;
  }
  const qreal ratio = context.devicePixelRatio() > 0 ? context.devicePixelRatio() : 1;
  QRectF bounds = offscreen::operationsBounds(operation.operations, painter.worldTransform()).intersected(rendererVisibleRect(painter));
  if (bounds.isEmpty()) return;
  bounds = pixelAlignedLayerRect(bounds, ratio);
  // Inside the layer the opacity starts at 1; the layer as a whole takes the opacity in force.
  QImage image = drawOffscreenLayer(*this, operation.operations, bounds, context, 1.0, ratio);
  painter.setWorldTransform(QTransform());
  painter.drawImage(bounds.topLeft(), image);
}

void QtRenderer::draw(const vellox::RenderOperation::Alpha& operation, QtRendererContext& context) {
  // Replaces the opacity in force rather than multiplying it.
  context.painter().setOpacity(std::clamp(operation.value, 0.0, 1.0));
  render(operation.operations, context);
}

void QtRenderer::draw(const vellox::RenderOperation::Shadow& operation, QtRendererContext& context) {
  QPainter& painter = context.painter();
  const vellox::ShadowLayout& layout = operation.shadow.layout();
  // y-up offsets; the offset and blur are device points, untouched by the transformation.
  const QPointF offset(layout.offset().dx, -layout.offset().dy);
  const qreal sigma = offscreen::shadowSigma(layout.blur());
  const qreal ratio = offscreen::shadowPixelRatio(context.devicePixelRatio() > 0 ? context.devicePixelRatio() : 1, sigma);
  const qreal spread = std::ceil(3 * sigma);
  QRectF children = offscreen::operationsBounds(operation.operations, painter.worldTransform());
  if (children.isEmpty()) return;
  // Content outside the visible rectangle may still cast its shadow into it.
  QRectF visible = rendererVisibleRect(painter);
  QRectF reach = visible.united(visible.translated(-offset)).adjusted(-spread, -spread, spread, spread);
  QRectF bounds = children.intersected(reach);
  if (bounds.isEmpty()) return;
  bounds = bounds.adjusted(-spread, -spread, spread, spread);
  // On pixels the image is placed on whole ones, so compositing resamples nothing, and what
  // casts it lies in it at a quarter pixel's phase (see shadowPhaseShift). A vector page places
  // it anywhere: the layer starts where its content does, so that objects of one outline at any
  // fractional place (a page scaled down) share one shadow image.
  QPointF shift;
  if (!drawsOnVectorPage(painter)) {
    shift = shadowPhaseShift(painter.worldTransform(), ratio);
    bounds = pixelAlignedLayerRect(bounds.translated(shift), ratio);
  }
  // The children keep the opacity in force (it is absolute), so a translucent shape casts a
  // translucent shadow. Their offscreen copy only gives the shadow its alpha: the children
  // themselves are drawn as they are, on top, so that a PDF keeps them as vectors and text.
  // The blurred image depends on nothing but the key: a repaint of an unchanged shadow (the
  // whole-pixel scroll of one included) draws the image kept from before.
  std::optional<ShadowImageKey> key;
  if (ShadowImageCache::canCache(operation.operations)) {
    // Where drawOffscreenLayer moves the children and the scene's clip to.
    const QPointF toLayer = shift - bounds.topLeft();
    std::optional<QRectF> sceneClip;
    if (context.sceneClipBounds()) sceneClip = context.sceneClipBounds()->translated(toLayer);
    key = ShadowImageKey{operation.operations,
                         painter.worldTransform() * QTransform::fromTranslate(toLayer.x(), toLayer.y()),
                         bounds.size(),
                         ratio,
                         painter.opacity(),
                         sceneClip,
                         operation.shadow};
  }
  if (!shadowImageCache_) shadowImageCache_ = std::make_unique<ShadowImageCache>();
  const QImage* kept = key ? shadowImageCache_->find(*key) : nullptr;
  QImage shadow;
  if (kept != nullptr) {
    shadow = *kept;
  } else {
    QImage image = drawOffscreenLayer(*this, operation.operations, bounds, context, painter.opacity(), ratio, shift);
    // A shadow is its layer's alpha blurred: layers of one alpha share their shadow.
    QImage alpha = image.convertToFormat(QImage::Format_Alpha8);
    const QRgb color = toQt(operation.shadow.color()).rgba();
    if (const QImage* same = shadowImageCache_->findByLayer(alpha, color, sigma * ratio)) {
      shadow = *same;
    } else {
      shadow = offscreen::shadowImage(image, toQt(operation.shadow.color()), sigma * ratio);
      ++shadowBlurCount_;
      shadowImageCache_->insertByLayer(std::move(alpha), color, sigma * ratio, shadow);
    }
    if (key) shadowImageCache_->insert(std::move(*key), shadow);
  }
  const QTransform transform = painter.worldTransform();
  const qreal opacity = painter.opacity();
  painter.setWorldTransform(QTransform());
  painter.setOpacity(1.0);
  painter.drawImage(bounds.topLeft() + offset, shadow);
  painter.setWorldTransform(transform);
  painter.setOpacity(opacity);
  render(operation.operations, context);
}

void QtRenderer::draw(const vellox::RenderOperation::Clip& operation, QtRendererContext& context) {
  // A clip around what draws nothing (a hit target's empty layer) neither clips nor draws.
  if (offscreen::drawNothing(operation.operations)) return;
  QPainter& painter = context.painter();
  const vellox::Mask& mask = operation.mask;
  QRectF maskBounds = offscreen::unboundedRect();
  // A clip the painter holds is taken back by a restore, or by switching clipping off when the
  // painter held none before: a save and a restore each write the whole graphics state out on a
  // PDF page, which the switch leaves to the next drawing.
  bool clipping = false;
  const bool unclipped = !painter.hasClipping();
  const auto holdClip = [&] {
    clipping = true;
    if (!unclipped) painter.save();
  };
  // What the clip set keeps everything within, when it can tell.
  std::optional<QRectF> heldBounds;
  const vellox::Rect* plainRect = mask.isInverted() ? nullptr : mask.shapeValue().getIf<vellox::Rect>();
  if (plainRect != nullptr) {
    const QRectF rect = heldClipRect(toQt(*plainRect).normalized(), painter);
    const QTransform& transform = painter.worldTransform();
    maskBounds = transform.mapRect(rect);
    // Most clips (each composite's and path's box) cut nothing; one the painter holds costs in
    // every later change of its state, a PDF's above all, which writes all of them out again.
    // Texts are measured as laid out: their overhang allowance would keep every caption's clip.
    // A text too small to see is not drawn, so it has no ink to measure.
    // Most clips hold no text, and a thumbnail's texts are too small to see: the transformation
    // from the world to the device is found at the first text only. The closure holds one
    // pointer, which std::function keeps without allocating: a large picture has a clip in
    // every component, and three pointers were an allocation for each.
    struct TextMeasuring {
      QtRenderer& renderer;
      const QPainter& painter;
      const QTransform& transform;
      std::optional<QTransform> worldToDevice;
    } measuring{*this, painter, transform, std::nullopt};
    const offscreen::TextInkMeasure measureText = [&measuring](const vellox::RenderOperation::Text& text,
                                                              const QTransform& textTransform) -> std::optional<QRectF> {
      if (!measuring.worldToDevice)
        measuring.worldToDevice = measuring.transform.inverted() * measuring.painter.deviceTransform();
      if (QtTextRenderer::leavesNothingVisible(text.text.style(), textTransform * *measuring.worldToDevice,
                                               measuring.painter))
        return QRectF();
      return measuring.renderer.textRenderer().drawnBounds(text.text, text.position, text.container);
    };
    bool cutsNothing = false;
    // What a held clip already cuts away needs no cutting again (nested clips of one box): a
    // clip around the one held cuts nothing beyond it, whatever it holds.
    if (transform.type() <= QTransform::TxScale) {
      const std::optional<QRectF>& held = context.heldClipBounds();
      cutsNothing = (held && maskBounds.contains(*held)) ||
                    offscreen::operationsInkWithin(operation.operations, transform, &measureText, maskBounds, held);
    }
    if (!cutsNothing) {
      holdClip();
      painter.setClipRect(rect, Qt::IntersectClip);
      if (transform.type() <= QTransform::TxScale) heldBounds = maskBounds;
    }
  } else {
    // Odd-even: an inverted mask is everything outside its inner mask.
    QPainterPath path = toQPainterPath(mask);
    holdClip();
    painter.setClipPath(path, Qt::IntersectClip);
    const vellox::Mask* inner = &mask;
    int inversions = 0;
    while (inner->isInverted()) {
      ++inversions;
      inner = &inner->innerMask();
    }
    if (inversions % 2 == 0) {
      maskBounds = painter.worldTransform().mapRect(toQt(inner->shapeValue().boundingRect()));
      heldBounds = maskBounds;
    }
  }
  const std::optional<QRectF> outerHeld = context.heldClipBounds();
  if (heldBounds) context.setHeldClipBounds(outerHeld ? outerHeld->intersected(*heldBounds) : *heldBounds);
  std::optional<QRectF> outer = context.sceneClipBounds();
  context.setSceneClipBounds(outer ? outer->intersected(maskBounds) : maskBounds);
  render(operation.operations, context);
  context.setSceneClipBounds(outer);
  context.setHeldClipBounds(outerHeld);
  if (!clipping) return;
  if (unclipped)
    painter.setClipping(false);
  else
    painter.restore();
}

void QtRenderer::draw(const vellox::RenderOperation::Translate& operation, QtRendererContext& context) {
  context.painter().translate(operation.delta.dx, operation.delta.dy);
  render(operation.operations, context);
}

void QtRenderer::draw(const vellox::RenderOperation::Scale& operation, QtRendererContext& context) {
  context.painter().scale(operation.factor, operation.factor);
  render(operation.operations, context);
}

}  // namespace vellox_qt
