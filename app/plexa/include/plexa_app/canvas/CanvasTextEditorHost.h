#pragma once

// The canvas view's side of in-place text editing: shows, updates and hides the one editor over
// the canvas view as the core's text-editor requests ask, and gives the editor what it needs of
// the canvas (the document's undo after typing, the way to the core for its events, the
// canvas's cursor). Every request but `show` is ignored while no editor is shown.

// The core before any Qt header: Qt's keyword macros would break its declarations.
#include "plexa_core/events/UIRequests.h"

#include <QPointer>

namespace plexa_app {

class CanvasTextEditor;
class CanvasView;

class CanvasTextEditorHost {
 public:
  explicit CanvasTextEditorHost(CanvasView& canvasView) : canvasView_(canvasView) {}
  ~CanvasTextEditorHost();
  CanvasTextEditorHost(const CanvasTextEditorHost&) = delete;
  CanvasTextEditorHost& operator=(const CanvasTextEditorHost&) = delete;

  void handle(const plexa_core::TextEditorUIRequest& request);

  // The editor shown now, if any.
  CanvasTextEditor* currentEditor() const { return editor_.data(); }

 private:
  void show(const plexa_core::TextEditorInitialConfiguration& configuration);
  // Takes the editor off the canvas without a word to the core.
  void removeEditor();

  CanvasView& canvasView_;
  QPointer<CanvasTextEditor> editor_;
};

}  // namespace plexa_app
