#pragma once

#include <functional>
#include <memory>

#include "plexa_core/canvas/CanvasScale.h"
#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_core/canvas/ElementGeometryProber.h"
#include "plexa_core/store/DocumentStrings.h"
#include "vellox/scene/CanvasContent.h"
#include "vellox/scene/TextMeasurer.h"

namespace plexa_core {

// What a session's reductions take from the document's reducer: its strings, its text measurer
// and the change token of the dispatch in progress.
struct SessionReductionContext {
  const DocumentStrings& strings;
  std::shared_ptr<const vellox::TextMeasurer> textMeasurer;
  std::function<vellox::CanvasChangeToken()> changeToken;

  // A prober for one model request, measuring at the base zoom level so that model geometry
  // never depends on the zoom the user works at.
  ElementGeometryProber makeGeometryProber(const CanvasScale& scale) const {
    return ElementGeometryProber(*textMeasurer, CanvasScaleContext(scale.withBaseZoomLevel()));
  }
};

}  // namespace plexa_core
