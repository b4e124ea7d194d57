#include "plexa_model/diagram/ElementSizingRule.h"

#include <algorithm>
#include <array>
#include <utility>

#include "toolwerk/DebugDescription.h"
#include "toolwerk/FatalError.h"

namespace plexa_model {

namespace {

using WidthRange = toolwerk::ClosedRange<GridScalar>;

std::vector<ElementSizingRuleEntry> sortedCheckedEntries(std::vector<ElementSizingRuleEntry> entries) {
  toolwerk::precondition(!entries.empty(), "A sizing rule needs at least one entry.");
  std::ranges::stable_sort(entries, {}, &ElementSizingRuleEntry::minHeight);
  for (std::size_t index = 1; index < entries.size(); ++index) {
    const WidthRange& previous = entries[index - 1].widthRange;
    const WidthRange& next = entries[index].widthRange;
    toolwerk::precondition(entries[index - 1].minHeight != entries[index].minHeight,
                           "The entries of a sizing rule must have distinct minimum heights.");
    toolwerk::precondition(previous.lowerBound() <= next.lowerBound() && next.lowerBound() <= previous.upperBound() &&
                               previous.upperBound() <= next.upperBound(),
                           "The width ranges of a sizing rule must form a chain.");
  }
  return entries;
}

WidthRange spannedWidthRange(const std::vector<ElementSizingRuleEntry>& sortedEntries) {
  return WidthRange(sortedEntries.front().widthRange.lowerBound(), sortedEntries.back().widthRange.upperBound());
}

ElementSizingRule makeRule(SubGridScalar captionHorizontalInset, SubGridScalar minCaptionVerticalInset,
                           GridScalar defaultWidth, bool narrowAtGreaterHeights) {
  std::vector<ElementSizingRuleEntry> entries = {{4, WidthRange(4, 1000)}};
  // Ellipses and diamonds need more width once they are tall, or their caption area vanishes.
  if (narrowAtGreaterHeights) entries.push_back({8, WidthRange(6, 1000)});
  return ElementSizingRule(2, captionHorizontalInset, minCaptionVerticalInset, defaultWidth, std::move(entries));
}

}  // namespace

std::string ElementSizingRuleEntry::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponentTypeIdentifierFor(*this)
      .addBodyComponent("minHeight", minHeight)
      .addBodyComponent("widthRange", widthRange)
      .build();
}

ElementSizingRule::ElementSizingRule(GridScalar sizingStep, SubGridScalar captionHorizontalInset,
                                     SubGridScalar minCaptionVerticalInset, GridScalar defaultWidth,
                                     std::vector<ElementSizingRuleEntry> entries)
    : sizingStep_(sizingStep),
      captionHorizontalInset_(captionHorizontalInset),
      minCaptionVerticalInset_(minCaptionVerticalInset),
      defaultWidth_(defaultWidth),
      entries_(sortedCheckedEntries(std::move(entries))),
      widthRange_(spannedWidthRange(entries_)) {
  toolwerk::precondition(sizingStep_ >= 1, "The sizing step must be at least 1.");
  toolwerk::precondition(captionHorizontalInset_ >= 0 && minCaptionVerticalInset_ >= 0,
                         "The caption insets of a sizing rule must not be negative.");
  const ElementSizingRuleEntry& first = entries_.front();
  toolwerk::precondition(first.widthRange.lowerBound().value >= captionHorizontalInset_.value,
                         "The smallest width must be at least the caption's horizontal inset.");
  toolwerk::precondition((first.minHeight - 1).value >= minCaptionVerticalInset_.value,
                         "The smallest height must leave room for the caption's vertical inset.");
  toolwerk::precondition(defaultWidth_ > 0 && defaultWidth_.isMultipleOf(sizingStep_) &&
                             widthRange_.contains(defaultWidth_),
                         "The default width must be a positive multiple of the sizing step within the width range.");
}

const ElementSizingRule& ElementSizingRule::forShape(ElementShape shape) {
  static const std::array<ElementSizingRule, 12> rules = {
      makeRule(2, 1, 8, false),   // rect
      makeRule(2, 1, 8, false),   // rounded
      makeRule(3, 1, 8, false),   // pill
      makeRule(2, 2, 8, true),    // ellipse
      makeRule(2, 3, 10, true),   // diamond
      makeRule(3, 1, 8, false),   // hexagon
      makeRule(2, 1, 8, false),   // octagon
      makeRule(3, 1, 8, false),   // parallelogram
      makeRule(1, 1, 8, false),   // doubled
      makeRule(2, 1, 8, false),   // sheet
      makeRule(2, 0, 8, false),   // stack
      makeRule(2, 0, 8, false),   // block
  };
  static_assert(std::tuple_size_v<decltype(rules)> == allEnumCases<ElementShape>.size());
  return rules[static_cast<std::size_t>(enumRawValue(shape))];
}

const ElementSizingRuleEntry* ElementSizingRule::entry(GridScalar forHeight) const {
  auto after = std::ranges::upper_bound(entries_, forHeight, {}, &ElementSizingRuleEntry::minHeight);
  if (after == entries_.begin()) return nullptr;
  return &*std::prev(after);
}

bool ElementSizingRule::isAdmissible(GridScalar width) const {
  return width.isMultipleOf(sizingStep_) && widthRange_.contains(width);
}

bool ElementSizingRule::allows(GridScalar width, GridScalar height) const {
  if (!width.isMultipleOf(sizingStep_) || !height.isMultipleOf(sizingStep_)) return false;
  const ElementSizingRuleEntry* heightEntry = entry(height);
  return heightEntry != nullptr && heightEntry->widthRange.contains(width);
}

bool ElementSizingRule::isAdmissible(const ElementRelativeGeometry& geometry) const {
  const GridSize& size = geometry.size;
  const SubGridSize& inset = geometry.captionInset;
  return allows(size.width, size.height) && inset.width == captionHorizontalInset_ &&
         inset.height >= minCaptionVerticalInset_ && inset.width.value < size.width.value &&
         inset.height.value < size.height.value;
}

GridScalar ElementSizingRule::snappedWidth(GridScalar width) const {
  GridScalar lower = widthRange_.lowerBound();
  GridScalar upper = widthRange_.upperBound();
  GridScalar clamped = std::clamp(width, lower, upper);
  if (clamped.isMultipleOf(sizingStep_)) return clamped;
  GridScalar remainder = clamped % sizingStep_;
  GridScalar distanceUp = sizingStep_ - remainder;
  GridScalar snapped = remainder < distanceUp ? std::min(clamped - remainder, upper) : std::max(clamped + distanceUp, lower);
  if (isAdmissible(snapped)) return snapped;
  return defaultWidth_;
}

std::optional<ElementRelativeGeometry> ElementSizingRule::minRelativeGeometryIfAny(GridScalar forWidth) const {
  GridScalar width = snappedWidth(forWidth);
  auto found = std::ranges::find_if(entries_, [&](const ElementSizingRuleEntry& e) { return e.widthRange.contains(width); });
  if (found == entries_.end()) return std::nullopt;
  GridScalar height = found->minHeight;
  // An inset of h - 1 half units from top and bottom leaves two half units of caption area.
  SubGridScalar verticalInset = std::max(SubGridScalar((height - 1).value), minCaptionVerticalInset_);
  return ElementRelativeGeometry(GridSize(width, height), SubGridSize(captionHorizontalInset_, verticalInset));
}

ElementRelativeGeometry ElementSizingRule::minRelativeGeometry(GridScalar forWidth) const {
  std::optional<ElementRelativeGeometry> geometry = minRelativeGeometryIfAny(forWidth);
  if (!geometry) toolwerk::fatalError("There must be a minimum geometry for the specified width.");
  return *geometry;
}

ElementRelativeGeometry ElementSizingRule::defaultRelativeGeometry() const {
  std::optional<ElementRelativeGeometry> geometry = minRelativeGeometryIfAny(defaultWidth_);
  if (!geometry) toolwerk::fatalError("There has to be a minimum height for the default width.");
  return *geometry;
}

GridScalar ElementSizingRule::distanceToNextStep(GridScalar from, bool downwards) const {
  GridScalar remainder = from % sizingStep_;
  if (downwards) return remainder == 0 ? sizingStep_ : remainder;
  return sizingStep_ - remainder;
}

std::string ElementSizingRule::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponentTypeIdentifierFor(*this)
      .addBodyComponent("sizingStep", sizingStep_)
      .addBodyComponent("captionHorizontalInset", captionHorizontalInset_)
      .addBodyComponent("minCaptionVerticalInset", minCaptionVerticalInset_)
      .addBodyComponent("defaultWidth", defaultWidth_)
      .addBodyComponent("widthRange", widthRange_)
      .addBodyComponent("entries", entries_)
      .build();
}

}  // namespace plexa_model
