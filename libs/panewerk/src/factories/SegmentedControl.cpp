#include "panewerk/factories/SegmentedControl.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QToolButton>

#include "panewerk/images/NamedImages.h"

namespace panewerk {

SegmentedControl::SegmentedControl(const std::vector<ToolbarSegment>& segments, QWidget* parent)
    : QWidget(parent), group_(new QButtonGroup(this)) {
  group_->setExclusive(false);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  for (std::size_t index = 0; index < segments.size(); ++index) {
    const ToolbarSegment& segment = segments[index];
    auto* button = new QToolButton(this);
    button->setCheckable(false);
    button->setAutoRaise(false);
    button->setFixedWidth(toolbarSegmentWidth);
    button->setIcon(namedImage(segment.imageTemplateName));
    if (segment.toolTip) button->setToolTip(*segment.toolTip);
    group_->addButton(button, static_cast<int>(index));
    row->addWidget(button);
    buttons_.push_back(button);
  }
  QObject::connect(group_, &QButtonGroup::idClicked, this, [this](int id) {
    selectedSegment_ = id;
    if (segmentClickedCallback_) {
      const std::function<void(int)> callback = segmentClickedCallback_;
      callback(id);
    }
  });
}

SegmentedControl::~SegmentedControl() = default;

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
  if (selected) button->setCheckable(true);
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

void SegmentedControl::setSegmentClickedCallback(std::function<void(int)> callback) {
  segmentClickedCallback_ = std::move(callback);
}

}  // namespace panewerk
