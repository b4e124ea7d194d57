#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "plexa_model/diagram/ElementGeometry.h"
#include "plexa_model/grid/GridPoint.h"
#include "plexa_model/grid/TaggedUnion.h"

namespace plexa_model {

// A dragged relationship end snapped to an anchor (or the centre) of an element.
struct RelationshipInteractiveAnchorTarget {
  static constexpr std::string_view debugTypeName = "RelationshipInteractiveAnchorTarget";

  ElementInteractiveAnchorPointer interactiveAnchorPointer;

  bool operator==(const RelationshipInteractiveAnchorTarget&) const = default;
  std::string debugDescription() const;
};

// Where a dragged relationship end is: hanging free at the mouse, or snapped to an anchor.
class RelationshipInteractiveTarget : public TaggedUnion<GridPoint, RelationshipInteractiveAnchorTarget> {
 public:
  static constexpr std::string_view debugTypeName = "RelationshipInteractiveTarget";

  static RelationshipInteractiveTarget mousePoint(const GridPoint& point) { return RelationshipInteractiveTarget(point); }
  static RelationshipInteractiveTarget anchor(const RelationshipInteractiveAnchorTarget& target) {
    return RelationshipInteractiveTarget(target);
  }

  bool isMousePoint() const { return is<GridPoint>(); }
  // None for a mouse point.
  std::optional<RelationshipInteractiveAnchorTarget> interactiveAnchorTarget() const {
    if (is<RelationshipInteractiveAnchorTarget>()) return as<RelationshipInteractiveAnchorTarget>();
    return std::nullopt;
  }

  // Same case and equal payload: a mouse point never equals an anchor.
  bool operator==(const RelationshipInteractiveTarget& other) const { return sameCaseAndPayload(other); }
  std::string_view caseName() const { return isMousePoint() ? "mousePoint" : "anchor"; }
  std::string debugDescription() const;

 private:
  using TaggedUnion::TaggedUnion;
};

// The target of a relationship being drawn: while the mouse is still inside the source element
// there is no real target yet.
class RelationshipInteractiveInsertionTarget
    : public TaggedUnion<GridPoint, RelationshipInteractiveTarget> {
 public:
  static constexpr std::string_view debugTypeName = "RelationshipInteractiveInsertionTarget";

  static RelationshipInteractiveInsertionTarget mousePointInsideSourceElement(const GridPoint& point) {
    return RelationshipInteractiveInsertionTarget(point);
  }
  static RelationshipInteractiveInsertionTarget regular(const RelationshipInteractiveTarget& target) {
    return RelationshipInteractiveInsertionTarget(target);
  }

  bool isMousePointInsideSourceElement() const { return is<GridPoint>(); }

  bool operator==(const RelationshipInteractiveInsertionTarget& other) const { return sameCaseAndPayload(other); }
  std::string_view caseName() const { return isMousePointInsideSourceElement() ? "mousePointInsideSourceElement" : "regular"; }
  std::string debugDescription() const;

 private:
  using TaggedUnion::TaggedUnion;
};

}  // namespace plexa_model
