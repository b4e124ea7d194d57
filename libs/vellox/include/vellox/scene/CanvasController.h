#pragma once

#include <concepts>
#include <optional>
#include <utility>

#include "reactive/Property.h"
#include "reactive/Signal.h"
#include "vellox/scene/Canvas.h"

namespace vellox {

// Holds the current canvas of one canvas view and announces what to redraw after every
// change. Each change stores a new canvas and then sends exactly one invalidation, so an
// observer of the invalidation already reads the new canvas. Used from its owner's thread.
class CanvasController {
 public:
  // An empty canvas with the background; nothing is sent.
  explicit CanvasController(CanvasBackground background);
  CanvasController(const CanvasController&) = delete;
  CanvasController& operator=(const CanvasController&) = delete;

  // Cheap: a canvas shares its storage until changed.
  Canvas currentCanvas() const { return currentCanvas_.value(); }
  // The same view on every call.
  const reactive::Property<Canvas>& currentCanvasProperty() const;
  // The same signal on every call; observers see only what is sent after they attach.
  reactive::Signal<CanvasInvalidation> didInvalidateSignal() const { return pipe().output; }

  // Rebuilds the trees of inserted and changed objects only (compared by change token), then
  // sends the regions of every inserted, changed and removed object, also when there are none.
  void setContent(CanvasContent content);
  // `edit` changes a copy of the current content in place.
  template <class Edit>
    requires std::invocable<Edit&, CanvasContent&>
  void updateContent(Edit&& edit) {
    CanvasContent content = currentCanvas_.value().content();
    edit(content);
    setContent(std::move(content));
  }

  // Keeps content and trees and sends `whole`, also when the background is unchanged.
  void setBackground(CanvasBackground background);
  template <class Edit>
    requires std::invocable<Edit&, CanvasBackground&>
  void updateBackground(Edit&& edit) {
    CanvasBackground background = currentCanvas_.value().background();
    edit(background);
    setBackground(std::move(background));
  }

 private:
  reactive::Pipe<CanvasInvalidation>& pipe() const;

  reactive::MutableProperty<Canvas> currentCanvas_;
  mutable std::optional<reactive::Property<Canvas>> currentCanvasProperty_;
  mutable std::optional<reactive::Pipe<CanvasInvalidation>> didInvalidateSignalPipe_;
};

}  // namespace vellox
