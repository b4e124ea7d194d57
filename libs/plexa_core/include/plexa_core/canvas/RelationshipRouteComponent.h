#pragma once

#include <optional>
#include <string_view>

#include "plexa_model/themes/ThemeValues.h"
#include "vellox/geometry/Path.h"
#include "vellox/geometry/Size.h"
#include "vellox/scene/CustomComponent.h"
#include "vellox/scene/StrokeStyle.h"

namespace plexa_core {

// The route line moved so that its bounds grown by half the line width start at (0, 0).
class RelationshipRouteComponentLayout {
 public:
  RelationshipRouteComponentLayout(const vellox::Size& size, vellox::Path path, float strokeWidth,
                                   std::optional<vellox::LineDashPattern> dashPattern)
      : size_(size), path_(std::move(path)), strokeWidth_(strokeWidth), dashPattern_(std::move(dashPattern)) {}

  const vellox::Size& size() const { return size_; }
  const vellox::Path& path() const { return path_; }
  float strokeWidth() const { return strokeWidth_; }
  // None for a solid line.
  const std::optional<vellox::LineDashPattern>& dashPattern() const { return dashPattern_; }

  bool operator==(const RelationshipRouteComponentLayout&) const = default;

 private:
  vellox::Size size_;
  vellox::Path path_;
  float strokeWidth_;
  std::optional<vellox::LineDashPattern> dashPattern_;
};

// The route line stroked in the line colour with round caps and joins, dashed as the layout says.
class RelationshipRouteComponent : public vellox::CustomComponentOf<RelationshipRouteComponent> {
 public:
  static constexpr std::string_view debugTypeName = "RelationshipRouteComponent";

  RelationshipRouteComponent(RelationshipRouteComponentLayout layout,
                             const plexa_model::RelationshipThemeValues& relationshipThemeValues);

  const RelationshipRouteComponentLayout& layout() const { return layout_; }

 private:
  RelationshipRouteComponentLayout layout_;
};

}  // namespace plexa_core
