#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QButtonGroup;
class QToolButton;

namespace panewerk {

// One segment of a segmented control: the name of its image and its tool tip.
struct ToolbarSegment {
  QString imageTemplateName;
  std::optional<QString> toolTip;
};

// How clicks change the segments' selected states.
enum class SegmentTrackingMode {
  // A click selects nothing; the control only reports the segment clicked.
  momentary,
  // At most one segment is selected; a click selects the clicked segment (also when it already
  // was) and deselects the others.
  selectOne,
  // Every segment is selected on its own; a click toggles the clicked segment only.
  selectAny,
};

// How the segments share the control's width.
enum class SegmentDistribution {
  // Every segment is `toolbarSegmentWidth` wide.
  fixedWidth,
  // The segments share whatever width the control is given, equally.
  fillEqually,
};

// A row of segments (Qt has no segmented control): each segment is a button identified by its
// index as its id. A click updates the selected states as the tracking mode says, then reports
// the segment to the callback, so a callback (or any other observer of the click) reads the new
// states. Setting states from code never reports a click.
class SegmentedControl : public QWidget {
 public:
  static constexpr int toolbarSegmentWidth = 40;

  // Momentary segments of the fixed width, as toolbars use them.
  explicit SegmentedControl(const std::vector<ToolbarSegment>& segments, QWidget* parent = nullptr);
  SegmentedControl(const std::vector<ToolbarSegment>& segments, SegmentTrackingMode trackingMode,
                   SegmentDistribution distribution, QWidget* parent = nullptr);
  ~SegmentedControl() override;

  SegmentTrackingMode trackingMode() const { return trackingMode_; }
  SegmentDistribution distribution() const { return distribution_; }

  int segmentCount() const;
  QToolButton* segmentButton(int segment) const;
  // The id of the segment's button; −1 for no such segment.
  int idForSegment(int segment) const;
  int widthForSegment(int segment) const;
  void setSegmentEnabled(int segment, bool enabled);
  bool isSegmentEnabled(int segment) const;

  // A segment is selected while its button is checked. In a select-one control, selecting a
  // segment deselects the others. In a momentary control, setting a segment selected makes its
  // button checkable, so that it shows the state and a click toggles it from then on; segments
  // never set selected stay momentary and are never selected. No such segment: nothing.
  void setSegmentSelected(int segment, bool selected);
  bool isSegmentSelected(int segment) const;

  // The segment's rectangle in the control: its button's geometry; an empty rectangle for no
  // such segment.
  QRect rectForSegment(int segment) const;

  // Momentary: the segment last clicked, −1 before any click. Select-one: the selected segment,
  // −1 for none. Select-any: the segment selected last while it stays selected, else the first
  // selected one, −1 for none.
  int selectedSegment() const;
  // −1 (or any index of no segment) deselects every segment (a momentary control also forgets
  // its last click); a segment's index selects it as `setSegmentSelected` does.
  void setSelectedSegment(int segment);

  void setSegmentClickedCallback(std::function<void(int segment)> callback);

 private:
  class SegmentButton;
  friend class SegmentButton;

  // The click's change of the selected states, before the button reports the click.
  void applyClick(int segment);
  void deselectAllExcept(int segment);

  std::vector<QToolButton*> buttons_;
  QButtonGroup* group_;
  SegmentTrackingMode trackingMode_ = SegmentTrackingMode::momentary;
  SegmentDistribution distribution_ = SegmentDistribution::fixedWidth;
  // Momentary: the last click; select-any: the segment selected last.
  int lastSegment_ = -1;
  std::function<void(int)> segmentClickedCallback_;
};

}  // namespace panewerk
