#include "panewerk/factories/SegmentedControl.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QToolButton>

#include "panewerk/images/NamedImages.h"

namespace panewerk {

// A segment's button: a click asks the control for the segment's next state, so the states of
// all segments are final before the button emits `clicked`.
class SegmentedControl::SegmentButton final : public QToolButton {
 public:
  SegmentButton(SegmentedControl& control, int segment) : QToolButton(&control), control_(control), segment_(segment) {}

 protected:
  void nextCheckState() override { control_.applyClick(segment_); }

 private:
  SegmentedControl& control_;
  int segment_;
};

SegmentedControl::SegmentedControl(const std::vector<ToolbarSegment>& segments, QWidget* parent)
    : SegmentedControl(segments, SegmentTrackingMode::momentary, SegmentDistribution::fixedWidth, parent) {}

SegmentedControl::SegmentedControl(const std::vector<ToolbarSegment>& segments, SegmentTrackingMode trackingMode,
                                   SegmentDistribution distribution, QWidget* parent)
    : QWidget(parent), group_(new QButtonGroup(this)), trackingMode_(trackingMode), distribution_(distribution) {
  // Exclusive groups cannot deselect their last segment; select-one is kept by `applyClick`.
  group_->setExclusive(false);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  for (std::size_t index = 0; index < segments.size(); ++index) {
    const ToolbarSegment& segment = segments[index];
    auto* button = new SegmentButton(*this, static_cast<int>(index));
    button->setCheckable(trackingMode != SegmentTrackingMode::momentary);
    button->setAutoRaise(false);
    if (distribution == SegmentDistribution::fixedWidth) {
      button->setFixedWidth(toolbarSegmentWidth);
    } else {
      button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    button->setIcon(namedImage(segment.imageTemplateName));
    if (segment.toolTip) button->setToolTip(*segment.toolTip);
    group_->addButton(button, static_cast<int>(index));
    row->addWidget(button, distribution == SegmentDistribution::fillEqually ? 1 : 0);
    buttons_.push_back(button);
  }
  QObject::connect(group_, &QButtonGroup::idClicked, this, [this](int id) {
    if (segmentClickedCallback_) {
      const std::function<void(int)> callback = segmentClickedCallback_;
      callback(id);
    }
  });
}

SegmentedControl::~SegmentedControl() = default;

void SegmentedControl::applyClick(int segment) {
  QToolButton* button = segmentButton(segment);
  switch (trackingMode_) {
    case SegmentTrackingMode::momentary:
      lastSegment_ = segment;
      // A segment once set selected toggles like a check box.
      if (button->isCheckable()) button->setChecked(!button->isChecked());
      break;
    case SegmentTrackingMode::selectOne:
      button->setChecked(true);
      deselectAllExcept(segment);
      break;
    case SegmentTrackingMode::selectAny:
      button->setChecked(!button->isChecked());
      if (button->isChecked()) lastSegment_ = segment;
      break;
  }
}

void SegmentedControl::deselectAllExcept(int segment) {
  for (int other = 0; other < segmentCount(); ++other)
    if (other != segment) buttons_[static_cast<std::size_t>(other)]->setChecked(false);
}

int SegmentedControl::segmentCount() const { return static_cast<int>(buttons_.size()); }

QToolButton* SegmentedControl::segmentButton(int segment) const {
  if (segment < 0 || segment >= segmentCount()) return nullptr;
  return buttons_[static_cast<std::size_t>(segment)];
}

int SegmentedControl::idForSegment(int segment) const {
  QToolButton* button = segmentButton(segment);
  return button != nullptr ? group_->id(button) : -1;
}

int SegmentedControl::widthForSegment(int segment) const {
  QToolButton* button = segmentButton(segment);
  return button != nullptr ? button->width() : 0;
}

void SegmentedControl::setSegmentEnabled(int segment, bool enabled) {
  if (QToolButton* button = segmentButton(segment)) button->setEnabled(enabled);
}

bool SegmentedControl::isSegmentEnabled(int segment) const {
  QToolButton* button = segmentButton(segment);
  return button != nullptr && button->isEnabled();
}

void SegmentedControl::setSegmentSelected(int segment, bool selected) {
  QToolButton* button = segmentButton(segment);
  if (button == nullptr) return;
  switch (trackingMode_) {
    case SegmentTrackingMode::momentary:
      if (selected) button->setCheckable(true);
      break;
    case SegmentTrackingMode::selectOne:
      if (selected) deselectAllExcept(segment);
      break;
    case SegmentTrackingMode::selectAny:
      if (selected) lastSegment_ = segment;
      break;
  }
  button->setChecked(selected);
}

bool SegmentedControl::isSegmentSelected(int segment) const {
  QToolButton* button = segmentButton(segment);
  return button != nullptr && button->isChecked();
}

QRect SegmentedControl::rectForSegment(int segment) const {
  QToolButton* button = segmentButton(segment);
  return button != nullptr ? button->geometry() : QRect();
}

int SegmentedControl::selectedSegment() const {
  switch (trackingMode_) {
    case SegmentTrackingMode::momentary:
      return lastSegment_;
    case SegmentTrackingMode::selectAny:
      if (isSegmentSelected(lastSegment_)) return lastSegment_;
      [[fallthrough]];
    case SegmentTrackingMode::selectOne:
      for (int segment = 0; segment < segmentCount(); ++segment)
        if (isSegmentSelected(segment)) return segment;
      return -1;
  }
  return -1;
}

void SegmentedControl::setSelectedSegment(int segment) {
  if (segmentButton(segment) != nullptr) {
    setSegmentSelected(segment, true);
    return;
  }
  for (QToolButton* button : buttons_) button->setChecked(false);
  lastSegment_ = -1;
}

void SegmentedControl::setSegmentClickedCallback(std::function<void(int)> callback) {
  segmentClickedCallback_ = std::move(callback);
}

}  // namespace panewerk
