#include "plexa_core/canvas/RelationshipLabelCaption.h"

#include <string>
#include <type_traits>
#include <vector>

#include "plexa_core/canvas/CanvasConvertors.h"
#include "plexa_core/canvas/EditableTextInstance.h"
#include "plexa_core/canvas/RelationshipLabelTextStyle.h"
#include "plexa_core/canvas/ThemeColorConversion.h"
#include "vellox/geometry/Point.h"
#include "vellox/geometry/Rect.h"
#include "vellox/scene/ComponentBuilders.h"
#include "vellox/scene/CompositeComponentBuilders.h"
#include "vellox/scene/TextContainer.h"

namespace plexa_core {

namespace {

// The caption frame: the label frame at the current zoom grown by 3d, where d is the dimension
// factor. Inside it at (0, 0) the base-zoom container (the label frame grown by 3 base units,
// inset by as much, so the text lies exactly in the frame) scaled by d.
template <class Layout, class BaseLayout>
vellox::AbsoluteLayout<Layout> labelCaptionTextLayout(const plexa_model::RelationshipLabelGeometry& labelGeometry,
                                                      const CanvasScaleContext& scaleContext) {
  const float d = scaleContext.dimensions.scale.zoomFactor();
  const plexa_model::SubGridRect frame = labelGeometry.frame();
  const vellox::Rect captionFrame = SubGridToCanvasConvertor(scaleContext.scale).convert(frame).insetting(-3 * d);

  // The base zoom factor b is 1 by definition; read as such, not from the scale's levels, since an
  // export's scale has one level of its own factor, which would count twice.
  const float b = 1;
  const vellox::Rect baseFrame = SubGridToCanvasConvertor(scaleContext.scale.gridSpacing, b).convert(frame).insetting(-3 * b);
  const vellox::TextContainer container(baseFrame.size, vellox::Size(3 * b, 3 * b), std::nullopt, std::nullopt,
                                        vellox::TextContainerTruncationMode::atWordBoundary);
  return vellox::AbsoluteLayout<Layout>(
      captionFrame.origin,
      Layout(captionFrame.size, vellox::AbsoluteLayout<vellox::ScaledLayout<BaseLayout>>(
                                    vellox::Point::zero, vellox::ScaledLayout<BaseLayout>(d, BaseLayout{container}))));
}

vellox::TextStyle labelCaptionTextStyle(const plexa_model::RelationshipLabelStyle& labelStyle, const vellox::Color& color,
                                        bool hasDebugAppearance) {
  return text_style::forRelationshipLabel(RelationshipLabelTextStyleConfiguration{
      labelStyle.fontOptions, color, ObjectFontSizeSpecificationSet::forRelationshipLabel,
      text_line_height::forRelationshipLabel(), hasDebugAppearance});
}

vellox::RelativeComponent labelEditableCaptionBody(const RelationshipLabelCaptionEditableTextComponentLayout& layout,
                                                   const RelationshipLabelEditableCaptionDescriptor& descriptor,
                                                   const plexa_model::RelationshipLabelStyle& labelStyle,
                                                   const RelationshipLabelCaptionAppearance& appearance,
                                                   const plexa_model::RelationshipThemeValues& themeValues) {
  struct Editable {
    EditableTextInstance instance;
    std::string string;
    bool isEditing;
  };
  const Editable editable = descriptor.visit([](const auto& payload) -> Editable {
    using Case = std::decay_t<decltype(payload)>;
    if constexpr (std::is_same_v<Case, RelationshipLabelEditableCaptionDescriptor::Existing>)
      return {EditableTextInstance::relationshipLabel(payload.labelIdentifier), payload.caption.string,
              payload.isEditing};
    else
      return {EditableTextInstance::relationshipLabelInsertion(), std::string(), true};
  });
  const vellox::Color color = theme_color::velloxColor(appearance.isDimmed ? themeValues.labelCaptionTextDimmedColor
                                                                           : themeValues.labelCaptionTextColor);
  const vellox::Text text(editable.string, labelCaptionTextStyle(labelStyle, color, appearance.hasDebugAppearance));
  return vellox::composite(
      layout.size(), {vellox::absolute(layout.editableTextLayout(),
                                       [&](const vellox::ScaledLayout<EditableTextComponentBaseLayout>& scaled) {
                                         return EditableTextComponent(scaled, editable.instance, text, editable.isEditing);
                                       })});
}

vellox::RelativeComponent labelStaticCaptionBody(const RelationshipLabelCaptionStaticTextComponentLayout& layout,
                                                 const plexa_model::RelationshipLabelCaption& caption,
                                                 const plexa_model::RelationshipLabelStyle& labelStyle,
                                                 const plexa_model::RelationshipThemeValues& themeValues) {
  const vellox::Text text(
      caption.string, labelCaptionTextStyle(labelStyle, theme_color::velloxColor(themeValues.labelCaptionTextColor), false));
  return vellox::composite(layout.size(),
                           {vellox::absolute(layout.textLayout(),
                                             [&](const vellox::ScaledLayout<ScalableTextComponentBaseLayout>& scaled) {
                                               return ScalableTextComponent(scaled, text);
                                             })});
}

vellox::RelativeComponent labelCaptionBody(const RelationshipLabelCaptionComponentLayout& layout,
                                           const RelationshipLabelCaptionDescriptor& descriptor,
                                           const plexa_model::RelationshipLabelStyle& labelStyle,
                                           const RelationshipLabelCaptionAppearance& appearance,
                                           const plexa_model::RelationshipThemeValues& themeValues) {
  std::optional<vellox::AbsoluteComponent> editableChild;
  if (const auto editableDescriptor = descriptor.editableDescriptor(); editableDescriptor && layout.editableTextLayout()) {
    editableChild = vellox::absolute(*layout.editableTextLayout(),
                                     [&](const RelationshipLabelCaptionEditableTextComponentLayout& editableLayout) {
                                       return RelationshipLabelCaptionEditableTextComponent(
                                           editableLayout, *editableDescriptor, labelStyle, appearance, themeValues);
                                     });
  }
  std::optional<vellox::AbsoluteComponent> staticChild;
  if (const auto caption = descriptor.previewCaption(); caption && layout.staticTextLayout()) {
    staticChild = vellox::absolute(*layout.staticTextLayout(),
                                   [&](const RelationshipLabelCaptionStaticTextComponentLayout& staticLayout) {
                                     return RelationshipLabelCaptionStaticTextComponent(staticLayout, *caption, labelStyle,
                                                                                        themeValues);
                                   });
  }
  return vellox::composite(layout.size(), {std::move(editableChild), std::move(staticChild)});
}

}  // namespace

std::optional<RelationshipLabelEditableCaptionDescriptor> RelationshipLabelCaptionDescriptor::editableDescriptor() const {
  if (const Existing* existing = getIf<Existing>())
    return RelationshipLabelEditableCaptionDescriptor::existing(existing->labelIdentifier, existing->caption,
                                                                existing->isEditing);
  if (is<Insertion>()) return RelationshipLabelEditableCaptionDescriptor::insertion();
  return std::nullopt;
}

std::optional<plexa_model::RelationshipLabelCaption> RelationshipLabelCaptionDescriptor::previewCaption() const {
  if (const PreviewSample* sample = getIf<PreviewSample>())
    return plexa_model::RelationshipLabelCaption(sample->previewString);
  if (const PreviewDuplicated* duplicated = getIf<PreviewDuplicated>()) return duplicated->caption;
  return std::nullopt;
}

std::string_view RelationshipLabelCaptionDescriptor::caseName() const {
  static constexpr std::string_view names[] = {"existing", "previewSample", "previewDuplicated", "insertion"};
  return names[caseIndex()];
}

template <class Layout>
vellox::AbsoluteLayout<Layout> RelationshipLabelCaptionEditableTextComponentLayout::computeFor(
    const plexa_model::RelationshipLabelGeometry& labelGeometry, const CanvasScaleContext& scaleContext) {
  return labelCaptionTextLayout<Layout, EditableTextComponentBaseLayout>(labelGeometry, scaleContext);
}

template <class Layout>
vellox::AbsoluteLayout<Layout> RelationshipLabelCaptionStaticTextComponentLayout::computeFor(
    const plexa_model::RelationshipLabelGeometry& labelGeometry, const CanvasScaleContext& scaleContext) {
  return labelCaptionTextLayout<Layout, ScalableTextComponentBaseLayout>(labelGeometry, scaleContext);
}

template <class Layout>
vellox::AbsoluteLayout<Layout> RelationshipLabelCaptionComponentLayout::computeFor(
    const plexa_model::RelationshipLabelGeometry& labelGeometry, const RelationshipLabelCaptionDescriptor& captionDescriptor,
    const CanvasScaleContext& scaleContext) {
  std::optional<EditableTextLayout> editableTextLayout;
  std::optional<StaticTextLayout> staticTextLayout;
  std::vector<vellox::Rect> frames;
  if (captionDescriptor.is<RelationshipLabelCaptionDescriptor::Existing>() ||
      captionDescriptor.is<RelationshipLabelCaptionDescriptor::Insertion>()) {
    editableTextLayout = RelationshipLabelCaptionEditableTextComponentLayout::computeFor(labelGeometry, scaleContext);
    frames.push_back(editableTextLayout->frame());
  } else {
    staticTextLayout = RelationshipLabelCaptionStaticTextComponentLayout::computeFor(labelGeometry, scaleContext);
    frames.push_back(staticTextLayout->frame());
  }
  const vellox::Rect unionFrame = vellox::Rect::formingUnionOf(frames);
  const vellox::Vector shift = unionFrame.origin.vector().negated();
  if (editableTextLayout) editableTextLayout = editableTextLayout->translated(shift);
  if (staticTextLayout) staticTextLayout = staticTextLayout->translated(shift);
  return vellox::AbsoluteLayout<Layout>(unionFrame.origin,
                                        Layout(unionFrame.size, std::move(editableTextLayout), std::move(staticTextLayout)));
}

template vellox::AbsoluteLayout<RelationshipLabelCaptionEditableTextComponentLayout>
RelationshipLabelCaptionEditableTextComponentLayout::computeFor<RelationshipLabelCaptionEditableTextComponentLayout>(
    const plexa_model::RelationshipLabelGeometry&, const CanvasScaleContext&);
template vellox::AbsoluteLayout<RelationshipLabelCaptionStaticTextComponentLayout>
RelationshipLabelCaptionStaticTextComponentLayout::computeFor<RelationshipLabelCaptionStaticTextComponentLayout>(
    const plexa_model::RelationshipLabelGeometry&, const CanvasScaleContext&);
template vellox::AbsoluteLayout<RelationshipLabelCaptionComponentLayout>
RelationshipLabelCaptionComponentLayout::computeFor<RelationshipLabelCaptionComponentLayout>(
    const plexa_model::RelationshipLabelGeometry&, const RelationshipLabelCaptionDescriptor&, const CanvasScaleContext&);

RelationshipLabelCaptionEditableTextComponent::RelationshipLabelCaptionEditableTextComponent(
    RelationshipLabelCaptionEditableTextComponentLayout layout, RelationshipLabelEditableCaptionDescriptor captionDescriptor,
    plexa_model::RelationshipLabelStyle labelStyle, RelationshipLabelCaptionAppearance appearance,
    const plexa_model::RelationshipThemeValues& relationshipThemeValues)
    : CustomComponentOf(labelEditableCaptionBody(layout, captionDescriptor, labelStyle, appearance, relationshipThemeValues)),
      layout_(std::move(layout)),
      captionDescriptor_(std::move(captionDescriptor)),
      labelStyle_(labelStyle),
      appearance_(appearance) {}

RelationshipLabelCaptionStaticTextComponent::RelationshipLabelCaptionStaticTextComponent(
    RelationshipLabelCaptionStaticTextComponentLayout layout, plexa_model::RelationshipLabelCaption caption,
    plexa_model::RelationshipLabelStyle labelStyle, const plexa_model::RelationshipThemeValues& relationshipThemeValues)
    : CustomComponentOf(labelStaticCaptionBody(layout, caption, labelStyle, relationshipThemeValues)),
      layout_(std::move(layout)),
      caption_(std::move(caption)),
      labelStyle_(labelStyle) {}

RelationshipLabelCaptionComponent::RelationshipLabelCaptionComponent(
    RelationshipLabelCaptionComponentLayout layout, RelationshipLabelCaptionDescriptor captionDescriptor,
    plexa_model::RelationshipLabelStyle labelStyle, RelationshipLabelCaptionAppearance appearance,
    const plexa_model::RelationshipThemeValues& relationshipThemeValues)
    : CustomComponentOf(labelCaptionBody(layout, captionDescriptor, labelStyle, appearance, relationshipThemeValues)),
      layout_(std::move(layout)),
      captionDescriptor_(std::move(captionDescriptor)),
      appearance_(appearance) {}

}  // namespace plexa_core
