#pragma once

#include <optional>
#include <string_view>
#include <utility>

#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_core/canvas/RelationshipLabelBody.h"
#include "plexa_core/canvas/RelationshipLabelCaption.h"
#include "plexa_core/canvas/RelationshipLabelConnectionLineComponent.h"
#include "plexa_core/canvas/RelationshipLabelPreviewDescriptor.h"
#include "plexa_model/diagram/RelationshipGeometry.h"
#include "plexa_model/themes/ThemeValues.h"
#include "plexa_model/types/RelationshipTypeAttributes.h"
#include "vellox/geometry/Size.h"
#include "vellox/scene/AbsoluteLayout.h"
#include "vellox/scene/CustomComponent.h"
#include "vellox/scene/TextMeasurer.h"

// The label a typed relationship preview carries: the body of a label at rest (regular
// background, no frame, static caption) and, for a duplicated label, the line to its route.

namespace plexa_core {

// `previewSample` of the sample's string, or `previewDuplicated` of the duplicated caption.
RelationshipLabelCaptionDescriptor captionDescriptorForLabelPreview(const RelationshipLabelPreviewDescriptor& previewDescriptor);

class RelationshipLabelPreviewComponentLayout {
 public:
  using BodyLayout = vellox::AbsoluteLayout<RelationshipLabelBodyComponentLayout>;
  using ConnectionLineLayout = vellox::AbsoluteLayout<RelationshipLabelConnectionLineComponentLayout>;

  RelationshipLabelPreviewComponentLayout(const vellox::Size& size, BodyLayout bodyLayout,
                                          std::optional<ConnectionLineLayout> connectionLineLayout)
      : size_(size), bodyLayout_(std::move(bodyLayout)), connectionLineLayout_(std::move(connectionLineLayout)) {}

  // In canvas coordinates, at the union of the body's and the line's frames. A sample, and a
  // duplicated label placed afresh, are sized by the caption measured at the base zoom level, so
  // the label's grid size never follows the user's zoom; an existing geometry is taken as it is
  // and nothing is measured. Only the type's label style is read. A template for the reason
  // given at RelationshipLabelBodyComponentLayout::computeFor.
  template <class Layout = RelationshipLabelPreviewComponentLayout>
  static vellox::AbsoluteLayout<Layout> computeFor(const RelationshipLabelPreviewDescriptor& previewDescriptor,
                                                   const plexa_model::RelationshipGeometry& relationshipGeometry,
                                                   const plexa_model::RelationshipTypeAttributes& typeAttributes,
                                                   const CanvasScaleContext& scaleContext,
                                                   const vellox::TextMeasurer& textMeasurer);

  const vellox::Size& size() const { return size_; }
  // Relative to this layout's origin.
  const BodyLayout& bodyLayout() const { return bodyLayout_; }
  // Present only for a duplicated label.
  const std::optional<ConnectionLineLayout>& connectionLineLayout() const { return connectionLineLayout_; }

  bool operator==(const RelationshipLabelPreviewComponentLayout&) const = default;

 private:
  vellox::Size size_;
  BodyLayout bodyLayout_;
  std::optional<ConnectionLineLayout> connectionLineLayout_;
};

class RelationshipLabelPreviewComponent : public vellox::CustomComponentOf<RelationshipLabelPreviewComponent> {
 public:
  static constexpr std::string_view debugTypeName = "RelationshipLabelPreviewComponent";

  // Back to front: the connection line, then the body, which covers the line's end at the label's
  // centre. The caption descriptor is that of the descriptor the layout was computed from.
  RelationshipLabelPreviewComponent(RelationshipLabelPreviewComponentLayout layout,
                                    const RelationshipLabelCaptionDescriptor& captionDescriptor,
                                    plexa_model::RelationshipLabelStyle labelStyle,
                                    const plexa_model::RelationshipThemeValues& relationshipThemeValues);

  const RelationshipLabelPreviewComponentLayout& layout() const { return layout_; }
  const RelationshipLabelCaptionDescriptor& captionDescriptor() const { return captionDescriptor_; }
  const plexa_model::RelationshipLabelStyle& labelStyle() const { return labelStyle_; }

 private:
  RelationshipLabelPreviewComponentLayout layout_;
  RelationshipLabelCaptionDescriptor captionDescriptor_;
  plexa_model::RelationshipLabelStyle labelStyle_;
};

}  // namespace plexa_core
