#pragma once

#include <string>

#include "plexa_model/grid/GridScalar.h"

namespace plexa_core {

// How a diagram is pictured: with or without the dot grid, over the theme's canvas colour or a
// clear background, with a margin around the diagram's extent, at a zoom factor.
class ExportOptions {
 public:
  static constexpr float defaultScaleFactor = 1.0f;
  static constexpr plexa_model::SubGridScalar marginForExport{5};
  static constexpr plexa_model::SubGridScalar marginForCopy{1};

  // A negative margin or a scale factor that is not greater than 0 stops the program: callers
  // pass constants or values they have checked.
  ExportOptions(bool showGrid, bool transparentBackground, plexa_model::SubGridScalar margin, float scaleFactor);

  // Files written from the export sheet and the command line: margin 5, factor 1.0.
  static ExportOptions forExport(bool showGrid, bool transparentBackground);
  // The pictures of a clipboard copy: no grid, transparent, margin 1, factor 1.0.
  static ExportOptions forCopy();

  bool showGrid() const { return showGrid_; }
  bool transparentBackground() const { return transparentBackground_; }
  // Half grid units on each side of the diagram's extent.
  plexa_model::SubGridScalar margin() const { return margin_; }
  // 1.0 draws one grid unit as 18 points.
  float scaleFactor() const { return scaleFactor_; }

  bool operator==(const ExportOptions&) const = default;
  std::string debugDescription() const;

 private:
  bool showGrid_;
  bool transparentBackground_;
  plexa_model::SubGridScalar margin_;
  float scaleFactor_;
};

}  // namespace plexa_core
