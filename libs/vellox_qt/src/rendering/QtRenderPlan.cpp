#include "vellox_qt/rendering/QtRenderPlan.h"

#include <algorithm>

#include <QPainter>

#include "OffscreenDrawing.h"
#include "basewerk/Runs.h"
#include "vellox_qt/rendering/QtRenderer.h"

namespace vellox_qt {

QtRenderPlan::QtRenderPlan(const vellox::RenderOperation& operation) {
  add(operation, QTransform());
  // Each operation's bounds are its own: a large picture's are found on several threads.
  const basewerk::RunShare share = basewerk::runShareFor(steps_.size(), stepsPerBoundsThread);
  const std::size_t runs = share.runs;
  basewerk::doRunsOnThreads(runs, share.threads, [&](std::size_t run) {
    const basewerk::RunItems items = basewerk::itemsOfRun(steps_.size(), run, runs);
    for (std::size_t index = items.begin; index < items.end; ++index)
      steps_[index].bounds = offscreen::operationBounds(*steps_[index].operation, steps_[index].transform);
  });
  // What paints nothing is left out.
  std::erase_if(steps_, [](const Step& step) { return step.bounds.isEmpty(); });
  for (const Step& step : steps_) bounds_ = bounds_.isNull() ? step.bounds : bounds_.united(step.bounds);
}

void QtRenderPlan::add(const vellox::RenderOperation& operation, const QTransform& transform) {
  // The renderer applies these to the painter as QPainter::translate and ::scale do; composing
  // them the same way gives the same transformation.
  if (const auto* translate = operation.getIf<vellox::RenderOperation::Translate>()) {
    QTransform inner = transform;
    inner.translate(translate->delta.dx, translate->delta.dy);
    for (const vellox::RenderOperation& child : translate->operations) add(child, inner);
    return;
  }
  if (const auto* scale = operation.getIf<vellox::RenderOperation::Scale>()) {
    QTransform inner = transform;
    inner.scale(scale->factor, scale->factor);
    for (const vellox::RenderOperation& child : scale->operations) add(child, inner);
    return;
  }
  steps_.push_back(Step{&operation, transform, QRectF()});
}

void QtRenderPlan::renderSteps(QtRenderer& renderer, QtRendererContext& context, const QRectF* area, std::size_t first,
                               std::size_t end) const {
  QPainter& painter = context.painter();
  // The renderer's hints once for all the steps: without them it saves and restores the painter
  // around each one, which a PDF writes out as a graphics state of its own each time.
  const bool hinted = painter.renderHints() == QtRenderer::renderHints;
  if (!hinted) {
    painter.save();
    painter.setRenderHints(QtRenderer::renderHints);
  }
  // Between the steps the painter holds no pen and no brush (of its own, not the ones Qt shares
  // between threads): each operation sets what it draws with and puts back what it found, and a
  // PDF page writes the pen in force (colour, width, caps, joins, dashes) out again after every
  // change of transformation and every fill.
  const QPen entryPen = painter.pen();
  const QBrush entryBrush = painter.brush();
  QtRenderer::holdOwnEmptyPenAndBrush(painter);
  const QTransform entry = painter.worldTransform();
  const QTransform* current = nullptr;
  end = std::min(end, steps_.size());
  for (std::size_t index = first; index < end; ++index) {
    const Step& step = steps_[index];
    if (area != nullptr && !step.bounds.intersects(*area)) continue;
    // Neighbours under one translation share it: the painter changes only between groups.
    if (current == nullptr || *current != step.transform) {
      painter.setWorldTransform(step.transform * entry);
      current = &step.transform;
    }
    renderer.render(*step.operation, context);
  }
  painter.setWorldTransform(entry);
  painter.setPen(entryPen);
  painter.setBrush(entryBrush);
  if (!hinted) painter.restore();
}

void QtRenderPlan::render(QtRenderer& renderer, QtRendererContext& context, const QRectF& area) const {
  renderSteps(renderer, context, &area, 0, steps_.size());
}

void QtRenderPlan::render(QtRenderer& renderer, QtRendererContext& context) const {
  renderSteps(renderer, context, nullptr, 0, steps_.size());
}

void QtRenderPlan::render(QtRenderer& renderer, QtRendererContext& context, std::size_t first, std::size_t end) const {
  renderSteps(renderer, context, nullptr, first, end);
}

}  // namespace vellox_qt
