#include <gtest/gtest.h>

#include <QApplication>
#include <QProxyStyle>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>
#include <QtTest/QTest>

#include <memory>
#include <vector>

#include "StreamwerkTestSupport.h"
#include "streamwerk/controls/ScrollAreaSignals.h"
#include "streamwerk/controls/ViewControllerSignals.h"

namespace streamwerk_scroll_tests {

using streamwerk_test::SignalRecorder;

void sendWheel(QWidget& target, Qt::ScrollPhase phase) {
  const QPointF position(10, 10);
  QWheelEvent event(position, target.mapToGlobal(position), QPoint(0, 3), QPoint(0, 24), Qt::NoButton, Qt::NoModifier,
                    phase, false);
  QApplication::sendEvent(&target, &event);
}

class ScrollAreaSignalsTest : public streamwerk_test::QtTest {
 protected:
  void SetUp() override {
    QtTest::SetUp();
    auto* content = new QWidget;
    content->resize(1000, 1000);
    area_.setWidget(content);
    area_.resize(200, 200);
    area_.show();
  }

  QScrollArea area_;
};

TEST_F(ScrollAreaSignalsTest, WheelPhasesMakeALiveScroll) {
  SignalRecorder<streamwerk::Empty> starts(streamwerk::willStartLiveScroll(area_));
  SignalRecorder<streamwerk::Empty> ends(streamwerk::didEndLiveScroll(area_));

  sendWheel(*area_.viewport(), Qt::ScrollBegin);
  sendWheel(*area_.viewport(), Qt::ScrollUpdate);
  EXPECT_EQ(starts.count(), 1u);
  EXPECT_EQ(ends.count(), 0u);
  sendWheel(*area_.viewport(), Qt::ScrollEnd);
  EXPECT_EQ(ends.count(), 1u);

  // A gesture that is already in its momentum when it reaches the area.
  sendWheel(*area_.verticalScrollBar(), Qt::ScrollMomentum);
  sendWheel(*area_.verticalScrollBar(), Qt::ScrollMomentum);
  sendWheel(*area_.verticalScrollBar(), Qt::ScrollEnd);
  EXPECT_EQ(starts.count(), 2u);
  EXPECT_EQ(ends.count(), 2u);
}

TEST_F(ScrollAreaSignalsTest, PlainWheelStepsAreOneLiveScrollUntilTheWheelRestsForAQuietInterval) {
  SignalRecorder<streamwerk::Empty> starts(streamwerk::willStartLiveScroll(area_));
  SignalRecorder<streamwerk::Empty> ends(streamwerk::didEndLiveScroll(area_));
  const auto seconds = [](double value) { return reactive::DateScheduler::Interval(value); };

  sendWheel(*area_.viewport(), Qt::NoScrollPhase);
  EXPECT_EQ(starts.count(), 1u);
  // Each step restarts the quiet interval.
  mainQueue_->advance(seconds(0.2));
  sendWheel(*area_.verticalScrollBar(), Qt::NoScrollPhase);
  mainQueue_->advance(seconds(0.2));
  EXPECT_EQ(starts.count(), 1u);
  EXPECT_EQ(ends.count(), 0u);
  mainQueue_->advance(seconds(0.11));
  EXPECT_EQ(ends.count(), 1u);

  // A handle dragged during a run of steps: one live scroll, ending when both have.
  sendWheel(*area_.viewport(), Qt::NoScrollPhase);
  area_.verticalScrollBar()->setSliderDown(true);
  mainQueue_->advance(seconds(1));
  EXPECT_EQ(starts.count(), 2u);
  EXPECT_EQ(ends.count(), 1u);
  area_.verticalScrollBar()->setSliderDown(false);
  EXPECT_EQ(ends.count(), 2u);
  mainQueue_->run();
  EXPECT_EQ(starts.count(), 2u);
  EXPECT_EQ(ends.count(), 2u);
}

TEST_F(ScrollAreaSignalsTest, DraggingAScrollBarHandleIsALiveScroll) {
  SignalRecorder<streamwerk::Empty> starts(streamwerk::willStartLiveScroll(area_));
  SignalRecorder<streamwerk::Empty> ends(streamwerk::didEndLiveScroll(area_));

  area_.verticalScrollBar()->setSliderDown(true);
  area_.verticalScrollBar()->setSliderPosition(40);
  EXPECT_EQ(starts.count(), 1u);
  EXPECT_EQ(ends.count(), 0u);
  area_.verticalScrollBar()->setSliderDown(false);

  EXPECT_EQ(ends.count(), 1u);
}

TEST_F(ScrollAreaSignalsTest, TheScrollerStyleComesFromTheWidgetStyleAndTheSignalsEndWithTheArea) {
  const bool transient = area_.style()->styleHint(QStyle::SH_ScrollBar_Transient, nullptr, &area_) != 0;
  EXPECT_EQ(streamwerk::scrollerStyle(area_),
            transient ? streamwerk::ScrollerStyle::overlay : streamwerk::ScrollerStyle::legacy);
  EXPECT_EQ(streamwerk::toString(streamwerk::ScrollerStyle::overlay), "overlay");

  auto area = std::make_unique<QScrollArea>();
  SignalRecorder<streamwerk::ScrollerStyle> styles(streamwerk::scrollerStyleValues(*area));
  SignalRecorder<streamwerk::Empty> starts(streamwerk::willStartLiveScroll(*area));
  area->setStyle(area->style());
  EXPECT_EQ(styles.count(), 0u);

  area.reset();

  EXPECT_TRUE(styles.hasEnded());
  EXPECT_TRUE(starts.hasEnded());
}

// Scroll bars that overlay the content, whatever the base style draws.
class TransientScrollBarStyle final : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    if (hint == QStyle::SH_ScrollBar_Transient) return 1;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
};

TEST_F(ScrollAreaSignalsTest, AStyleChangeThatChangesTheScrollBarsIsSentOnce) {
  TransientScrollBarStyle transientStyle;
  QScrollArea area;
  area.setStyle(QApplication::style());
  ASSERT_EQ(streamwerk::scrollerStyle(area), streamwerk::ScrollerStyle::legacy);
  SignalRecorder<streamwerk::ScrollerStyle> styles(streamwerk::scrollerStyleValues(area));

  area.setStyle(&transientStyle);
  area.setStyle(&transientStyle);
  area.setStyle(QApplication::style());

  EXPECT_EQ(styles.values(),
            (std::vector<streamwerk::ScrollerStyle>{streamwerk::ScrollerStyle::overlay, streamwerk::ScrollerStyle::legacy}));
}

class ViewControllerSignalsTest : public streamwerk_test::QtTest {};

TEST_F(ViewControllerSignalsTest, AppearingIsToldBeforeShowingAndDidAppearOnTheNextTurnIfStillShown) {
  QWidget window;
  auto* view = new QWidget(&window);
  std::vector<const char*> log;
  const auto record = [&](const char* name) { return [&log, name](streamwerk::Empty) { log.push_back(name); }; };
  reactive::CompositeDisposable observations;
  observations += streamwerk::viewWillAppear(*view).observe(record("willAppear"));
  observations += streamwerk::viewDidAppear(*view).observe(record("didAppear"));
  observations += streamwerk::viewWillDisappear(*view).observe(record("willDisappear"));
  observations += streamwerk::viewDidDisappear(*view).observe(record("didDisappear"));
  reactive::ScopedDisposable scope(observations);

  window.show();
  EXPECT_EQ(log, (std::vector<const char*>{"willAppear"}));
  mainQueue_->advance();
  EXPECT_EQ(log, (std::vector<const char*>{"willAppear", "didAppear"}));

  log.clear();
  view->hide();
  view->show();
  view->hide();
  mainQueue_->advance();
  EXPECT_EQ(log, (std::vector<const char*>{"willDisappear", "didDisappear", "willAppear", "willDisappear",
                                           "didDisappear"}));

  log.clear();
  view->show();
  delete view;
  mainQueue_->advance();
  EXPECT_EQ(log, (std::vector<const char*>{"willAppear"}));
}

}  // namespace streamwerk_scroll_tests
