#include "vellox_qt/text/QtTextRenderer.h"

#include <QPainter>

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

void QtTextRenderUnit::draw(QPainter& painter, const QPointF& origin) {
  if (!stack_) stack_ = std::make_unique<SafeTextLayoutStack>(TextLayoutComponents::make(text_, container_, false, true));
  stack_->withComponents(
      [&](QtTextStorage&, TextLayoutEngine& engine, QtTextContainer&) { engine.draw(painter, origin); });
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
  auto unit = std::make_shared<QtTextRenderUnit>(text, container);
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
