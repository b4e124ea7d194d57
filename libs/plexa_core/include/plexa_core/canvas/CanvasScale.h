#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "vellox/geometry/Point.h"

namespace plexa_core {

// One zoom step a document offers: its position in the scale, the factor that multiplies the
// canvas geometry and the label shown to the user (not necessarily the factor in percent).
struct CanvasZoomLevel {
  std::int64_t index = 0;
  float factor = 1;
  std::string label;

  bool operator==(const CanvasZoomLevel&) const = default;
  std::string debugDescription() const;
};

// The zoom levels of a document, ascending by factor (the level at position i has index i),
// and the base level: the one of factor exactly 1.0, else the first. The levels live in one
// shared immutable list, so copying a scale (into every scale context) copies a pointer.
class CanvasZoomLevelScale {
 public:
  // Levels ordered by ascending factor. An empty table or a factor that is not a number stops
  // the program.
  static CanvasZoomLevelScale withFactorsToLabels(const std::unordered_map<float, std::string>& factorsToLabels);
  // Labels made from the factors: f × 100 truncated towards zero, then "%" ("100%"). An
  // empty set, or a product that is not finite or outside the 64-bit range, stops the program.
  static CanvasZoomLevelScale withFactors(const std::unordered_set<float>& factors);

  // The nine levels of every document, factors 0.5 to 3.5 labelled "25 %" to "400 %"; the
  // base level has index 3 (factor 1.0). Made once, on first use.
  static const CanvasZoomLevelScale& default_();

  const std::vector<CanvasZoomLevel>& zoomLevels() const { return levels_->zoomLevels; }
  const CanvasZoomLevel& baseZoomLevel() const { return levels_->zoomLevels[levels_->baseIndex]; }
  // The level at an index; none outside the scale.
  const CanvasZoomLevel* level(std::int64_t index) const;

  bool operator==(const CanvasZoomLevelScale& other) const;
  std::string debugDescription() const;

 private:
  struct Levels {
    std::vector<CanvasZoomLevel> zoomLevels;
    std::size_t baseIndex = 0;
  };
  explicit CanvasZoomLevelScale(std::shared_ptr<const Levels> levels) : levels_(std::move(levels)) {}

  std::shared_ptr<const Levels> levels_;
};

// The document's zoom: the levels it can use, the level in use and the canvas point the last
// zoom in or out was centred on (absent after zooming to a level or to the base level).
// `levelScale` never changes for a document; `currentLevel` is always one of its levels.
struct CanvasZoom {
  CanvasZoomLevelScale levelScale;
  CanvasZoomLevel currentLevel;
  std::optional<vellox::Point> currentFocusPoint;

  bool canZoomIn() const;
  bool canZoomOut() const;

  // The zoom at the level of `index` with `focusPoint`; the same zoom (focus point included)
  // when the index is outside the scale or already current.
  CanvasZoom changingLevel(std::int64_t index, std::optional<vellox::Point> focusPoint) const;

  bool operator==(const CanvasZoom&) const = default;
  std::string debugDescription() const;
};

// The zoom observers (toolbar, canvas view presenter) see a change only when the level index
// changes: a new focus point alone notifies nobody.
bool isObservablySame(const CanvasZoom& a, const CanvasZoom& b);

// Ties the grid to the canvas: one grid unit is `gridSpacing` canvas points at factor 1.0.
struct CanvasScale {
  // Canvas points per grid unit at factor 1.0, in every document and every export.
  static constexpr std::int64_t defaultGridSpacing = 18;

  CanvasZoom zoom;
  std::int64_t gridSpacing = defaultGridSpacing;

  float zoomFactor() const { return zoom.currentLevel.factor; }
  // The distance between two neighbouring grid positions on screen.
  float gridSize() const { return zoomFactor() * static_cast<float>(gridSpacing); }

  // A copy at the base level, focus point cleared when the level changes. Geometry stored in
  // the diagram is measured at this scale, so that it never depends on the current zoom.
  CanvasScale withBaseZoomLevel() const;

  bool operator==(const CanvasScale&) const = default;
  std::string debugDescription() const;
};

// Same level index and grid spacing.
bool isObservablySame(const CanvasScale& a, const CanvasScale& b);

}  // namespace plexa_core
