#include "plexa_core/canvas/CanvasScale.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "toolwerk/DebugDescription.h"
#include "toolwerk/FatalError.h"

namespace plexa_core {

namespace {

// The label of a factor made for one-off scales (exports, previews): "100%" for 1.0.
std::string zoomLevelLabelForFactor(float factor) {
  float percent = factor * 100.0f;
  // The upper bound 2^63 is exact as a float; truncation of anything below it fits.
  if (!std::isfinite(percent) || !(percent >= -0x1p63f && percent < 0x1p63f))
    toolwerk::fatalError("A zoom factor must give a label in the 64-bit integer range.");
  return std::to_string(static_cast<std::int64_t>(percent)) + "%";
}

}  // namespace

std::string CanvasZoomLevel::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponent("CanvasZoomLevel")
      .addBodyComponent("index", index)
      .addBodyComponent("factor", factor)
      .addBodyComponent("label", toolwerk::quotedDebugText(label))
      .build();
}

CanvasZoomLevelScale CanvasZoomLevelScale::withFactorsToLabels(
    const std::unordered_map<float, std::string>& factorsToLabels) {
  if (factorsToLabels.empty()) toolwerk::fatalError("A zoom level scale needs at least one zoom level.");
  std::vector<std::pair<float, const std::string*>> entries;
  entries.reserve(factorsToLabels.size());
  for (const auto& [factor, label] : factorsToLabels) {
    // NaN has no place in an ascending order (and would break the sort's ordering).
    if (std::isnan(factor)) toolwerk::fatalError("A zoom factor must be a number.");
    entries.emplace_back(factor, &label);
  }
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

  auto levels = std::make_shared<Levels>();
  levels->zoomLevels.reserve(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    levels->zoomLevels.push_back(
        CanvasZoomLevel{static_cast<std::int64_t>(i), entries[i].first, *entries[i].second});
    if (entries[i].first == 1.0f) levels->baseIndex = i;
  }
  return CanvasZoomLevelScale(std::move(levels));
}

CanvasZoomLevelScale CanvasZoomLevelScale::withFactors(const std::unordered_set<float>& factors) {
  std::unordered_map<float, std::string> factorsToLabels;
  for (float factor : factors) factorsToLabels.emplace(factor, zoomLevelLabelForFactor(factor));
  return withFactorsToLabels(factorsToLabels);
}

const CanvasZoomLevelScale& CanvasZoomLevelScale::default_() {
  static const CanvasZoomLevelScale scale = withFactorsToLabels({
      {0.5f, "25 %"},
      {0.65f, "50 %"},
      {0.8f, "75 %"},
      {1.0f, "100 %"},
      {1.25f, "125 %"},
      {1.45f, "150 %"},
      {1.9f, "200 %"},
      {2.7f, "300 %"},
      {3.5f, "400 %"},
  });
  return scale;
}

const CanvasZoomLevel* CanvasZoomLevelScale::level(std::int64_t index) const {
  if (index < 0 || static_cast<std::uint64_t>(index) >= levels_->zoomLevels.size()) return nullptr;
  return &levels_->zoomLevels[static_cast<std::size_t>(index)];
}

bool CanvasZoomLevelScale::operator==(const CanvasZoomLevelScale& other) const {
  if (levels_ == other.levels_) return true;
  return levels_->baseIndex == other.levels_->baseIndex && levels_->zoomLevels == other.levels_->zoomLevels;
}

std::string CanvasZoomLevelScale::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponent("CanvasZoomLevelScale")
      .addBodyComponent("zoomLevels", zoomLevels())
      .addBodyComponent("baseZoomLevel", baseZoomLevel())
      .build();
}

bool CanvasZoom::canZoomIn() const { return levelScale.level(currentLevel.index + 1) != nullptr; }

bool CanvasZoom::canZoomOut() const { return levelScale.level(currentLevel.index - 1) != nullptr; }

CanvasZoom CanvasZoom::changingLevel(std::int64_t index, std::optional<vellox::Point> focusPoint) const {
  const CanvasZoomLevel* level = levelScale.level(index);
  if (level == nullptr || index == currentLevel.index) return *this;
  return CanvasZoom{levelScale, *level, focusPoint};
}

std::string CanvasZoom::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponent("CanvasZoom")
      .addBodyComponent("currentLevel", currentLevel)
      .addBodyComponent("currentFocusPoint", currentFocusPoint)
      .build();
}

bool isObservablySame(const CanvasZoom& a, const CanvasZoom& b) {
  return a.currentLevel.index == b.currentLevel.index;
}

CanvasScale CanvasScale::withBaseZoomLevel() const {
  return CanvasScale{zoom.changingLevel(zoom.levelScale.baseZoomLevel().index, std::nullopt), gridSpacing};
}

std::string CanvasScale::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponent("CanvasScale")
      .addBodyComponent("zoom", zoom)
      .addBodyComponent("gridSpacing", gridSpacing)
      .build();
}

bool isObservablySame(const CanvasScale& a, const CanvasScale& b) {
  return isObservablySame(a.zoom, b.zoom) && a.gridSpacing == b.gridSpacing;
}

}  // namespace plexa_core
