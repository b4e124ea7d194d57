#include "vellox_qt/text/QtTextRenderer.h"

#include <algorithm>
#include <cmath>

#include <QPaintEngine>
#include <QPainter>
#include <QTransform>

#include "toolwerk/DebugDescription.h"
#include "toolwerk/Hasher.h"

namespace vellox_qt {

QtTextRenderUnitCacheKey::QtTextRenderUnitCacheKey(vellox::Text text, vellox::TextContainer container)
    : text(std::move(text)),
      container(std::move(container)),
      precomputedHashValue(toolwerk::Hasher().combine(this->text).combine(this->container).finalize()) {}

std::string QtTextRenderUnitCacheKey::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addBodyComponent("text", text.string())
      .addBodyComponent("size", container.size())
      .build();
}

namespace {

// Fractions of a device pixel closer than this share an image: far below what antialiasing shows.
constexpr qreal rasterImageFractionSteps = 64;
// Room around the drawn bounds for antialiasing and hinting, in device pixels.
constexpr int rasterImagePadding = 2;
constexpr std::size_t maximumRasterImagesPerUnit = 2;

std::size_t rasterImageBytes(const QImage& image) { return static_cast<std::size_t>(image.sizeInBytes()); }

// Images stand for the glyphs only where compositing them gives the same pixels: a raster
// device, plain source-over at full opacity, and a device transform that only scales.
bool paintsFromRasterImages(const QPainter& painter) {
  const QPaintEngine* engine = painter.paintEngine();
  if (engine == nullptr || engine->type() != QPaintEngine::Raster) return false;
  if (painter.compositionMode() != QPainter::CompositionMode_SourceOver || painter.opacity() != 1.0) return false;
  const QTransform& device = painter.deviceTransform();
  return device.type() <= QTransform::TxScale && device.m11() > 0 && device.m22() > 0;
}

}  // namespace

bool QtTextImageBudget::reserve(std::size_t bytes) {
  std::size_t used = used_.load();
  do {
    if (bytes > capacity_ || used > capacity_ - bytes) return false;
  } while (!used_.compare_exchange_weak(used, used + bytes));
  return true;
}

QtTextRenderUnit::~QtTextRenderUnit() {
  if (!imageBudget_) return;
  for (const RasterImage& image : rasterImages_) imageBudget_->release(rasterImageBytes(image.image));
}

void QtTextRenderUnit::draw(QPainter& painter, const QPointF& origin) {
  if (!stack_) stack_ = std::make_unique<SafeTextLayoutStack>(TextLayoutComponents::make(text_, container_, false, true));
  stack_->withComponents([&](QtTextStorage&, TextLayoutEngine& engine, QtTextContainer&) {
    if (!drawThroughRasterImage(painter, origin, engine)) engine.draw(painter, origin);
  });
}

bool QtTextRenderUnit::drawThroughRasterImage(QPainter& painter, const QPointF& origin, TextLayoutEngine& engine) {
  if (!imageBudget_ || !paintsFromRasterImages(painter)) return false;
  const QTransform device = painter.deviceTransform();
  const QPointF deviceOrigin = device.map(origin);
  qreal wholeX = std::floor(deviceOrigin.x());
  qreal wholeY = std::floor(deviceOrigin.y());
  qreal fractionX = std::round((deviceOrigin.x() - wholeX) * rasterImageFractionSteps) / rasterImageFractionSteps;
  qreal fractionY = std::round((deviceOrigin.y() - wholeY) * rasterImageFractionSteps) / rasterImageFractionSteps;
  if (fractionX >= 1) {
    wholeX += 1;
    fractionX = 0;
  }
  if (fractionY >= 1) {
    wholeY += 1;
    fractionY = 0;
  }

  const RasterImage* image = rasterImageFor(painter, device.m11(), device.m22(), QPointF(fractionX, fractionY), engine);
  if (image == nullptr) return false;
  if (image->image.isNull()) return true;
  // Back to device pixels, so the image is blitted pixel for pixel: the new world transform
  // times the rest of the painter's chain is a whole-pixel translation.
  // The transform alone changes, so it alone is put back (a save would copy the whole state).
  const QTransform world = painter.worldTransform();
  painter.setWorldTransform(QTransform::fromTranslate(wholeX + image->offset.x(), wholeY + image->offset.y()) *
                            device.inverted() * world);
  painter.drawImage(QPointF(0, 0), image->image);
  painter.setWorldTransform(world);
  return true;
}

const QtTextRenderUnit::RasterImage* QtTextRenderUnit::rasterImageFor(QPainter& painter, qreal scaleX, qreal scaleY,
                                                                      const QPointF& fraction,
                                                                      TextLayoutEngine& engine) {
  const int hints = static_cast<int>(painter.renderHints());
  for (auto image = rasterImages_.begin(); image != rasterImages_.end(); ++image) {
    if (!image->sameDrawing(scaleX, scaleY, fraction, hints)) continue;
    if (image + 1 != rasterImages_.end()) std::rotate(image, image + 1, rasterImages_.end());
    return &rasterImages_.back();
  }

  RasterImage made{scaleX, scaleY, fraction, hints, QImage(), QPoint()};
  // A unit that has images already waits for a second draw at a new scale or fraction before
  // painting another: while the user zooms, every frame has a scale of its own.
  if (!rasterImages_.empty() && !(pendingRasterImage_ && pendingRasterImage_->sameDrawing(scaleX, scaleY, fraction, hints))) {
    pendingRasterImage_ = made;
    return nullptr;
  }
  pendingRasterImage_.reset();
  const QRectF bounds = engine.drawnBounds();
  if (!bounds.isEmpty()) {
    const QRect pixels = QRectF(fraction.x() + bounds.left() * scaleX, fraction.y() + bounds.top() * scaleY,
                                bounds.width() * scaleX, bounds.height() * scaleY)
                             .toAlignedRect()
                             .adjusted(-rasterImagePadding, -rasterImagePadding, rasterImagePadding, rasterImagePadding);
    const std::size_t bytes = static_cast<std::size_t>(pixels.width()) * static_cast<std::size_t>(pixels.height()) * 4;
    if (!imageBudget_->reserve(bytes)) return nullptr;
    made.image = QImage(pixels.size(), QImage::Format_ARGB32_Premultiplied);
    if (made.image.isNull() || rasterImageBytes(made.image) != bytes) {
      imageBudget_->release(bytes);
      return nullptr;
    }
    made.image.fill(Qt::transparent);
    made.offset = pixels.topLeft();
    {
      QPainter imagePainter(&made.image);
      imagePainter.setRenderHints(painter.renderHints());
      imagePainter.setTransform(
          QTransform(scaleX, 0, 0, scaleY, fraction.x() - pixels.left(), fraction.y() - pixels.top()));
      engine.draw(imagePainter, QPointF(0, 0));
    }
    ++rasterImageCount_;
  }
  if (rasterImages_.size() == maximumRasterImagesPerUnit) {
    imageBudget_->release(rasterImageBytes(rasterImages_.front().image));
    rasterImages_.erase(rasterImages_.begin());
  }
  rasterImages_.push_back(std::move(made));
  return &rasterImages_.back();
}

std::uint64_t QtTextRenderUnit::layoutCount() {
  if (!stack_) return 0;
  return stack_->withComponents(
      [](QtTextStorage&, TextLayoutEngine& engine, QtTextContainer&) { return engine.layoutCount(); });
}

std::shared_ptr<QtTextRenderUnit> QtTextRenderer::renderUnit(const vellox::Text& text,
                                                            const vellox::TextContainer& container) {
  QtTextRenderUnitCacheKey key(text, container);
  if (auto cached = cachedRenderUnits_.get(key)) return *cached;
  auto unit = std::make_shared<QtTextRenderUnit>(text, container, imageBudget_);
  cachedRenderUnits_.put(key, unit);
  return unit;
}

void QtTextRenderer::render(const vellox::Text& text, const vellox::Point& position,
                            const vellox::TextContainer& container, QPainter& painter) {
  vellox::TextContainer::Standardized standardized = container.standardized();
  std::shared_ptr<QtTextRenderUnit> unit = renderUnit(text, standardized.container);
  vellox::Point origin = position.translated(standardized.delta);
  unit->draw(painter, QPointF(origin.x, origin.y));
}

}  // namespace vellox_qt
