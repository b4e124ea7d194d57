#include "plexa_app/palette/PaletteCollectionView.h"

#include "panewerk/collections/IndexPath.h"
#include "plexa_app/menus/MainMenu.h"
#include "plexa_app/palette/PaletteItemView.h"
#include "plexa_app/palette/TypeCellView.h"
#include "plexa_qt_shared/resources/StringTable.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>

#include <array>
#include <cmath>
#include <utility>

namespace plexa_app {

// --- Layout

QMarginsF PaletteCollectionViewLayout::sectionInset(SectionInsetKind kind) {
  return kind == SectionInsetKind::narrow ? narrowSectionInset : regularSectionInset;
}

qreal PaletteCollectionViewLayout::verticalScrollerWidth(const QStyle& style) {
  if (style.styleHint(QStyle::SH_ScrollBar_Transient)) return 0;
  return style.pixelMetric(QStyle::PM_ScrollBarExtent);
}

qreal PaletteCollectionViewLayout::width(std::int64_t numberOfColumns, SectionInsetKind sectionInsetKind,
                                         qreal scrollerWidth, bool isScrollable) {
  if (numberOfColumns < 1) return 0;
  const QMarginsF inset = sectionInset(sectionInsetKind);
  const qreal columns = static_cast<qreal>(numberOfColumns);
  const qreal content = columns * TypeCellCardView::dimensions.viewSize() + inset.left() + inset.right() +
                        (columns - 1) * minimumItemSpacing;
  return isScrollable ? content + scrollerWidth : content;
}

qreal PaletteCollectionViewLayout::height(std::int64_t numberOfColumns, std::int64_t numberOfRows, bool showsTitles,
                                          SectionInsetKind sectionInsetKind, HeightComputationMode computationMode) {
  if (numberOfColumns < 1 || numberOfRows < 1) return 0;
  const QMarginsF inset = sectionInset(sectionInsetKind);
  const qreal cell = TypeCellView::cellHeight(showsTitles);
  const qreal rows = static_cast<qreal>(numberOfRows);
  if (computationMode == HeightComputationMode::fullRows)
    return inset.top() + rows * cell + (rows - 1) * minimumItemSpacing + inset.bottom();
  return inset.top() + (rows - 1) * (cell + minimumItemSpacing) + std::round(TypeCellCardView::dimensions.viewSize() * 0.5);
}

QRectF PaletteCollectionViewLayout::itemFrame(std::int64_t index, std::int64_t numberOfColumns, bool showsTitles,
                                              SectionInsetKind sectionInsetKind) {
  const QMarginsF inset = sectionInset(sectionInsetKind);
  const qreal side = TypeCellCardView::dimensions.viewSize();
  const qreal cell = TypeCellView::cellHeight(showsTitles);
  const std::int64_t columns = std::max<std::int64_t>(numberOfColumns, 1);
  const qreal column = static_cast<qreal>(index % columns);
  const qreal row = static_cast<qreal>(index / columns);
  return QRectF(inset.left() + column * (side + minimumItemSpacing), inset.top() + row * (cell + minimumItemSpacing),
                side, cell);
}

bool PaletteCollectionViewLayout::movesSelection(int key) {
  return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
}

std::optional<std::int64_t> PaletteCollectionViewLayout::itemForArrowKey(int key, std::optional<std::int64_t> current,
                                                                         std::int64_t numberOfItems,
                                                                         std::int64_t numberOfColumns, bool rightToLeft) {
  const std::array<std::int64_t, 1> counts{numberOfItems};
  if (key == Qt::Key_Left || key == Qt::Key_Right) {
    const bool forward = (key == Qt::Key_Right) != rightToLeft;
    std::optional<panewerk::IndexPath> path;
    if (current)
      path = forward ? panewerk::indexPathAfter(counts, panewerk::IndexPath::ofItem(*current))
                     : panewerk::indexPathBefore(counts, panewerk::IndexPath::ofItem(*current));
    else
      path = forward ? panewerk::firstIndexPath(counts) : panewerk::lastIndexPath(counts);
    return path ? std::optional(path->item) : std::nullopt;
  }
  if (key == Qt::Key_Up || key == Qt::Key_Down) {
    const std::int64_t step = key == Qt::Key_Down ? numberOfColumns : -numberOfColumns;
    const std::int64_t target = current ? *current + step : 0;
    if (target >= 0 && target < numberOfItems) return target;
  }
  return std::nullopt;
}

// --- Grid

namespace {

constexpr auto paletteGridInsetKind = PaletteCollectionViewLayout::SectionInsetKind::narrow;

}  // namespace

PaletteCollectionView::PaletteCollectionView(UIStyle uiStyle,
                                             std::shared_ptr<plexa_core::PaletteCollectionViewPresenter> presenter,
                                             std::shared_ptr<vellox_qt::QtRenderer> renderer, QWidget* parent)
    : QWidget(parent), uiStyle_(uiStyle), presenter_(std::move(presenter)) {
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
  const bool showsTitles = presenter_->showsTitles();
  std::int64_t count = 0;
  for (const auto& [section, items] : presenter_->content()) count += static_cast<std::int64_t>(items.size());
  for (std::int64_t index = 0; index < count; ++index) {
    auto* item = new PaletteItemView(this);
    item->configure(uiStyle_, presenter_->presenterForItem(index), isFirstResponder_, renderer);
    item->setGeometry(
        PaletteCollectionViewLayout::itemFrame(index, numberOfColumns, showsTitles, paletteGridInsetKind).toRect());
    itemViews_.push_back(item);
  }
  const std::int64_t rows = (count + numberOfColumns - 1) / numberOfColumns;
  setFixedSize(static_cast<int>(PaletteCollectionViewLayout::width(numberOfColumns, paletteGridInsetKind, 0, false)),
               static_cast<int>(PaletteCollectionViewLayout::height(
                   numberOfColumns, rows, showsTitles, paletteGridInsetKind,
                   PaletteCollectionViewLayout::HeightComputationMode::fullRows)));
  QPointer<PaletteCollectionView> self(this);
  selectionObservation_.emplace(presenter_->indexOfSelectedItemProperty().signal().observe(
      [self](const std::optional<std::int64_t>& index) {
        if (self) self->selectionDidChange(index);
      }));
}

PaletteCollectionView::~PaletteCollectionView() = default;

PaletteItemView* PaletteCollectionView::itemView(std::int64_t index) const {
  if (index < 0 || index >= numberOfItems()) return nullptr;
  return itemViews_[static_cast<std::size_t>(index)];
}

void PaletteCollectionView::selectionDidChange(std::optional<std::int64_t> index) {
  if (!index) return;
  PaletteItemView* item = itemView(*index);
  QWidget* viewport = parentWidget();
  auto* scrollArea = viewport ? qobject_cast<QScrollArea*>(viewport->parentWidget()) : nullptr;
  if (item && scrollArea) scrollArea->ensureWidgetVisible(item, 0, 0);
}

void PaletteCollectionView::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    presenter_->confirm();
    event->accept();
    return;
  }
  if (!PaletteCollectionViewLayout::movesSelection(event->key())) {
    QWidget::keyPressEvent(event);
    return;
  }
  const std::optional<std::int64_t> next = PaletteCollectionViewLayout::itemForArrowKey(
      event->key(), presenter_->indexOfSelectedItem(), numberOfItems(), numberOfColumns,
      layoutDirection() == Qt::RightToLeft);
  if (next) presenter_->selectItem(*next);
  event->accept();
}

void PaletteCollectionView::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  isFirstResponder_.setValue(true);
}

void PaletteCollectionView::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  isFirstResponder_.setValue(false);
}

void PaletteCollectionView::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = makeContextMenu(event->globalPos());
  event->accept();
  if (!menu) return;
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(event->globalPos());
}

QMenu* PaletteCollectionView::makeContextMenu(QPoint globalPosition) {
  const std::optional<std::int64_t> selected = presenter_->indexOfSelectedItem();
  if (!selected) return nullptr;
  PaletteItemView* item = itemView(*selected);
  if (!item || !item->isVisible()) return nullptr;
  if (!item->rect().contains(item->mapFromGlobal(globalPosition))) return nullptr;

  auto* menu = new QMenu(this);
  QPointer<PaletteCollectionView> self(this);
  const auto addItem = [&](const char* key, const char* english, const char* icon, void (PaletteCollectionView::*action)()) {
    QAction* menuItem = menu->addAction(menuItemIcon(icon), QString::fromStdString(plexa_qt_shared::localizedString(key, english)));
    QObject::connect(menuItem, &QAction::triggered, menu, [self, action] {
      if (self) (self.data()->*action)();
    });
  };
  addItem("palette.item.contextMenu.editType", "Edit Type…", "document-edit", &PaletteCollectionView::editSelectedType);
  addItem("palette.item.contextMenu.duplicate", "Duplicate…", "edit-copy", &PaletteCollectionView::duplicateSelectedType);
  menu->addSeparator();
  addItem("palette.item.contextMenu.showInPaletteEditor", "Show in Document Palette…", "showInPalette",
          &PaletteCollectionView::showSelectedTypeInPaletteEditor);
  return menu;
}

// --- Controller

PaletteCollectionViewController::PaletteCollectionViewController(
    UIStyle uiStyle, std::shared_ptr<plexa_core::PaletteCollectionViewPresenter> presenter,
    std::shared_ptr<vellox_qt::QtRenderer> renderer, qreal height, bool isScrollable)
    : uiStyle_(uiStyle),
      presenter_(std::move(presenter)),
      renderer_(std::move(renderer)),
      height_(height),
      isScrollable_(isScrollable) {}

PaletteCollectionViewController::~PaletteCollectionViewController() {
  if (scrollView_ && !scrollView_->parentWidget()) delete scrollView_.data();
}

QScrollArea& PaletteCollectionViewController::view() {
  if (!scrollView_) {
    auto* scrollView = new QScrollArea;
    scrollView->setFrameShape(QFrame::NoFrame);
    scrollView->setAutoFillBackground(false);
    scrollView->viewport()->setAutoFillBackground(false);
    scrollView->setFixedHeight(static_cast<int>(height_));
    scrollView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollView->setVerticalScrollBarPolicy(isScrollable_ ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    scrollView->verticalScrollBar()->setFocusPolicy(Qt::NoFocus);
    scrollView->setFocusPolicy(Qt::NoFocus);
    scrollView->setWidgetResizable(false);
    auto* grid = new PaletteCollectionView(uiStyle_, presenter_, renderer_);
    scrollView->setWidget(grid);
    scrollView->setFocusProxy(grid);
    collectionView_ = grid;
    scrollView_ = scrollView;
  }
  return *scrollView_;
}

PaletteCollectionView& PaletteCollectionViewController::collectionView() {
  view();
  return *collectionView_;
}

}  // namespace plexa_app
