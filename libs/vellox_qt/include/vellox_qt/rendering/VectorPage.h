#pragma once

#include <QPaintEngine>

class QGlyphRun;
class QPainter;
class QPointF;

namespace vellox_qt {

// A paint engine of our own that writes a vector page (shapes stay shapes, text stays text).
// Qt hands an engine of its own making no glyphs, only characters, so laid-out text tells the
// engine which glyphs it is about to draw, and where, just before it asks the painter to draw
// them.
class VectorPageEngine : public QPaintEngine {
 public:
  // Told apart from Qt's engines and others' by its type alone: asked of every drawing.
  static constexpr Type engineType = static_cast<Type>(User + 1);

  using QPaintEngine::QPaintEngine;

  Type type() const final { return engineType; }

  // The glyphs the painter's next text item draws: `run` at `position`, in the painter's
  // coordinates at the time.
  virtual void announceGlyphRun(const QGlyphRun& run, const QPointF& position) = 0;
};

// The painter's engine when it is one of ours, else null.
VectorPageEngine* vectorPageEngine(const QPainter& painter);

// Whether the painter writes a vector page (a PDF, a recorded picture, an SVG) rather than pixels.
bool drawsOnVectorPage(const QPainter& painter);

}  // namespace vellox_qt
