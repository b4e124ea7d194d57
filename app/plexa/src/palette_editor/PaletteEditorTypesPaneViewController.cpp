#include "plexa_app/palette_editor/PaletteEditorTypesPaneViewController.h"

#include "panewerk/factories/Buttons.h"
#include "panewerk/factories/SegmentedControl.h"
#include "panewerk/views/ViewHelpers.h"
#include "plexa_app/menus/MainMenu.h"
#include "plexa_app/palette_editor/PaletteEditorFrameViews.h"
#include "plexa_app/palette_editor/PaletteEditorTypesCollectionView.h"
#include "plexa_app/strings/PaletteStrings.h"
#include "plexa_qt_shared/resources/StringTable.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace plexa_app {

namespace {

QString typesPaneText(const char* key, const char* english) {
  return QString::fromStdString(plexa_qt_shared::localizedString(key, english));
}

void setTypesPaneFontSize(QWidget& widget, int size) {
  QFont font = widget.font();
  font.setPointSize(size);
  widget.setFont(font);
}

}  // namespace

// --- Empty state

PaletteEditorTypesEmptyStateView::PaletteEditorTypesEmptyStateView(UIStyle uiStyle, std::function<void()> buttonCallback,
                                                                   QWidget* parent)
    : QWidget(parent), uiStyle_(uiStyle), buttonCallback_(std::move(buttonCallback)) {
  setObjectName("paletteEditorTypesEmptyState");
  button_ = panewerk::makeButton(typesPaneText("paletteEditor.typesPane.emptyState.button", "New Type"),
                                 menuItemIcon("PlusIcon"),
                                 [this](QAbstractButton&) {
                                   if (buttonCallback_) buttonCallback_();
                                 })
                .release();
  button_->setAutoDefault(false);
  label_ = new QLabel(
      typesPaneText("paletteEditor.typesPane.emptyState.label", "Create a new type to begin customization."));
  setTypesPaneFontSize(*label_, 12);
  label_->setAlignment(Qt::AlignCenter);
  label_->setWordWrap(true);
  label_->setForegroundRole(QPalette::PlaceholderText);
  auto* stack = new QVBoxLayout(this);
  stack->setContentsMargins(minPadding, 0, minPadding, 0);
  stack->addStretch(1);
  stack->addWidget(button_, 0, Qt::AlignHCenter);
  stack->addWidget(label_, 0, Qt::AlignHCenter);
  stack->addStretch(1);
}

void PaletteEditorTypesEmptyStateView::mousePressEvent(QMouseEvent* event) { event->accept(); }
void PaletteEditorTypesEmptyStateView::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }
void PaletteEditorTypesEmptyStateView::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }

// --- Pane

PaletteEditorTypesPaneViewController::PaletteEditorTypesPaneViewController(
    UIStyle uiStyle, std::shared_ptr<plexa_core::PaletteEditorTypesPanePresenter> presenter,
    std::shared_ptr<vellox_qt::QtRenderer> renderer)
    : uiStyle_(uiStyle), presenter_(std::move(presenter)), renderer_(std::move(renderer)) {}

PaletteEditorTypesPaneViewController::~PaletteEditorTypesPaneViewController() {
  observations_.dispose();
  if (view_ && !view_->parent()) delete view_.data();
}

PaletteEditorTypesCollectionViewController& PaletteEditorTypesPaneViewController::collectionViewController() {
  if (!collectionViewController_)
    collectionViewController_ = std::make_unique<PaletteEditorTypesCollectionViewController>(
        uiStyle_, presenter_->collectionViewPresenter(), renderer_);
  return *collectionViewController_;
}

PaletteEditorPaneView& PaletteEditorTypesPaneViewController::view() {
  if (view_) return *view_;
  auto* stack = new QWidget;
  auto* column = new QVBoxLayout(stack);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(&topBarView());
  column->addWidget(panewerk::makeSeparator().release());
  column->addWidget(&contentView(), 1);
  column->addWidget(panewerk::makeSeparator().release());
  column->addWidget(&bottomBarView());
  view_ = new PaletteEditorPaneView(stack, uiStyle_);
  view_->setObjectName("paletteEditorTypesPane");

  // The empty state is made the first time the open tab has no types.
  observations_ += presenter_->showsEmptyStateViewProperty().producer().start([this](const bool& shows) {
    if (shows || emptyStateView_) showEmptyState(shows);
  });
  return *view_;
}

void PaletteEditorTypesPaneViewController::showEmptyState(bool shows) {
  if (!emptyStateView_) {
    const std::weak_ptr<plexa_core::PaletteEditorTypesPanePresenter> weak = presenter_;
    emptyStateView_ = new PaletteEditorTypesEmptyStateView(uiStyle_, [weak] {
      if (std::shared_ptr<plexa_core::PaletteEditorTypesPanePresenter> presenter = weak.lock()) presenter->createNewType();
    });
    panewerk::embedSubview(contentView(), *emptyStateView_, panewerk::StackingOrder::above, nullptr);
  }
  emptyStateView_->setVisible(shows);
  if (shows) emptyStateView_->raise();
}

QWidget& PaletteEditorTypesPaneViewController::contentView() {
  if (contentView_) return *contentView_;
  contentView_ = new QWidget;
  panewerk::embedSubview(*contentView_, collectionViewController().view(), 0);
  return *contentView_;
}

panewerk::SegmentedControl& PaletteEditorTypesPaneViewController::tabSegmentedControl() {
  if (tabSegmentedControl_) return *tabSegmentedControl_;
  struct Tab {
    const char* key;
    const char* english;
    const char* image;
  };
  const Tab tabs[] = {
      {"paletteEditor.typesPane.topBar.tabs.elementTypes", "Elements", "PaletteEditorTabElementTypes"},
      {"paletteEditor.typesPane.topBar.tabs.relationshipTypes", "Relationships", "PaletteEditorTabRelationshipTypes"}};
  auto* control = new panewerk::SegmentedControl({{tabs[0].image, std::nullopt}, {tabs[1].image, std::nullopt}});
  control->setObjectName("paletteEditorTabs");
  for (int segment = 0; segment < 2; ++segment) {
    QToolButton* button = control->segmentButton(segment);
    // The two tabs share the bar's width.
    button->setMinimumWidth(0);
    button->setMaximumWidth(QWIDGETSIZE_MAX);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    button->setText(typesPaneText(tabs[segment].key, tabs[segment].english));
    button->setIcon(menuItemIcon(tabs[segment].image));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setFocusPolicy(Qt::TabFocus);
    setTypesPaneFontSize(*button, tabSegmentedControlFontSize);
  }
  control->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  tabSegmentedControl_ = control;

  QPointer<panewerk::SegmentedControl> target(control);
  const auto showTab = [target](std::int64_t index) {
    if (!target) return;
    // Exactly one tab is selected: a click on the open one leaves it selected.
    for (int segment = 0; segment < 2; ++segment) target->setSegmentSelected(segment, segment == index);
  };
  observations_ += presenter_->selectedTabIndexProperty().producer().start(
      [showTab](const std::int64_t& index) { showTab(index); });
  const std::weak_ptr<plexa_core::PaletteEditorTypesPanePresenter> weak = presenter_;
  control->setSegmentClickedCallback([weak, showTab](int segment) {
    std::shared_ptr<plexa_core::PaletteEditorTypesPanePresenter> presenter = weak.lock();
    if (!presenter) return;
    presenter->selectTab(segment);
    showTab(presenter->selectedTabIndexProperty().value());
  });
  return *control;
}

panewerk::SegmentedControl& PaletteEditorTypesPaneViewController::bottomButtonsSegmentedControl() {
  if (bottomButtonsSegmentedControl_) return *bottomButtonsSegmentedControl_;
  auto* control = new panewerk::SegmentedControl(
      {{"PlusIcon", typesPaneText("paletteEditor.typesPane.bottomBar.buttons.createNew.tooltip", "Create new type")},
       {"MinusIcon", std::nullopt}});
  control->setObjectName("paletteEditorTypesButtons");
  const char* images[] = {"PlusIcon", "MinusIcon"};
  for (int segment = 0; segment < 2; ++segment) {
    QToolButton* button = control->segmentButton(segment);
    button->setFixedWidth(bottomBarButtonsSegmentWidth);
    button->setIcon(menuItemIcon(images[segment]));
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::TabFocus);
  }
  bottomButtonsSegmentedControl_ = control;

  QPointer<panewerk::SegmentedControl> target(control);
  observations_ += presenter_->canTriggerDeleteProperty().producer().start([target](const bool& enabled) {
    if (target) target->setSegmentEnabled(1, enabled);
  });
  observations_ += presenter_->deleteButtonToolTip().producer().start(
      [target](const plexa_core::PaletteEditorTypesDeleteButtonToolTip& toolTip) {
        if (target) target->segmentButton(1)->setToolTip(QString::fromStdString(localizedString(toolTip)));
      });
  const std::weak_ptr<plexa_core::PaletteEditorTypesPanePresenter> weak = presenter_;
  control->setSegmentClickedCallback([weak](int segment) {
    std::shared_ptr<plexa_core::PaletteEditorTypesPanePresenter> presenter = weak.lock();
    if (!presenter) return;
    if (segment == 0) presenter->createNewType();
    else if (segment == 1) presenter->triggerDelete();
  });
  return *control;
}

QLabel& PaletteEditorTypesPaneViewController::bottomBarLabel() {
  if (bottomBarLabel_) return *bottomBarLabel_;
  auto* label = new QLabel;
  label->setObjectName("paletteEditorTypesCountLabel");
  setTypesPaneFontSize(*label, bottomBarLabelFontSize);
  label->setAlignment(Qt::AlignCenter);
  label->setForegroundRole(QPalette::PlaceholderText);
  bottomBarLabel_ = label;
  QPointer<QLabel> target(label);
  observations_ += presenter_->showsTypesCountLabelProperty().producer().start([target](const bool& shows) {
    if (target) target->setVisible(shows);
  });
  observations_ += presenter_->barLabelValue().producer().start(
      [target](const plexa_core::PaletteEditorTypesBarLabelValue& value) {
        if (target) target->setText(QString::fromStdString(localizedString(value)));
      });
  return *label;
}

QWidget& PaletteEditorTypesPaneViewController::topBarView() {
  if (topBarView_) return *topBarView_;
  auto* inner = new QWidget;
  inner->setFixedHeight(topBarHeight);
  auto* row = new QHBoxLayout(inner);
  row->setContentsMargins(topBarHorizontalPadding, 0, topBarHorizontalPadding, 0);
  row->addWidget(&tabSegmentedControl(), 1, Qt::AlignVCenter);
  topBarView_ = new PaletteEditorBarView(inner, uiStyle_);
  return *topBarView_;
}

QWidget& PaletteEditorTypesPaneViewController::bottomBarView() {
  if (bottomBarView_) return *bottomBarView_;
  auto* inner = new QWidget;
  inner->setFixedHeight(bottomBarHeight);
  // The label keeps to the middle of the whole bar, the buttons to its leading edge.
  auto* grid = new QGridLayout(inner);
  grid->setContentsMargins(bottomBarHorizontalPadding, 0, bottomBarHorizontalPadding, 0);
  grid->addWidget(&bottomBarLabel(), 0, 0, Qt::AlignCenter);
  grid->addWidget(&bottomButtonsSegmentedControl(), 0, 0, Qt::AlignLeading | Qt::AlignVCenter);
  bottomBarView_ = new PaletteEditorBarView(inner, uiStyle_);
  bottomBarView_->setObjectName("paletteEditorTypesBottomBar");
  return *bottomBarView_;
}

}  // namespace plexa_app
