#pragma once

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>

#include <functional>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "reactive/ManualScheduler.h"
#include "reactive/Scheduler.h"
#include "wayfold/navigation/Wayfold.h"

namespace wayfold_test {

inline void ensureQtApplication() {
  static int argc = 1;
  static char programName[] = "wayfold_tests";
  static char* argv[] = {programName, nullptr};
  static QApplication* application = new QApplication(argc, argv);
  (void)application;
}

// Counts the input it gets.
class InputCountingWidget : public QWidget {
 public:
  using QWidget::QWidget;
  int presses = 0;
  int keys = 0;

 protected:
  void mousePressEvent(QMouseEvent*) override { ++presses; }
  void keyPressEvent(QKeyEvent*) override { ++keys; }
};

// A page's view of a fixed preferred height with a text field in it.
class PageView final : public InputCountingWidget {
 public:
  explicit PageView(int height) : height_(height), field_(new QLineEdit(this)) { field_->setGeometry(10, 10, 100, 20); }
  QSize sizeHint() const override { return QSize(200, height_); }
  void setPreferredHeight(int height) {
    height_ = height;
    updateGeometry();
  }
  QLineEdit* field() const { return field_; }

 private:
  int height_;
  QLineEdit* field_;
};

// A page that writes every notification it gets into a shared log.
class RecordingPage final : public wayfold::WayfoldContentViewController {
 public:
  RecordingPage(std::string name, std::vector<std::string>& log, int height = 100)
      : name_(std::move(name)), log_(log), height_(height) {}

  const std::string& name() const { return name_; }
  PageView& pageView() { return static_cast<PageView&>(view()); }

  std::optional<panewerk::PopoverBehavior> behavior;
  bool focusesField = true;
  bool withLeadingAndTrailing = false;
  // When set, the bottom bar view handed out still has this parent (a programming error).
  QWidget* bottomBarParent = nullptr;
  // Whatever the test wants to see at the first notification of a slide.
  std::function<std::string()> probe;

  QString topBarTitle() const override { return QString::fromStdString(name_); }
  QWidget* provideTopBarLeadingView() override { return withLeadingAndTrailing ? new QLabel(QStringLiteral("lead")) : nullptr; }
  QWidget* provideTopBarTrailingView() override { return withLeadingAndTrailing ? new QLabel(QStringLiteral("trail")) : nullptr; }
  QWidget* provideBottomBarView() override {
    auto* label = new QLabel(QString::fromStdString("bottom " + name_));
    if (bottomBarParent != nullptr) label->setParent(bottomBarParent);
    return label;
  }
  QWidget* initialFirstResponder() const override {
    return focusesField && made_ ? made_->field() : nullptr;
  }
  std::optional<panewerk::PopoverBehavior> popoverBehavior() const override { return behavior; }

  void willBeginTransitionTo(WayfoldContentViewController& page, wayfold::WayfoldTransitionDirection direction) override {
    log("willBeginTransitionTo", page, direction, probe ? " " + probe() : "");
  }
  void willBeginTransitionFrom(WayfoldContentViewController& page, wayfold::WayfoldTransitionDirection direction) override {
    log("willBeginTransitionFrom", page, direction);
  }
  void didFinishTransitionTo(WayfoldContentViewController& page, wayfold::WayfoldTransitionDirection direction) override {
    log("didFinishTransitionTo", page, direction);
  }
  void didFinishTransitionFrom(WayfoldContentViewController& page, wayfold::WayfoldTransitionDirection direction) override {
    log("didFinishTransitionFrom", page, direction);
  }
  void willClosePopover() override { log_.push_back(name_ + " willClosePopover"); }

 protected:
  std::unique_ptr<QWidget> makeView() override {
    auto view = std::make_unique<PageView>(height_);
    made_ = view.get();
    return view;
  }

 private:

  void log(const char* what, WayfoldContentViewController& page, wayfold::WayfoldTransitionDirection direction,
           const std::string& extra = "") {
    const auto* recording = dynamic_cast<RecordingPage*>(&page);
    const std::string other = recording != nullptr ? recording->name() : "Plain";
    const char* way = direction == wayfold::WayfoldTransitionDirection::push ? "push" : "pop";
    log_.push_back(name_ + " " + what + " " + other + " " + way + extra);
  }

  std::string name_;
  std::vector<std::string>& log_;
  int height_;
  QPointer<PageView> made_;
};

// A page that supplies only what it must.
class PlainPage final : public wayfold::WayfoldContentViewController {
 public:
  QString topBarTitle() const override { return QStringLiteral("Plain"); }
  QWidget* provideBottomBarView() override { return new QWidget; }

 protected:
  std::unique_ptr<QWidget> makeView() override { return std::make_unique<PageView>(60); }
};

}  // namespace wayfold_test
