#pragma once

// The export sheet: a window-modal dialog titled "Export" on the document window. At its top the
// pane bar, below it the selected format's pane (a description and the format's options as
// checkboxes bound both ways to the pane presenter, which stores them at once), at the bottom
// Cancel (Escape) and Export (Return, the default button). Closing the dialog by the window
// manager counts as Cancel. The sheet keeps no choices of its own: the pane index and the
// options live in the presenters. Switching panes animates the pane area to the new pane's
// height. Main thread only.

// The core before Qt: Qt's keyword macros would break its declarations.
#include "plexa_core/presenters/ExportSheetPresenter.h"
#include "reactive/Disposable.h"

#include <map>
#include <memory>
#include <vector>

#include <QDialog>
#include <QPointer>
#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;
class QVariantAnimation;

namespace plexa_app {

class ExportSheetBar;

// A pane: its description, then its checkboxes; 440 points wide.
class ExportSheetPaneView : public QWidget {
 public:
  static constexpr int paneWidth = 440;
  static constexpr int topPadding = 13;
  static constexpr int horizontalPadding = 30;
  static constexpr int bottomPadding = 20;
  static constexpr int verticalSpacing = 20;

  // The pane of the presenter's format.
  static std::unique_ptr<ExportSheetPaneView> createForPresenter(const plexa_core::ExportSheetPanePresenter& presenter);

  QLabel& descriptionLabel() const { return *descriptionLabel_; }
  // The height the pane takes at its width (its description wraps).
  int fittingHeight() const;
  const std::vector<QCheckBox*>& checkboxes() const { return checkboxes_; }

 protected:
  explicit ExportSheetPaneView(const QString& description);
  // Adds a checkbox that shows the property's value and writes every change the user makes into it.
  QCheckBox* addCheckbox(const QString& title, plexa_core::PreferenceMutableProperty<bool>& property);

 private:
  QLabel* descriptionLabel_;
  QWidget* controlsStackView_;
  std::vector<QCheckBox*> checkboxes_;
  std::vector<reactive::ScopedDisposable> bindings_;
};

class ExportSheetPDFPaneView final : public ExportSheetPaneView {
 public:
  explicit ExportSheetPDFPaneView(std::shared_ptr<plexa_core::ExportSheetPDFPanePresenter> presenter);
  QCheckBox& showGridCheckbox() const { return *showGridCheckbox_; }

 private:
  std::shared_ptr<plexa_core::ExportSheetPDFPanePresenter> presenter_;
  QCheckBox* showGridCheckbox_;
};

class ExportSheetImagePaneView final : public ExportSheetPaneView {
 public:
  explicit ExportSheetImagePaneView(std::shared_ptr<plexa_core::ExportSheetImagePanePresenter> presenter);
  QCheckBox& showGridCheckbox() const { return *showGridCheckbox_; }
  QCheckBox& transparentBackgroundCheckbox() const { return *transparentBackgroundCheckbox_; }

 private:
  std::shared_ptr<plexa_core::ExportSheetImagePanePresenter> presenter_;
  QCheckBox* showGridCheckbox_;
  QCheckBox* transparentBackgroundCheckbox_;
};

// The sheet's content: bar, separator, pane area, separator, buttons.
class ExportSheetViewController final : public QWidget {
 public:
  static constexpr int buttonMinWidth = 70;
  static constexpr int buttonsRowHorizontalPadding = 14;
  static constexpr int buttonsRowVerticalPadding = 18;
  static constexpr int buttonsRowHorizontalSpacing = 12;
  static constexpr int paneHeightAnimationMilliseconds = 200;

  explicit ExportSheetViewController(std::shared_ptr<plexa_core::ExportSheetPresenter> presenter,
                                     QWidget* parent = nullptr);
  ~ExportSheetViewController() override;

  const std::shared_ptr<plexa_core::ExportSheetPresenter>& presenter() const { return presenter_; }
  ExportSheetBar& headerView() const { return *headerView_; }
  QWidget& paneContainer() const { return *paneContainer_; }
  QPushButton& cancelButton() const { return *cancelButton_; }
  QPushButton& exportButton() const { return *exportButton_; }
  // The pane on screen; made once per index and kept.
  ExportSheetPaneView* shownPane() const { return shownPane_; }
  ExportSheetPaneView* paneIfMade(std::int64_t index) const;
  bool isPaneHeightAnimating() const;
  // Jumps to the end of a running height animation.
  void finishPaneHeightAnimation();

 private:
  ExportSheetPaneView& paneFor(std::int64_t index);
  void showPane(std::int64_t index);

  std::shared_ptr<plexa_core::ExportSheetPresenter> presenter_;
  ExportSheetBar* headerView_;
  QWidget* paneContainer_;
  QPushButton* cancelButton_;
  QPushButton* exportButton_;
  std::map<std::int64_t, ExportSheetPaneView*> panes_;
  ExportSheetPaneView* shownPane_ = nullptr;
  QPointer<QVariantAnimation> heightAnimation_;
  reactive::ScopedDisposable paneObservation_;
};

// The sheet window. Cancel, Escape and a close by the window manager cancel through the
// presenter, Export and Return commit; the flow then dismisses the sheet with `dismiss()`.
class ExportSheetWindow final : public QDialog {
 public:
  ExportSheetWindow(std::shared_ptr<plexa_core::ExportSheetPresenter> presenter, QWidget* parent);

  ExportSheetViewController& contentViewController() const { return *content_; }
  // Hides the sheet without telling the presenter.
  void dismiss();

  void accept() override;
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  ExportSheetViewController* content_;
  bool dismissed_ = false;
};

}  // namespace plexa_app
