#pragma once

// The palette editor's change count: a small capsule before Apply with the number of types the
// edit inserts, changes or removes and a dot, in the highlight colour (grey while the sheet is
// not the active window). Clicking it opens a popover that breaks the count down by kind of type:
// how many are new, changed and deleted. Main thread only.

// The core before Qt: Qt's keyword macros would break its declarations.
#include "plexa_model/types/PaletteEditChangeInfo.h"

#include <memory>

#include <QColor>
#include <QPushButton>
#include <QWidget>

namespace panewerk {
class Popover;
}

namespace plexa_app {

enum class PaletteEditorChangeCountBadgeButtonHighlightState { normal, hovered, pressed, inactive };

class PaletteEditorChangeCountBadgeButton final : public QPushButton {
 public:
  static constexpr int horizontalPadding = 6;
  static constexpr int horizontalSpacing = 5;
  static constexpr int topPadding = 2;
  static constexpr int bottomPadding = 1;
  static constexpr int dotDiameter = 4;
  static constexpr qreal titleKerning = -0.15;
  // The inactive look, in a light and a dark appearance: a grey capsule with a grey title.
  static const QColor lightInactiveFillColor;
  static const QColor darkInactiveFillColor;
  static const QColor lightInactiveTitleColor;
  static const QColor darkInactiveTitleColor;

  explicit PaletteEditorChangeCountBadgeButton(QWidget* parent = nullptr);
  ~PaletteEditorChangeCountBadgeButton() override;

  static QFont badgeFont();
  PaletteEditorChangeCountBadgeButtonHighlightState highlightState() const;
  // The capsule's fill and the title's colour in a state.
  QColor backgroundColor(PaletteEditorChangeCountBadgeButtonHighlightState state) const;
  QColor titleColor(PaletteEditorChangeCountBadgeButtonHighlightState state) const;

  // Opens the breakdown beside the badge; it shows what it is given and does not follow the edit.
  void showDetail(const plexa_model::PaletteEditChangeInfo& changeInfo);
  panewerk::Popover* detailPopover() const { return detailPopover_.get(); }
  // What the popover shows: the badge keeps it until the next breakdown or its own end.
  QWidget* detailContent() const { return detailContent_.get(); }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  bool event(QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  bool isHovered_ = false;
  std::unique_ptr<QWidget> detailContent_;
  std::unique_ptr<panewerk::Popover> detailPopover_;
};

// The breakdown: a section per kind of type with changes, each a titled list of "n× New",
// "n× Changed" and "n× Deleted" rows; the text columns of both sections line up.
class PaletteEditorChangeCountDetailView final : public QWidget {
 public:
  static constexpr int verticalPadding = 12;
  static constexpr int horizontalPadding = 16;
  static constexpr int titleSpacing = 3;
  static constexpr int verticalSpacing = 4;
  static constexpr int contentColumnSpacing = 2;

  explicit PaletteEditorChangeCountDetailView(const plexa_model::PaletteEditChangeInfo& changeInfo,
                                              QWidget* parent = nullptr);
};

}  // namespace plexa_app
