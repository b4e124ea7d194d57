// The core first: Qt's keyword macros would break its declarations.
#include "plexa_app/chooser/PaletteChooserWindow.h"
#include "plexa_app/chooser/PaletteChooserUserError.h"
#include "plexa_app/strings/LocalizedRecords.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QMouseEvent>
#include <QShowEvent>
#include <QScreen>
#include <QVBoxLayout>

#include <utility>

#include "plexa_app/application/ApplicationController.h"
#include "plexa_app/chooser/PaletteChooserCollectionView.h"
#include "plexa_app/documents/DocumentController.h"
#include "panewerk/document/DocumentDialogs.h"
#include "plexa_qt_shared/handoff/HandoffCodec.h"
#include "plexa_qt_shared/handoff/RegularFile.h"
#include "plexa_qt_shared/resources/StringTable.h"
#include "reactive/Scheduler.h"

namespace plexa_app {

namespace {

QString chooserText(std::string_view key, std::string_view englishDefault) {
  return QString::fromStdString(plexa_qt_shared::localizedString(key, englishDefault));
}

}  // namespace

// --- Bottom bar

PaletteChooserBottomBarView::PaletteChooserBottomBarView(std::shared_ptr<plexa_core::PaletteChooserPresenter> presenter,
                                                         QWidget* parent)
    : QWidget(parent),
      cancelButton_(new QPushButton(chooserText("paletteChooser.buttons.cancel", "Cancel"), this)),
      createButton_(new QPushButton(chooserText("paletteChooser.buttons.create", "Create"), this)),
      separator_(new QFrame(this)) {
  auto* buttons = new QHBoxLayout(this);
  buttons->setContentsMargins(padding, padding, padding, padding);
  buttons->setSpacing(buttonSpacing);
  buttons->addStretch(1);
  buttons->addWidget(cancelButton_);
  buttons->addWidget(createButton_);
  for (QPushButton* button : {cancelButton_, createButton_}) button->setMinimumWidth(buttonMinWidth);
  createButton_->setDefault(true);
  cancelButton_->setAutoDefault(false);
  std::weak_ptr<plexa_core::PaletteChooserPresenter> weakPresenter = presenter;
  QObject::connect(cancelButton_, &QPushButton::clicked, this, [weakPresenter] {
    if (auto strong = weakPresenter.lock()) strong->cancel();
  });
  QObject::connect(createButton_, &QPushButton::clicked, this, [weakPresenter] {
    if (auto strong = weakPresenter.lock()) strong->confirm();
  });
  separator_->setFrameShape(QFrame::HLine);
  separator_->setFrameShadow(QFrame::Plain);
  separator_->setForegroundRole(QPalette::Mid);
  separator_->setFixedHeight(1);
  separator_->raise();
}

void PaletteChooserBottomBarView::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && movesWindowOnBackgroundPress(*this)) {
    event->accept();
    return;
  }
  QWidget::mousePressEvent(event);
}

void PaletteChooserBottomBarView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  separator_->setGeometry(0, 0, width(), 1);
}

// --- Window

PaletteChooserWindow::PaletteChooserWindow(UIStyle uiStyle, std::shared_ptr<plexa_core::PaletteChooserPresenter> presenter)
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint),
      presenter_(std::move(presenter)) {
  setModal(false);
  setWindowTitle(chooserText("paletteChooser.windowTitle", "Choose Palette"));
  collectionView_ = new PaletteChooserCollectionView(uiStyle, presenter_, this);
  bottomBarView_ = new PaletteChooserBottomBarView(presenter_, this);
  auto* stack = new QVBoxLayout(this);
  stack->setContentsMargins(0, 0, 0, 0);
  stack->setSpacing(0);
  stack->addWidget(collectionView_);
  stack->addWidget(bottomBarView_);
  stack->setSizeConstraint(QLayout::SetFixedSize);
  setTabOrder(collectionView_, &bottomBarView_->cancelButton());
  setTabOrder(&bottomBarView_->cancelButton(), &bottomBarView_->createButton());
}

void PaletteChooserWindow::reject() { presenter_->cancel(); }

void PaletteChooserWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The arrows work at once: the grid, showing the selected card, has the keyboard.
  collectionView_->setFocus(Qt::ActiveWindowFocusReason);
}

void PaletteChooserWindow::closeEvent(QCloseEvent* event) {
  // The close box hides the window and leaves the selection to the next fresh showing.
  event->accept();
}

// --- Controller

PaletteChooserWindowController::PaletteChooserWindowController(
    UIStyle uiStyle, std::shared_ptr<plexa_core::PaletteChooserPresenter> presenter, Services services)
    : presenter_(std::move(presenter)),
      services_(std::move(services)),
      window_(std::make_unique<PaletteChooserWindow>(uiStyle, presenter_)) {
  QPointer<PaletteChooserWindow> window = window_.get();
  presenter_->wantsCreateDocumentCallback = [create = services_.createDocument](const plexa_model::Palette& palette) {
    if (create) create(palette);
  };
  presenter_->wantsPresentOpenPanelForPaletteLoadCallback =
      [this, window](const plexa_core::PaletteChooserPresenter::FileReadCompletion& completion) {
        if (window) presentOpenPanel(completion);
      };
  presenter_->wantsPresentErrorCallback = [this, window](const plexa_core::PaletteChooserError& error) {
    if (window) presentError(error);
  };
  presenter_->wantsCloseCallback = [window] {
    if (window) window->hide();
  };
}

PaletteChooserWindowController::~PaletteChooserWindowController() {
  presenter_->wantsCreateDocumentCallback = {};
  presenter_->wantsPresentOpenPanelForPaletteLoadCallback = {};
  presenter_->wantsPresentErrorCallback = {};
  presenter_->wantsCloseCallback = {};
  window_.reset();
}

std::unique_ptr<PaletteChooserWindowController> PaletteChooserWindowController::make(
    ApplicationController& applicationController) {
  DocumentController& documents = applicationController.documentController();
  Services services;
  services.createDocument = [&documents](const plexa_model::Palette& palette) { documents.createNewDocument(palette); };
  // Looked up at each mail: the hand-off may join after the chooser was made.
  services.mailReporter = [&documents](const std::string& details) {
    if (documents.userErrorMailReporter()) documents.userErrorMailReporter()(details);
  };
  return std::make_unique<PaletteChooserWindowController>(
      UIStyle::modern,
      plexa_core::PaletteChooserPresenter::make(applicationController.preferencesRepository(),
                                                localizedPalettePresetTypeTitles()),
      std::move(services));
}

plexa_core::PaletteChooserPresenter::FileReadResult PaletteChooserWindowController::readPaletteFile(
    const std::filesystem::path& path) {
  // A document's file, read as every reader of one reads it: nothing larger than a document may
  // be, and nothing that is not a file of a disk, which could wait for ever.
  auto bytes = plexa_qt_shared::readRegularFileBytes(path, plexa_qt_shared::maximumTemplateDocumentSize);
  if (bytes) return std::move(*bytes);
  const std::string description = "“" + path.filename().string() + "”: " +
                                  (bytes.error().tooLarge ? std::string("it is too large") : bytes.error().reason);
  return std::unexpected(std::make_exception_ptr(PaletteFileReadError(description)));
}

void PaletteChooserWindowController::show() {
  PaletteChooserWindow& window = *window_;
  const bool wasHidden = !window.isVisible() && !window.isMinimized();
  if (wasHidden) {
    window.show();
    // Wayland places windows itself; elsewhere the chooser starts in the middle of the screen.
    if (QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen()) {
      QRect frame = window.frameGeometry();
      frame.moveCenter(screen->availableGeometry().center());
      window.move(frame.topLeft());
    }
  } else {
    window.showNormal();
  }
  window.raise();
  window.activateWindow();
  if (wasHidden) presenter_->didShow();
}

void PaletteChooserWindowController::endSheetsAndHide() { endSheetsAndHideWindow(*window_); }

void PaletteChooserWindowController::presentOpenPanel(
    const plexa_core::PaletteChooserPresenter::FileReadCompletion& completion) {
  auto* panel = new QFileDialog(window_.get());
  panel->setAttribute(Qt::WA_DeleteOnClose);
  panel->setWindowModality(Qt::WindowModal);
  panel->setAcceptMode(QFileDialog::AcceptOpen);
  panel->setFileMode(QFileDialog::ExistingFile);
  panel->setIconProvider(panewerk::fileIconProviderByName());
  panel->setNameFilter(QStringLiteral("*.plexa"));
  panel->setLabelText(QFileDialog::Accept, chooserText("paletteChooser.loadPalettePrompt", "Load Palette"));
  QObject::connect(panel, &QFileDialog::fileSelected, window_.get(), [completion](const QString& file) {
    if (file.isEmpty()) return;
    auto result = std::make_shared<plexa_core::PaletteChooserPresenter::FileReadResult>(
        readPaletteFile(std::filesystem::path(file.toStdString())));
    reactive::mainQueueScheduler()->schedule([completion, result] { completion(*result); });
  });
  panel->open();
}

void PaletteChooserWindowController::presentError(const plexa_core::PaletteChooserError& error) {
  PaletteChooserUserError userError(error, services_.mailReporter);
  auto* alert = new QMessageBox(QMessageBox::Warning, window_->windowTitle(),
                                QString::fromStdString(userError.errorDescription()), QMessageBox::NoButton,
                                window_.get());
  alert->setAttribute(Qt::WA_DeleteOnClose);
  alert->setWindowModality(Qt::WindowModal);
  alert->setInformativeText(QString::fromStdString(userError.recoverySuggestion()));
  const std::vector<std::string> options = userError.recoveryOptions();
  std::vector<QAbstractButton*> buttons;
  if (options.empty()) {
    alert->setStandardButtons(QMessageBox::Ok);
  } else {
    for (std::size_t index = 0; index < options.size(); ++index)
      buttons.push_back(alert->addButton(QString::fromStdString(options[index]),
                                         index == 0 ? QMessageBox::AcceptRole : QMessageBox::RejectRole));
    alert->setDefaultButton(static_cast<QPushButton*>(buttons.front()));
  }
  QObject::connect(alert, &QMessageBox::buttonClicked, alert, [userError, buttons](QAbstractButton* clicked) {
    for (std::size_t index = 0; index < buttons.size(); ++index)
      if (buttons[index] == clicked) userError.attemptRecovery(index);
  });
  alert->open();
}

}  // namespace plexa_app
