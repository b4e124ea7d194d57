#pragma once

#include <vector>

#include "vellox/geometry/Angle.h"
#include "vellox/geometry/Ellipse.h"
#include "vellox/geometry/Path.h"

namespace vellox {

// A part of an ellipse between two angles measured from its centre (0 towards +x, half pi
// towards +y), walked in the interval's direction.
class EllipticalArc {
 public:
  EllipticalArc(const Ellipse& ellipse, const AngleInterval& angleInterval)
      : ellipse_(ellipse), angleInterval_(angleInterval) {}

  const Ellipse& ellipse() const { return ellipse_; }
  const AngleInterval& angleInterval() const { return angleInterval_; }

  // Cubic curves approximating the arc, subdivided by an error estimate until each stays within
  // a quarter unit: a power of two from 2 to 1024 of them, each starting where the last ended.
  std::vector<Curve> approximatingCurves() const;
  // move to the first curve's start, then every curve; no sections without curves.
  Path path() const;

 private:
  Ellipse ellipse_;
  AngleInterval angleInterval_;
};

}  // namespace vellox
