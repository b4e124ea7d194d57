#pragma once

// What the in-place text editor starts with and is asked to do with its selection, and whether a
// canvas point lies inside the shown editor. Positions are canvas coordinates while the values
// travel through event handling; the presenter moves them into view coordinates with
// `translated`.

#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "plexa_core/canvas/EditableTextInstance.h"
#include "plexa_core/canvas/TextEditorGeometry.h"
#include "vellox/geometry/Point.h"
#include "vellox/geometry/Vector.h"
#include "vellox/scene/Canvas.h"
#include "vellox/scene/Text.h"

namespace plexa_core {

namespace text_editor_selection_request_cases {
struct PutCaretAtPosition {
  vellox::Point position;
  bool operator==(const PutCaretAtPosition&) const = default;
};
struct SelectWordAtPosition {
  vellox::Point position;
  bool operator==(const SelectWordAtPosition&) const = default;
};
struct None {
  bool operator==(const None&) const = default;
};
struct SelectAll {
  bool operator==(const SelectAll&) const = default;
};
}  // namespace text_editor_selection_request_cases

// Where the caret goes or what is selected when the editor is shown or clicked again.
class TextEditorSelectionRequest {
 public:
  static constexpr std::string_view debugTypeName = "TextEditorSelectionRequest";

  using PutCaretAtPosition = text_editor_selection_request_cases::PutCaretAtPosition;
  using SelectWordAtPosition = text_editor_selection_request_cases::SelectWordAtPosition;
  using None = text_editor_selection_request_cases::None;
  using SelectAll = text_editor_selection_request_cases::SelectAll;

  static TextEditorSelectionRequest putCaretAtPosition(vellox::Point position) {
    return TextEditorSelectionRequest(PutCaretAtPosition{position});
  }
  static TextEditorSelectionRequest selectWordAtPosition(vellox::Point position) {
    return TextEditorSelectionRequest(SelectWordAtPosition{position});
  }
  // The editor's own default: no selection change.
  static TextEditorSelectionRequest none() { return TextEditorSelectionRequest(None{}); }
  static TextEditorSelectionRequest selectAll() { return TextEditorSelectionRequest(SelectAll{}); }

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

  // A caret or word position moves with the vector; `none` and `selectAll` stay.
  TextEditorSelectionRequest translated(const vellox::Vector& vector) const;

  bool operator==(const TextEditorSelectionRequest&) const = default;
  std::string debugDescription() const;

 private:
  using Case = std::variant<PutCaretAtPosition, SelectWordAtPosition, None, SelectAll>;
  explicit TextEditorSelectionRequest(Case value) : case_(std::move(value)) {}
  Case case_;
};

// What the editor is created with: the text the canvas draws, where it lies and the selection
// to apply once it has focus.
class TextEditorInitialConfiguration {
 public:
  static constexpr std::string_view debugTypeName = "TextEditorInitialConfiguration";

  TextEditorInitialConfiguration(vellox::Text text, TextEditorGeometry geometry,
                                 TextEditorSelectionRequest selectionRequest)
      : text_(std::move(text)), geometry_(std::move(geometry)), selectionRequest_(std::move(selectionRequest)) {}

  const vellox::Text& text() const { return text_; }
  const TextEditorGeometry& geometry() const { return geometry_; }
  const TextEditorSelectionRequest& selectionRequest() const { return selectionRequest_; }

  // The same text; the scaled frame's origin and a caret or word position moved.
  TextEditorInitialConfiguration translated(const vellox::Vector& vector) const {
    return TextEditorInitialConfiguration(text_, geometry_.translated(vector), selectionRequest_.translated(vector));
  }

  bool operator==(const TextEditorInitialConfiguration&) const = default;
  std::string debugDescription() const;

 private:
  vellox::Text text_;
  TextEditorGeometry geometry_;
  TextEditorSelectionRequest selectionRequest_;
};

// Whether the canvas point lies inside the editor of the instance, tested in the editor's base
// space. Looks only into the canvas object the instance names; false while that object draws the
// instance's text without editing it, or not at all.
bool textEditorContainsPoint(const vellox::Canvas& canvas, const EditableTextInstance& instance,
                             const vellox::Point& point);

}  // namespace plexa_core
