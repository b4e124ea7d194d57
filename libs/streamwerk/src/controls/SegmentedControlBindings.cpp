#include "streamwerk/controls/SegmentedControlBindings.h"

#include <QPointer>
#include <QToolButton>

#include "adapters/AttachedObject.h"
#include "adapters/UIBindingTarget.h"
#include "panewerk/factories/SegmentedControl.h"

namespace streamwerk {

namespace {

// Sends the index of every clicked segment: a hidden child of the control, connected once to
// each segment's button. The control's own click callback stays the caller's.
class SegmentClickRelay final : public QObject {
 public:
  static SegmentClickRelay& of(panewerk::SegmentedControl& control) {
    return detail::attachedObject<SegmentClickRelay>(control, [&] { return new SegmentClickRelay(control); });
  }

  reactive::Pipe<int> clicks = reactive::Signal<int>::pipe();

 private:
  explicit SegmentClickRelay(panewerk::SegmentedControl& control) : QObject(&control) {
    setObjectName(QStringLiteral("streamwerk.segmentClickRelay"));
    for (int segment = 0; segment < control.segmentCount(); ++segment) {
      // A button's `clicked` comes after a checkable button toggled: the state read is the new one.
      QObject::connect(control.segmentButton(segment), &QAbstractButton::clicked, this, [this, segment] {
        const reactive::Observer<int> input = clicks.input;
        input.send(segment);
      });
    }
  }
};

}  // namespace

reactive::Signal<bool> isSelectedValues(panewerk::SegmentedControl& control, int segment) {
  // Held weakly: a strong hold would keep the control alive through its own signal.
  return SegmentClickRelay::of(control).clicks.output.map(
      [weak = QPointer<panewerk::SegmentedControl>(&control), segment](int) {
        const panewerk::SegmentedControl* alive = weak.data();
        return alive != nullptr && alive->isSegmentSelected(segment);
      });
}

reactive::Signal<int> selectedSegmentValues(panewerk::SegmentedControl& control) {
  return SegmentClickRelay::of(control).clicks.output.map([weak = QPointer<panewerk::SegmentedControl>(&control)](int) {
    const panewerk::SegmentedControl* alive = weak.data();
    return alive != nullptr ? alive->selectedSegment() : -1;
  });
}

reactive::BindingTarget<int> selectedSegment(panewerk::SegmentedControl& control) {
  return detail::uiBindingTarget<int>(
      control, [](panewerk::SegmentedControl& target, int segment) { target.setSelectedSegment(segment); });
}

reactive::BindingTarget<bool> isSelected(panewerk::SegmentedControl& control, int segment) {
  return detail::uiBindingTarget<bool>(
      control, [segment](panewerk::SegmentedControl& target, bool selected) { target.setSegmentSelected(segment, selected); });
}

reactive::BindingTarget<bool> isEnabled(panewerk::SegmentedControl& control, int segment) {
  return detail::uiBindingTarget<bool>(
      control, [segment](panewerk::SegmentedControl& target, bool enabled) { target.setSegmentEnabled(segment, enabled); });
}

reactive::BindingTarget<QString> toolTip(panewerk::SegmentedControl& control, int segment) {
  return detail::uiBindingTarget<QString>(control, [segment](panewerk::SegmentedControl& target, const QString& text) {
    if (QToolButton* button = target.segmentButton(segment)) button->setToolTip(text);
  });
}

}  // namespace streamwerk
