#include "plexa_app/canvas/CanvasTextEditorHost.h"

#include "plexa_app/canvas/CanvasTextEditor.h"
#include "plexa_app/canvas/CanvasView.h"

#include <memory>
#include <type_traits>

namespace plexa_app {

CanvasTextEditorHost::~CanvasTextEditorHost() = default;

void CanvasTextEditorHost::handle(const plexa_core::TextEditorUIRequest& request) {
  using Request = plexa_core::TextEditorUIRequest;
  request.visit([this](const auto& value) {
    using Case = std::decay_t<decltype(value)>;
    if constexpr (std::is_same_v<Case, Request::Show>) {
      show(value.configuration);
    } else if constexpr (std::is_same_v<Case, Request::Hide>) {
      if (!editor_) return;
      removeEditor();
      canvasView_.setFocus(Qt::OtherFocusReason);
    } else if (editor_) {
      if constexpr (std::is_same_v<Case, Request::UpdateSelection>) editor_->applySelectionRequest(value.request);
      if constexpr (std::is_same_v<Case, Request::UpdateGeometry>) editor_->applyGeometry(value.geometry);
      if constexpr (std::is_same_v<Case, Request::UpdateForZoom>) {
        editor_->applyGeometry(value.geometry);
        editor_->applyTextStyle(value.textStyle);
      }
    }
  });
}

void CanvasTextEditorHost::show(const plexa_core::TextEditorInitialConfiguration& configuration) {
  // A second show replaces the editor: two would overlap, the older one taking clicks.
  if (editor_) removeEditor();
  const std::shared_ptr<plexa_core::CanvasViewPresenter>& presenter = canvasView_.presenter();
  const QPointer<CanvasView> canvas(&canvasView_);
  auto shownEditor = std::make_shared<QPointer<CanvasTextEditor>>();
  auto* editor = new CanvasTextEditor(
      configuration, presenter->makeUndoContinuationForTextEditing(),
      [canvas] {
        if (!canvas) return;
        canvas->presenter()->abortInteraction();
        canvas->presenter()->undo();
      },
      [canvas](const plexa_core::EventPointer& event) {
        if (canvas) canvas->presenter()->handleEvent(event);
      },
      // The canvas view sets the canvas's cursor on itself: the editor's own gives way to it.
      [shownEditor] {
        if (*shownEditor) (*shownEditor)->unsetCursor();
      },
      &canvasView_);
  *shownEditor = editor;
  editor_ = editor;
  editor->show();
  editor->setFocus(Qt::OtherFocusReason);
  editor->applySelectionRequest(configuration.selectionRequest());
}

void CanvasTextEditorHost::removeEditor() {
  CanvasTextEditor* editor = editor_.data();
  editor_.clear();
  editor->detach();
  // Released later: the request may come while the editor handles one of its own events.
  editor->hide();
  editor->deleteLater();
}

}  // namespace plexa_app
