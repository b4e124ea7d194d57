#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_model/diagram/RelationshipEndAnchorAttachmentDescriptor.h"
#include "plexa_model/diagram/RelationshipGeometry.h"
#include "plexa_model/themes/ThemeValues.h"
#include "vellox/geometry/Path.h"
#include "vellox/geometry/Size.h"
#include "vellox/scene/AbsoluteLayout.h"
#include "vellox/scene/CustomComponent.h"

// The placeholder of a relationship whose type is missing: a plain line along the route, without
// heads, dashes or label, drawn as a wide line in the theme's untyped-preview stroke colour with
// a narrow one in its fill colour along the middle, so the wide one shows as an even border.

namespace plexa_core {

// No equality, as for the geometry and descriptors it holds.
struct RelationshipUntypedPreviewDescriptor {
  static constexpr std::string_view debugTypeName = "RelationshipUntypedPreviewDescriptor";

  // Only the route is read.
  plexa_model::RelationshipGeometry geometry;
  plexa_model::RelationshipEndInteractiveAttachmentDescriptor sourceAttachmentDescriptor;
  plexa_model::RelationshipEndInteractiveAttachmentDescriptor targetAttachmentDescriptor;

  std::string debugDescription() const;
};

enum class RelationshipUntypedPreviewPathInstance : std::int64_t { outer, inner };

std::string_view toString(RelationshipUntypedPreviewPathInstance instance);

// One of the two lines, in its own coordinates: the path's bounds grown by half the width.
class RelationshipUntypedPreviewPathComponentLayout {
 public:
  RelationshipUntypedPreviewPathComponentLayout(const vellox::Size& size, vellox::Path path, float strokeWidth)
      : size_(size), path_(std::move(path)), strokeWidth_(strokeWidth) {}

  const vellox::Size& size() const { return size_; }
  const vellox::Path& path() const { return path_; }
  float strokeWidth() const { return strokeWidth_; }

  bool operator==(const RelationshipUntypedPreviewPathComponentLayout&) const = default;

 private:
  vellox::Size size_;
  vellox::Path path_;
  float strokeWidth_;
};

class RelationshipUntypedPreviewComponentLayout {
 public:
  using PathLayout = vellox::AbsoluteLayout<RelationshipUntypedPreviewPathComponentLayout>;

  RelationshipUntypedPreviewComponentLayout(const vellox::Size& size, PathLayout outerPathLayout, PathLayout innerPathLayout)
      : size_(size), outerPathLayout_(std::move(outerPathLayout)), innerPathLayout_(std::move(innerPathLayout)) {}

  // In canvas coordinates. With z the dimension factor, the lines are 5z and 2z wide along the
  // route's canvas path with no heads at either end; the preview is the outer line's frame, so the
  // outer line sits at (0, 0) and the inner one at (1.5z, 1.5z). Linear in the route's points. A
  // template for the reason given at RelationshipContourComponentLayout::computeFor.
  template <class Layout = RelationshipUntypedPreviewComponentLayout>
  static vellox::AbsoluteLayout<Layout> computeFor(const RelationshipUntypedPreviewDescriptor& previewDescriptor,
                                                   const CanvasScaleContext& scaleContext);

  const vellox::Size& size() const { return size_; }
  // Both relative to this layout's origin.
  const PathLayout& outerPathLayout() const { return outerPathLayout_; }
  const PathLayout& innerPathLayout() const { return innerPathLayout_; }

  bool operator==(const RelationshipUntypedPreviewComponentLayout&) const = default;

 private:
  vellox::Size size_;
  PathLayout outerPathLayout_;
  PathLayout innerPathLayout_;
};

// The path stroked with round caps and joins, no dashes, in the theme's untyped-preview stroke
// colour (outer) or fill colour (inner), their alpha taken as it is.
class RelationshipUntypedPreviewPathComponent : public vellox::CustomComponentOf<RelationshipUntypedPreviewPathComponent> {
 public:
  static constexpr std::string_view debugTypeName = "RelationshipUntypedPreviewPathComponent";

  RelationshipUntypedPreviewPathComponent(RelationshipUntypedPreviewPathComponentLayout layout,
                                          RelationshipUntypedPreviewPathInstance pathInstance,
                                          const plexa_model::ThemeValues& themeValues);

  const RelationshipUntypedPreviewPathComponentLayout& layout() const { return layout_; }
  RelationshipUntypedPreviewPathInstance pathInstance() const { return pathInstance_; }

 private:
  RelationshipUntypedPreviewPathComponentLayout layout_;
  RelationshipUntypedPreviewPathInstance pathInstance_;
};

// The outer line, then the inner one over it.
class RelationshipUntypedPreviewComponent : public vellox::CustomComponentOf<RelationshipUntypedPreviewComponent> {
 public:
  static constexpr std::string_view debugTypeName = "RelationshipUntypedPreviewComponent";

  RelationshipUntypedPreviewComponent(RelationshipUntypedPreviewComponentLayout layout,
                                      const plexa_model::ThemeValues& themeValues);

  const RelationshipUntypedPreviewComponentLayout& layout() const { return layout_; }

 private:
  RelationshipUntypedPreviewComponentLayout layout_;
};

}  // namespace plexa_core
