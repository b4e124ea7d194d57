#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plexa_model/diagram/ElementRelativeGeometry.h"
#include "plexa_model/grid/GridScalar.h"
#include "plexa_model/types/ElementTypeAttributes.h"
#include "toolwerk/BoundedRange.h"

namespace plexa_model {

// The widths allowed from one height upwards, until an entry with a greater height takes over.
struct ElementSizingRuleEntry {
  static constexpr std::string_view debugTypeName = "ElementSizingRuleEntry";

  GridScalar minHeight;
  toolwerk::ClosedRange<GridScalar> widthRange;

  bool operator==(const ElementSizingRuleEntry&) const = default;
  std::string debugDescription() const;
};

// Which sizes and caption insets an element of one shape may take, and the geometry a new one
// gets. The rules are fixed tables of the program, never stored in documents.
class ElementSizingRule {
 public:
  static constexpr std::string_view debugTypeName = "ElementSizingRule";

  // Sorts the entries by their minimum height; a rule that breaks an invariant (step below 1,
  // negative insets, no entries, repeated heights, width ranges that do not chain, a first
  // entry too small for the insets, a default width that is not an admissible step) is a
  // programming error.
  ElementSizingRule(GridScalar sizingStep, SubGridScalar captionHorizontalInset, SubGridScalar minCaptionVerticalInset,
                    GridScalar defaultWidth, std::vector<ElementSizingRuleEntry> entries);

  // The rule of the shape; the rules are built once.
  static const ElementSizingRule& forShape(ElementShape shape);

  GridScalar sizingStep() const { return sizingStep_; }
  SubGridScalar captionHorizontalInset() const { return captionHorizontalInset_; }
  SubGridScalar minCaptionVerticalInset() const { return minCaptionVerticalInset_; }
  GridScalar defaultWidth() const { return defaultWidth_; }
  const toolwerk::ClosedRange<GridScalar>& widthRange() const { return widthRange_; }
  const std::vector<ElementSizingRuleEntry>& entries() const { return entries_; }

  // The entry with the greatest minimum height not above the height; none below the first.
  const ElementSizingRuleEntry* entry(GridScalar forHeight) const;

  // A multiple of the step within the rule's width range.
  bool isAdmissible(GridScalar width) const;
  // Both multiples of the step, and the width within the range of the height's entry.
  bool allows(GridScalar width, GridScalar height) const;
  // An allowed size, the rule's horizontal inset, at least the minimum vertical inset, and
  // insets below the lengths (numbers compared as they stand), so a caption area remains.
  bool isAdmissible(const ElementRelativeGeometry& geometry) const;

  // The nearest admissible width: clamped to the range, then rounded to the nearer multiple of
  // the step (a tie rounds up); the default width when that fails.
  GridScalar snappedWidth(GridScalar width) const;
  // The lowest admissible geometry of the snapped width, with a caption area one unit high.
  ElementRelativeGeometry minRelativeGeometry(GridScalar forWidth) const;
  ElementRelativeGeometry defaultRelativeGeometry() const;

  // How far a value is from the neighbouring multiple of the step below (a whole step when it
  // is a multiple) or above it.
  GridScalar distanceToNextStep(GridScalar from, bool downwards) const;

  bool operator==(const ElementSizingRule&) const = default;
  std::string debugDescription() const;

 private:
  std::optional<ElementRelativeGeometry> minRelativeGeometryIfAny(GridScalar forWidth) const;

  GridScalar sizingStep_;
  SubGridScalar captionHorizontalInset_;
  SubGridScalar minCaptionVerticalInset_;
  GridScalar defaultWidth_;
  // Before the range, which is computed from the sorted entries.
  std::vector<ElementSizingRuleEntry> entries_;
  toolwerk::ClosedRange<GridScalar> widthRange_;
};

}  // namespace plexa_model
