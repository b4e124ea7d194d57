#pragma once

#include <cstddef>
#include <vector>

#include <QRectF>
#include <QTransform>

#include "vellox/scene/RenderOperation.h"
#include "vellox_qt/rendering/QtRendererContext.h"

namespace vellox_qt {

class QtRenderer;

// An operation split, once, at its translations and scales into the operations that draw, each
// with the transformation those put on it and the bounds it can paint in. Drawing a part of the
// picture (one band of a large image) then draws only what reaches that part, and drawing all
// of it sets each operation's transformation once rather than nesting a save, a change and a
// restore of the painter for every translation. Draws exactly what the renderer draws of the
// operation itself.
class QtRenderPlan {
 public:
  // The plan refers to the operations of `operation`, which must outlive it; a temporary cannot
  // be planned.
  explicit QtRenderPlan(const vellox::RenderOperation& operation);
  explicit QtRenderPlan(vellox::RenderOperation&&) = delete;

  // Draws, in order, the operations whose bounds meet `area` (in the coordinates of the
  // painter's transformation on entry), each with that transformation followed by its own; the
  // painter's transformation is as it was afterwards.
  void render(QtRenderer& renderer, QtRendererContext& context, const QRectF& area) const;
  // Draws all of it.
  void render(QtRenderer& renderer, QtRendererContext& context) const;
  // Draws the operations numbered `first` to before `end`, in order: drawing consecutive ranges,
  // each by a painter of its own, draws all of it.
  void render(QtRenderer& renderer, QtRendererContext& context, std::size_t first, std::size_t end) const;

  std::size_t operationCount() const { return steps_.size(); }
  // What all of it can paint, in the coordinates of the plan.
  QRectF bounds() const { return bounds_; }

 private:
  // The fewest objects worth planning on a thread of their own.
  static constexpr std::size_t objectsPerPlanningThread = 512;

  struct Step {
    // One of the planned operation's own: copies, each counting a reference on its operation
    // (and freeing it again), cost as much as planning a large picture otherwise does.
    const vellox::RenderOperation* operation;
    QTransform transform;
    QRectF bounds;
  };
  // Appends to `steps` the operations that draw, each with its transformation; their bounds come
  // later.
  static void add(std::vector<Step>& steps, const vellox::RenderOperation& operation, const QTransform& transform);
  void renderSteps(QtRenderer& renderer, QtRendererContext& context, const QRectF* area, std::size_t first,
                   std::size_t end) const;

  std::vector<Step> steps_;
  QRectF bounds_;
};

}  // namespace vellox_qt
