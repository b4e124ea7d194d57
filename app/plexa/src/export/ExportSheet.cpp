#include "plexa_app/export/ExportSheet.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <QTimer>
#include <QVariantAnimation>

#include <utility>

#include "plexa_app/export/ExportSheetBar.h"
#include "plexa_qt_shared/resources/StringTable.h"

namespace plexa_app {

namespace {

QString exportSheetText(const char* key, const char* english) {
  return QString::fromStdString(plexa_qt_shared::localizedString(key, english));
}

QFrame* makeExportSheetSeparator(QWidget* parent) {
  auto* line = new QFrame(parent);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  return line;
}

}  // namespace

// --- Panes

ExportSheetPaneView::ExportSheetPaneView(const QString& description)
    : descriptionLabel_(new QLabel(description, this)), controlsStackView_(new QWidget(this)) {
  setFixedWidth(paneWidth);
  descriptionLabel_->setWordWrap(true);
  descriptionLabel_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
  auto* stack = new QVBoxLayout(controlsStackView_);
  stack->setContentsMargins(0, 0, 0, 0);
  stack->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(horizontalPadding, topPadding, horizontalPadding, bottomPadding);
  layout->setSpacing(verticalSpacing);
  layout->addWidget(descriptionLabel_);
  layout->addWidget(controlsStackView_, 0, Qt::AlignHCenter);
}

int ExportSheetPaneView::fittingHeight() const {
  if (hasHeightForWidth()) return heightForWidth(paneWidth);
  return sizeHint().height();
}

QCheckBox* ExportSheetPaneView::addCheckbox(const QString& title,
                                            plexa_core::PreferenceMutableProperty<bool>& property) {
  auto* checkbox = new QCheckBox(title, controlsStackView_);
  checkbox->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  controlsStackView_->layout()->addWidget(checkbox);
  QPointer<QCheckBox> guarded(checkbox);
  bindings_.emplace_back(property.producer().start([guarded](bool value) {
    if (guarded && guarded->isChecked() != value) guarded->setChecked(value);
  }));
  // Only the user's clicks write: the property's own changes set the box without a click.
  QObject::connect(checkbox, &QCheckBox::clicked, this,
                   [property](bool checked) mutable { property.setValue(checked); });
  checkboxes_.push_back(checkbox);
  return checkbox;
}

std::unique_ptr<ExportSheetPaneView> ExportSheetPaneView::createForPresenter(
    const plexa_core::ExportSheetPanePresenter& presenter) {
  if (const auto* image = presenter.getIf<plexa_core::ExportSheetPanePresenter::Image>())
    return std::make_unique<ExportSheetImagePaneView>(*image);
  return std::make_unique<ExportSheetPDFPaneView>(*presenter.getIf<plexa_core::ExportSheetPanePresenter::PDF>());
}

ExportSheetPDFPaneView::ExportSheetPDFPaneView(std::shared_ptr<plexa_core::ExportSheetPDFPanePresenter> presenter)
    : ExportSheetPaneView(exportSheetText(
          "exportPanel.pane.pdf.message",
          "Create a vector PDF document that can be viewed or printed with a PDF application or a web browser.")),
      presenter_(std::move(presenter)),
      showGridCheckbox_(addCheckbox(exportSheetText("exportPanel.pane.pdf.options.showGrid", "Show Grid"),
                                    presenter_->showGridProperty())) {}

ExportSheetImagePaneView::ExportSheetImagePaneView(std::shared_ptr<plexa_core::ExportSheetImagePanePresenter> presenter)
    : ExportSheetPaneView(exportSheetText("exportPanel.pane.image.message",
                                          "Create an image file that can be viewed and edited with an image editing "
                                          "application that supports the PNG format.")),
      presenter_(std::move(presenter)),
      showGridCheckbox_(addCheckbox(exportSheetText("exportPanel.pane.image.options.showGrid", "Show Grid"),
                                    presenter_->showGridProperty())),
      transparentBackgroundCheckbox_(
          addCheckbox(exportSheetText("exportPanel.pane.image.options.transparentBackground", "Transparent Background"),
                      presenter_->transparentBackgroundProperty())) {}

// --- The sheet's content

ExportSheetViewController::ExportSheetViewController(std::shared_ptr<plexa_core::ExportSheetPresenter> presenter,
                                                     QWidget* parent)
    : QWidget(parent),
      presenter_(std::move(presenter)),
      headerView_(new ExportSheetBar(presenter_, this)),
      paneContainer_(new QWidget(this)),
      cancelButton_(new QPushButton(exportSheetText("exportPanel.buttons.cancel", "Cancel"), this)),
      exportButton_(new QPushButton(exportSheetText("exportPanel.buttons.export", "Export"), this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(headerView_);
  layout->addWidget(makeExportSheetSeparator(this));
  layout->addWidget(paneContainer_);
  layout->addWidget(makeExportSheetSeparator(this));

  auto* paneLayout = new QVBoxLayout(paneContainer_);
  paneLayout->setContentsMargins(0, 0, 0, 0);
  paneLayout->setSpacing(0);
  paneContainer_->setFixedWidth(ExportSheetPaneView::paneWidth);

  auto* footer = new QWidget(this);
  auto* buttons = new QHBoxLayout(footer);
  buttons->setContentsMargins(buttonsRowHorizontalPadding, buttonsRowVerticalPadding, buttonsRowHorizontalPadding,
                              buttonsRowVerticalPadding);
  buttons->setSpacing(buttonsRowHorizontalSpacing);
  buttons->addStretch(1);
  for (QPushButton* button : {cancelButton_, exportButton_}) {
    button->setMinimumWidth(buttonMinWidth);
    buttons->addWidget(button);
  }
  layout->addWidget(footer);
  // The dialog's own Return and Escape handling reaches these: Export is the default button.
  exportButton_->setDefault(true);
  exportButton_->setAutoDefault(true);
  cancelButton_->setAutoDefault(false);
  QObject::connect(cancelButton_, &QPushButton::clicked, this, [this] { presenter_->cancel(); });
  QObject::connect(exportButton_, &QPushButton::clicked, this, [this] { presenter_->commit(); });

  QPointer<ExportSheetViewController> self(this);
  paneObservation_ =
      reactive::ScopedDisposable(presenter_->selectedPaneIndexProperty().producer().start([self](std::int64_t index) {
        if (self) self->showPane(index);
      }));
}

ExportSheetViewController::~ExportSheetViewController() {
  if (heightAnimation_) heightAnimation_->stop();
}

ExportSheetPaneView* ExportSheetViewController::paneIfMade(std::int64_t index) const {
  auto found = panes_.find(index);
  return found == panes_.end() ? nullptr : found->second;
}

ExportSheetPaneView& ExportSheetViewController::paneFor(std::int64_t index) {
  if (ExportSheetPaneView* made = paneIfMade(index)) return *made;
  const std::vector<plexa_core::ExportSheetPanePresenter> presenters = presenter_->panePresenters();
  ExportSheetPaneView* pane =
      ExportSheetPaneView::createForPresenter(presenters.at(static_cast<std::size_t>(index))).release();
  pane->setParent(paneContainer_);
  pane->hide();
  panes_.emplace(index, pane);
  return *pane;
}

void ExportSheetViewController::showPane(std::int64_t index) {
  ExportSheetPaneView& pane = paneFor(index);
  if (shownPane_ == &pane) return;
  ExportSheetPaneView* previous = std::exchange(shownPane_, &pane);
  auto* layout = static_cast<QVBoxLayout*>(paneContainer_->layout());
  if (previous != nullptr) {
    layout->removeWidget(previous);
    previous->hide();
  }
  layout->addWidget(&pane, 0, Qt::AlignTop);
  pane.show();
  const int target = pane.fittingHeight();
  if (previous == nullptr) {
    paneContainer_->setFixedHeight(target);
    return;
  }
  // The sheet grows or shrinks to the new pane.
  if (heightAnimation_) heightAnimation_->stop();
  auto* animation = new QVariantAnimation(this);
  animation->setStartValue(paneContainer_->height());
  animation->setEndValue(target);
  animation->setDuration(paneHeightAnimationMilliseconds);
  animation->setEasingCurve(QEasingCurve::InOutQuad);
  QObject::connect(animation, &QVariantAnimation::valueChanged, paneContainer_,
                   [container = paneContainer_](const QVariant& value) { container->setFixedHeight(value.toInt()); });
  heightAnimation_ = animation;
  animation->start(QAbstractAnimation::DeleteWhenStopped);
}

bool ExportSheetViewController::isPaneHeightAnimating() const {
  return heightAnimation_ && heightAnimation_->state() == QAbstractAnimation::Running;
}

void ExportSheetViewController::finishPaneHeightAnimation() {
  if (!isPaneHeightAnimating()) return;
  const int end = heightAnimation_->endValue().toInt();
  heightAnimation_->stop();
  paneContainer_->setFixedHeight(end);
}

// --- The window

ExportSheetWindow::ExportSheetWindow(std::shared_ptr<plexa_core::ExportSheetPresenter> presenter, QWidget* parent)
    : QDialog(parent), content_(new ExportSheetViewController(std::move(presenter), this)) {
  // "The window title is not directly visible to the user."
  setWindowTitle(exportSheetText("exportPanel.windowTitle", "Export"));
  setWindowModality(Qt::WindowModal);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  layout->addWidget(content_);
}

void ExportSheetWindow::dismiss() {
  dismissed_ = true;
  // Hides without the close event, which would count as Cancel.
  QDialog::done(QDialog::Rejected);
}

void ExportSheetWindow::accept() {
  if (!dismissed_) content_->presenter()->commit();
}

void ExportSheetWindow::reject() {
  if (!dismissed_) content_->presenter()->cancel();
}

void ExportSheetWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // No control has the keyboard focus when the sheet opens (the dialog gives it to a button once
  // shown, hence a turn later); Return and Escape still reach the dialog.
  QPointer<ExportSheetWindow> self(this);
  QTimer::singleShot(0, this, [self] {
    if (!self) return;
    if (QWidget* focus = self->focusWidget(); focus != nullptr && focus != self.data()) focus->clearFocus();
    self->setFocus(Qt::OtherFocusReason);
  });
}

}  // namespace plexa_app
