#include "color_picker/menu/ColorPickerMenuView.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>

#include <string>

#include "color_picker/cell/ColorPickerGridDirection.h"
#include "color_picker/cell/ColorPickerMenuCellView.h"
#include "color_picker/menu/ColorPickerMenuModeDetector.h"
#include "panewerk/keys/Key.h"
#include "toolwerk/FatalError.h"

namespace color_picker {

namespace {

constexpr int menuGridSpacing = 2;
constexpr int menuGridHorizontalInset = 5;
constexpr int menuGridVerticalInset = 1;

std::string describeOptionalMenuIndex(std::optional<std::int64_t> index) {
  return index ? std::to_string(*index) : std::string("none");
}

std::optional<ColorPickerGridDirection> gridDirectionForKey(panewerk::Key key) {
  switch (key) {
    case panewerk::Key::arrowUp: return ColorPickerGridDirection::up;
    case panewerk::Key::arrowRight: return ColorPickerGridDirection::right;
    case panewerk::Key::arrowDown: return ColorPickerGridDirection::down;
    case panewerk::Key::arrowLeft: return ColorPickerGridDirection::left;
    default: return std::nullopt;
  }
}

}  // namespace

ColorPickerMenuView::ColorPickerMenuView(std::int64_t numberOfColumns, std::vector<ColorPickerItem> items,
                                         QWidget* parent)
    : QWidget(parent),
      numberOfColumns_(numberOfColumns),
      items_(std::move(items)),
      logger_(logging::makeLabel(".PlexaColorPicker.menuView")) {
  toolwerk::precondition(numberOfColumns_ > 0, "The colour picker menu needs at least one column.");
  toolwerk::precondition(!items_.empty(), "The colour picker menu needs at least one item.");
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);

  auto* grid = new QGridLayout(this);
  grid->setSpacing(menuGridSpacing);
  grid->setContentsMargins(menuGridHorizontalInset, menuGridVerticalInset, menuGridHorizontalInset,
                           menuGridVerticalInset);
  grid->setSizeConstraint(QLayout::SetFixedSize);
  cellViews_.reserve(items_.size());
  for (std::size_t index = 0; index < items_.size(); ++index) {
    auto* cell = new ColorPickerMenuCellView(items_[index].colorSet, this);
    cell->setSelected(static_cast<std::int64_t>(index) == selectionIndex_);
    const auto position = static_cast<std::int64_t>(index);
    grid->addWidget(cell, static_cast<int>(position / numberOfColumns_), static_cast<int>(position % numberOfColumns_));
    cellViews_.push_back(cell);
  }
}

ColorPickerMenuView::~ColorPickerMenuView() = default;

ColorPickerMenuCellView& ColorPickerMenuView::cellView(std::int64_t index) const {
  toolwerk::precondition(index >= 0 && index < static_cast<std::int64_t>(cellViews_.size()),
                         "Colour picker cell index out of range.");
  return *cellViews_[static_cast<std::size_t>(index)];
}

ColorPickerMenuModeDetector& ColorPickerMenuView::modeDetector() {
  if (!modeDetector_) modeDetector_ = std::make_unique<ColorPickerMenuModeDetector>();
  return *modeDetector_;
}

void ColorPickerMenuView::setSelectionIndex(std::int64_t index) {
  toolwerk::precondition(index >= 0 && index < static_cast<std::int64_t>(items_.size()),
                         "Colour picker selection index out of range.");
  if (index == selectionIndex_) return;
  const std::int64_t old = selectionIndex_;
  selectionIndex_ = index;
  logger_.debug([&] { return "selectionIndex=" + std::to_string(index); });
  cellView(old).setSelected(false);
  cellView(index).setSelected(true);
  if (selectionDidChangeCallback_) {
    // Held locally: the callback may replace it (a button rebuilding its menu).
    auto callback = selectionDidChangeCallback_;
    callback(index);
  }
}

void ColorPickerMenuView::setHighlightIndex(std::optional<std::int64_t> index) {
  if (index)
    toolwerk::precondition(*index >= 0 && *index < static_cast<std::int64_t>(items_.size()),
                           "Colour picker highlight index out of range.");
  if (index == highlightIndex_) return;
  const std::optional<std::int64_t> old = highlightIndex_;
  highlightIndex_ = index;
  logger_.debug([&] { return "highlightIndex=" + describeOptionalMenuIndex(index); });
  if (old) cellView(*old).setHighlighted(false);
  if (index) cellView(*index).setHighlighted(true);
}

void ColorPickerMenuView::setOpeningEvent(const QEvent* event) {
  openingEvent_.reset(event ? event->clone() : nullptr);
}

void ColorPickerMenuView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  logger_.debug("viewWillMove(toWindow:)");
  setHighlightIndex(selectionIndex_);
  logger_.debug("viewDidMoveToWindow()");
  std::unique_ptr<QEvent> trigger = std::move(openingEvent_);
  QPointer<ColorPickerMenuView> view(this);
  modeDetector().startDetection(trigger.get(), [view](ColorPickerMenuMode mode) {
    if (!view || !view->isVisible() || mode != ColorPickerMenuMode::sticky) return;
    view->setFocus(Qt::PopupFocusReason);
  });
}

void ColorPickerMenuView::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  logger_.debug("viewWillMove(toWindow:)");
  modeDetector().abortDetection();
}

void ColorPickerMenuView::focusInEvent(QFocusEvent* event) {
  logger_.debug("becomeFirstResponder()");
  QWidget::focusInEvent(event);
}

void ColorPickerMenuView::focusOutEvent(QFocusEvent* event) {
  logger_.debug("resignFirstResponder()");
  QWidget::focusOutEvent(event);
}

std::optional<std::int64_t> ColorPickerMenuView::cellIndexAt(QPoint position) const {
  for (std::size_t index = 0; index < cellViews_.size(); ++index)
    if (cellViews_[index]->geometry().contains(position)) return static_cast<std::int64_t>(index);
  return std::nullopt;
}

void ColorPickerMenuView::mousePressEvent(QMouseEvent* event) {
  // Kept from the menu, which would otherwise take a press on the grid as a click elsewhere.
  event->accept();
}

void ColorPickerMenuView::mouseMoveEvent(QMouseEvent* event) {
  const QPoint position = event->position().toPoint();
  if (auto index = cellIndexAt(position))
    setHighlightIndex(*index);
  else if (!rect().contains(position))
    setHighlightIndex(std::nullopt);  // a press held while leaving keeps the events coming here
  // Between cells or in the margin the cell entered last keeps the highlight.
  event->accept();
}

void ColorPickerMenuView::leaveEvent(QEvent* event) {
  setHighlightIndex(std::nullopt);
  QWidget::leaveEvent(event);
}

void ColorPickerMenuView::mouseReleaseEvent(QMouseEvent* event) {
  logger_.debug("mouseUp(with:)");
  event->accept();
  confirmSelectionIfPossible();
}

void ColorPickerMenuView::keyPressEvent(QKeyEvent* event) {
  const std::optional<panewerk::Key> key = panewerk::keyOf(*event);
  logger_.debug([&] { return "keyDown(with:) event.key=" + (key ? panewerk::debugDescription(*key) : std::string("none")); });
  if (!key) {
    event->accept();
    return;
  }
  switch (*key) {
    case panewerk::Key::return_:
    case panewerk::Key::enter:
    case panewerk::Key::space:
      event->accept();
      confirmSelectionIfPossible();
      return;
    case panewerk::Key::escape:
    case panewerk::Key::tab:
      event->ignore();  // the menu's: Escape closes it
      return;
    default:
      break;
  }
  event->accept();
  if (auto direction = gridDirectionForKey(*key)) {
    if (auto target = targetIndex(*direction, highlightIndex_, numberOfColumns_, static_cast<std::int64_t>(items_.size())))
      setHighlightIndex(*target);
  }
}

bool ColorPickerMenuView::focusNextPrevChild(bool) {
  // Tab belongs to the menu, not to a focus chain inside the grid.
  return false;
}

void ColorPickerMenuView::confirmSelectionIfPossible() {
  logger_.debug([&] { return "_confirmSelectionIfPossible() highlightIndex=" + describeOptionalMenuIndex(highlightIndex_); });
  if (!highlightIndex_) return;
  const std::int64_t index = *highlightIndex_;
  QPointer<ColorPickerMenuView> view(this);
  cellView(index).flashHighlight([view, index] {
    if (!view) return;
    view->setSelectionIndex(index);
    if (view) view->closeEnclosingMenu();
  });
}

void ColorPickerMenuView::closeEnclosingMenu() {
  if (auto* menu = qobject_cast<QMenu*>(window())) menu->hide();
}

}  // namespace color_picker
