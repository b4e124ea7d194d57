#pragma once

#include <memory>
#include <string>

#include "plexa_core/canvas/CanvasScale.h"

namespace vellox {
struct CanvasBackground;
}

namespace plexa_core {

// Sizes that must stay readable at every zoom (grid dots, relationship handles, the hover
// menu's distance) follow step tables keyed by the zoom factor instead of scaling linearly.
struct CanvasDimensions {
  CanvasScale scale;

  // Canvas points.
  float gridDotDiameter() const;
  // A plain factor the relationship handles, hit areas and previews apply to their own sizes.
  float handleScaleFactor() const;
  // Canvas points between an element's outline and its hover menu.
  float elementHoverMenuOutlineDistance() const;

  bool operator==(const CanvasDimensions&) const = default;
  std::string debugDescription() const;
};

// What every canvas object, component and layout whose sizes depend on the zoom is handed.
// The document and the exports hold the same scale in both fields; a context at the base
// level takes the base scale for both.
struct CanvasScaleContext {
  CanvasScale scale;
  CanvasDimensions dimensions;

  CanvasScaleContext(CanvasScale scale, CanvasDimensions dimensions)
      : scale(std::move(scale)), dimensions(std::move(dimensions)) {}
  // Dimensions over the same scale.
  explicit CanvasScaleContext(const CanvasScale& scale) : scale(scale), dimensions{scale} {}

  // The factor's level current beside a base level of 1.0 (labels from the factors), grid spacing 18.
  static CanvasScaleContext forExport(float scaleFactor);

  // The context the diagram's geometry is measured in: `scale` at its base level, in both fields.
  CanvasScaleContext withBaseZoomLevel() const;

  bool operator==(const CanvasScaleContext&) const = default;
  std::string debugDescription() const;
};

// A scale context as a canvas object keeps it: one immutable context shared by every object of
// a content at one zoom level, so that an object holds a pointer instead of its own copy and a
// zoom writes one pointer per object. Made from a context equal to the one made just before on
// the same thread, it shares that one: the objects of a content made in a row share theirs.
class SharedCanvasScaleContext {
 public:
  SharedCanvasScaleContext(CanvasScaleContext context);

  const CanvasScaleContext& get() const { return *context_; }
  operator const CanvasScaleContext&() const { return *context_; }
  const CanvasScaleContext& operator*() const { return *context_; }
  const CanvasScaleContext* operator->() const { return context_.get(); }

  // Equal contexts, shared or not.
  bool operator==(const SharedCanvasScaleContext& other) const {
    return context_ == other.context_ || *context_ == *other.context_;
  }

 private:
  std::shared_ptr<const CanvasScaleContext> context_;
};

// Values of the canvas that are not drawn: the debug menu can change them.
struct CanvasConstants {
  // Seconds the pointer rests on an element before its hover menu is shown.
  double hoverMenuTimerInterval = 0.2;

  bool operator==(const CanvasConstants&) const = default;
};

namespace canvas_background {

// The grid's spacing and dot size follow the scale; colours stay. A gridless background is
// left alone.
void updateWithScale(vellox::CanvasBackground& background, const CanvasScale& scale);

}  // namespace canvas_background

}  // namespace plexa_core
