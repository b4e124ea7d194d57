#include "streamwerk/controls/ScrollAreaSignals.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

#include "adapters/AttachedObject.h"
#include "reactive/Disposable.h"
#include "reactive/Scheduler.h"
#include "toolwerk/FatalError.h"

namespace streamwerk {

namespace {

// Follows one scroll area's live scrolling and scroll-bar style: a hidden child of the area that
// filters the events of its viewport and scroll bars and of the area itself. A live scroll runs
// while any of its sources does (a gesture, a dragged handle, a run of plain wheel steps), so that
// overlapping sources start and end it once.
class ScrollAreaRelay final : public QObject {
 public:
  static ScrollAreaRelay& of(QAbstractScrollArea& area) {
    return detail::attachedObject<ScrollAreaRelay>(area, [&] { return new ScrollAreaRelay(area); });
  }

  reactive::Pipe<Empty> starts = reactive::Signal<Empty>::pipe();
  reactive::Pipe<Empty> ends = reactive::Signal<Empty>::pipe();
  reactive::Pipe<ScrollerStyle> styles = reactive::Signal<ScrollerStyle>::pipe();

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Wheel && watched != &area_) {
      handleWheelPhase(static_cast<QWheelEvent*>(event)->phase());
    } else if (event->type() == QEvent::StyleChange && watched == &area_) {
      const ScrollerStyle style = scrollerStyle(area_);
      if (style != style_) {
        style_ = style;
        const reactive::Observer<ScrollerStyle> input = styles.input;
        input.send(style);
      }
    }
    return false;
  }

 private:
  explicit ScrollAreaRelay(QAbstractScrollArea& area) : QObject(&area), area_(area), style_(scrollerStyle(area)) {
    setObjectName(QStringLiteral("streamwerk.scrollAreaRelay"));
    area.installEventFilter(this);
    area.viewport()->installEventFilter(this);
    for (QScrollBar* bar : {area.horizontalScrollBar(), area.verticalScrollBar()}) {
      bar->installEventFilter(this);
      QObject::connect(bar, &QAbstractSlider::sliderPressed, this, [this] { setDragging(true); });
      QObject::connect(bar, &QAbstractSlider::sliderReleased, this, [this] { setDragging(false); });
    }
  }

  void handleWheelPhase(Qt::ScrollPhase phase) {
    switch (phase) {
      case Qt::ScrollBegin:
      case Qt::ScrollMomentum:
        // Momentum without a beginning is a gesture that started before the area saw it.
        setGesturing(true);
        break;
      case Qt::ScrollEnd:
        setGesturing(false);
        break;
      case Qt::NoScrollPhase:
        wheelStep();
        break;
      case Qt::ScrollUpdate:
        break;
    }
  }

  // A wheel without phases (X11 mice) never says when the user stopped: a run of steps lasts until
  // none came for `wheelStepsQuietInterval`.
  void wheelStep() {
    change(wheeling_, true);
    QPointer<ScrollAreaRelay> self(this);
    quietTimer_ = reactive::ScopedDisposable(reactive::mainQueueScheduler()->schedule(
        reactive::DateScheduler::Interval(wheelStepsQuietInterval), [self] {
          if (self) self->change(self->wheeling_, false);
        }));
  }

  void setGesturing(bool gesturing) { change(gesturing_, gesturing); }
  void setDragging(bool dragging) { change(dragging_, dragging); }

  bool isLive() const { return gesturing_ || dragging_ || wheeling_; }

  void change(bool& source, bool running) {
    if (source == running) return;
    const bool wasLive = isLive();
    source = running;
    if (isLive() == wasLive) return;
    const reactive::Observer<Empty> input = running ? starts.input : ends.input;
    input.send(Empty{});
  }

  QAbstractScrollArea& area_;
  ScrollerStyle style_;
  bool gesturing_ = false;
  bool dragging_ = false;
  bool wheeling_ = false;
  reactive::ScopedDisposable quietTimer_;
};

}  // namespace

std::string_view toString(ScrollerStyle style) {
  switch (style) {
    case ScrollerStyle::legacy: return "legacy";
    case ScrollerStyle::overlay: return "overlay";
  }
  toolwerk::fatalError__impossibleCase();
}

reactive::Signal<Empty> willStartLiveScroll(QAbstractScrollArea& area) { return ScrollAreaRelay::of(area).starts.output; }
reactive::Signal<Empty> didEndLiveScroll(QAbstractScrollArea& area) { return ScrollAreaRelay::of(area).ends.output; }

ScrollerStyle scrollerStyle(const QAbstractScrollArea& area) {
  return area.style()->styleHint(QStyle::SH_ScrollBar_Transient, nullptr, &area) != 0 ? ScrollerStyle::overlay
                                                                                      : ScrollerStyle::legacy;
}

reactive::Signal<ScrollerStyle> scrollerStyleValues(QAbstractScrollArea& area) {
  return ScrollAreaRelay::of(area).styles.output;
}

}  // namespace streamwerk
