#include "plexa_app/palette_editor/PaletteEditorTypesCollectionView.h"

#include "plexa_app/clipboard/PasteboardTypes.h"
#include "plexa_app/palette/PaletteCollectionView.h"
#include "plexa_app/palette_editor/PaletteEditorTypesCollectionInput.h"
#include "plexa_app/palette_editor/PaletteEditorTypesDrag.h"
#include "plexa_app/palette_editor/PaletteEditorTypesItemView.h"
#include "reactive/Scheduler.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QRubberBand>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <cmath>
#include <utility>

namespace plexa_app {

namespace {

using TypesGridLayout = PaletteCollectionViewLayout;
constexpr auto typesGridInsetKind = TypesGridLayout::SectionInsetKind::regular;

const std::vector<plexa_core::PaletteEditorTypesItem>& typesOfMainSection(const plexa_core::PaletteEditorTypesContent& content) {
  static const std::vector<plexa_core::PaletteEditorTypesItem> none;
  auto found = content.find(plexa_core::PaletteEditorTypesSection::main);
  return found != content.end() ? found->second : none;
}

// The indices from `first` to `last`, both included, in either order.
plexa_core::PaletteEditorIndexSet paletteEditorIndexRange(std::int64_t first, std::int64_t last) {
  plexa_core::PaletteEditorIndexSet range;
  for (std::int64_t index = std::min(first, last); index <= std::max(first, last); ++index) range.insert(index);
  return range;
}

Qt::DropAction runPaletteEditorTypesDrag(QDrag& drag, Qt::DropActions actions) {
  return drag.exec(actions, Qt::MoveAction);
}

const QObject* paletteEditorTypesDragSource(const QDropEvent& event) { return event.source(); }

// Makes the scroll area take its minimum size again when its style changes.
class TypesScrollViewStyleWatcher final : public QObject {
 public:
  explicit TypesScrollViewStyleWatcher(QScrollArea& scrollView) : QObject(&scrollView), scrollView_(scrollView) {
    scrollView.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &scrollView_ && event->type() == QEvent::StyleChange)
      scrollView_.setMinimumSize(PaletteEditorTypesCollectionViewController::minimumScrollViewSize(*scrollView_.style()));
    return QObject::eventFilter(watched, event);
  }

 private:
  QScrollArea& scrollView_;
};

}  // namespace

// --- Grid

PaletteEditorTypesCollectionView::PaletteEditorTypesCollectionView(
    UIStyle uiStyle, std::shared_ptr<plexa_core::PaletteEditorTypesCollectionViewPresenter> presenter,
    std::shared_ptr<vellox_qt::QtRenderer> renderer, QWidget* parent)
    : QWidget(parent), uiStyle_(uiStyle), presenter_(std::move(presenter)), renderer_(std::move(renderer)) {
  setObjectName("paletteEditorTypesCollectionView");
  setFocusPolicy(Qt::StrongFocus);
  setAcceptDrops(true);
  rubberBand_ = new QRubberBand(QRubberBand::Rectangle, this);
  rubberBand_->hide();
  setDragRunner(nullptr);
  setDragSourceLookup(nullptr);
}

PaletteEditorTypesCollectionView::~PaletteEditorTypesCollectionView() = default;

PaletteEditorTypesItemView* PaletteEditorTypesCollectionView::itemView(std::int64_t index) const {
  if (index < 0 || index >= numberOfItems()) return nullptr;
  return itemViews_[static_cast<std::size_t>(index)];
}

PaletteEditorTypesItemView* PaletteEditorTypesCollectionView::makeItemView(std::int64_t index) {
  auto* item = new PaletteEditorTypesItemView(this);
  item->configure(uiStyle_, presenter_->presenterForItem(index), isFirstResponder_, isKeyWindow_, renderer_);
  item->show();
  return item;
}

void PaletteEditorTypesCollectionView::applyContent(const plexa_core::PaletteEditorTypesContentUpdate& update) {
  const std::vector<plexa_core::PaletteEditorTypesItem>& items = typesOfMainSection(update.content);
  if (!update.shouldAnimate) {
    // Another tab: nothing is kept.
    for (PaletteEditorTypesItemView* view : itemViews_) delete view;
    itemViewsByType_.clear();
  }
  std::vector<PaletteEditorTypesItemView*> views;
  std::unordered_map<plexa_model::ObjectTypeIdentifier, PaletteEditorTypesItemView*> viewsByType;
  views.reserve(items.size());
  viewsByType.reserve(items.size());
  for (std::size_t index = 0; index < items.size(); ++index) {
    const plexa_model::ObjectTypeIdentifier& type = items[index].typeIdentifier;
    PaletteEditorTypesItemView* view = nullptr;
    if (auto kept = itemViewsByType_.find(type); kept != itemViewsByType_.end()) {
      view = kept->second;
      itemViewsByType_.erase(kept);
    } else {
      view = makeItemView(static_cast<std::int64_t>(index));
    }
    views.push_back(view);
    viewsByType.emplace(type, view);
  }
  for (const auto& [type, view] : itemViewsByType_) delete view;
  itemViews_ = std::move(views);
  itemViewsByType_ = std::move(viewsByType);
  if (anchorIndex_ && *anchorIndex_ >= numberOfItems()) anchorIndex_.reset();
  itemPress_.reset();
  layOutItems();
}

void PaletteEditorTypesCollectionView::layOutItems() {
  const QMarginsF inset = TypesGridLayout::sectionInset(typesGridInsetKind);
  const qreal cell = TypesGridLayout::itemFrame(0, 1, true, typesGridInsetKind).width();
  const auto fitting = static_cast<std::int64_t>(std::floor((width() - inset.left() - inset.right()) / cell));
  numberOfColumns_ = std::max<std::int64_t>(fitting, 1);
  for (std::int64_t index = 0; index < numberOfItems(); ++index)
    itemViews_[static_cast<std::size_t>(index)]->setGeometry(
        TypesGridLayout::itemFrame(index, numberOfColumns_, true, typesGridInsetKind).toAlignedRect());
  const std::int64_t rows = (numberOfItems() + numberOfColumns_ - 1) / numberOfColumns_;
  const qreal contentHeight = TypesGridLayout::height(numberOfColumns_, rows, true, typesGridInsetKind,
                                                      TypesGridLayout::HeightComputationMode::fullRows);
  setMinimumHeight(static_cast<int>(std::ceil(contentHeight)));
  // The cards are packed from the left: the drop targets follow the packed grid, not the
  // widget's wider width.
  const QRectF firstItem = TypesGridLayout::itemFrame(0, numberOfColumns_, true, typesGridInsetKind);
  dropTargetResolver_.setMeasures({
      .contentWidth = inset.left() + static_cast<double>(numberOfColumns_) * cell + inset.right(),
      .contentHeight = contentHeight,
      .topInset = inset.top(),
      .leftInset = inset.left(),
      .bottomInset = inset.bottom(),
      .rightInset = inset.right(),
      .itemWidth = firstItem.width(),
      .itemHeight = firstItem.height(),
  });
}

void PaletteEditorTypesCollectionView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layOutItems();
}

std::optional<std::int64_t> PaletteEditorTypesCollectionView::itemAt(QPoint point) const {
  // The cell under the point, from the grid's arithmetic; then whether it hits the card or title.
  const QRectF first = TypesGridLayout::itemFrame(0, numberOfColumns_, true, typesGridInsetKind);
  const qreal column = std::floor((point.x() - first.left()) / first.width());
  const qreal row = std::floor((point.y() - first.top()) / first.height());
  if (column < 0 || column >= static_cast<qreal>(numberOfColumns_) || row < 0) return std::nullopt;
  const auto index = static_cast<std::int64_t>(row) * numberOfColumns_ + static_cast<std::int64_t>(column);
  PaletteEditorTypesItemView* item = itemView(index);
  TypeCellView* cell = item ? item->cellView() : nullptr;
  if (!cell || cell->hitTest(cell->mapFrom(this, QPointF(point))) == nullptr) return std::nullopt;
  return index;
}

void PaletteEditorTypesCollectionView::showSelection(const plexa_core::PaletteEditorIndexSet& indices) {
  shownSelection_ = indices;
  if (indices.empty()) return;
  QWidget* viewport = parentWidget();
  auto* scrollView = viewport ? qobject_cast<QScrollArea*>(viewport->parentWidget()) : nullptr;
  if (!scrollView) return;
  const auto [first, last] = std::minmax_element(indices.begin(), indices.end());
  // The last first, so that the first selected lies in view when not all of them fit.
  if (PaletteEditorTypesItemView* item = itemView(*last)) scrollView->ensureWidgetVisible(item, 0, 0);
  if (PaletteEditorTypesItemView* item = itemView(*first)) scrollView->ensureWidgetVisible(item, 0, 0);
}

void PaletteEditorTypesCollectionView::reportSelection(plexa_core::PaletteEditorIndexSet indices) {
  presenter_->selectItems(std::move(indices));
}

void PaletteEditorTypesCollectionView::mousePressEvent(QMouseEvent* event) {
  // A right press, or Meta with a left press, selects for the menu first.
  if (event->button() == Qt::RightButton ||
      (event->button() == Qt::LeftButton && event->modifiers().testFlag(Qt::MetaModifier))) {
    event->accept();
    setFocus(Qt::MouseFocusReason);
    const std::optional<std::int64_t> index = itemAt(event->position().toPoint());
    if (index)
      presenter_->updateSelectionForContextMenu(*index);
    else
      presenter_->clearSelection();
    std::unique_ptr<QMenu> menu = makePaletteEditorTypesContextMenu(presenter_, index.has_value(), numberOfItems());
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu.release()->popup(event->globalPosition().toPoint());
    return;
  }
  if (event->button() != Qt::LeftButton) {
    QWidget::mousePressEvent(event);
    return;
  }
  event->accept();
  setFocus(Qt::MouseFocusReason);
  const QPoint point = event->position().toPoint();
  const bool toggles = event->modifiers().testFlag(Qt::ControlModifier);
  const bool extends = event->modifiers().testFlag(Qt::ShiftModifier);
  const std::optional<std::int64_t> index = itemAt(point);
  if (!index) {
    BandDrag band{point, toggles || extends ? shownSelection_ : plexa_core::PaletteEditorIndexSet{}, shownSelection_};
    if (band.baseSelection != shownSelection_) {
      band.reported = band.baseSelection;
      reportSelection(band.baseSelection);
    }
    bandDrag_ = std::move(band);
    rubberBand_->setGeometry(QRect(point, QSize()));
    rubberBand_->show();
    rubberBand_->raise();
    return;
  }
  ItemPress press;
  press.index = *index;
  press.origin = point;
  if (toggles) {
    press.selectionOnRelease = shownSelection_;
    const bool deselects = press.selectionOnRelease.erase(*index) > 0;
    if (!deselects) press.selectionOnRelease.insert(*index);
    press.highlighted = {*index};
    presenter_->highlightItems(press.highlighted, deselects ? plexa_core::PaletteEditorTypeHighlightKind::forDeselection
                                                            : plexa_core::PaletteEditorTypeHighlightKind::forSelection);
    anchorIndex_ = *index;
  } else if (extends && anchorIndex_) {
    press.selectionOnRelease = shownSelection_;
    for (std::int64_t each : paletteEditorIndexRange(*anchorIndex_, *index))
      if (press.selectionOnRelease.insert(each).second) press.highlighted.insert(each);
    if (!press.highlighted.empty())
      presenter_->highlightItems(press.highlighted, plexa_core::PaletteEditorTypeHighlightKind::forSelection);
  } else {
    press.selectionOnRelease = {*index};
    press.highlighted = {*index};
    presenter_->highlightItems(press.highlighted, plexa_core::PaletteEditorTypeHighlightKind::forSelection);
    anchorIndex_ = *index;
  }
  itemPress_ = std::move(press);
}

void PaletteEditorTypesCollectionView::mouseMoveEvent(QMouseEvent* event) {
  if (itemPress_ && event->buttons().testFlag(Qt::LeftButton)) {
    event->accept();
    const QPoint moved = event->position().toPoint() - itemPress_->origin;
    if (moved.manhattanLength() < QApplication::startDragDistance()) return;
    startDrag(*std::exchange(itemPress_, std::nullopt));
    return;
  }
  if (!bandDrag_) {
    QWidget::mouseMoveEvent(event);
    return;
  }
  event->accept();
  const QRect band = QRect(bandDrag_->origin, event->position().toPoint()).normalized();
  rubberBand_->setGeometry(band);
  plexa_core::PaletteEditorIndexSet selection = bandDrag_->baseSelection;
  for (std::int64_t index = 0; index < numberOfItems(); ++index)
    if (itemViews_[static_cast<std::size_t>(index)]->geometry().intersects(band)) selection.insert(index);
  if (selection == bandDrag_->reported) return;
  bandDrag_->reported = selection;
  reportSelection(std::move(selection));
}

void PaletteEditorTypesCollectionView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QWidget::mouseReleaseEvent(event);
    return;
  }
  event->accept();
  if (bandDrag_) {
    bandDrag_.reset();
    rubberBand_->hide();
  }
  if (std::optional<ItemPress> press = std::exchange(itemPress_, std::nullopt)) {
    if (!press->highlighted.empty()) presenter_->unhighlightItems(press->highlighted);
    reportSelection(std::move(press->selectionOnRelease));
  }
}

void PaletteEditorTypesCollectionView::keyPressEvent(QKeyEvent* event) {
  if (handlePaletteEditorTypesCommandKey(*presenter_, *event)) {
    event->accept();
    return;
  }
  if (TypesGridLayout::movesSelection(event->key()) && shownSelection_.empty() && numberOfItems() > 0) {
    // The first arrow on an empty selection: forward to the first type, backward to the last.
    event->accept();
    const bool forward = event->key() == Qt::Key_Right || event->key() == Qt::Key_Down;
    anchorIndex_ = forward ? 0 : numberOfItems() - 1;
    reportSelection({*anchorIndex_});
    return;
  }
  if (!TypesGridLayout::movesSelection(event->key())) {
    // Return, Escape and the rest go on to the sheet.
    QWidget::keyPressEvent(event);
    return;
  }
  event->accept();
  std::optional<std::int64_t> current = anchorIndex_;
  if (!current && !shownSelection_.empty()) current = *std::min_element(shownSelection_.begin(), shownSelection_.end());
  const std::optional<std::int64_t> next = TypesGridLayout::itemForArrowKey(event->key(), current, numberOfItems(),
                                                                   numberOfColumns_, layoutDirection() == Qt::RightToLeft);
  if (!next) return;
  anchorIndex_ = next;
  reportSelection({*next});
}

// --- Reorder drag

void PaletteEditorTypesCollectionView::setDragRunner(DragRunner runner) {
  dragRunner_ = runner ? std::move(runner) : DragRunner(runPaletteEditorTypesDrag);
}

void PaletteEditorTypesCollectionView::setDragSourceLookup(DragSourceLookup lookup) {
  dragSourceLookup_ = lookup ? std::move(lookup) : DragSourceLookup(paletteEditorTypesDragSource);
}

PaletteEditorTypesDropIndicator& PaletteEditorTypesCollectionView::dropIndicator() {
  if (!dropIndicator_) dropIndicator_ = new PaletteEditorTypesDropIndicator(this);
  return *dropIndicator_;
}

void PaletteEditorTypesCollectionView::startDrag(ItemPress press) {
  if (!press.highlighted.empty()) presenter_->unhighlightItems(press.highlighted);
  // A selected card drags the whole selection; any other card is selected first, as its click
  // would have selected it.
  plexa_core::PaletteEditorIndexSet dragged = shownSelection_;
  if (!dragged.contains(press.index)) {
    dragged = press.selectionOnRelease;
    reportSelection(dragged);
  }
  std::vector<std::int64_t> others;
  for (std::int64_t each : dragged)
    if (each != press.index) others.push_back(each);
  std::sort(others.begin(), others.end());
  if (others.size() > paletteEditorTypesDragPileMaximumHiddenCards)
    others.resize(paletteEditorTypesDragPileMaximumHiddenCards);

  QPointer<QDrag> drag = new QDrag(this);
  drag->setMimeData(makePaletteEditorTypesDragMimeData().release());
  PaletteEditorTypesItemView* pressed = itemView(press.index);
  TypeCellView* pressedCell = pressed ? pressed->cellView() : nullptr;
  if (std::optional<TypeCellDraggingImageComponent> top =
          pressedCell ? pressedCell->makeDraggingImageComponent() : std::nullopt) {
    std::vector<QPixmap> below;
    for (std::int64_t each : others) {
      PaletteEditorTypesItemView* item = itemView(each);
      TypeCellView* cell = item ? item->cellView() : nullptr;
      if (std::optional<TypeCellDraggingImageComponent> card = cell ? cell->makeDraggingImageComponent() : std::nullopt)
        below.push_back(card->image);
    }
    const QPointF pressInCard = pressedCell->mapFrom(this, QPointF(press.origin)) - top->frame.topLeft();
    const PaletteEditorTypesDragImage image = makePaletteEditorTypesDragImage(top->image, pressInCard.toPoint(), below);
    drag->setPixmap(image.pixmap);
    drag->setHotSpot(image.hotSpot);
  }
  // The drop may close the sheet and this grid with it.
  QPointer<PaletteEditorTypesCollectionView> self(this);
  const DragRunner runner = dragRunner_;
  runner(*drag, Qt::MoveAction);
  if (drag) drag->deleteLater();
  if (self && dropIndicator_) dropIndicator_->hide();
}

bool PaletteEditorTypesCollectionView::takesDrag(const QDropEvent& event) const {
  const QObject* self = this;
  return dragSourceLookup_(event) == self && event.mimeData() != nullptr &&
         event.mimeData()->hasFormat(dragMoveTypesPasteboardType());
}

PaletteEditorTypesDropTarget PaletteEditorTypesCollectionView::dropTargetAt(QPointF point) {
  return dropTargetResolver_.dropTarget({point.x(), point.y()}, numberOfItems(),
                                        presenter_->store().state().viewState.selectionIndices);
}

void PaletteEditorTypesCollectionView::dragEnterEvent(QDragEnterEvent* event) {
  if (!takesDrag(*event)) {
    event->ignore();
    return;
  }
  dropIndicator().show();
  dragMoveEvent(event);
}

void PaletteEditorTypesCollectionView::dragMoveEvent(QDragMoveEvent* event) {
  if (!takesDrag(*event)) {
    event->ignore();
    return;
  }
  const PaletteEditorTypesDropTarget target = dropTargetAt(event->position());
  PaletteEditorTypesDropIndicator& bar = dropIndicator();
  bar.place(target.indicatorPlacementPoint.x, target.indicatorPlacementPoint.y);
  // Above the cards, also above a selected one, which lies above its neighbours.
  bar.raise();
  event->setDropAction(Qt::MoveAction);
  event->accept();
}

void PaletteEditorTypesCollectionView::dragLeaveEvent(QDragLeaveEvent* event) {
  if (dropIndicator_) dropIndicator_->hide();
  event->accept();
}

void PaletteEditorTypesCollectionView::dropEvent(QDropEvent* event) {
  if (dropIndicator_) dropIndicator_->hide();
  if (!takesDrag(*event)) {
    event->ignore();
    return;
  }
  // The dragged data is only a marker: the move acts on the editor's selection. A drop that
  // would leave the order as it is fails, so that it leaves no empty step to undo.
  const std::int64_t index = dropTargetAt(event->position()).index;
  if (!presenter_->canReorderSelection(index) ||
      !paletteEditorTypesReorderChangesOrder(presenter_->store().state().viewState.selectionIndices, index)) {
    event->ignore();
    return;
  }
  presenter_->reorderSelection(index);
  event->setDropAction(Qt::MoveAction);
  event->accept();
}

// --- Commands

// The Edit menu's items that act on the types while the grid has the focus.
bool PaletteEditorTypesCollectionView::answersCommand(const std::string& name) const {
  return name == "delete:" || name == "duplicate:" || name == "selectAll:";
}

bool PaletteEditorTypesCollectionView::validateCommand(const Command& command, QAction& action) {
  if (command.name == "delete:") return validatePaletteEditorTypesDeleteAction(*presenter_, action);
  if (command.name == "duplicate:") return presenter_->canDuplicate();
  return true;
}

void PaletteEditorTypesCollectionView::performCommand(const Command& command) {
  // With used types among the selection, the owner asks first.
  if (command.name == "delete:") presenter_->triggerDelete();
  else if (command.name == "duplicate:") presenter_->duplicate();
  else if (command.name == "selectAll:") selectAllPaletteEditorTypes(*presenter_, numberOfItems());
}

void PaletteEditorTypesCollectionView::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  isFirstResponder_.setValue(true);
}

void PaletteEditorTypesCollectionView::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  isFirstResponder_.setValue(false);
}

bool PaletteEditorTypesCollectionView::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  switch (event->type()) {
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
    case QEvent::ActivationChange:
    case QEvent::Show:
      isKeyWindow_.setValue(isActiveWindow());
      break;
    default: break;
  }
  return handled;
}

// --- Controller

PaletteEditorTypesCollectionViewController::PaletteEditorTypesCollectionViewController(
    UIStyle uiStyle, std::shared_ptr<plexa_core::PaletteEditorTypesCollectionViewPresenter> presenter,
    std::shared_ptr<vellox_qt::QtRenderer> renderer)
    : uiStyle_(uiStyle), presenter_(std::move(presenter)), renderer_(std::move(renderer)) {}

PaletteEditorTypesCollectionViewController::~PaletteEditorTypesCollectionViewController() {
  observations_.dispose();
  // A scroll area that no widget took goes with the controller.
  if (scrollView_ && !scrollView_->parent()) delete scrollView_.data();
}

QSize PaletteEditorTypesCollectionViewController::minimumScrollViewSize(const QStyle& style) {
  const qreal width = TypesGridLayout::width(PaletteEditorTypesCollectionView::minimumNumberOfColumns, typesGridInsetKind,
                                    TypesGridLayout::verticalScrollerWidth(style), true);
  const qreal height = TypesGridLayout::height(PaletteEditorTypesCollectionView::minimumNumberOfColumns, 4, true, typesGridInsetKind,
                                      TypesGridLayout::HeightComputationMode::halfLastRow);
  return QSize(static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height)));
}

QScrollArea& PaletteEditorTypesCollectionViewController::view() {
  if (scrollView_) return *scrollView_;
  auto* scrollView = new QScrollArea;
  scrollView->setObjectName("paletteEditorTypesScrollView");
  scrollView->setFrameShape(QFrame::NoFrame);
  scrollView->setWidgetResizable(true);
  scrollView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scrollView->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // The keyboard stays on the grid.
  scrollView->setFocusPolicy(Qt::NoFocus);
  scrollView->verticalScrollBar()->setFocusPolicy(Qt::NoFocus);
  auto* grid = new PaletteEditorTypesCollectionView(uiStyle_, presenter_, renderer_);
  scrollView->setWidget(grid);
  // The pane's fill shows through.
  scrollView->setAutoFillBackground(false);
  scrollView->viewport()->setAutoFillBackground(false);
  grid->setAutoFillBackground(false);
  scrollView->setMinimumSize(minimumScrollViewSize(*scrollView->style()));
  new TypesScrollViewStyleWatcher(*scrollView);
  scrollView_ = scrollView;
  collectionView_ = grid;

  QPointer<PaletteEditorTypesCollectionView> target(grid);
  observations_ += presenter_->contentSignalProducer().start(
      [target](const plexa_core::PaletteEditorTypesContentUpdate& update) {
        if (target) target->applyContent(update);
      });
  // A selection the grid reported comes back after the event that made it.
  observations_ += presenter_->selectionIndicesProperty().producer().start(
      [target](const plexa_core::PaletteEditorIndexSet& indices) {
        reactive::mainQueueScheduler()->schedule([target, indices] {
          if (target) target->showSelection(indices);
        });
      });
  return *scrollView;
}

PaletteEditorTypesCollectionView& PaletteEditorTypesCollectionViewController::collectionView() {
  view();
  return *collectionView_;
}

}  // namespace plexa_app
