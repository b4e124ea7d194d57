#include "plexa_app/palette/PaletteViewController.h"

#include "panewerk/views/EmbeddingLayout.h"
#include "plexa_app/about/WebAddressOpening.h"
#include "plexa_app/menus/MainMenu.h"
#include "plexa_app/observations/FirstResponderLogging.h"
#include "plexa_app/palette/PaletteCollectionView.h"
#include "plexa_app/palette/PaletteTypeEditorViewController.h"
#include "plexa_app/routing/CommandRouter.h"
#include "plexa_app/strings/PaletteStrings.h"
#include "plexa_app/version/ApplicationConstants.h"
#include "plexa_app/version/ApplicationIdentifier.h"
#include "plexa_qt_shared/resources/StringTable.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace plexa_app {

namespace {

QString paletteText(const char* key, const char* english) {
  return QString::fromStdString(plexa_qt_shared::localizedString(key, english));
}

// The page's view: it answers the palette commands for the page, closes the popover on Escape
// and on a change of style, and tells the page when it first appears.
class PalettePageView final : public QWidget, public CommandTarget {
 public:
  explicit PalettePageView(PaletteViewController& page) : page_(page) {}

  bool answersCommand(const std::string& name) const override { return page_.answersCommand(name); }
  void performCommand(const Command& command) override { page_.performCommand(command.name); }
  bool validateCommand(const Command& command, QAction&) override { return page_.validateCommand(command.name); }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
      event->accept();
      page_.closePopover();
      return;
    }
    QWidget::keyPressEvent(event);
  }
  // A new application style reaches every widget: the widths and heights the popover was made
  // with depend on the style's scroll bars, so it closes instead of laying itself out again.
  void changeEvent(QEvent* event) override {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::StyleChange) page_.closePopover();
  }
  void showEvent(QShowEvent* event) override {
    QWidget::showEvent(event);
    page_.viewDidAppear();
  }

 private:
  PaletteViewController& page_;
};

QPushButton* makePaletteButton(const QString& title, bool withPlusImage) {
  auto* button = new QPushButton(title);
  if (withPlusImage) button->setIcon(menuItemIcon("list-add"));
  button->setMinimumWidth(static_cast<int>(PaletteViewController::buttonMinWidth));
  return button;
}

}  // namespace

// --- Empty state

QString PaletteEmptyStateViewController::labelText(const QString& text) {
  const qsizetype index = text.lastIndexOf(QStringLiteral("a new"));
  if (index < 0) return text;
  return text.left(index) + QLatin1Char('\n') + text.mid(index);
}

PaletteEmptyStateViewController::PaletteEmptyStateViewController(
    std::shared_ptr<plexa_core::PaletteEmptyStateViewPresenter> presenter)
    : presenter_(std::move(presenter)) {}

PaletteEmptyStateViewController::~PaletteEmptyStateViewController() {
  if (view_ && !view_->parentWidget()) delete view_.data();
}

QWidget& PaletteEmptyStateViewController::view() {
  if (!view_) {
    auto* view = new QWidget;
    view->setMinimumHeight(static_cast<int>(height));
    auto* layout = new QVBoxLayout(view);
    const int padding = static_cast<int>(minPadding);
    layout->setContentsMargins(padding, padding, padding, padding);
    layout->addStretch(1);
    layout->addWidget(&newTypeButton(), 0, Qt::AlignHCenter);
    layout->addWidget(&label());
    layout->addStretch(1);
    view_ = view;
  }
  return *view_;
}

QPushButton& PaletteEmptyStateViewController::newTypeButton() {
  if (!newTypeButton_) {
    QPushButton* button = makePaletteButton(paletteText("palette.emptyState.button", "New Type"), true);
    // Return presses it.
    button->setAutoDefault(true);
    button->setDefault(true);
    QObject::connect(button, &QPushButton::clicked, button, [presenter = presenter_] { presenter->createNewType(); });
    newTypeButton_ = button;
  }
  return *newTypeButton_;
}

QLabel& PaletteEmptyStateViewController::label() {
  if (!label_) {
    auto* label = new QLabel(labelText(QString::fromStdString(localizedString(presenter_->labelText()))));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QFont font = label->font();
    font.setPointSizeF(labelFontSize);
    label->setFont(font);
    label_ = label;
  }
  return *label_;
}

// --- Page

const std::vector<std::string>& PaletteViewController::paletteCommandNames() {
  static const std::vector<std::string> names{"openPaletteEditor:", "showElementTypes:", "showRelationshipTypes:",
                                              "createNewType:", "editType:"};
  return names;
}

PaletteViewController::PaletteViewController(UIStyle uiStyle, std::shared_ptr<plexa_core::PalettePresenter> presenter,
                                             std::shared_ptr<vellox_qt::QtRenderer> renderer,
                                             qreal collectionViewHeight, bool isCollectionViewScrollable)
    : uiStyle_(uiStyle),
      presenter_(std::move(presenter)),
      renderer_(std::move(renderer)),
      logger_(std::string(applicationIdentifier()) + ".Plexa.palette"),
      collectionViewHeight_(collectionViewHeight),
      isCollectionViewScrollable_(isCollectionViewScrollable) {
  observations_ += presenter_->wantsNavigateToTypeEditorSignal().observe(
      [this](const std::shared_ptr<plexa_core::PaletteTypeEditorPresenter>& typeEditorPresenter) {
        push(std::make_shared<PaletteTypeEditorViewController>(typeEditorPresenter, renderer_, logger_));
      });
  observations_ += presenter_->wantsCloseSignal().observe([this](std::monostate) { closePopover(); });
}

PaletteViewController::~PaletteViewController() { observations_.dispose(); }

QString PaletteViewController::topBarTitle() const {
  return QString::fromStdString(localizedString(presenter_->headerTitle()));
}

QWidget* PaletteViewController::provideTopBarTrailingView() {
  auto* help = new QToolButton;
  help->setIcon(menuItemIcon("help-contents"));
  help->setText(QStringLiteral("?"));
  help->setToolButtonStyle(Qt::ToolButtonTextOnly);
  help->setAutoRaise(true);
  help->setFocusPolicy(Qt::NoFocus);
  QObject::connect(help, &QToolButton::clicked, help,
                   [] { openWebAddress(ApplicationConstants::palettePopoverHelpURL()); });
  return help;
}

QWidget* PaletteViewController::provideBottomBarView() {
  auto* bar = new QWidget;
  auto* layout = new QHBoxLayout(bar);
  layout->setContentsMargins(0, 0, 0, 0);
  QPushButton* customize = makePaletteButton(paletteText("palette.buttons.customize", "Customize"), false);
  QPushButton* create = makePaletteButton(paletteText("palette.buttons.new", "New"), true);
  for (QPushButton* button : {customize, create}) {
    button->setAutoDefault(false);
    button->setFocusPolicy(Qt::TabFocus);
  }
  const std::weak_ptr<plexa_core::PalettePresenter> weak = presenter_;
  QObject::connect(customize, &QPushButton::clicked, customize, [weak] {
    if (std::shared_ptr<plexa_core::PalettePresenter> presenter = weak.lock()) presenter->customize();
  });
  QObject::connect(create, &QPushButton::clicked, create, [weak] {
    if (std::shared_ptr<plexa_core::PalettePresenter> presenter = weak.lock()) presenter->createNewType();
  });
  layout->addWidget(customize);
  layout->addStretch(1);
  layout->addWidget(create);
  return bar;
}

QWidget* PaletteViewController::initialFirstResponder() const {
  if (emptyStateViewController_) return &emptyStateViewController_->newTypeButton();
  if (collectionViewController_) return &collectionViewController_->collectionView();
  return nullptr;
}

void PaletteViewController::willBeginTransitionFrom(wayfold::WayfoldContentViewController& page,
                                                    wayfold::WayfoldTransitionDirection direction) {
  if (direction == wayfold::WayfoldTransitionDirection::pop && dynamic_cast<PaletteTypeEditorViewController*>(&page))
    presenter_->willNavigateFromTypeEditor();
}

void PaletteViewController::willClosePopover() { presenter_->willClose(); }

std::unique_ptr<QWidget> PaletteViewController::makeView() {
  auto view = std::make_unique<PalettePageView>(*this);
  makeContent();
  QWidget& content = collectionViewController_ ? static_cast<QWidget&>(collectionViewController_->view())
                                               : emptyStateViewController_->view();
  auto* layout = new panewerk::EmbeddingLayout(view.get());
  layout->embedFilling(&content, QMarginsF());
  registerCommands(*view);
  enableFirstResponderLoggingForView(*view, logger_);
  return view;
}

void PaletteViewController::makeContent() {
  const plexa_core::PaletteContentViewPresenter& content = presenter_->contentViewPresenter();
  if (std::shared_ptr<plexa_core::PaletteCollectionViewPresenter> collection = content.collectionViewPresenter()) {
    collectionViewController_ = std::make_unique<PaletteCollectionViewController>(
        uiStyle_, std::move(collection), renderer_, collectionViewHeight_, isCollectionViewScrollable_);
  } else {
    emptyStateViewController_ = std::make_unique<PaletteEmptyStateViewController>(content.emptyStateViewPresenter());
  }
}

void PaletteViewController::registerCommands(QWidget& view) {
  for (const std::string& name : paletteCommandNames()) {
    auto* action = new CommandAction(QString::fromStdString(name), Command{name, 0, {}}, &view);
    action->setShortcuts(mainMenuShortcuts(name));
    action->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(action, &QAction::triggered, action, [this, name] {
      if (validateCommand(name)) performCommand(name);
    });
    view.addAction(action);
    commandActions_.push_back(action);
  }
}

bool PaletteViewController::answersCommand(const std::string& name) const {
  const std::vector<std::string>& names = paletteCommandNames();
  return std::find(names.begin(), names.end(), name) != names.end();
}

bool PaletteViewController::validateCommand(const std::string& name) const {
  if (name == "editType:") return presenter_->canEditType();
  return answersCommand(name);
}

void PaletteViewController::performCommand(const std::string& name) {
  if (name == "openPaletteEditor:") presenter_->openPaletteEditor(std::nullopt);
  else if (name == "showElementTypes:") presenter_->openPaletteEditor(plexa_core::PaletteEditorTab::elementTypes);
  else if (name == "showRelationshipTypes:") presenter_->openPaletteEditor(plexa_core::PaletteEditorTab::relationshipTypes);
  else if (name == "createNewType:") presenter_->createNewType();
  else if (name == "editType:") presenter_->editType();
}

void PaletteViewController::viewDidAppear() {
  if (didAppear_) return;
  didAppear_ = true;
  presenter_->didShowInitially();
}

}  // namespace plexa_app
