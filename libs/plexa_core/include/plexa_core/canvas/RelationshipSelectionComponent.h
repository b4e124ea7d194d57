#pragma once

#include <string_view>
#include <vector>

#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_model/types/RelationshipTypeAttributes.h"
#include "vellox/geometry/Path.h"
#include "vellox/geometry/Shape.h"
#include "vellox/geometry/Size.h"
#include "vellox/scene/AbsoluteLayout.h"
#include "vellox/scene/Color.h"
#include "vellox/scene/CustomComponent.h"
#include "vellox/scene/TaggedUnion.h"

namespace plexa_model {
class Route;
class RelationshipEndInteractiveAttachmentDescriptor;
}  // namespace plexa_model

namespace plexa_core {

// The halo of the route line: the line's path, stroked wide, in the layout's own coordinates.
class RelationshipSelectionPathComponentLayout {
 public:
  RelationshipSelectionPathComponentLayout(const vellox::Size& size, vellox::Path path, float strokeWidth)
      : size_(size), path_(std::move(path)), strokeWidth_(strokeWidth) {}

  const vellox::Size& size() const { return size_; }
  const vellox::Path& path() const { return path_; }
  float strokeWidth() const { return strokeWidth_; }

  bool operator==(const RelationshipSelectionPathComponentLayout&) const = default;

 private:
  vellox::Size size_;
  vellox::Path path_;
  float strokeWidth_;
};

// The halo of a closed head: the head's shape grown, in the layout's own coordinates.
class RelationshipSelectionShapeComponentLayout {
 public:
  explicit RelationshipSelectionShapeComponentLayout(vellox::Shape shape) : shape_(std::move(shape)) {}

  vellox::Size size() const { return shape_.containerSize(); }
  const vellox::Shape& shape() const { return shape_; }

  bool operator==(const RelationshipSelectionShapeComponentLayout&) const = default;

 private:
  vellox::Shape shape_;
};

// One selection figure's halo: a stroked path (the route line, line heads) or a filled shape.
class RelationshipSelectionPartComponentLayout
    : public vellox::TaggedUnion<RelationshipSelectionPathComponentLayout, RelationshipSelectionShapeComponentLayout> {
 public:
  static RelationshipSelectionPartComponentLayout path(RelationshipSelectionPathComponentLayout layout) {
    return RelationshipSelectionPartComponentLayout(std::move(layout));
  }
  static RelationshipSelectionPartComponentLayout shape(RelationshipSelectionShapeComponentLayout layout) {
    return RelationshipSelectionPartComponentLayout(std::move(layout));
  }

  vellox::Size size() const {
    return visit([](const auto& layout) { return vellox::Size(layout.size()); });
  }

  bool operator==(const RelationshipSelectionPartComponentLayout&) const = default;

 private:
  using TaggedUnion::TaggedUnion;
};

// The halo of a selected relationship, one part per selection figure of its route and heads.
// With W = 2Z the line width and O = 2 × max(Z, 1): paths are stroked W + 2O wide, shapes grow by
// W/2 + O.
class RelationshipSelectionComponentLayout {
 public:
  using PartLayout = vellox::AbsoluteLayout<RelationshipSelectionPartComponentLayout>;

  RelationshipSelectionComponentLayout(const vellox::Size& size, std::vector<PartLayout> partLayouts)
      : size_(size), partLayouts_(std::move(partLayouts)) {}

  // In canvas coordinates. A template for the reason given at
  // RelationshipHitAreasComponentLayout::computeFor.
  template <class Layout = RelationshipSelectionComponentLayout>
  static vellox::AbsoluteLayout<Layout> computeFor(
      const plexa_model::Route& relationshipRoute, const plexa_model::RelationshipTypeAttributes& typeAttributes,
      const plexa_model::RelationshipEndInteractiveAttachmentDescriptor& sourceAttachmentDescriptor,
      const plexa_model::RelationshipEndInteractiveAttachmentDescriptor& targetAttachmentDescriptor,
      const CanvasScaleContext& scaleContext);

  const vellox::Size& size() const { return size_; }
  const std::vector<PartLayout>& partLayouts() const { return partLayouts_; }

  bool operator==(const RelationshipSelectionComponentLayout&) const = default;

 private:
  vellox::Size size_;
  std::vector<PartLayout> partLayouts_;
};

// Round caps and joins, never dashed, whatever the relationship's line style.
class RelationshipSelectionPathComponent : public vellox::CustomComponentOf<RelationshipSelectionPathComponent> {
 public:
  static constexpr std::string_view debugTypeName = "RelationshipSelectionPathComponent";

  RelationshipSelectionPathComponent(RelationshipSelectionPathComponentLayout layout, const vellox::Color& selectionColor);

  const RelationshipSelectionPathComponentLayout& layout() const { return layout_; }
  const vellox::Color& selectionColor() const { return selectionColor_; }

 private:
  RelationshipSelectionPathComponentLayout layout_;
  vellox::Color selectionColor_;
};

class RelationshipSelectionShapeComponent : public vellox::CustomComponentOf<RelationshipSelectionShapeComponent> {
 public:
  static constexpr std::string_view debugTypeName = "RelationshipSelectionShapeComponent";

  RelationshipSelectionShapeComponent(RelationshipSelectionShapeComponentLayout layout,
                                      const vellox::Color& selectionColor);

  const RelationshipSelectionShapeComponentLayout& layout() const { return layout_; }
  const vellox::Color& selectionColor() const { return selectionColor_; }

 private:
  RelationshipSelectionShapeComponentLayout layout_;
  vellox::Color selectionColor_;
};

class RelationshipSelectionPartComponent : public vellox::CustomComponentOf<RelationshipSelectionPartComponent> {
 public:
  static constexpr std::string_view debugTypeName = "RelationshipSelectionPartComponent";

  RelationshipSelectionPartComponent(RelationshipSelectionPartComponentLayout layout, const vellox::Color& selectionColor);

  const RelationshipSelectionPartComponentLayout& layout() const { return layout_; }

 private:
  RelationshipSelectionPartComponentLayout layout_;
};

// Every part opaque inside one transparency group at the colour's alpha: where a head's halo
// covers the line's, the overlap is no darker.
class RelationshipSelectionComponent : public vellox::CustomComponentOf<RelationshipSelectionComponent> {
 public:
  static constexpr std::string_view debugTypeName = "RelationshipSelectionComponent";

  RelationshipSelectionComponent(RelationshipSelectionComponentLayout layout, const vellox::Color& selectionColor);

  const RelationshipSelectionComponentLayout& layout() const { return layout_; }
  const vellox::Color& selectionColor() const { return selectionColor_; }

 private:
  RelationshipSelectionComponentLayout layout_;
  vellox::Color selectionColor_;
};

}  // namespace plexa_core
