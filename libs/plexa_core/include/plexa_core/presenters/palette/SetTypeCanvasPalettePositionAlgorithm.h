#pragma once

#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_core/store/CanvasSelection.h"
#include "plexa_model/diagram/Diagram.h"
#include "plexa_model/types/ObjectTypeKind.h"
#include "vellox/geometry/Point.h"

namespace plexa_core {

// Where a set-type palette opened from a menu points: at the selected object of the kind that
// lies nearest to a reference point. Reads the diagram and the selection it is given, which must
// outlive it; it is made for one computation.
struct SetTypeCanvasPalettePositionAlgorithm {
  const plexa_model::Diagram& diagram;
  // Its scale gives the grid spacing and the current zoom factor.
  CanvasScaleContext scaleContext;
  const CanvasSelection& selection;
  // Elements count for element types, relationships for relationship types.
  plexa_model::ObjectTypeKind typeKind;

  // The canvas position (current zoom) of the nearest selected object of the kind: an element's
  // frame centre, a relationship's route point at half its length; of two at equal distance the
  // one met first. Point.zero when the selection holds no object of the kind. Throws the
  // diagram's missing-object error for a selected object the diagram lacks.
  vellox::Point _computePositionOfClosestObject(const vellox::Point& to) const;
};

}  // namespace plexa_core
