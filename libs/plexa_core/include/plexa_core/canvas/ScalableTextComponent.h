#pragma once

#include <string_view>
#include <utility>

#include "plexa_core/canvas/EditableTextInstance.h"
#include "vellox/geometry/Size.h"
#include "vellox/scene/CustomComponent.h"
#include "vellox/scene/RelativeLayout.h"
#include "vellox/scene/Text.h"
#include "vellox/scene/TextContainer.h"

// Object text is laid out in an unscaled container and drawn scaled, so that it breaks into the
// same lines at every zoom.

namespace plexa_core {

// The text box at scale 1.
struct ScalableTextComponentBaseLayout {
  vellox::TextContainer container;

  vellox::Size size() const { return container.size(); }
  bool operator==(const ScalableTextComponentBaseLayout&) const = default;
};

// The same for text the in-place editor can take over; a type of its own so the two never mix.
struct EditableTextComponentBaseLayout {
  vellox::TextContainer container;

  vellox::Size size() const { return container.size(); }
  bool operator==(const EditableTextComponentBaseLayout&) const = default;
};

// Text that is only drawn.
class ScalableTextComponent : public vellox::CustomComponentOf<ScalableTextComponent> {
 public:
  static constexpr std::string_view debugTypeName = "ScalableTextComponent";

  ScalableTextComponent(vellox::ScaledLayout<ScalableTextComponentBaseLayout> layout, vellox::Text text);

  const vellox::ScaledLayout<ScalableTextComponentBaseLayout>& layout() const { return layout_; }
  const vellox::Text& text() const { return text_; }

 private:
  vellox::ScaledLayout<ScalableTextComponentBaseLayout> layout_;
  vellox::Text text_;
};

// Text the in-place editor can take over. While the editor is open it keeps the text's place and
// size but draws nothing, so that the edited text does not show twice. The text-editor support
// finds it on the canvas by its instance and reads its layout and text.
class EditableTextComponent : public vellox::CustomComponentOf<EditableTextComponent> {
 public:
  static constexpr std::string_view debugTypeName = "EditableTextComponent";

  EditableTextComponent(vellox::ScaledLayout<EditableTextComponentBaseLayout> layout, EditableTextInstance instance,
                        vellox::Text text, bool isEditing);

  const vellox::ScaledLayout<EditableTextComponentBaseLayout>& layout() const { return layout_; }
  const EditableTextInstance& instance() const { return instance_; }
  const vellox::Text& text() const { return text_; }
  bool isEditing() const { return isEditing_; }

 private:
  vellox::ScaledLayout<EditableTextComponentBaseLayout> layout_;
  EditableTextInstance instance_;
  vellox::Text text_;
  bool isEditing_;
};

}  // namespace plexa_core
