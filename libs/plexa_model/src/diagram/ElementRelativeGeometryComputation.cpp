#include "plexa_model/diagram/ElementRelativeGeometryComputation.h"

#include <algorithm>

#include "toolwerk/FatalError.h"

namespace plexa_model {

namespace {

constexpr std::string_view noGrowthMessage = "At this point a geometry extended either vertically or horizontally has to be found.";

ElementRelativeGeometry make(std::int64_t width, std::int64_t height, std::int64_t insetWidth, std::int64_t insetHeight) {
  return ElementRelativeGeometry(GridSize(width, height), SubGridSize(insetWidth, insetHeight));
}

}  // namespace

ElementRelativeGeometry ElementRelativeGeometryComputationAlgorithm::computeGeometry(
    const StartGeometryDescriptor& start, const ElementSizingRule& rule,
    const ElementLayoutSpecification& specification) const {
  ElementRelativeGeometry current = std::holds_alternative<ElementRelativeGeometry>(start.start)
                                        ? std::get<ElementRelativeGeometry>(start.start)
                                        : rule.minRelativeGeometry(std::get<GridScalar>(start.start));
  const std::int64_t step = rule.sizingStep().value;
  const std::int64_t minInsetHeight = rule.minCaptionVerticalInset().value;
  while (true) {
    if (geometryProber_.fitsElement(specification, current)) return current;
    const std::int64_t w = current.size.width.value;
    const std::int64_t h = current.size.height.value;
    const std::int64_t cw = current.captionInset.width.value;
    const std::int64_t ch = current.captionInset.height.value;
    const bool admissible = rule.isAdmissible(current);
    if (admissible && ch > minInsetHeight) {
      current = current.withVerticalInset(SubGridScalar(ch - 1));
      continue;
    }
    if (!admissible) toolwerk::fatalError(noGrowthMessage);
    if (h >= maxSearchHeight) return current;
    ElementRelativeGeometry taller = make(w, h + step, cw, h + step - 1);
    if (rule.isAdmissible(taller)) {
      current = taller;
      continue;
    }
    std::int64_t wider = std::max(w + step - (w % step), rule.widthRange().lowerBound().value);
    if (wider % step != 0 || wider > rule.widthRange().upperBound().value) toolwerk::fatalError(noGrowthMessage);
    const auto& entries = rule.entries();
    auto entry = std::ranges::find_if(entries, [&](const ElementSizingRuleEntry& candidate) {
      return candidate.widthRange.contains(GridScalar(wider));
    });
    if (entry == entries.end()) toolwerk::fatalError(noGrowthMessage);
    const std::int64_t minHeight = entry->minHeight.value;
    current = make(wider, minHeight, rule.captionHorizontalInset().value, std::max(minHeight - 1, minInsetHeight));
  }
}

std::optional<ElementRelativeGeometry> ElementRelativeGeometryComputationAlgorithm::computeShrinkCandidate(
    const ElementRelativeGeometry& geometry, const ElementSizingRule& rule) {
  const std::int64_t w = geometry.size.width.value;
  const std::int64_t h = geometry.size.height.value;
  const std::int64_t cw = geometry.captionInset.width.value;
  const std::int64_t ch = geometry.captionInset.height.value;
  if (!rule.isAdmissible(geometry)) return std::nullopt;
  if (h - ch >= 2) return geometry.withVerticalInset(SubGridScalar(ch + 1));
  ElementRelativeGeometry lower = make(w, h - rule.sizingStep().value, cw, rule.minCaptionVerticalInset().value);
  if (rule.isAdmissible(lower)) return lower;
  return std::nullopt;
}

}  // namespace plexa_model
