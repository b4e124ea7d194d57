#include "plexa_app/palette_editor/PaletteEditorTypesDeleteConfirmation.h"

#include "panewerk/popover/Popover.h"
#include "plexa_qt_shared/resources/StringTable.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace plexa_app {

namespace {

QString deleteConfirmationText(const char* key, const char* english) {
  return QString::fromStdString(plexa_qt_shared::localizedString(key, english));
}

QLabel* makeDeleteConfirmationLabel(const QString& text, int pointSize, bool bold) {
  auto* label = new QLabel(text);
  QFont font = label->font();
  font.setPointSize(pointSize);
  font.setBold(bold);
  label->setFont(font);
  label->setAlignment(Qt::AlignCenter);
  label->setWordWrap(true);
  label->setFixedWidth(PaletteEditorTypesDeleteConfirmationView::width);
  return label;
}

}  // namespace

PaletteEditorTypesDeleteConfirmationView::PaletteEditorTypesDeleteConfirmationView(
    std::shared_ptr<plexa_core::PaletteEditorTypesDeleteConfirmationPresenter> presenter, QWidget* parent)
    : QWidget(parent), presenter_(std::move(presenter)) {
  setObjectName("paletteEditorTypesDeleteConfirmation");
  setFocusPolicy(Qt::StrongFocus);
  QLabel* title = makeDeleteConfirmationLabel(
      deleteConfirmationText("paletteEditor.typesPane.deleteConfirmation.title", "Unable to delete all selected types."),
      titleFontSize, true);
  title->setObjectName("title");
  QLabel* message = makeDeleteConfirmationLabel(
      deleteConfirmationText("paletteEditor.typesPane.deleteConfirmation.message",
                             "Only types that aren\u2019t used in the diagram can be removed from the palette."),
      messageFontSize, false);
  message->setObjectName("message");
  button_ = new QPushButton(deleteConfirmationText("paletteEditor.typesPane.deleteConfirmation.button", "Delete Unused"));
  button_->setObjectName("deleteUnused");
  button_->setDefault(true);
  // A destructive choice: the button is red.
  QPalette red = button_->palette();
  red.setColor(QPalette::Button, QColor(0xFF, 0x3B, 0x30));
  red.setColor(QPalette::ButtonText, Qt::white);
  button_->setPalette(red);
  std::weak_ptr<plexa_core::PaletteEditorTypesDeleteConfirmationPresenter> weakPresenter = presenter_;
  QObject::connect(button_, &QPushButton::clicked, this, [weakPresenter] {
    if (auto target = weakPresenter.lock()) target->confirmDelete();
  });
  auto* stack = new QVBoxLayout(this);
  stack->setContentsMargins(padding, padding, padding, padding);
  stack->addWidget(title, 0, Qt::AlignHCenter);
  stack->addWidget(message, 0, Qt::AlignHCenter);
  stack->addSpacing(spacingBetweenMessageAndButton);
  stack->addWidget(button_, 0, Qt::AlignHCenter);
}

void PaletteEditorTypesDeleteConfirmationView::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return && event->modifiers() == Qt::NoModifier) {
    event->accept();
    button_->click();
    return;
  }
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    if (didPressEscapeCallback) didPressEscapeCallback();
    return;
  }
  QWidget::keyPressEvent(event);
}

PaletteEditorTypesDeleteConfirmationViewController::PaletteEditorTypesDeleteConfirmationViewController() = default;

PaletteEditorTypesDeleteConfirmationViewController::~PaletteEditorTypesDeleteConfirmationViewController() {
  observations_.dispose();
  if (popover_) delete popover_->contentWidget();
}

PaletteEditorTypesDeleteConfirmationView* PaletteEditorTypesDeleteConfirmationViewController::view() const {
  return popover_ ? dynamic_cast<PaletteEditorTypesDeleteConfirmationView*>(popover_->contentWidget()) : nullptr;
}

void PaletteEditorTypesDeleteConfirmationViewController::close() {
  if (popover_) popover_->close();
}

void PaletteEditorTypesDeleteConfirmationViewController::show(
    std::shared_ptr<plexa_core::PaletteEditorTypesDeleteConfirmationPresenter> presenter, QWidget& anchor) {
  observations_.dispose();
  observations_ = reactive::CompositeDisposable();
  if (popover_) {
    popover_->close();
    delete popover_->contentWidget();
  }
  popover_ = std::make_unique<panewerk::Popover>();
  popover_->setBehavior(panewerk::PopoverBehavior::transient);
  auto* content = new PaletteEditorTypesDeleteConfirmationView(presenter);
  content->didPressEscapeCallback = [this] { close(); };
  popover_->setContentWidget(content);
  observations_ += presenter->wantsCloseSignal().observe([this](std::monostate) { close(); });
  popover_->show(QRectF(anchor.rect()), anchor, Qt::BottomEdge);
  content->setFocus(Qt::PopupFocusReason);
}

}  // namespace plexa_app
