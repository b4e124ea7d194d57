#pragma once

// The palette editor sheet: a header, the types pane and the type editor's pane side by side with
// a chevron between them, and a row of buttons (Cancel or Discard on the leading side, the change
// count and Apply on the trailing side). It works on its own presenter, with a store and an undo
// history of its own; nothing reaches the document before Apply.
//
// The window never closes itself: Escape and the window manager's close act as the shown one of
// Cancel and Discard, Return as Apply, through the dialog's own key handling (so the panes see
// the keys first). While the sheet is active it answers Undo, Redo, the two tab commands, New Type
// and Revert Selected Changes from the editor's history and state. The keyboard focus never rests
// on nothing: the types grid takes it when the sheet appears and whenever it would. Main thread
// only.

// The core before Qt: Qt's keyword macros would break its declarations.
#include "logging/Logger.h"
#include "plexa_core/presenters/palette_editor/PaletteEditorPresenter.h"
#include "reactive/Disposable.h"

#include <memory>
#include <string>
#include <vector>

#include <QDialog>
#include <QPointer>
#include <QWidget>

#include "plexa_app/routing/CommandRouter.h"
#include "plexa_app/version/UIStyle.h"

class QMessageBox;
class QPushButton;

namespace vellox_qt {
class QtRenderer;
}

namespace plexa_app {

class PaletteEditorHeaderView;
class PaletteEditorPaneView;
class PaletteEditorTypeEditorPaneViewController;
class PaletteEditorTypesDeleteConfirmationViewController;
class PaletteEditorTypesPaneViewController;

class PaletteEditorViewController {
 public:
  static constexpr int bodyLegacyTopPadding = 20;
  static constexpr int bodyHorizontalPadding = 20;
  static constexpr int bodyBottomPadding = 20;
  static constexpr int panesToButtonsRowSpacing = 20;
  static constexpr int panesHorizontalPadding = 20;
  static constexpr int bottomButtonMinWidth = 90;
  static constexpr int changeCountBadgeSpacing = 10;

  // The commands the sheet answers while it is active.
  static const std::vector<std::string>& commandNames();

  PaletteEditorViewController(UIStyle uiStyle, std::shared_ptr<plexa_core::PaletteEditorPresenter> presenter,
                              std::shared_ptr<vellox_qt::QtRenderer> renderer);
  ~PaletteEditorViewController();
  PaletteEditorViewController(const PaletteEditorViewController&) = delete;
  PaletteEditorViewController& operator=(const PaletteEditorViewController&) = delete;

  UIStyle uiStyle() const { return uiStyle_; }
  const std::shared_ptr<plexa_core::PaletteEditorPresenter>& presenter() const { return presenter_; }

  // The sheet's content, made on first use with every part; deleted with the widget that takes it.
  QWidget& view();
  PaletteEditorHeaderView& headerView();
  QWidget& panesSeparator();
  QPushButton& cancelButton();
  QPushButton& discardButton();
  QPushButton& changeCountBadgeView();
  QPushButton& applyButton();
  PaletteEditorTypesPaneViewController& typesPaneViewController();
  // Asks under the minus button before a selection of used and unused types is deleted.
  PaletteEditorTypesDeleteConfirmationViewController& typesDeleteConfirmationViewController();
  // The type editor of the selected type, or a hint while there is none.
  PaletteEditorPaneView& typeEditorPaneView();
  PaletteEditorTypeEditorPaneViewController& typeEditorPaneViewController();
  // The grid of the types pane.
  QWidget& typesCollectionView();

  // Puts the type editor's pane between the types grid and the types' bottom bar in the Tab
  // order; the window calls it each time it shows.
  void adjustDefaultKeyViewLoop();

  bool answersCommand(const std::string& name) const;
  // Retitles Undo and Redo with the editor's titles and checks the open tab's item.
  bool validateCommand(const Command& command, QAction& action);
  void performCommand(const Command& command);

 private:
  void bindVisible(const reactive::Property<bool>& shows, QWidget& widget);
  void apply();
  void showApplyFailedAlert();

  UIStyle uiStyle_;
  std::shared_ptr<plexa_core::PaletteEditorPresenter> presenter_;
  std::shared_ptr<vellox_qt::QtRenderer> renderer_;
  QPointer<QWidget> view_;
  QPointer<PaletteEditorHeaderView> headerView_;
  QPointer<QWidget> panesSeparator_;
  QPointer<QPushButton> cancelButton_;
  QPointer<QPushButton> discardButton_;
  QPointer<QPushButton> changeCountBadgeView_;
  QPointer<QPushButton> applyButton_;
  std::unique_ptr<PaletteEditorTypesPaneViewController> typesPaneViewController_;
  std::unique_ptr<PaletteEditorTypeEditorPaneViewController> typeEditorPaneViewController_;
  std::unique_ptr<PaletteEditorTypesDeleteConfirmationViewController> typesDeleteConfirmationViewController_;
  reactive::CompositeDisposable observations_;
};

class PaletteEditorWindow final : public QDialog {
 public:
  PaletteEditorWindow(UIStyle uiStyle, std::shared_ptr<plexa_core::PaletteEditorPresenter> presenter,
                      std::shared_ptr<vellox_qt::QtRenderer> renderer, QWidget* parent = nullptr);
  ~PaletteEditorWindow() override;

  PaletteEditorViewController& editorViewController() const { return *editorViewController_; }

  // Gives the focus to `responder`; none or the window itself means the types grid. Answers
  // whether the widget took it.
  bool makeFirstResponder(QWidget* responder);

  // Escape and the close button: Cancel while it shows, else Discard (which asks first).
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void registerCommands();
  void focusDidChange(QWidget* now);

  std::unique_ptr<PaletteEditorViewController> editorViewController_;
  logging::Logger logger_;
  reactive::ScopedDisposable unappliedChangesObservation_;
};

}  // namespace plexa_app
