#pragma once

// The palette editor's types pane, the left one of the sheet: a bar with the two tabs (element
// types, relationship types), the types grid of the open tab (or, while the tab has no types, an
// empty state with a "New Type" button over it) and a bar with the plus and minus buttons and a
// count of the types or of the selection. Everything shown comes from the pane's presenter and
// every action goes back to it. Main thread only.

// The core before Qt: Qt's keyword macros would break its declarations.
#include "plexa_core/presenters/palette_editor/PaletteEditorTypesPanePresenter.h"
#include "reactive/Disposable.h"

#include <functional>
#include <memory>

#include <QPointer>
#include <QWidget>

#include "plexa_app/version/UIStyle.h"

class QLabel;
class QPushButton;

namespace panewerk {
class SegmentedControl;
}

namespace vellox_qt {
class QtRenderer;
}

namespace plexa_app {

class PaletteEditorPaneView;
class PaletteEditorTypesCollectionViewController;

// Shown over the types grid while the open tab has no types. Clicks on it reach nothing below.
class PaletteEditorTypesEmptyStateView final : public QWidget {
 public:
  static constexpr int minPadding = 20;

  PaletteEditorTypesEmptyStateView(UIStyle uiStyle, std::function<void()> buttonCallback, QWidget* parent = nullptr);

  QPushButton& button() const { return *button_; }
  QLabel& label() const { return *label_; }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  UIStyle uiStyle_;
  std::function<void()> buttonCallback_;
  QPushButton* button_;
  QLabel* label_;
};

class PaletteEditorTypesPaneViewController {
 public:
  static constexpr int topBarHeight = 29;
  static constexpr int topBarHorizontalPadding = 6;
  static constexpr int tabSegmentedControlFontSize = 11;
  static constexpr int bottomBarHeight = 27;
  static constexpr int bottomBarHorizontalPadding = 5;
  static constexpr int bottomBarButtonsSegmentWidth = 26;
  static constexpr int bottomBarLabelFontSize = 10;

  PaletteEditorTypesPaneViewController(UIStyle uiStyle,
                                       std::shared_ptr<plexa_core::PaletteEditorTypesPanePresenter> presenter,
                                       std::shared_ptr<vellox_qt::QtRenderer> renderer);
  ~PaletteEditorTypesPaneViewController();
  PaletteEditorTypesPaneViewController(const PaletteEditorTypesPaneViewController&) = delete;
  PaletteEditorTypesPaneViewController& operator=(const PaletteEditorTypesPaneViewController&) = delete;

  // The pane, made on first use with every part and observation; deleted with the widget that
  // takes it.
  PaletteEditorPaneView& view();
  PaletteEditorTypesCollectionViewController& collectionViewController();
  panewerk::SegmentedControl& tabSegmentedControl();
  panewerk::SegmentedControl& bottomButtonsSegmentedControl();
  QLabel& bottomBarLabel();
  QWidget& topBarView();
  QWidget& bottomBarView();
  QWidget& contentView();
  // None until the open tab first had no types.
  PaletteEditorTypesEmptyStateView* emptyStateView() const { return emptyStateView_; }

 private:
  void showEmptyState(bool shows);

  UIStyle uiStyle_;
  std::shared_ptr<plexa_core::PaletteEditorTypesPanePresenter> presenter_;
  std::shared_ptr<vellox_qt::QtRenderer> renderer_;
  std::unique_ptr<PaletteEditorTypesCollectionViewController> collectionViewController_;
  QPointer<PaletteEditorPaneView> view_;
  QPointer<panewerk::SegmentedControl> tabSegmentedControl_;
  QPointer<panewerk::SegmentedControl> bottomButtonsSegmentedControl_;
  QPointer<QLabel> bottomBarLabel_;
  QPointer<QWidget> topBarView_;
  QPointer<QWidget> bottomBarView_;
  QPointer<QWidget> contentView_;
  QPointer<PaletteEditorTypesEmptyStateView> emptyStateView_;
  reactive::CompositeDisposable observations_;
};

}  // namespace plexa_app
