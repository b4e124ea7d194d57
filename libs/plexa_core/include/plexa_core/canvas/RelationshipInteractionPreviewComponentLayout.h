#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_model/diagram/RelationshipEndAnchorAttachmentDescriptor.h"
#include "plexa_model/grid/TaggedUnion.h"
#include "plexa_model/routes/Route.h"
#include "vellox/geometry/Path.h"
#include "vellox/geometry/Size.h"
#include "vellox/scene/AbsoluteLayout.h"

// The preview of where a new relationship starts and runs while the user connects elements: a
// thick line with a dot on each anchored end, drawn as a wide outer copy under a narrow inner
// copy. Its sizes follow the handle scale factor h, like the edit handles; the stub shown before
// any drag is half a grid unit long, so it follows the zoom and the grid spacing instead.

namespace plexa_core {

struct RelationshipInteractionPreviewSourceSelection {
  plexa_model::RelationshipEndInteractiveAnchorAttachmentDescriptor attachmentDescriptor;
};

struct RelationshipInteractionPreviewTargetSelection {
  plexa_model::Route relationshipRoute;
  plexa_model::RelationshipEndInteractiveAnchorAttachmentDescriptor sourceAttachmentDescriptor;
  plexa_model::RelationshipEndInteractiveAttachmentDescriptor targetAttachmentDescriptor;
};

// Before a drag, the anchor under the pointer; during one, the live route from the source anchor
// to the current target.
class RelationshipInteractionPreviewDescriptor
    : public plexa_model::TaggedUnion<RelationshipInteractionPreviewSourceSelection,
                                      RelationshipInteractionPreviewTargetSelection> {
 public:
  using SourceSelection = RelationshipInteractionPreviewSourceSelection;
  using TargetSelection = RelationshipInteractionPreviewTargetSelection;

  static RelationshipInteractionPreviewDescriptor sourceSelection(
      plexa_model::RelationshipEndInteractiveAnchorAttachmentDescriptor attachmentDescriptor) {
    return RelationshipInteractionPreviewDescriptor(SourceSelection{std::move(attachmentDescriptor)});
  }
  static RelationshipInteractionPreviewDescriptor targetSelection(
      plexa_model::Route relationshipRoute,
      plexa_model::RelationshipEndInteractiveAnchorAttachmentDescriptor sourceAttachmentDescriptor,
      plexa_model::RelationshipEndInteractiveAttachmentDescriptor targetAttachmentDescriptor) {
    return RelationshipInteractionPreviewDescriptor(TargetSelection{
        std::move(relationshipRoute), std::move(sourceAttachmentDescriptor), std::move(targetAttachmentDescriptor)});
  }

  bool isSourceSelection() const { return is<SourceSelection>(); }

 private:
  using TaggedUnion::TaggedUnion;
};

// Only the inner copy's colour differs between the two.
enum class RelationshipInteractionPreviewAppearance : std::uint8_t { hover, drag };

std::string_view toString(RelationshipInteractionPreviewAppearance appearance);

// The line, in its own coordinates.
class RelationshipInteractionPreviewPathLayout {
 public:
  RelationshipInteractionPreviewPathLayout(const vellox::Size& size, vellox::Path path, float strokeWidth)
      : size_(size), path_(std::move(path)), strokeWidth_(strokeWidth) {}

  // The stub leaving the anchor outwards (a centre: upwards), half a grid unit long.
  template <class Layout = RelationshipInteractionPreviewPathLayout>
  static vellox::AbsoluteLayout<Layout> _computeForSourceSelection(
      const plexa_model::RelationshipEndInteractiveAnchorAttachmentDescriptor& attachmentDescriptor,
      const CanvasScaleContext& scaleContext, float strokeWidth);

  const vellox::Size& size() const { return size_; }
  const vellox::Path& path() const { return path_; }
  float strokeWidth() const { return strokeWidth_; }

  bool operator==(const RelationshipInteractionPreviewPathLayout&) const = default;

 private:
  vellox::Size size_;
  vellox::Path path_;
  float strokeWidth_;
};

// An end dot: width and height are its diameter.
class RelationshipInteractionPreviewCircleLayout {
 public:
  explicit RelationshipInteractionPreviewCircleLayout(const vellox::Size& size) : size_(size) {}

  // Centred where the preview's line meets the element's outline at that end.
  template <class Layout = RelationshipInteractionPreviewCircleLayout>
  static vellox::AbsoluteLayout<Layout> _computeForTargetSelection(
      const plexa_model::Route& relationshipRoute, plexa_model::RelationshipEnd end,
      const plexa_model::RelationshipEndInteractiveAnchorAttachmentDescriptor& attachmentDescriptor,
      const CanvasScaleContext& scaleContext, float diameter);

  const vellox::Size& size() const { return size_; }

  bool operator==(const RelationshipInteractionPreviewCircleLayout&) const = default;

 private:
  vellox::Size size_;
};

// One copy of the preview: the line and its dots in the union of their frames. The outer copy
// (line 5h, dots 11h) and the inner one (line 2h, dots 8h) share this shape.
class RelationshipInteractionPreviewCopyComponentLayout {
 public:
  RelationshipInteractionPreviewCopyComponentLayout(
      const vellox::Size& size, vellox::AbsoluteLayout<RelationshipInteractionPreviewPathLayout> pathLayout,
      vellox::AbsoluteLayout<RelationshipInteractionPreviewCircleLayout> sourceEndCircleLayout,
      std::optional<vellox::AbsoluteLayout<RelationshipInteractionPreviewCircleLayout>> targetEndCircleLayout)
      : size_(size),
        pathLayout_(std::move(pathLayout)),
        sourceEndCircleLayout_(std::move(sourceEndCircleLayout)),
        targetEndCircleLayout_(std::move(targetEndCircleLayout)) {}

  const vellox::Size& size() const { return size_; }
  const vellox::AbsoluteLayout<RelationshipInteractionPreviewPathLayout>& pathLayout() const { return pathLayout_; }
  const vellox::AbsoluteLayout<RelationshipInteractionPreviewCircleLayout>& sourceEndCircleLayout() const {
    return sourceEndCircleLayout_;
  }
  // Only for a target attached at an anchor.
  const std::optional<vellox::AbsoluteLayout<RelationshipInteractionPreviewCircleLayout>>& targetEndCircleLayout() const {
    return targetEndCircleLayout_;
  }

  bool operator==(const RelationshipInteractionPreviewCopyComponentLayout&) const = default;

 private:
  vellox::Size size_;
  vellox::AbsoluteLayout<RelationshipInteractionPreviewPathLayout> pathLayout_;
  vellox::AbsoluteLayout<RelationshipInteractionPreviewCircleLayout> sourceEndCircleLayout_;
  std::optional<vellox::AbsoluteLayout<RelationshipInteractionPreviewCircleLayout>> targetEndCircleLayout_;
};

// The outer copy, under the inner one.
class RelationshipInteractionPreviewBackgroundComponentLayout : public RelationshipInteractionPreviewCopyComponentLayout {
 public:
  explicit RelationshipInteractionPreviewBackgroundComponentLayout(RelationshipInteractionPreviewCopyComponentLayout copy)
      : RelationshipInteractionPreviewCopyComponentLayout(std::move(copy)) {}

  // Line (h + h) + (1.5h + 1.5h) wide, dots 8h + (1.5h + 1.5h) across: the inner copy with a
  // 1.5h outline, in that order of 32-bit sums. A template, like the others here, only because
  // AbsoluteLayout checks its argument's size() when it is named, and this class is not
  // complete yet here.
  template <class Layout = RelationshipInteractionPreviewBackgroundComponentLayout>
  static vellox::AbsoluteLayout<Layout> computeFor(const RelationshipInteractionPreviewDescriptor& previewDescriptor,
                                                   const CanvasScaleContext& scaleContext);

  bool operator==(const RelationshipInteractionPreviewBackgroundComponentLayout&) const = default;
};

// The inner copy.
class RelationshipInteractionPreviewForegroundComponentLayout : public RelationshipInteractionPreviewCopyComponentLayout {
 public:
  explicit RelationshipInteractionPreviewForegroundComponentLayout(RelationshipInteractionPreviewCopyComponentLayout copy)
      : RelationshipInteractionPreviewCopyComponentLayout(std::move(copy)) {}

  // Line 2h wide, dots 8h across.
  template <class Layout = RelationshipInteractionPreviewForegroundComponentLayout>
  static vellox::AbsoluteLayout<Layout> computeFor(const RelationshipInteractionPreviewDescriptor& previewDescriptor,
                                                   const CanvasScaleContext& scaleContext);

  bool operator==(const RelationshipInteractionPreviewForegroundComponentLayout&) const = default;
};

// Both copies in the union of their frames (in practice the outer copy's).
class RelationshipInteractionPreviewInnerComponentLayout {
 public:
  RelationshipInteractionPreviewInnerComponentLayout(
      const vellox::Size& size, vellox::AbsoluteLayout<RelationshipInteractionPreviewBackgroundComponentLayout> backgroundLayout,
      vellox::AbsoluteLayout<RelationshipInteractionPreviewForegroundComponentLayout> foregroundLayout)
      : size_(size), backgroundLayout_(std::move(backgroundLayout)), foregroundLayout_(std::move(foregroundLayout)) {}

  // In canvas coordinates: what the hover and drag previews wrap in their shadows.
  template <class Layout = RelationshipInteractionPreviewInnerComponentLayout>
  static vellox::AbsoluteLayout<Layout> computeFor(const RelationshipInteractionPreviewDescriptor& previewDescriptor,
                                                   const CanvasScaleContext& scaleContext);

  const vellox::Size& size() const { return size_; }
  const vellox::AbsoluteLayout<RelationshipInteractionPreviewBackgroundComponentLayout>& backgroundLayout() const {
    return backgroundLayout_;
  }
  const vellox::AbsoluteLayout<RelationshipInteractionPreviewForegroundComponentLayout>& foregroundLayout() const {
    return foregroundLayout_;
  }

  bool operator==(const RelationshipInteractionPreviewInnerComponentLayout&) const = default;

 private:
  vellox::Size size_;
  vellox::AbsoluteLayout<RelationshipInteractionPreviewBackgroundComponentLayout> backgroundLayout_;
  vellox::AbsoluteLayout<RelationshipInteractionPreviewForegroundComponentLayout> foregroundLayout_;
};

}  // namespace plexa_core
