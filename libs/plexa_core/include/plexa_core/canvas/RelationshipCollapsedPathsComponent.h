#pragma once

#include <string_view>
#include <vector>

#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_model/routes/RouteAdjustmentValues.h"
#include "plexa_model/themes/ThemeValues.h"
#include "vellox/geometry/Path.h"
#include "vellox/geometry/Size.h"
#include "vellox/scene/AbsoluteLayout.h"
#include "vellox/scene/CustomComponent.h"

namespace plexa_core {

// The ring on an outer point of a collapsed piece: its bounding square and its outline width.
class RelationshipCollapsedPathRingComponentLayout {
 public:
  RelationshipCollapsedPathRingComponentLayout(const vellox::Size& size, float strokeWidth)
      : size_(size), strokeWidth_(strokeWidth) {}

  const vellox::Size& size() const { return size_; }
  float strokeWidth() const { return strokeWidth_; }

  bool operator==(const RelationshipCollapsedPathRingComponentLayout&) const = default;

 private:
  vellox::Size size_;
  float strokeWidth_;
};

// One collapsed piece: its centre line, stroked as wide as a relationship line (2Z), and rings 3
// lines across on its outer points unless it joins another collapsed piece.
class RelationshipCollapsedPathComponentLayout {
 public:
  using RingLayout = vellox::AbsoluteLayout<RelationshipCollapsedPathRingComponentLayout>;

  RelationshipCollapsedPathComponentLayout(const vellox::Size& size, vellox::Path path, float strokeWidth,
                                           std::vector<RingLayout> ringLayouts)
      : size_(size), path_(std::move(path)), strokeWidth_(strokeWidth), ringLayouts_(std::move(ringLayouts)) {}

  // In canvas coordinates. A path without points has no frame of its own to give; callers skip
  // such paths (see RelationshipCollapsedPathsComponentLayout). A template for the reason given
  // at RelationshipHitAreasComponentLayout::computeFor.
  template <class Layout = RelationshipCollapsedPathComponentLayout>
  static vellox::AbsoluteLayout<Layout> computeFor(const plexa_model::RouteCollapsedPath& collapsedPath,
                                                   const CanvasScaleContext& scaleContext);

  const vellox::Size& size() const { return size_; }
  const vellox::Path& path() const { return path_; }
  float strokeWidth() const { return strokeWidth_; }
  const std::vector<RingLayout>& ringLayouts() const { return ringLayouts_; }

  bool operator==(const RelationshipCollapsedPathComponentLayout&) const = default;

 private:
  vellox::Size size_;
  vellox::Path path_;
  float strokeWidth_;
  std::vector<RingLayout> ringLayouts_;
};

// Every collapsed piece of a drag, in input order, in the local coordinates of their union.
class RelationshipCollapsedPathsComponentLayout {
 public:
  using PathLayout = vellox::AbsoluteLayout<RelationshipCollapsedPathComponentLayout>;

  RelationshipCollapsedPathsComponentLayout(const vellox::Size& size, std::vector<PathLayout> pathLayouts)
      : size_(size), pathLayouts_(std::move(pathLayouts)) {}

  // In canvas coordinates; none when no piece has a point. A piece without points is skipped:
  // the bounds of an empty path are the null rectangle, whose infinite origin would move every
  // other piece off the canvas.
  template <class Layout = RelationshipCollapsedPathsComponentLayout>
  static std::optional<vellox::AbsoluteLayout<Layout>> computeFor(
      const std::vector<plexa_model::RouteCollapsedPath>& collapsedPaths, const CanvasScaleContext& scaleContext);

  const vellox::Size& size() const { return size_; }
  const std::vector<PathLayout>& pathLayouts() const { return pathLayouts_; }

  bool operator==(const RelationshipCollapsedPathsComponentLayout&) const = default;

 private:
  vellox::Size size_;
  std::vector<PathLayout> pathLayouts_;
};

// Filled in the ring fill colour, outlined in the relationship colour.
class RelationshipCollapsedPathRingComponent : public vellox::CustomComponentOf<RelationshipCollapsedPathRingComponent> {
 public:
  static constexpr std::string_view debugTypeName = "RelationshipCollapsedPathRingComponent";

  RelationshipCollapsedPathRingComponent(RelationshipCollapsedPathRingComponentLayout layout,
                                         const plexa_model::RelationshipThemeValues& relationshipThemeValues);

  const RelationshipCollapsedPathRingComponentLayout& layout() const { return layout_; }

 private:
  RelationshipCollapsedPathRingComponentLayout layout_;
};

// The line with round ends and joins in the collapsed-path colour, the rings over it.
class RelationshipCollapsedPathComponent : public vellox::CustomComponentOf<RelationshipCollapsedPathComponent> {
 public:
  static constexpr std::string_view debugTypeName = "RelationshipCollapsedPathComponent";

  RelationshipCollapsedPathComponent(RelationshipCollapsedPathComponentLayout layout,
                                     const plexa_model::RelationshipThemeValues& relationshipThemeValues);

  const RelationshipCollapsedPathComponentLayout& layout() const { return layout_; }

 private:
  RelationshipCollapsedPathComponentLayout layout_;
};

class RelationshipCollapsedPathsComponent : public vellox::CustomComponentOf<RelationshipCollapsedPathsComponent> {
 public:
  static constexpr std::string_view debugTypeName = "RelationshipCollapsedPathsComponent";

  RelationshipCollapsedPathsComponent(RelationshipCollapsedPathsComponentLayout layout,
                                      const plexa_model::RelationshipThemeValues& relationshipThemeValues);

  const RelationshipCollapsedPathsComponentLayout& layout() const { return layout_; }

 private:
  RelationshipCollapsedPathsComponentLayout layout_;
};

}  // namespace plexa_core
