#include "vellox_qt/rendering/QtRenderPlan.h"

#include <algorithm>
#include <iterator>
#include <span>

#include <QPainter>

#include "OffscreenDrawing.h"
#include "basewerk/Runs.h"
#include "vellox_qt/rendering/QtRenderer.h"

namespace vellox_qt {

namespace {

// The operations inside a translation or a scale, with `transform` turned into theirs; null for
// any other operation. The renderer applies these to the painter as QPainter::translate and
// ::scale do; composing them the same way gives the same transformation.
const vellox::RenderOperation::Operations* innerOperations(const vellox::RenderOperation& operation,
                                                           QTransform& transform) {
  if (const auto* translate = operation.getIf<vellox::RenderOperation::Translate>()) {
    transform.translate(translate->delta.dx, translate->delta.dy);
    return &translate->operations;
  }
  if (const auto* scale = operation.getIf<vellox::RenderOperation::Scale>()) {
    transform.scale(scale->factor, scale->factor);
    return &scale->operations;
  }
  return nullptr;
}

}  // namespace

QtRenderPlan::QtRenderPlan(const vellox::RenderOperation& operation) {
  // Down the translations and scales of one operation each (an export's margin and scale) to
  // the list that holds the picture's objects. A large picture's objects are planned on several
  // threads, in runs whose steps, each with its bounds, join in the objects' order.
  std::span<const vellox::RenderOperation> objects(&operation, 1);
  QTransform transform;
  while (objects.size() == 1) {
    QTransform inner = transform;
    const vellox::RenderOperation::Operations* children = innerOperations(objects.front(), inner);
    if (children == nullptr) break;
    objects = *children;
    transform = inner;
  }
  const basewerk::RunShare share = basewerk::runShareFor(objects.size(), objectsPerPlanningThread);
  const std::size_t runs = share.runs;
  std::vector<std::vector<Step>> parts(runs);
  basewerk::doRunsOnThreads(runs, share.threads, [&](std::size_t run) {
    const basewerk::RunItems items = basewerk::itemsOfRun(objects.size(), run, runs);
    std::vector<Step>& steps = parts[run];
    for (std::size_t index = items.begin; index < items.end; ++index) add(steps, objects[index], transform);
    for (Step& step : steps) step.bounds = offscreen::operationBounds(*step.operation, step.transform);
    // What paints nothing is left out.
    std::erase_if(steps, [](const Step& step) { return step.bounds.isEmpty(); });
  });
  std::size_t count = 0;
  for (const std::vector<Step>& steps : parts) count += steps.size();
  steps_.reserve(count);
  for (std::vector<Step>& steps : parts) std::ranges::move(steps, std::back_inserter(steps_));
  for (const Step& step : steps_) bounds_ = bounds_.isNull() ? step.bounds : bounds_.united(step.bounds);
}

void QtRenderPlan::add(std::vector<Step>& steps, const vellox::RenderOperation& operation, const QTransform& transform) {
  // Planned as what they hold: a translation by nothing, a scale of one, an empty layer (no step).
  if (const vellox::RenderOperation::Operations* through = offscreen::unchangedOperations(operation)) {
    for (const vellox::RenderOperation& child : *through) add(steps, child, transform);
    return;
  }
  QTransform inner = transform;
  if (const vellox::RenderOperation::Operations* children = innerOperations(operation, inner)) {
    for (const vellox::RenderOperation& child : *children) add(steps, child, inner);
    return;
  }
  steps.push_back(Step{&operation, transform, QRectF()});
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
