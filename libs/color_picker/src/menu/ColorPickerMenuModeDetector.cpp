#include "color_picker/menu/ColorPickerMenuModeDetector.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QObject>
#include <QThread>

#include "reactive/Scheduler.h"
#include "toolwerk/FatalError.h"

namespace color_picker {

namespace {

void preconditionOnMainThreadForDetector() {
  const QCoreApplication* application = QCoreApplication::instance();
  toolwerk::precondition(application != nullptr && QThread::currentThread() == application->thread(),
                         "The colour picker's menu mode detector runs on the main thread only.");
}

bool isLeftMouseDownTrigger(const QEvent* event) {
  return event != nullptr && event->type() == QEvent::MouseButtonPress &&
         static_cast<const QMouseEvent*>(event)->button() == Qt::LeftButton;
}

}  // namespace

// Swallows every mouse release that reaches the application while installed.
class ColorPickerMenuModeDetector::MouseUpFilter final : public QObject {
 public:
  explicit MouseUpFilter(std::function<void()> onMouseUp) : onMouseUp_(std::move(onMouseUp)) {
    QCoreApplication::instance()->installEventFilter(this);
  }
  ~MouseUpFilter() override {
    if (QCoreApplication* application = QCoreApplication::instance()) application->removeEventFilter(this);
  }

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::MouseButtonRelease) return false;
    // Held locally: the report may end the detection and destroy this filter.
    std::function<void()> onMouseUp = onMouseUp_;
    onMouseUp();
    return true;
  }

 private:
  std::function<void()> onMouseUp_;
};

ColorPickerMenuModeDetector::ColorPickerMenuModeDetector()
    : logger_(logging::makeLabel(".PlexaColorPicker.menuModeDetector")) {}

ColorPickerMenuModeDetector::~ColorPickerMenuModeDetector() {
  detectionTimer_.dispose();
  mouseUpFilter_.reset();
}

void ColorPickerMenuModeDetector::startDetection(const QEvent* triggerEvent, Completion completion) {
  preconditionOnMainThreadForDetector();
  logger_.debug("startDetection(triggerEvent:_:)");
  // A detection still watching ends here, with its timer: only the new one reports from now on.
  detectionTimer_.dispose();
  removeMouseUpDetectionEventFilter();
  mode_.reset();

  if (!isLeftMouseDownTrigger(triggerEvent)) {
    finish(ColorPickerMenuMode::sticky, completion);
    return;
  }
  installMouseUpDetectionEventFilter([this, completion] { finish(ColorPickerMenuMode::sticky, completion); });
  // The timer is disposed with the detection or the detector, so `this` is alive when it runs.
  detectionTimer_ = reactive::mainQueueScheduler()->schedule(
      std::chrono::duration_cast<reactive::DateScheduler::Interval>(mouseUpDetectionInterval), [this, completion] {
        removeMouseUpDetectionEventFilter();
        if (!mode_) finish(ColorPickerMenuMode::nonSticky, completion);
      });
}

void ColorPickerMenuModeDetector::abortDetection() {
  preconditionOnMainThreadForDetector();
  logger_.debug("abortDetection()");
  detectionTimer_.dispose();
  removeMouseUpDetectionEventFilter();
}

void ColorPickerMenuModeDetector::finish(ColorPickerMenuMode mode, const Completion& completion) {
  mode_ = mode;
  if (completion) completion(mode);
}

void ColorPickerMenuModeDetector::installMouseUpDetectionEventFilter(std::function<void()> onMouseUp) {
  logger_.debug("_installMouseUpDetectionEventHandler(_:)");
  mouseUpFilter_ = std::make_unique<MouseUpFilter>(std::move(onMouseUp));
}

void ColorPickerMenuModeDetector::removeMouseUpDetectionEventFilter() {
  logger_.debug("_removeMouseUpDetectionEventHandler()");
  mouseUpFilter_.reset();
}

}  // namespace color_picker
