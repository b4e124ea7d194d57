#pragma once

// The requests handlers send to the view for the system's own needs: the alert sound, the
// trackpad's pressure behaviour, the in-place text editor and the canvas context menu. Each is
// moved from canvas into view coordinates with `translated` on its way out.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "plexa_core/canvas/TextEditorGeometry.h"
#include "plexa_core/events/CanvasContextMenu.h"
#include "plexa_core/events/Event.h"
#include "plexa_core/events/TextEditorConfiguration.h"
#include "vellox/geometry/Point.h"
#include "vellox/geometry/Vector.h"
#include "vellox/scene/Text.h"

namespace plexa_core {

// The system alert sound, once per request.
class BeepUIRequest final : public UIRequestValue<BeepUIRequest> {
 public:
  static constexpr std::string_view debugTypeName = "BeepUIRequest";
};

// A change to how the trackpad treats pressure for the gesture in progress.
class TrackpadUIRequest final : public UIRequestValue<TrackpadUIRequest> {
 public:
  static constexpr std::string_view debugTypeName = "TrackpadUIRequest";

  enum class Case { disableForceClick };

  // A plain click for the rest of the gesture, without a deep click.
  static TrackpadUIRequest disableForceClick() { return TrackpadUIRequest(Case::disableForceClick); }

  Case value() const { return value_; }

  bool operator==(const TrackpadUIRequest& other) const { return value_ == other.value_; }

 private:
  explicit TrackpadUIRequest(Case value) : value_(value) {}
  Case value_;
};

namespace text_editor_ui_request_cases {
struct Show {
  TextEditorInitialConfiguration configuration;
};
struct UpdateSelection {
  TextEditorSelectionRequest request;
};
struct UpdateGeometry {
  TextEditorGeometry geometry;
};
struct UpdateForZoom {
  TextEditorGeometry geometry;
  vellox::TextStyle textStyle;
};
struct Hide {};
}  // namespace text_editor_ui_request_cases

// Shows, changes and hides the in-place text editor; the view ignores every case but `show`
// while no editor is shown.
class TextEditorUIRequest final : public UIRequestValue<TextEditorUIRequest> {
 public:
  static constexpr std::string_view debugTypeName = "TextEditorUIRequest";

  using Show = text_editor_ui_request_cases::Show;
  using UpdateSelection = text_editor_ui_request_cases::UpdateSelection;
  using UpdateGeometry = text_editor_ui_request_cases::UpdateGeometry;
  using UpdateForZoom = text_editor_ui_request_cases::UpdateForZoom;
  using Hide = text_editor_ui_request_cases::Hide;

  // Create the editor with the configuration's text and geometry, focus it and apply its
  // selection request.
  static TextEditorUIRequest show(TextEditorInitialConfiguration configuration) {
    return TextEditorUIRequest(Show{std::move(configuration)});
  }
  static TextEditorUIRequest updateSelection(TextEditorSelectionRequest request) {
    return TextEditorUIRequest(UpdateSelection{std::move(request)});
  }
  static TextEditorUIRequest updateGeometry(TextEditorGeometry geometry) {
    return TextEditorUIRequest(UpdateGeometry{std::move(geometry)});
  }
  // The geometry first, then the text style.
  static TextEditorUIRequest updateForZoom(TextEditorGeometry geometry, vellox::TextStyle textStyle) {
    return TextEditorUIRequest(UpdateForZoom{std::move(geometry), std::move(textStyle)});
  }
  // Remove the editor and give keyboard focus back to the canvas view.
  static TextEditorUIRequest hide() { return TextEditorUIRequest(Hide{}); }

  template <class Case>
  bool is() const {
    return std::holds_alternative<Case>(case_);
  }
  template <class Case>
  const Case* getIf() const {
    return std::get_if<Case>(&case_);
  }
  template <class Visitor>
  decltype(auto) visit(Visitor&& visitor) const {
    return std::visit(std::forward<Visitor>(visitor), case_);
  }

  // Frames and caret or word positions move; texts, containers, scale factors and styles stay.
  TextEditorUIRequest translated(const vellox::Vector& vector) const;

 private:
  using Case = std::variant<Show, UpdateSelection, UpdateGeometry, UpdateForZoom, Hide>;
  explicit TextEditorUIRequest(Case value) : case_(std::move(value)) {}
  Case case_;
};

// Show the canvas context menu at `position` for what the descriptor names.
class ContextMenuUIRequest final : public UIRequestValue<ContextMenuUIRequest> {
 public:
  static constexpr std::string_view debugTypeName = "ContextMenuUIRequest";

  ContextMenuUIRequest(vellox::Point position, CanvasContextMenuDescriptor descriptor)
      : position_(position), descriptor_(std::move(descriptor)) {}

  const vellox::Point& position() const { return position_; }
  const CanvasContextMenuDescriptor& descriptor() const { return descriptor_; }

  // Only the position moves.
  ContextMenuUIRequest translated(const vellox::Vector& vector) const {
    return ContextMenuUIRequest(position_.translated(vector), descriptor_);
  }

  bool operator==(const ContextMenuUIRequest& other) const {
    return position_ == other.position_ && descriptor_ == other.descriptor_;
  }
  std::string debugDescription() const;

 private:
  vellox::Point position_;
  CanvasContextMenuDescriptor descriptor_;
};

}  // namespace plexa_core

template <>
struct std::hash<plexa_core::TrackpadUIRequest> {
  std::size_t operator()(const plexa_core::TrackpadUIRequest& request) const noexcept {
    return std::hash<int>{}(static_cast<int>(request.value()));
  }
};
