#include "plexa_app/toolbar/DocumentToolbar.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QResizeEvent>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <numeric>
#include <utility>

#include "panewerk/factories/SegmentedControl.h"
#include "plexa_app/application/Application.h"
#include "plexa_app/version/ApplicationIdentifier.h"
#include "plexa_qt_shared/resources/StringTable.h"
#include "toolwerk/FatalError.h"

namespace plexa_app {

namespace {

constexpr int toolbarSpaceWidth = 8;
constexpr int toolbarIconSide = 24;

QString toolbarText(const char* key, const char* english) {
  return QString::fromStdString(plexa_qt_shared::localizedString(key, english));
}

QString toolbarItemIdentifier(const char* tail) {
  return QString::fromStdString(std::string(applicationIdentifier()) + ".toolbar." + tail);
}

QIcon toolbarImage(const QString& name) { return QIcon(QStringLiteral(":/plexa/images/%1.svg").arg(name)); }

// A control with its label below it, as tall as a button of the bar (`itemHeight`) so that its
// label lines up with the buttons' titles.
QWidget* makeLabelledToolbarItemView(QWidget* control, const QString& label, int itemHeight) {
  auto* view = new QWidget();
  auto* column = new QVBoxLayout(view);
  // The buttons' titles keep their frame's margin below them.
  column->setContentsMargins(2, 0, 2, 3);
  column->setSpacing(0);
  column->addWidget(control, 0, Qt::AlignHCenter);
  column->addStretch(1);
  auto* title = new QLabel(label, view);
  title->setAlignment(Qt::AlignHCenter);
  column->addWidget(title, 0, Qt::AlignHCenter);
  view->setFixedHeight(std::max(itemHeight, view->sizeHint().height()));
  return view;
}

QToolButton* makeToolbarButton(const QString& label, const QString& image, const QString& toolTip) {
  auto* button = new QToolButton();
  button->setText(label);
  button->setIcon(toolbarImage(image));
  button->setIconSize(QSize(toolbarIconSide, toolbarIconSide));
  button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  button->setAutoRaise(true);
  button->setToolTip(toolTip);
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

QWidget* makeToolbarSpace(bool flexible) {
  auto* space = new QWidget();
  if (flexible) {
    space->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  } else {
    space->setFixedWidth(toolbarSpaceWidth);
  }
  return space;
}

// Keeps the closure's binding to a widget while both live.
template <class T, class Apply>
reactive::ScopedDisposable bindToolbarProperty(const reactive::Property<T>& property, Apply apply) {
  return reactive::ScopedDisposable(property.producer().start(std::move(apply)));
}

}  // namespace

// --- The overflow

std::vector<bool> toolbarHiddenItems(const std::vector<ToolbarItemFit>& items, int available, int spacing,
                                     int overflowButtonWidth) {
  std::vector<bool> hidden(items.size(), false);
  auto widthOfShown = [&] {
    int total = 0;
    int shown = 0;
    for (std::size_t index = 0; index < items.size(); ++index) {
      if (hidden[index]) continue;
      total += items[index].isFlexible ? 0 : items[index].width;
      ++shown;
    }
    if (shown > 1) total += spacing * (shown - 1);
    if (std::find(hidden.begin(), hidden.end(), true) != hidden.end()) total += spacing + overflowButtonWidth;
    return total;
  };
  if (widthOfShown() <= available) return hidden;
  // Lowest priority first; within a priority the trailing item first.
  std::vector<std::size_t> order(items.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&items](std::size_t a, std::size_t b) {
    if (items[a].priority != items[b].priority) return items[a].priority < items[b].priority;
    return a > b;
  });
  for (std::size_t index : order) {
    if (items[index].isFlexible) continue;
    hidden[index] = true;
    if (widthOfShown() <= available) break;
  }
  return hidden;
}

DocumentToolbar::DocumentToolbar(QWidget* parent)
    : QToolBar(parent), overflowButton_(new QToolButton()), overflowMenu_(new QMenu(this)) {
  setObjectName(QString::fromStdString(std::string(applicationIdentifier()) + ".toolbar"));
  setMovable(false);
  setFloatable(false);
  setContextMenuPolicy(Qt::PreventContextMenu);
  setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  overflowButton_->setText(QStringLiteral("»"));
  overflowButton_->setToolButtonStyle(Qt::ToolButtonTextOnly);
  overflowButton_->setAutoRaise(true);
  overflowButton_->setPopupMode(QToolButton::InstantPopup);
  overflowButton_->setMenu(overflowMenu_);
  overflowButton_->setFocusPolicy(Qt::NoFocus);
  overflowAction_ = addWidget(overflowButton_);
  overflowAction_->setVisible(false);
  QObject::connect(overflowMenu_, &QMenu::aboutToShow, this, [this] { rebuildOverflowMenu(); });
}

void DocumentToolbar::addItem(Item item) {
  QAction* action = insertWidget(overflowAction_, item.view);
  action->setObjectName(item.identifier);
  items_.push_back(PlacedItem{std::move(item), action});
  updateOverflow();
}

std::vector<QString> DocumentToolbar::hiddenItemIdentifiers() const {
  std::vector<QString> identifiers;
  for (const PlacedItem& placed : items_)
    if (!placed.action->isVisible()) identifiers.push_back(placed.item.identifier);
  return identifiers;
}

bool DocumentToolbar::isItemHidden(const QString& identifier) const {
  return std::ranges::any_of(items_, [&identifier](const PlacedItem& placed) {
    return placed.item.identifier == identifier && !placed.action->isVisible();
  });
}

void DocumentToolbar::resizeEvent(QResizeEvent* event) {
  QToolBar::resizeEvent(event);
  updateOverflow();
}

void DocumentToolbar::updateOverflow() {
  if (items_.empty()) return;
  const int spacing = style()->pixelMetric(QStyle::PM_ToolBarItemSpacing, nullptr, this);
  const int margin = style()->pixelMetric(QStyle::PM_ToolBarItemMargin, nullptr, this) +
                     style()->pixelMetric(QStyle::PM_ToolBarFrameWidth, nullptr, this);
  const QMargins contents = contentsMargins();
  // A few pixels kept spare, so that Qt's own extension never shows.
  const int available = width() - 2 * margin - contents.left() - contents.right() - 4;
  std::vector<ToolbarItemFit> fits;
  fits.reserve(items_.size());
  for (const PlacedItem& placed : items_)
    fits.push_back(ToolbarItemFit{placed.item.view->sizeHint().width(), placed.item.priority, placed.item.isFlexible});
  const std::vector<bool> hidden = toolbarHiddenItems(fits, available, spacing, overflowButton_->sizeHint().width());
  bool anyHidden = false;
  for (std::size_t index = 0; index < items_.size(); ++index) {
    if (items_[index].action->isVisible() == hidden[index]) items_[index].action->setVisible(!hidden[index]);
    anyHidden = anyHidden || hidden[index];
  }
  if (overflowAction_->isVisible() != anyHidden) overflowAction_->setVisible(anyHidden);
}

void DocumentToolbar::rebuildOverflowMenu() {
  overflowMenu_->clear();
  for (const PlacedItem& placed : items_)
    if (!placed.action->isVisible() && placed.item.addMenuForm) placed.item.addMenuForm(*overflowMenu_);
}

// --- The controller

DocumentToolbarController::DocumentToolbarController(plexa_core::DocumentToolbarPresenter& presenter,
                                                     QWidget* defaultCommandView)
    : presenter_(presenter), defaultCommandView_(defaultCommandView), toolbar_(new DocumentToolbar()) {
  using Item = DocumentToolbar::Item;
  auto menuItem = [this](const char* key, const char* english, const char* command, const char* image) {
    return [this, title = toolbarText(key, english), command, image = QString::fromLatin1(image)](QMenu& menu) {
      makeMenuFormAction(menu, title, command, image);
    };
  };

  // Add Element
  addElementButton_ = makeToolbarButton(toolbarText("toolbar.addElement", "Add Element"), QStringLiteral("ToolbarAdd"),
                                        toolbarText("toolbar.addElement.tooltip", "Add a new element to the canvas."));
  QObject::connect(addElementButton_, &QToolButton::clicked, addElementButton_, [this] {
    sendCommand(Command{"addNewElementFromToolbar:", 0, {}});
  });
  toolbar_->addItem(Item{toolbarItemIdentifier("addElement"), addElementButton_, toolbar_priority::high, false,
                         menuItem("toolbar.addElement.overflowMenu", "Add Element",
                                  "addNewElementFromToolbarOverflowMenu:", "ToolbarAdd")});
  toolbar_->addItem(Item{{}, makeToolbarSpace(false), toolbar_priority::space, false, {}});

  // Set Type
  setTypeControl_ = new panewerk::SegmentedControl(
      {panewerk::ToolbarSegment{
           QStringLiteral("ToolbarSetTypeElement"),
           toolbarText("toolbar.setType.elementType.tooltip", "Change the type of selected elements.")},
       panewerk::ToolbarSegment{
           QStringLiteral("ToolbarSetTypeRelationship"),
           toolbarText("toolbar.setType.relationshipType.tooltip", "Change the type of selected relationships.")}});
  for (int segment = 0; segment < setTypeControl_->segmentCount(); ++segment) {
    QToolButton* button = setTypeControl_->segmentButton(segment);
    button->setIcon(toolbarImage(segment == 0 ? QStringLiteral("ToolbarSetTypeElement")
                                              : QStringLiteral("ToolbarSetTypeRelationship")));
    button->setIconSize(QSize(toolbarIconSide, toolbarIconSide));
    button->setFocusPolicy(Qt::NoFocus);
  }
  setTypeControl_->setSegmentClickedCallback([this](int segment) {
    sendCommand(Command{"setTypeFromToolbar:", segment, QVariant(segment)});
  });
  setTypeItemView_ = makeLabelledToolbarItemView(setTypeControl_, toolbarText("toolbar.setType", "Set Type"),
                                                 addElementButton_->sizeHint().height());
  toolbar_->addItem(Item{
      toolbarItemIdentifier("setType"), setTypeItemView_, toolbar_priority::high, false, [this](QMenu& menu) {
        QMenu* submenu = menu.addMenu(toolbarText("toolbar.setType.overflowMenu", "Set Type"));
        makeMenuFormAction(*submenu, toolbarText("toolbar.setType.overflowMenu.setElementType", "Set Element Type…"),
                           "setElementTypeFromToolbarOverflowMenu:", {});
        makeMenuFormAction(*submenu,
                           toolbarText("toolbar.setType.overflowMenu.setRelationshipType", "Set Relationship Type…"),
                           "setRelationshipTypeFromToolbarOverflowMenu:", {});
      }});
  toolbar_->addItem(Item{{}, makeToolbarSpace(false), toolbar_priority::space, false, {}});

  // Rename
  renameButton_ = makeToolbarButton(
      toolbarText("toolbar.rename", "Rename"), QStringLiteral("ToolbarRename"),
      toolbarText("toolbar.rename.tooltip", "Edit caption of selected element or label of selected relationship."));
  QObject::connect(renameButton_, &QToolButton::clicked, renameButton_, [this] {
    sendCommand(Command{"renameObject:", 0, {}});
  });
  toolbar_->addItem(Item{toolbarItemIdentifier("rename"), renameButton_, toolbar_priority::low, false,
                         menuItem("toolbar.rename.overflowMenu", "Rename", "renameObject:", "ToolbarRename")});
  toolbar_->addItem(Item{{}, makeToolbarSpace(true), toolbar_priority::space, true, {}});

  // Palette
  paletteButton_ =
      makeToolbarButton(toolbarText("toolbar.palette", "Palette"), QStringLiteral("ToolbarPalette"),
                        toolbarText("toolbar.palette.tooltip",
                                    "Customize your document’s element and relationship types in the palette."));
  QObject::connect(paletteButton_, &QToolButton::clicked, paletteButton_, [this] {
    sendCommand(Command{"openPaletteEditor:", 0, {}});
  });
  toolbar_->addItem(Item{toolbarItemIdentifier("palette"), paletteButton_, toolbar_priority::standard, false,
                         menuItem("toolbar.palette.overflowMenu", "Palette", "openPaletteEditor:", "ToolbarPalette")});
  toolbar_->addItem(Item{{}, makeToolbarSpace(false), toolbar_priority::space, false, {}});

  // Zoom: the levels, the one shown following the presenter; the user's choice goes back to it.
  zoomPopUpButton_ = new QComboBox();
  zoomPopUpButton_->setFocusPolicy(Qt::NoFocus);
  zoomPopUpButton_->setToolTip(toolbarText("toolbar.zoom.tooltip", "Enlarge or reduce the view of the diagram."));
  for (const plexa_core::ZoomPopUpButtonEntry& entry : presenter_.zoomPopUpButtonEntries())
    zoomPopUpButton_->addItem(QString::fromStdString(entry.label), QVariant::fromValue<qlonglong>(entry.index));
  QObject::connect(zoomPopUpButton_, &QComboBox::activated, zoomPopUpButton_,
                   [this](int row) { presenter_.setZoomLevelIndex(zoomPopUpButton_->itemData(row).toLongLong()); });
  toolbar_->addItem(
      Item{toolbarItemIdentifier("zoom"),
           makeLabelledToolbarItemView(zoomPopUpButton_, toolbarText("toolbar.zoom", "Zoom"),
                                       addElementButton_->sizeHint().height()),
           toolbar_priority::low, false, [this](QMenu& menu) {
             QMenu* submenu = menu.addMenu(toolbarText("toolbar.zoom.overflowMenu", "Zoom"));
             makeMenuFormAction(*submenu, toolbarText("toolbar.zoom.overflowMenu.zoomIn", "Zoom In"), "zoomIn:", {});
             makeMenuFormAction(*submenu, toolbarText("toolbar.zoom.overflowMenu.zoomOut", "Zoom Out"), "zoomOut:", {});
             makeMenuFormAction(*submenu, toolbarText("toolbar.zoom.overflowMenu.zoomToBase", "Zoom to 100%"),
                                "zoomToBase:", {});
           }});
  toolbar_->addItem(Item{{}, makeToolbarSpace(false), toolbar_priority::space, false, {}});

  // Export
  exportButton_ =
      makeToolbarButton(toolbarText("toolbar.export", "Export"), QStringLiteral("ToolbarExport"),
                        toolbarText("toolbar.export.tooltip", "Export the diagram into a different format."));
  QObject::connect(exportButton_, &QToolButton::clicked, exportButton_, [this] {
    sendCommand(Command{"export:", 0, {}});
  });
  toolbar_->addItem(Item{toolbarItemIdentifier("export"), exportButton_, toolbar_priority::standard, false,
                         menuItem("toolbar.export.overflowMenu", "Export", "export:", "ToolbarExport")});

  // The presenter's states, for as long as the controls live.
  QPointer<QWidget> setTypeView = setTypeItemView_;
  QPointer<panewerk::SegmentedControl> setType = setTypeControl_;
  QPointer<QToolButton> rename = renameButton_;
  QPointer<QComboBox> zoom = zoomPopUpButton_;
  bindings_.push_back(bindToolbarProperty(presenter_.isSetTypeItemEnabled(), [setTypeView](bool enabled) {
    if (setTypeView) setTypeView->setEnabled(enabled);
  }));
  bindings_.push_back(bindToolbarProperty(presenter_.isSetElementTypeItemEnabled(), [setType](bool enabled) {
    if (setType) setType->setSegmentEnabled(0, enabled);
  }));
  bindings_.push_back(bindToolbarProperty(presenter_.isSetRelationshipTypeItemEnabled(), [setType](bool enabled) {
    if (setType) setType->setSegmentEnabled(1, enabled);
  }));
  bindings_.push_back(bindToolbarProperty(presenter_.isRenameItemEnabled(), [rename](bool enabled) {
    if (rename) rename->setEnabled(enabled);
  }));
  // Setting the row sends no `activated`: only the user's choice goes back to the presenter.
  bindings_.push_back(bindToolbarProperty(presenter_.zoomLevelIndex(), [zoom](std::int64_t index) {
    if (zoom) zoom->setCurrentIndex(zoom->findData(QVariant::fromValue<qlonglong>(index)));
  }));
}

DocumentToolbarController::~DocumentToolbarController() = default;

std::vector<CommandTarget*> DocumentToolbarController::commandChain() const {
  QWidget* start = CommandRouter::currentFocus();
  const QWidget* window = toolbar_ ? toolbar_->window() : nullptr;
  if (start == nullptr || start == window || start->window() != window || (toolbar_ && toolbar_->isAncestorOf(start)))
    start = defaultCommandView_.data();
  std::vector<CommandTarget*> chain;
  if (Application* application = Application::instance()) {
    chain = application->commandRouter().chain(start);
  } else {
    CommandRouter router;
    if (documentCommandTarget_ != nullptr)
      router.setDocumentLookup([target = documentCommandTarget_](QWidget*) { return target; });
    chain = router.chain(start);
  }
  // The canvas answers after the focused widgets, wherever the focus is in the window.
  auto* canvas = dynamic_cast<CommandTarget*>(defaultCommandView_.data());
  if (canvas != nullptr && std::ranges::find(chain, canvas) == chain.end()) {
    auto afterWidgets =
        std::ranges::find_if(chain, [](CommandTarget* target) { return dynamic_cast<QWidget*>(target) == nullptr; });
    chain.insert(afterWidgets, canvas);
  }
  return chain;
}

bool DocumentToolbarController::sendCommand(const Command& command) const {
  CommandAction action(QString(), command, nullptr);
  for (CommandTarget* target : commandChain()) {
    if (!target->answersCommand(command.name)) continue;
    if (!target->validateCommand(command, action)) return false;
    target->performCommand(command);
    return true;
  }
  return false;
}

void DocumentToolbarController::validate(CommandAction& action) const {
  for (CommandTarget* target : commandChain()) {
    if (!target->answersCommand(action.command().name)) continue;
    action.setEnabled(target->validateCommand(action.command(), action));
    return;
  }
  action.setEnabled(false);
}

CommandAction* DocumentToolbarController::makeMenuFormAction(QMenu& menu, const QString& title, const char* command,
                                                             const QString& image) const {
  auto* action = new CommandAction(title, Command{command, 0, {}}, &menu);
  if (!image.isEmpty()) action->setIcon(toolbarImage(image));
  validate(*action);
  QObject::connect(action, &QAction::triggered, &menu, [this, action] { sendCommand(action->command()); });
  menu.addAction(action);
  return action;
}

std::optional<PalettePopoverPositioningInfo> DocumentToolbarController::palettePopoverPositioningInfo(
    plexa_core::PalettePurpose purpose, plexa_model::ObjectTypeKind typeKind) const {
  if (purpose == plexa_core::PalettePurpose::set) {
    if (setTypeControl_ == nullptr)
      toolwerk::fatalError("The 'Set Type' toolbar item must have an associated segmented control");
    if (toolbar_->isItemHidden(toolbarItemIdentifier("setType"))) return std::nullopt;
    const int segment = typeKind == plexa_model::ObjectTypeKind::elementType ? 0 : 1;
    return PalettePopoverPositioningInfo{setTypeControl_, QRectF(setTypeControl_->rectForSegment(segment)),
                                         PopoverEdge::bottom};
  }
  if (typeKind != plexa_model::ObjectTypeKind::elementType)
    toolwerk::fatalError("Cannot attach palette for adding new relationship to the toolbar");
  if (addElementButton_ == nullptr)
    toolwerk::fatalError("The 'Add Element' toolbar item must have an associated button");
  if (toolbar_->isItemHidden(toolbarItemIdentifier("addElement"))) return std::nullopt;
  return PalettePopoverPositioningInfo{addElementButton_, QRectF(), PopoverEdge::bottom};
}

}  // namespace plexa_app
