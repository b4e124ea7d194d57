#include "vellox_qt/rendering/VectorPage.h"

#include <QPainter>

namespace vellox_qt {

VectorPageEngine* vectorPageEngine(const QPainter& painter) {
  QPaintEngine* engine = painter.paintEngine();
  if (engine == nullptr || engine->type() != VectorPageEngine::engineType) return nullptr;
  return static_cast<VectorPageEngine*>(engine);
}

bool drawsOnVectorPage(const QPainter& painter) {
  const QPaintEngine* engine = painter.paintEngine();
  if (engine == nullptr) return false;
  const QPaintEngine::Type type = engine->type();
  return type == QPaintEngine::Pdf || type == QPaintEngine::Picture || type == QPaintEngine::SVG ||
         type == VectorPageEngine::engineType;
}

}  // namespace vellox_qt
