#pragma once

#include <optional>
#include <string_view>

#include "plexa_model/diagram/RelationshipEnd.h"
#include "plexa_model/types/RelationshipTypeAttributes.h"
#include "vellox/geometry/Path.h"
#include "vellox/geometry/Shape.h"
#include "vellox/geometry/Size.h"
#include "vellox/scene/AbsoluteLayout.h"
#include "vellox/scene/TaggedUnion.h"

// The heads of a relationship type card, in card coordinates. The card shares only the head
// figures and fill modes with the canvas; all its numbers are its own. The source head sits on
// (15, 51) pointing down, the target head on (49, 13) pointing up.

namespace plexa_core {

// A stroked head figure over the whole card.
class RelationshipTypeCellCardHeadPathComponentLayout {
 public:
  RelationshipTypeCellCardHeadPathComponentLayout(const vellox::Size& size, vellox::Path path, float strokeWidth)
      : size_(size), path_(std::move(path)), strokeWidth_(strokeWidth) {}

  const vellox::Size& size() const { return size_; }
  const vellox::Path& path() const { return path_; }
  float strokeWidth() const { return strokeWidth_; }

  bool operator==(const RelationshipTypeCellCardHeadPathComponentLayout&) const = default;

 private:
  vellox::Size size_;
  vellox::Path path_;
  float strokeWidth_;
};

// A closed head shape in card coordinates, stroked inside its frame.
class RelationshipTypeCellCardHeadShapeComponentLayout {
 public:
  RelationshipTypeCellCardHeadShapeComponentLayout(vellox::Shape shape, float strokeWidth)
      : shape_(std::move(shape)), strokeWidth_(strokeWidth) {}

  vellox::Size size() const { return shape_.containerSize(); }
  const vellox::Shape& shape() const { return shape_; }
  float strokeWidth() const { return strokeWidth_; }

  bool operator==(const RelationshipTypeCellCardHeadShapeComponentLayout&) const = default;

 private:
  vellox::Shape shape_;
  float strokeWidth_;
};

// The head at one end of the card, in one of its two forms.
class RelationshipTypeCellCardHeadComponentLayout
    : public vellox::TaggedUnion<RelationshipTypeCellCardHeadPathComponentLayout,
                                 RelationshipTypeCellCardHeadShapeComponentLayout> {
 public:
  static RelationshipTypeCellCardHeadComponentLayout path(RelationshipTypeCellCardHeadPathComponentLayout layout) {
    return RelationshipTypeCellCardHeadComponentLayout(std::move(layout));
  }
  static RelationshipTypeCellCardHeadComponentLayout shape(RelationshipTypeCellCardHeadShapeComponentLayout layout) {
    return RelationshipTypeCellCardHeadComponentLayout(std::move(layout));
  }

  // At (0, 0); none when the end's head kind is `none`. The head point is the card's end point
  // itself, not the route end that the head shortens. A template only because AbsoluteLayout
  // checks its argument's size() when it is named, and this class is not complete yet here; the
  // one instantiation lives beside the definition.
  template <class Layout = RelationshipTypeCellCardHeadComponentLayout>
  static std::optional<vellox::AbsoluteLayout<Layout>> computeFor(
      plexa_model::RelationshipEnd relationshipEnd, const plexa_model::RelationshipTypeAttributes& attributes);

  vellox::Size size() const {
    return visit([](const auto& layout) { return vellox::Size(layout.size()); });
  }
  std::string_view caseName() const { return caseIndex() == 0 ? "path" : "shape"; }

  bool operator==(const RelationshipTypeCellCardHeadComponentLayout&) const = default;

 private:
  using TaggedUnion::TaggedUnion;
};

}  // namespace plexa_core
