#pragma once

#include <optional>
#include <string_view>

#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_model/diagram/RelationshipEnd.h"
#include "plexa_model/types/RelationshipTypeAttributes.h"
#include "vellox/geometry/Path.h"
#include "vellox/geometry/Shape.h"
#include "vellox/geometry/Size.h"
#include "vellox/scene/AbsoluteLayout.h"
#include "vellox/scene/TaggedUnion.h"

namespace plexa_model {
class Route;
class RelationshipEndInteractiveAttachmentDescriptor;
}  // namespace plexa_model

namespace plexa_core {

// A stroked head figure, moved so that its bounds grown by half the line width start at (0, 0).
class RelationshipHeadPathComponentLayout {
 public:
  RelationshipHeadPathComponentLayout(const vellox::Size& size, vellox::Path path, float strokeWidth)
      : size_(size), path_(std::move(path)), strokeWidth_(strokeWidth) {}

  const vellox::Size& size() const { return size_; }
  const vellox::Path& path() const { return path_; }
  float strokeWidth() const { return strokeWidth_; }

  bool operator==(const RelationshipHeadPathComponentLayout&) const = default;

 private:
  vellox::Size size_;
  vellox::Path path_;
  float strokeWidth_;
};

// A closed head figure grown by half the line width and moved to (0, 0). Stroked inside its
// outline, the stroke's centre line falls on the base figure and nothing reaches past the frame.
class RelationshipHeadShapeComponentLayout {
 public:
  RelationshipHeadShapeComponentLayout(vellox::Shape shape, float strokeWidth)
      : shape_(std::move(shape)), strokeWidth_(strokeWidth) {}

  vellox::Size size() const { return shape_.containerSize(); }
  const vellox::Shape& shape() const { return shape_; }
  float strokeWidth() const { return strokeWidth_; }

  bool operator==(const RelationshipHeadShapeComponentLayout&) const = default;

 private:
  vellox::Shape shape_;
  float strokeWidth_;
};

// The head at one end of a relationship, in one of its two forms.
class RelationshipHeadComponentLayout
    : public vellox::TaggedUnion<RelationshipHeadPathComponentLayout, RelationshipHeadShapeComponentLayout> {
 public:
  static RelationshipHeadComponentLayout path(RelationshipHeadPathComponentLayout layout) {
    return RelationshipHeadComponentLayout(std::move(layout));
  }
  static RelationshipHeadComponentLayout shape(RelationshipHeadShapeComponentLayout layout) {
    return RelationshipHeadComponentLayout(std::move(layout));
  }

  // None when the end's head kind is `none`. A template only because AbsoluteLayout checks its
  // argument's size() when it is named, and this class is not complete yet here; the one
  // instantiation lives beside the definition.
  template <class Layout = RelationshipHeadComponentLayout>
  static std::optional<vellox::AbsoluteLayout<Layout>> computeFor(
      plexa_model::RelationshipEnd relationshipEnd, const plexa_model::Route& relationshipRoute,
      const plexa_model::RelationshipTypeAttributes& typeAttributes,
      const plexa_model::RelationshipEndInteractiveAttachmentDescriptor& attachmentDescriptor,
      const CanvasScaleContext& scaleContext);

  vellox::Size size() const {
    return visit([](const auto& layout) { return vellox::Size(layout.size()); });
  }
  std::string_view caseName() const { return caseIndex() == 0 ? "path" : "shape"; }

  bool operator==(const RelationshipHeadComponentLayout&) const = default;

 private:
  using TaggedUnion::TaggedUnion;
};

}  // namespace plexa_core
