#pragma once

#include <cstdint>

#include "plexa_core/canvas/CanvasScale.h"
#include "plexa_model/grid/GridPoint.h"
#include "plexa_model/grid/GridRect.h"
#include "plexa_model/grid/GridRectilinearPath.h"
#include "plexa_model/grid/GridScalar.h"
#include "plexa_model/grid/GridSegment.h"
#include "plexa_model/grid/GridSize.h"
#include "plexa_model/grid/TaggedUnion.h"
#include "vellox/geometry/LineSegment.h"
#include "vellox/geometry/Path.h"
#include "vellox/geometry/Point.h"
#include "vellox/geometry/Rect.h"
#include "vellox/geometry/Size.h"

// Convertors between canvas lengths (floating-point points at the current zoom) and grid and
// sub-grid values. They are small values made from a `CanvasScale` at the moment of use.

namespace plexa_core {

struct CanvasToGridRoundingToNearestOrEven {
  bool operator==(const CanvasToGridRoundingToNearestOrEven&) const = default;
};
struct CanvasToGridRoundingUp {
  bool operator==(const CanvasToGridRoundingUp&) const = default;
};
struct CanvasToGridRoundingDown {
  bool operator==(const CanvasToGridRoundingDown&) const = default;
};
struct CanvasToGridRoundingToMultiple {
  plexa_model::GridScalar step;
  bool operator==(const CanvasToGridRoundingToMultiple&) const = default;
};

// How a canvas length divided into grid units becomes a whole number: ties to even, towards
// plus or minus infinity, or to the nearest multiple of a step (halves away from zero).
class CanvasToGridRounding
    : public plexa_model::TaggedUnion<CanvasToGridRoundingToNearestOrEven, CanvasToGridRoundingUp,
                                      CanvasToGridRoundingDown, CanvasToGridRoundingToMultiple> {
 public:
  static CanvasToGridRounding toNearestOrEven() { return CanvasToGridRounding(CanvasToGridRoundingToNearestOrEven{}); }
  static CanvasToGridRounding up() { return CanvasToGridRounding(CanvasToGridRoundingUp{}); }
  static CanvasToGridRounding down() { return CanvasToGridRounding(CanvasToGridRoundingDown{}); }
  // A step that is not positive stops the program.
  static CanvasToGridRounding toMultipleOf(plexa_model::GridScalar step);

  bool operator==(const CanvasToGridRounding& other) const { return sameCaseAndPayload(other); }

 private:
  using TaggedUnion::TaggedUnion;
};

enum class CanvasToSubGridRounding { toNearestOrEven, up, down };

struct CanvasToGridConvertor {
  std::int64_t gridSpacing;
  CanvasToGridRounding rounding;
  float zoomFactor;

  CanvasToGridConvertor(std::int64_t gridSpacing, CanvasToGridRounding rounding, float zoomFactor)
      : gridSpacing(gridSpacing), rounding(rounding), zoomFactor(zoomFactor) {}
  CanvasToGridConvertor(const CanvasScale& scale, CanvasToGridRounding rounding)
      : CanvasToGridConvertor(scale.gridSpacing, rounding, scale.zoomFactor()) {}

  // length ÷ (spacing × factor) in 32-bit floats, rounded by the rule. A value outside the
  // 64-bit range (or NaN) stops the program.
  plexa_model::GridScalar convert(float length) const;
};

struct CanvasToSubGridConvertor {
  std::int64_t gridSpacing;
  CanvasToSubGridRounding rounding;
  float zoomFactor;

  CanvasToSubGridConvertor(std::int64_t gridSpacing, CanvasToSubGridRounding rounding, float zoomFactor)
      : gridSpacing(gridSpacing), rounding(rounding), zoomFactor(zoomFactor) {}
  CanvasToSubGridConvertor(const CanvasScale& scale, CanvasToSubGridRounding rounding)
      : CanvasToSubGridConvertor(scale.gridSpacing, rounding, scale.zoomFactor()) {}

  // length ÷ ((spacing / 2, truncated) × factor), rounded by the rule.
  plexa_model::SubGridScalar convert(float length) const;
};

// A grid value v becomes Float(v × spacing) × factor, the product in checked 64-bit integers.
struct GridToCanvasConvertor {
  std::int64_t gridSpacing;
  float zoomFactor;

  GridToCanvasConvertor(std::int64_t gridSpacing, float zoomFactor) : gridSpacing(gridSpacing), zoomFactor(zoomFactor) {}
  explicit GridToCanvasConvertor(const CanvasScale& scale)
      : GridToCanvasConvertor(scale.gridSpacing, scale.zoomFactor()) {}

  float convert(plexa_model::GridScalar value) const;
  vellox::Point convert(const plexa_model::GridPoint& point) const;
  vellox::Size convert(const plexa_model::GridSize& size) const;
  vellox::Rect convert(const plexa_model::GridRect& rect) const;
  vellox::LineSegment convert(const plexa_model::GridSegment& segment) const;
  // The polyline through the converted points, closed exactly when the path is closed.
  vellox::Path convert(const plexa_model::GridRectilinearPath& path) const;
};

// A sub-grid value v becomes Float((v × spacing) / 2) × factor: the checked 64-bit product
// first, then the halving truncating toward zero.
struct SubGridToCanvasConvertor {
  std::int64_t gridSpacing;
  float zoomFactor;

  SubGridToCanvasConvertor(std::int64_t gridSpacing, float zoomFactor)
      : gridSpacing(gridSpacing), zoomFactor(zoomFactor) {}
  explicit SubGridToCanvasConvertor(const CanvasScale& scale)
      : SubGridToCanvasConvertor(scale.gridSpacing, scale.zoomFactor()) {}

  float convert(plexa_model::SubGridScalar value) const;
  vellox::Point convert(const plexa_model::SubGridPoint& point) const;
  vellox::Size convert(const plexa_model::SubGridSize& size) const;
  vellox::Rect convert(const plexa_model::SubGridRect& rect) const;
};

}  // namespace plexa_core
