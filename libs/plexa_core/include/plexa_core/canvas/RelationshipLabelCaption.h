#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_core/canvas/ScalableTextComponent.h"
#include "plexa_model/diagram/RelationshipLabel.h"
#include "plexa_model/diagram/RelationshipLabelGeometry.h"
#include "plexa_model/themes/ThemeValues.h"
#include "plexa_model/types/RelationshipTypeAttributes.h"
#include "toolwerk/IdentifierOf.h"
#include "vellox/geometry/Size.h"
#include "vellox/scene/AbsoluteLayout.h"
#include "vellox/scene/CustomComponent.h"
#include "vellox/scene/RelativeLayout.h"
#include "vellox/scene/TaggedUnion.h"

// The caption of a relationship label: editable text for the labels of the diagram and the label
// being inserted, static text for previews. Both lie on the label frame grown by 3d (the same
// rectangle as the label's background) and are laid out in the base-zoom container, drawn scaled
// by the dimension factor d.

namespace plexa_core {

namespace relationship_label_caption_cases {
// A label of the diagram; editing while the in-place editor has its caption.
struct Existing {
  toolwerk::IdentifierOf<plexa_model::RelationshipLabel> labelIdentifier;
  plexa_model::RelationshipLabelCaption caption;
  bool isEditing;
  bool operator==(const Existing&) const = default;
};
struct PreviewSample {
  std::string previewString;
  bool operator==(const PreviewSample&) const = default;
};
struct PreviewDuplicated {
  plexa_model::RelationshipLabelCaption caption;
  bool operator==(const PreviewDuplicated&) const = default;
};
// The label being inserted: always under the editor, with nothing typed yet.
struct Insertion {
  bool operator==(const Insertion&) const = default;
};
}  // namespace relationship_label_caption_cases

// The captions the in-place editor can take over; what the editable caption is made from, so
// that no preview can reach it.
class RelationshipLabelEditableCaptionDescriptor
    : public vellox::TaggedUnion<relationship_label_caption_cases::Existing, relationship_label_caption_cases::Insertion> {
 public:
  using Existing = relationship_label_caption_cases::Existing;
  using Insertion = relationship_label_caption_cases::Insertion;

  static RelationshipLabelEditableCaptionDescriptor existing(
      toolwerk::IdentifierOf<plexa_model::RelationshipLabel> labelIdentifier, plexa_model::RelationshipLabelCaption caption,
      bool isEditing) {
    return RelationshipLabelEditableCaptionDescriptor(Existing{std::move(labelIdentifier), std::move(caption), isEditing});
  }
  static RelationshipLabelEditableCaptionDescriptor insertion() {
    return RelationshipLabelEditableCaptionDescriptor(Insertion{});
  }

  bool operator==(const RelationshipLabelEditableCaptionDescriptor&) const = default;

 private:
  using TaggedUnion::TaggedUnion;
};

// What a label caption shows and how.
class RelationshipLabelCaptionDescriptor
    : public vellox::TaggedUnion<relationship_label_caption_cases::Existing, relationship_label_caption_cases::PreviewSample,
                                 relationship_label_caption_cases::PreviewDuplicated,
                                 relationship_label_caption_cases::Insertion> {
 public:
  using Existing = relationship_label_caption_cases::Existing;
  using PreviewSample = relationship_label_caption_cases::PreviewSample;
  using PreviewDuplicated = relationship_label_caption_cases::PreviewDuplicated;
  using Insertion = relationship_label_caption_cases::Insertion;

  static RelationshipLabelCaptionDescriptor existing(toolwerk::IdentifierOf<plexa_model::RelationshipLabel> labelIdentifier,
                                                     plexa_model::RelationshipLabelCaption caption, bool isEditing) {
    return RelationshipLabelCaptionDescriptor(Existing{std::move(labelIdentifier), std::move(caption), isEditing});
  }
  static RelationshipLabelCaptionDescriptor previewSample(std::string previewString) {
    return RelationshipLabelCaptionDescriptor(PreviewSample{std::move(previewString)});
  }
  static RelationshipLabelCaptionDescriptor previewDuplicated(plexa_model::RelationshipLabelCaption caption) {
    return RelationshipLabelCaptionDescriptor(PreviewDuplicated{std::move(caption)});
  }
  static RelationshipLabelCaptionDescriptor insertion() { return RelationshipLabelCaptionDescriptor(Insertion{}); }

  // The descriptor narrowed to the editable cases; nothing for a preview.
  std::optional<RelationshipLabelEditableCaptionDescriptor> editableDescriptor() const;
  // The caption a preview shows (the sample string made a caption); nothing for the editable cases.
  std::optional<plexa_model::RelationshipLabelCaption> previewCaption() const;

  std::string_view caseName() const;
  bool operator==(const RelationshipLabelCaptionDescriptor&) const = default;

 private:
  using TaggedUnion::TaggedUnion;
};

// The caption half of a label body's appearance.
struct RelationshipLabelCaptionAppearance {
  // In the theme's dimmed caption colour.
  bool isDimmed;
  // In the debug variant of the label text style.
  bool hasDebugAppearance;

  bool operator==(const RelationshipLabelCaptionAppearance&) const = default;
};

class RelationshipLabelCaptionEditableTextComponentLayout {
 public:
  using TextLayout = vellox::AbsoluteLayout<vellox::ScaledLayout<EditableTextComponentBaseLayout>>;

  RelationshipLabelCaptionEditableTextComponentLayout(const vellox::Size& size, TextLayout editableTextLayout)
      : size_(size), editableTextLayout_(std::move(editableTextLayout)) {}

  // At the caption frame's origin, canvas coordinates. A template only because AbsoluteLayout
  // checks its argument's size() when it is named, and this class is not complete yet here; the
  // one instantiation lives beside the definition.
  template <class Layout = RelationshipLabelCaptionEditableTextComponentLayout>
  static vellox::AbsoluteLayout<Layout> computeFor(const plexa_model::RelationshipLabelGeometry& labelGeometry,
                                                   const CanvasScaleContext& scaleContext);

  // The caption frame's size.
  const vellox::Size& size() const { return size_; }
  // Always at (0, 0).
  const TextLayout& editableTextLayout() const { return editableTextLayout_; }

  bool operator==(const RelationshipLabelCaptionEditableTextComponentLayout&) const = default;

 private:
  vellox::Size size_;
  TextLayout editableTextLayout_;
};

class RelationshipLabelCaptionStaticTextComponentLayout {
 public:
  using TextLayout = vellox::AbsoluteLayout<vellox::ScaledLayout<ScalableTextComponentBaseLayout>>;

  RelationshipLabelCaptionStaticTextComponentLayout(const vellox::Size& size, TextLayout textLayout)
      : size_(size), textLayout_(std::move(textLayout)) {}

  // As the editable text's layout.
  template <class Layout = RelationshipLabelCaptionStaticTextComponentLayout>
  static vellox::AbsoluteLayout<Layout> computeFor(const plexa_model::RelationshipLabelGeometry& labelGeometry,
                                                   const CanvasScaleContext& scaleContext);

  const vellox::Size& size() const { return size_; }
  const TextLayout& textLayout() const { return textLayout_; }

  bool operator==(const RelationshipLabelCaptionStaticTextComponentLayout&) const = default;

 private:
  vellox::Size size_;
  TextLayout textLayout_;
};

// Exactly one of the two text layouts, relative to the caption's origin.
class RelationshipLabelCaptionComponentLayout {
 public:
  using EditableTextLayout = vellox::AbsoluteLayout<RelationshipLabelCaptionEditableTextComponentLayout>;
  using StaticTextLayout = vellox::AbsoluteLayout<RelationshipLabelCaptionStaticTextComponentLayout>;

  RelationshipLabelCaptionComponentLayout(const vellox::Size& size, std::optional<EditableTextLayout> editableTextLayout,
                                          std::optional<StaticTextLayout> staticTextLayout)
      : size_(size), editableTextLayout_(std::move(editableTextLayout)), staticTextLayout_(std::move(staticTextLayout)) {}

  // Editable text for an existing label (edited or not) and for the label being inserted, static
  // text for previews; at the caption frame.
  template <class Layout = RelationshipLabelCaptionComponentLayout>
  static vellox::AbsoluteLayout<Layout> computeFor(const plexa_model::RelationshipLabelGeometry& labelGeometry,
                                                   const RelationshipLabelCaptionDescriptor& captionDescriptor,
                                                   const CanvasScaleContext& scaleContext);

  const vellox::Size& size() const { return size_; }
  const std::optional<EditableTextLayout>& editableTextLayout() const { return editableTextLayout_; }
  const std::optional<StaticTextLayout>& staticTextLayout() const { return staticTextLayout_; }

  bool operator==(const RelationshipLabelCaptionComponentLayout&) const = default;

 private:
  vellox::Size size_;
  std::optional<EditableTextLayout> editableTextLayout_;
  std::optional<StaticTextLayout> staticTextLayout_;
};

// The caption of a label of the diagram or of the label being inserted, drawn through an editable
// text component also while no editor is open, so that the editor finds it by its instance.
class RelationshipLabelCaptionEditableTextComponent
    : public vellox::CustomComponentOf<RelationshipLabelCaptionEditableTextComponent> {
 public:
  static constexpr std::string_view debugTypeName = "RelationshipLabelCaptionEditableTextComponent";

  RelationshipLabelCaptionEditableTextComponent(RelationshipLabelCaptionEditableTextComponentLayout layout,
                                                RelationshipLabelEditableCaptionDescriptor captionDescriptor,
                                                plexa_model::RelationshipLabelStyle labelStyle,
                                                RelationshipLabelCaptionAppearance appearance,
                                                const plexa_model::RelationshipThemeValues& relationshipThemeValues);

  const RelationshipLabelCaptionEditableTextComponentLayout& layout() const { return layout_; }
  const RelationshipLabelEditableCaptionDescriptor& captionDescriptor() const { return captionDescriptor_; }
  const plexa_model::RelationshipLabelStyle& labelStyle() const { return labelStyle_; }
  const RelationshipLabelCaptionAppearance& appearance() const { return appearance_; }

 private:
  RelationshipLabelCaptionEditableTextComponentLayout layout_;
  RelationshipLabelEditableCaptionDescriptor captionDescriptor_;
  plexa_model::RelationshipLabelStyle labelStyle_;
  RelationshipLabelCaptionAppearance appearance_;
};

// A preview's caption: never dimmed, never in the debug look.
class RelationshipLabelCaptionStaticTextComponent
    : public vellox::CustomComponentOf<RelationshipLabelCaptionStaticTextComponent> {
 public:
  static constexpr std::string_view debugTypeName = "RelationshipLabelCaptionStaticTextComponent";

  RelationshipLabelCaptionStaticTextComponent(RelationshipLabelCaptionStaticTextComponentLayout layout,
                                              plexa_model::RelationshipLabelCaption caption,
                                              plexa_model::RelationshipLabelStyle labelStyle,
                                              const plexa_model::RelationshipThemeValues& relationshipThemeValues);

  const RelationshipLabelCaptionStaticTextComponentLayout& layout() const { return layout_; }
  const plexa_model::RelationshipLabelCaption& caption() const { return caption_; }
  const plexa_model::RelationshipLabelStyle& labelStyle() const { return labelStyle_; }

 private:
  RelationshipLabelCaptionStaticTextComponentLayout layout_;
  plexa_model::RelationshipLabelCaption caption_;
  plexa_model::RelationshipLabelStyle labelStyle_;
};

// The editable text when the layout has it and the descriptor is editable, the static text when
// the layout has it and the descriptor is a preview; a mismatch draws nothing.
class RelationshipLabelCaptionComponent : public vellox::CustomComponentOf<RelationshipLabelCaptionComponent> {
 public:
  static constexpr std::string_view debugTypeName = "RelationshipLabelCaptionComponent";

  RelationshipLabelCaptionComponent(RelationshipLabelCaptionComponentLayout layout,
                                    RelationshipLabelCaptionDescriptor captionDescriptor,
                                    plexa_model::RelationshipLabelStyle labelStyle,
                                    RelationshipLabelCaptionAppearance appearance,
                                    const plexa_model::RelationshipThemeValues& relationshipThemeValues);

  const RelationshipLabelCaptionComponentLayout& layout() const { return layout_; }
  const RelationshipLabelCaptionDescriptor& captionDescriptor() const { return captionDescriptor_; }
  const RelationshipLabelCaptionAppearance& appearance() const { return appearance_; }

 private:
  RelationshipLabelCaptionComponentLayout layout_;
  RelationshipLabelCaptionDescriptor captionDescriptor_;
  RelationshipLabelCaptionAppearance appearance_;
};

}  // namespace plexa_core
