#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QButtonGroup;
class QToolButton;

namespace panewerk {

// One segment of a toolbar's segmented control: the name of its image and its tool tip.
struct ToolbarSegment {
  QString imageTemplateName;
  std::optional<QString> toolTip;
};

// A row of momentary segments (Qt has no segmented control): each segment is a button of a fixed
// width that does not stay pressed, identified by its index as its id. A click reports the
// segment to the callback.
class SegmentedControl : public QWidget {
 public:
  static constexpr int toolbarSegmentWidth = 40;

  explicit SegmentedControl(const std::vector<ToolbarSegment>& segments, QWidget* parent = nullptr);
  ~SegmentedControl() override;

  int segmentCount() const;
  QToolButton* segmentButton(int segment) const;
  // The id of the segment's button; −1 for no such segment.
  int idForSegment(int segment) const;
  int widthForSegment(int segment) const;
  void setSegmentEnabled(int segment, bool enabled);
  bool isSegmentEnabled(int segment) const;

  // A segment is selected while its button is checked. Setting a segment selected makes its
  // button checkable, so that it shows the state and a click toggles it from then on; segments
  // never set selected stay momentary and are never selected. No such segment: nothing.
  void setSegmentSelected(int segment, bool selected);
  bool isSegmentSelected(int segment) const;

  // The segment's rectangle in the control: its button's geometry; an empty rectangle for no
  // such segment.
  QRect rectForSegment(int segment) const;

  // The segment last clicked; −1 before any click.
  int selectedSegment() const { return selectedSegment_; }
  void setSegmentClickedCallback(std::function<void(int segment)> callback);

 private:
  std::vector<QToolButton*> buttons_;
  QButtonGroup* group_;
  int selectedSegment_ = -1;
  std::function<void(int)> segmentClickedCallback_;
};

}  // namespace panewerk
