#include "plexa_app/palette_editor/PaletteEditorWindow.h"

#include "panewerk/document/DocumentDialogs.h"
#include "panewerk/factories/SegmentedControl.h"
#include "panewerk/views/ViewHelpers.h"
#include "plexa_app/menus/MainMenu.h"
#include "plexa_app/observations/FirstResponderLogging.h"
#include "plexa_app/palette/PaletteCollectionView.h"
#include "plexa_app/palette_editor/PaletteEditorChangeCountBadge.h"
#include "plexa_app/palette_editor/PaletteEditorFrameViews.h"
#include "plexa_app/palette_editor/PaletteEditorTypeEditorPane.h"
#include "plexa_app/palette_editor/PaletteEditorTypesDeleteConfirmation.h"
#include "plexa_app/palette_editor/PaletteEditorTypesCollectionView.h"
#include "plexa_app/palette_editor/PaletteEditorTypesPaneViewController.h"
#include "plexa_app/strings/CommandTitleStrings.h"
#include "plexa_app/version/ApplicationIdentifier.h"
#include "plexa_qt_shared/resources/StringTable.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace plexa_app {

namespace {

QString paletteEditorText(const char* key, const char* english) {
  return QString::fromStdString(plexa_qt_shared::localizedString(key, english));
}

// The sheet's content: it answers the sheet's commands for its view controller, so that the
// commands of a focused pane or field reach them through the usual chain.
class PaletteEditorView final : public QWidget, public CommandTarget {
 public:
  explicit PaletteEditorView(PaletteEditorViewController& controller) : controller_(controller) {
    setObjectName("paletteEditorView");
  }

  bool answersCommand(const std::string& name) const override { return controller_.answersCommand(name); }
  void performCommand(const Command& command) override { controller_.performCommand(command); }
  bool validateCommand(const Command& command, QAction& action) override {
    return controller_.validateCommand(command, action);
  }

 private:
  PaletteEditorViewController& controller_;
};

}  // namespace

// --- View controller

const std::vector<std::string>& PaletteEditorViewController::commandNames() {
  static const std::vector<std::string> names{"undo:", "redo:", "showElementTypes:", "showRelationshipTypes:",
                                              "createNewType:", "revertSelectedChanges:"};
  return names;
}

PaletteEditorViewController::PaletteEditorViewController(UIStyle uiStyle,
                                                         std::shared_ptr<plexa_core::PaletteEditorPresenter> presenter,
                                                         std::shared_ptr<vellox_qt::QtRenderer> renderer)
    : uiStyle_(uiStyle), presenter_(std::move(presenter)), renderer_(std::move(renderer)) {}

PaletteEditorViewController::~PaletteEditorViewController() {
  observations_.dispose();
  if (typesPaneViewController_) presenter_->typesPanePresenter()->wantsShowDeleteConfirmationPopoverCallback = nullptr;
  if (view_ && !view_->parent()) delete view_.data();
}

QWidget& PaletteEditorViewController::view() {
  if (view_) return *view_;
  auto* root = new PaletteEditorView(*this);
  auto* column = new QVBoxLayout(root);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(&headerView());
  if (uiStyle_ == UIStyle::legacy) column->addWidget(panewerk::makeSeparator().release());

  auto* panesRow = new QHBoxLayout;
  panesRow->setContentsMargins(0, 0, 0, 0);
  panesRow->setSpacing(0);
  panesRow->addWidget(&typesPaneViewController().view(), 1);
  panesRow->addWidget(&panesSeparator(), 0);
  panesRow->addWidget(&typeEditorPaneView(), 0);

  auto* buttonsRow = new QHBoxLayout;
  buttonsRow->setContentsMargins(0, 0, 0, 0);
  buttonsRow->addWidget(&cancelButton());
  buttonsRow->addWidget(&discardButton());
  buttonsRow->addStretch(1);
  buttonsRow->addWidget(&changeCountBadgeView());
  buttonsRow->addSpacing(changeCountBadgeSpacing);
  buttonsRow->addWidget(&applyButton());

  auto* body = new QVBoxLayout;
  body->setContentsMargins(bodyHorizontalPadding, uiStyle_ == UIStyle::legacy ? bodyLegacyTopPadding : 0,
                           bodyHorizontalPadding, bodyBottomPadding);
  body->setSpacing(panesToButtonsRowSpacing);
  body->addLayout(panesRow, 1);
  body->addLayout(buttonsRow, 0);
  column->addLayout(body, 1);
  view_ = root;
  return *root;
}

PaletteEditorHeaderView& PaletteEditorViewController::headerView() {
  if (!headerView_) headerView_ = new PaletteEditorHeaderView(uiStyle_);
  return *headerView_;
}

QWidget& PaletteEditorViewController::panesSeparator() {
  if (panesSeparator_) return *panesSeparator_;
  auto* separator = new QWidget;
  separator->setFixedWidth(panesHorizontalPadding);
  auto* chevron = new QLabel(separator);
  chevron->setObjectName("paletteEditorChevron");
  chevron->setPixmap(menuItemIcon("PaletteEditorChevron").pixmap(QSize(8, 12)));
  chevron->setAlignment(Qt::AlignCenter);
  panewerk::embedSubview(*separator, *chevron, 0);
  panesSeparator_ = separator;
  return *separator;
}

void PaletteEditorViewController::bindVisible(const reactive::Property<bool>& shows, QWidget& widget) {
  QPointer<QWidget> target(&widget);
  observations_ += shows.producer().start([target](const bool& visible) {
    if (!target) return;
    // A focused control that goes away hands the focus to the sheet, which gives it to the grid.
    const bool hadFocus = !visible && target->hasFocus();
    target->setVisible(visible);
    if (hadFocus)
      if (auto* window = dynamic_cast<PaletteEditorWindow*>(target->window())) window->makeFirstResponder(nullptr);
  });
}

QPushButton& PaletteEditorViewController::cancelButton() {
  if (cancelButton_) return *cancelButton_;
  cancelButton_ = new QPushButton(paletteEditorText("paletteEditor.buttons.cancel", "Cancel"));
  cancelButton_->setObjectName("paletteEditorCancelButton");
  cancelButton_->setMinimumWidth(bottomButtonMinWidth);
  cancelButton_->setAutoDefault(false);
  QObject::connect(cancelButton_, &QPushButton::clicked, cancelButton_, [this] { presenter_->cancel(); });
  bindVisible(presenter_->showsCancelButtonProperty(), *cancelButton_);
  return *cancelButton_;
}

QPushButton& PaletteEditorViewController::discardButton() {
  if (discardButton_) return *discardButton_;
  discardButton_ = new QPushButton(paletteEditorText("paletteEditor.buttons.discard", "Discard"));
  discardButton_->setObjectName("paletteEditorDiscardButton");
  discardButton_->setMinimumWidth(bottomButtonMinWidth);
  discardButton_->setAutoDefault(false);
  QObject::connect(discardButton_, &QPushButton::clicked, discardButton_, [this] { presenter_->discard(); });
  bindVisible(presenter_->showsDiscardButtonProperty(), *discardButton_);
  return *discardButton_;
}

QPushButton& PaletteEditorViewController::changeCountBadgeView() {
  if (changeCountBadgeView_) return *changeCountBadgeView_;
  auto* badge = new PaletteEditorChangeCountBadgeButton;
  changeCountBadgeView_ = badge;
  QPointer<PaletteEditorChangeCountBadgeButton> shownFrom(badge);
  observations_ += presenter_->wantsShowChangeCountDetailPaneSignal().observe(
      [shownFrom](const plexa_model::PaletteEditChangeInfo& changeInfo) {
        if (shownFrom) shownFrom->showDetail(changeInfo);
      });
  QObject::connect(changeCountBadgeView_, &QPushButton::clicked, changeCountBadgeView_,
                   [this] { presenter_->showChangeCountDetailPane(); });
  QPointer<QPushButton> target(changeCountBadgeView_);
  observations_ += presenter_->changeCountBadgeValueProperty().producer().start([target](const std::int64_t& count) {
    if (target) target->setText(QString::number(count));
  });
  bindVisible(presenter_->showsChangeCountBadgeProperty(), *changeCountBadgeView_);
  return *changeCountBadgeView_;
}

QPushButton& PaletteEditorViewController::applyButton() {
  if (applyButton_) return *applyButton_;
  applyButton_ = new QPushButton(paletteEditorText("paletteEditor.buttons.apply", "Apply"));
  applyButton_->setObjectName("paletteEditorApplyButton");
  applyButton_->setMinimumWidth(bottomButtonMinWidth);
  // Return reaches Apply through the dialog, after the focused widget passed it on.
  applyButton_->setAutoDefault(false);
  applyButton_->setDefault(true);
  QObject::connect(applyButton_, &QPushButton::clicked, applyButton_, [this] { apply(); });
  QPointer<QPushButton> target(applyButton_);
  observations_ += presenter_->isApplyButtonEnabledProperty().producer().start([target](const bool& enabled) {
    if (target) target->setEnabled(enabled);
  });
  return *applyButton_;
}

void PaletteEditorViewController::apply() {
  bool closes = false;
  reactive::ScopedDisposable closing(
      presenter_->wantsCloseSheetSignal().observe([&closes](std::monostate) { closes = true; }));
  presenter_->apply();
  // A palette the document refused stays in the editor with every edit; say so.
  if (!closes && presenter_->showsDiscardButtonProperty().value()) showApplyFailedAlert();
}

void PaletteEditorViewController::showApplyFailedAlert() {
  QWidget* sheet = view_ ? view_->window() : nullptr;
  if (!sheet) return;
  auto* alert = new QMessageBox(sheet);
  alert->setObjectName("paletteEditorApplyFailedAlert");
  alert->setIcon(QMessageBox::Warning);
  alert->setText(
      paletteEditorText("paletteEditor.applyFailedAlert.message", "The palette couldn\u2019t be applied to the document."));
  alert->setInformativeText(
      paletteEditorText("paletteEditor.applyFailedAlert.informativeText", "Your changes are kept in the editor."));
  alert->setStandardButtons(QMessageBox::Ok);
  alert->setWindowModality(Qt::WindowModal);
  alert->setAttribute(Qt::WA_DeleteOnClose);
  alert->open();
}

PaletteEditorTypesPaneViewController& PaletteEditorViewController::typesPaneViewController() {
  if (!typesPaneViewController_) {
    typesPaneViewController_ =
        std::make_unique<PaletteEditorTypesPaneViewController>(uiStyle_, presenter_->typesPanePresenter(), renderer_);
    presenter_->typesPanePresenter()->wantsShowDeleteConfirmationPopoverCallback =
        [this](std::shared_ptr<plexa_core::PaletteEditorTypesDeleteConfirmationPresenter> confirmation) {
          QWidget* minus = typesPaneViewController().bottomButtonsSegmentedControl().segmentButton(1);
          if (minus) typesDeleteConfirmationViewController().show(std::move(confirmation), *minus);
        };
  }
  return *typesPaneViewController_;
}

PaletteEditorTypesDeleteConfirmationViewController& PaletteEditorViewController::typesDeleteConfirmationViewController() {
  if (!typesDeleteConfirmationViewController_)
    typesDeleteConfirmationViewController_ = std::make_unique<PaletteEditorTypesDeleteConfirmationViewController>();
  return *typesDeleteConfirmationViewController_;
}

PaletteEditorPaneView& PaletteEditorViewController::typeEditorPaneView() { return typeEditorPaneViewController().view(); }

PaletteEditorTypeEditorPaneViewController& PaletteEditorViewController::typeEditorPaneViewController() {
  if (!typeEditorPaneViewController_) {
    typeEditorPaneViewController_ = std::make_unique<PaletteEditorTypeEditorPaneViewController>(
        presenter_->typeEditorPanePresenter(), uiStyle_, paletteEditorUndoContinuationProvider(presenter_), renderer_);
    typeEditorPaneViewController_->keyViewsDidChangeCallback = [this] { adjustDefaultKeyViewLoop(); };
  }
  return *typeEditorPaneViewController_;
}

void PaletteEditorViewController::adjustDefaultKeyViewLoop() {
  // Tab goes from the types into the type editor's pane and from there to the types' bottom bar.
  QWidget& types = typesCollectionView();
  std::vector<QWidget*> paneChain;
  for (QWidget* widget = typeEditorPaneView().nextInFocusChain(); widget && widget != &typeEditorPaneView();
       widget = widget->nextInFocusChain()) {
    // The whole ring: the pane's controls may have joined it before the pane itself.
    if (typeEditorPaneView().isAncestorOf(widget) && (widget->focusPolicy() & Qt::TabFocus)) paneChain.push_back(widget);
  }
  QWidget* bottomBar = typesPaneViewController().bottomButtonsSegmentedControl().segmentButton(0);
  QWidget* previous = &types;
  for (QWidget* widget : paneChain) {
    QWidget::setTabOrder(previous, widget);
    previous = widget;
  }
  if (bottomBar) QWidget::setTabOrder(previous, bottomBar);
}

QWidget& PaletteEditorViewController::typesCollectionView() {
  return typesPaneViewController().collectionViewController().collectionView();
}

bool PaletteEditorViewController::answersCommand(const std::string& name) const {
  const std::vector<std::string>& names = commandNames();
  return std::find(names.begin(), names.end(), name) != names.end();
}

bool PaletteEditorViewController::validateCommand(const Command& command, QAction& action) {
  const std::string& name = command.name;
  const plexa_qt_shared::StringTable& table = plexa_qt_shared::mainStringTable();
  if (name == "undo:") {
    action.setText(QString::fromStdString(
        localizedUndoMenuItemTitle(UndoMenuItemKind::undo, presenter_->undoMenuItemTitle(), table)));
    return presenter_->canUndo();
  }
  if (name == "redo:") {
    action.setText(QString::fromStdString(
        localizedUndoMenuItemTitle(UndoMenuItemKind::redo, presenter_->redoMenuItemTitle(), table)));
    return presenter_->canRedo();
  }
  if (name == "revertSelectedChanges:") return presenter_->canRevertSelectedChanges();
  if (name == "showElementTypes:" || name == "showRelationshipTypes:") {
    const auto tab = name == "showElementTypes:" ? plexa_core::PaletteEditorTab::elementTypes
                                                 : plexa_core::PaletteEditorTab::relationshipTypes;
    action.setCheckable(true);
    action.setChecked(presenter_->selectedTab() == tab);
  }
  return true;
}

void PaletteEditorViewController::performCommand(const Command& command) {
  const std::string& name = command.name;
  if (name == "undo:") presenter_->undo();
  else if (name == "redo:") presenter_->redo();
  else if (name == "showElementTypes:") presenter_->showElementTypes();
  else if (name == "showRelationshipTypes:") presenter_->showRelationshipTypes();
  else if (name == "createNewType:") presenter_->createNewType();
  else if (name == "revertSelectedChanges:") presenter_->revertSelectedChanges();
}

// --- Window

PaletteEditorWindow::PaletteEditorWindow(UIStyle uiStyle, std::shared_ptr<plexa_core::PaletteEditorPresenter> presenter,
                                         std::shared_ptr<vellox_qt::QtRenderer> renderer, QWidget* parent)
    : QDialog(parent),
      editorViewController_(
          std::make_unique<PaletteEditorViewController>(uiStyle, std::move(presenter), std::move(renderer))),
      logger_(std::string(applicationIdentifier()) + ".Plexa.paletteEditor") {
  setObjectName("paletteEditorWindow");
  setWindowTitle(paletteEditorText("paletteEditor.windowTitle", "Document Palette"));
  setWindowModality(Qt::WindowModal);
  setSizeGripEnabled(true);
  panewerk::embedSubview(*this, editorViewController_->view(), 0);
  registerCommands();
  enableFirstResponderLogging(*this, logger_);
  QObject::connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { focusDidChange(now); });
  // Changes not applied yet are the user's work: a quit or Close All stops at this window.
  QPointer<PaletteEditorWindow> self(this);
  unappliedChangesObservation_ = reactive::ScopedDisposable(
      editorViewController_->presenter()->isApplyButtonEnabledProperty().producer().start([self](const bool& unapplied) {
        if (self) self->setProperty(panewerk::holdsUnkeptChangesProperty, unapplied);
      }));
}

PaletteEditorWindow::~PaletteEditorWindow() {
  QObject::disconnect(qApp, nullptr, this, nullptr);
  // The view goes first, while the controller its widgets call is still there.
  delete &editorViewController_->view();
}

void PaletteEditorWindow::registerCommands() {
  for (const std::string& name : PaletteEditorViewController::commandNames()) {
    auto* action = new CommandAction(QString::fromStdString(name), Command{name, 0, {}}, this);
    action->setShortcuts(mainMenuShortcuts(name));
    action->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(action, &QAction::triggered, action, [this, action] {
      if (editorViewController_->validateCommand(action->command(), *action))
        editorViewController_->performCommand(action->command());
    });
    addAction(action);
  }
}

bool PaletteEditorWindow::makeFirstResponder(QWidget* responder) {
  if (responder == nullptr || responder == this) responder = &editorViewController_->typesCollectionView();
  responder->setFocus(Qt::OtherFocusReason);
  return responder->hasFocus() || focusWidget() == responder;
}

void PaletteEditorWindow::focusDidChange(QWidget* now) {
  if (!isVisible() || !isActiveWindow()) return;
  if (now != nullptr && now != this) return;
  logger_.debug([] { return std::string("The palette editor's focus rested on nothing; the types take it."); });
  makeFirstResponder(nullptr);
}

void PaletteEditorWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  editorViewController_->adjustDefaultKeyViewLoop();
  makeFirstResponder(nullptr);
}

void PaletteEditorWindow::reject() {
  const std::shared_ptr<plexa_core::PaletteEditorPresenter>& presenter = editorViewController_->presenter();
  if (presenter->showsCancelButtonProperty().value())
    presenter->cancel();
  else
    presenter->discard();
}

}  // namespace plexa_app
