#include "vellox/scene/CanvasController.h"

namespace vellox {

CanvasController::CanvasController(CanvasBackground background) : currentCanvas_(Canvas(std::move(background))) {}

const reactive::Property<Canvas>& CanvasController::currentCanvasProperty() const {
  if (!currentCanvasProperty_) currentCanvasProperty_.emplace(currentCanvas_);
  return *currentCanvasProperty_;
}

reactive::Pipe<CanvasInvalidation>& CanvasController::pipe() const {
  if (!didInvalidateSignalPipe_) didInvalidateSignalPipe_.emplace(reactive::Signal<CanvasInvalidation>::pipe());
  return *didInvalidateSignalPipe_;
}

void CanvasController::setContent(CanvasContent content) {
  std::vector<Rect> frames;
  // Changed in place: the trees are copied only when someone still holds the old canvas.
  currentCanvas_.modify([&](Canvas& canvas) {
    frames = canvas.updateRootComponents(content.diffSteps(canvas.content()), content);
    canvas.setContent(std::move(content));
  });
  pipe().input.send(CanvasInvalidation::regions(std::move(frames)));
}

void CanvasController::setBackground(CanvasBackground background) {
  currentCanvas_.modify([&](Canvas& canvas) { canvas.setBackground(std::move(background)); });
  pipe().input.send(CanvasInvalidation::whole());
}

}  // namespace vellox
