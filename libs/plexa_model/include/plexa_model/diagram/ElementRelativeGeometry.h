#pragma once

#include <string>
#include <string_view>

#include "plexa_model/grid/GridRect.h"
#include "plexa_model/grid/GridScalar.h"
#include "plexa_model/grid/GridSize.h"

namespace plexa_model {

// An element's geometry without a position: its size in whole units and how far its caption
// area stays from the frame, in half units (width from the left and right sides, height from
// the top and bottom). Not checked: the sizing rules say what is acceptable.
struct ElementRelativeGeometry {
  static constexpr std::string_view debugTypeName = "ElementRelativeGeometry";

  GridSize size;
  SubGridSize captionInset;

  constexpr ElementRelativeGeometry() = default;
  constexpr ElementRelativeGeometry(GridSize size, SubGridSize captionInset) : size(size), captionInset(captionInset) {}

  // The frame at the zero point.
  GridRect bounds() const { return GridRect(GridPoint(0, 0), size); }

  // A copy with the caption inset's height replaced.
  constexpr ElementRelativeGeometry withVerticalInset(SubGridScalar verticalInset) const {
    return ElementRelativeGeometry(size, captionInset.withHeight(verticalInset));
  }

  constexpr bool operator==(const ElementRelativeGeometry&) const = default;

  std::string debugDescription() const;
};

}  // namespace plexa_model
