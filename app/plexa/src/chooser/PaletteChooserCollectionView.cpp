#include "plexa_app/chooser/PaletteChooserCollectionView.h"

#include <QFont>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWindow>

#include <algorithm>
#include <utility>

#include "panewerk/collections/IndexPath.h"
#include "plexa_app/chooser/PaletteChooserItemView.h"
#include "plexa_app/strings/PaletteStrings.h"
#include "streamwerk/windows/WindowObservations.h"
#include "toolwerk/FatalError.h"

namespace plexa_app {

namespace {

std::vector<std::int64_t> chooserSectionItemCounts(const plexa_core::PaletteChooserPresenter& presenter) {
  std::vector<std::int64_t> counts;
  for (const auto& [section, items] : presenter.content()) counts.push_back(static_cast<std::int64_t>(items.size()));
  return counts;
}

}  // namespace

std::optional<plexa_core::PaletteChooserIndexPath> verticalNeighbour(
    std::span<const std::int64_t> sectionItemCounts, std::optional<plexa_core::PaletteChooserIndexPath> selected,
    bool down) {
  const auto sections = static_cast<std::int64_t>(sectionItemCounts.size());
  auto count = [&](std::int64_t section) { return sectionItemCounts[static_cast<std::size_t>(section)]; };
  if (!selected) {
    // Nothing selected: Down takes the first item, Up the last.
    for (std::int64_t index = 0; index < sections; ++index) {
      const std::int64_t section = down ? index : sections - 1 - index;
      if (count(section) > 0) return plexa_core::PaletteChooserIndexPath{section, down ? 0 : count(section) - 1};
    }
    return std::nullopt;
  }
  // Each section is one row: the next row with items, in the same column or its last one.
  for (std::int64_t section = selected->section + (down ? 1 : -1); section >= 0 && section < sections;
       section += down ? 1 : -1)
    if (count(section) > 0) return plexa_core::PaletteChooserIndexPath{section, std::min(selected->item, count(section) - 1)};
  return std::nullopt;
}

bool movesWindowOnBackgroundPress(QWidget& view) {
  QWindow* handle = view.window()->windowHandle();
  return handle != nullptr && handle->startSystemMove();
}

// --- Layout

int PaletteChooserCollectionViewLayout::topContentInset(UIStyle style) {
  return style == UIStyle::modern ? topContentInsetForModernStyle : topContentInsetForLegacyStyle;
}

QSize PaletteChooserCollectionViewLayout::itemSize() {
  const QSize card = PaletteChooserItemCardView::dimensions().alignmentSize();
  return {card.width(), card.height() + PaletteChooserItemView::labelMaximumLines * PaletteChooserItemView::labelLineHeight};
}

QSize PaletteChooserCollectionViewLayout::size(std::span<const std::int64_t> sectionItemCounts, UIStyle style) {
  if (sectionItemCounts.empty()) return {0, 0};
  const std::int64_t widest = *std::ranges::max_element(sectionItemCounts);
  if (widest <= 0) return {0, 0};
  const auto sections = static_cast<std::int64_t>(sectionItemCounts.size());
  const QSize item = itemSize();
  const std::int64_t width =
      widest * item.width() + sectionInset.left() + sectionInset.right() + minimumItemSpacing * (widest - 1);
  const std::int64_t height = sections * item.height() + sections * (sectionInset.top() + sectionInset.bottom()) +
                              sections * headerHeight + topContentInset(style);
  return {static_cast<int>(width), static_cast<int>(height)};
}

PaletteChooserCollectionViewLayout::PaletteChooserCollectionViewLayout(std::vector<std::int64_t> sectionItemCounts,
                                                                       UIStyle style)
    : sectionItemCounts_(std::move(sectionItemCounts)), style_(style) {}

int PaletteChooserCollectionViewLayout::sectionTop(std::int64_t section) const {
  const int sectionHeight = headerHeight + sectionInset.top() + itemSize().height() + sectionInset.bottom();
  return topContentInset(style_) + static_cast<int>(section) * sectionHeight;
}

QRect PaletteChooserCollectionViewLayout::headerFrame(std::int64_t section) const {
  return {0, sectionTop(section), size(sectionItemCounts_, style_).width(), headerHeight};
}

QRect PaletteChooserCollectionViewLayout::itemFrame(const plexa_core::PaletteChooserIndexPath& indexPath) const {
  const QSize item = itemSize();
  const int left = sectionInset.left() + static_cast<int>(indexPath.item) * (item.width() + minimumItemSpacing);
  return {QPoint(left, sectionTop(indexPath.section) + headerHeight + sectionInset.top()), item};
}

std::optional<plexa_core::PaletteChooserIndexPath> PaletteChooserCollectionViewLayout::indexPathAt(QPoint point) const {
  for (std::int64_t section = 0; section < static_cast<std::int64_t>(sectionItemCounts_.size()); ++section)
    for (std::int64_t item = 0; item < sectionItemCounts_[static_cast<std::size_t>(section)]; ++item)
      if (itemFrame({section, item}).contains(point)) return plexa_core::PaletteChooserIndexPath{section, item};
  return std::nullopt;
}

// --- Header

PaletteChooserHeaderView::PaletteChooserHeaderView(QWidget* parent) : QLabel(parent) {
  setAlignment(Qt::AlignLeft | Qt::AlignBottom);
  setContentsMargins(horizontalPadding, 0, horizontalPadding, 0);
  setTextFormat(Qt::PlainText);
  QFont font;
  font.setPixelSize(labelFontSize);
  font.setBold(true);
  font.setLetterSpacing(QFont::AbsoluteSpacing, -0.26);
  setFont(font);
}

void PaletteChooserHeaderView::configure(plexa_core::PaletteChooserSection section) {
  setText(QString::fromStdString(localizedString(section)));
}

// --- Collection

PaletteChooserCollectionView::PaletteChooserCollectionView(
    UIStyle uiStyle, std::shared_ptr<plexa_core::PaletteChooserPresenter> presenter, QWidget* parent)
    : QWidget(parent), presenter_(std::move(presenter)), layout_(chooserSectionItemCounts(*presenter_), uiStyle) {
  setFocusPolicy(Qt::StrongFocus);
  setFixedSize(sizeHint());
  makeItemViews();
  presenter_->wantsFocusCollectionViewCallback = [self = QPointer<PaletteChooserCollectionView>(this)] {
    if (self && self->window() != self.data()) self->setFocus(Qt::OtherFocusReason);
  };
}

PaletteChooserCollectionView::~PaletteChooserCollectionView() { presenter_->wantsFocusCollectionViewCallback = {}; }

QSize PaletteChooserCollectionView::sizeHint() const {
  return PaletteChooserCollectionViewLayout::size(layout_.sectionItemCounts(), layout_.style());
}

void PaletteChooserCollectionView::makeItemViews() {
  if (window() == this)
    toolwerk::fatalError("The palette chooser collection view has to be installed in a window when creating items");
  reactive::Property<bool> isKey = streamwerk::isKey(*window());
  std::int64_t section = 0;
  for (const auto& [sectionValue, items] : presenter_->content()) {
    auto* header = new PaletteChooserHeaderView(this);
    header->configure(sectionValue);
    header->setGeometry(layout_.headerFrame(section));
    headerViews_.push_back(header);
    std::vector<PaletteChooserItemView*> row;
    for (std::int64_t item = 0; item < static_cast<std::int64_t>(items.size()); ++item) {
      const plexa_core::PaletteChooserIndexPath path{section, item};
      auto* view = new PaletteChooserItemView(presenter_->presenterForItem(path), isKey, this);
      view->setGeometry(layout_.itemFrame(path));
      row.push_back(view);
    }
    itemViews_.push_back(std::move(row));
    ++section;
  }
}

PaletteChooserItemView* PaletteChooserCollectionView::itemView(const plexa_core::PaletteChooserIndexPath& path) const {
  if (path.section < 0 || path.section >= static_cast<std::int64_t>(itemViews_.size())) return nullptr;
  const auto& row = itemViews_[static_cast<std::size_t>(path.section)];
  if (path.item < 0 || path.item >= static_cast<std::int64_t>(row.size())) return nullptr;
  return row[static_cast<std::size_t>(path.item)];
}

PaletteChooserHeaderView* PaletteChooserCollectionView::headerView(std::int64_t section) const {
  if (section < 0 || section >= static_cast<std::int64_t>(headerViews_.size())) return nullptr;
  return headerViews_[static_cast<std::size_t>(section)];
}

void PaletteChooserCollectionView::mousePressEvent(QMouseEvent* event) {
  setFocus(Qt::MouseFocusReason);
  secondClickPressed_ = false;
  if (event->button() == Qt::LeftButton) {
    if (std::optional<plexa_core::PaletteChooserIndexPath> path = layout_.indexPathAt(event->position().toPoint())) {
      presenter_->selectItem(*path);
      event->accept();
      return;
    }
  }
  // Beside the cards: the selection can't be emptied, so nothing changes; the background moves
  // the window, as the window's title bar does.
  if (event->button() == Qt::LeftButton && movesWindowOnBackgroundPress(*this)) {
    event->accept();
    return;
  }
  QWidget::mousePressEvent(event);
}

void PaletteChooserCollectionView::mouseDoubleClickEvent(QMouseEvent* event) {
  secondClickPressed_ = event->button() == Qt::LeftButton;
  event->accept();
}

void PaletteChooserCollectionView::mouseReleaseEvent(QMouseEvent* event) {
  if (std::exchange(secondClickPressed_, false) && event->button() == Qt::LeftButton) {
    event->accept();
    presenter_->confirm();
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

void PaletteChooserCollectionView::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      event->accept();
      presenter_->confirm();
      return;
    case Qt::Key_Left:
    case Qt::Key_Right: {
      if (event->modifiers() & ~Qt::KeypadModifier) break;
      const std::vector<std::int64_t>& counts = layout_.sectionItemCounts();
      std::optional<panewerk::IndexPath> next;
      if (std::optional<plexa_core::PaletteChooserIndexPath> selected = presenter_->indexPathOfSelectedItem()) {
        const panewerk::IndexPath current{selected->section, selected->item};
        next = event->key() == Qt::Key_Right ? panewerk::indexPathAfter(counts, current)
                                             : panewerk::indexPathBefore(counts, current);
      } else {
        next = event->key() == Qt::Key_Right ? panewerk::firstIndexPath(counts) : panewerk::lastIndexPath(counts);
      }
      event->accept();
      if (next) presenter_->selectItem({next->section, next->item});
      return;
    }
    case Qt::Key_Up:
    case Qt::Key_Down: {
      if (event->modifiers() & ~Qt::KeypadModifier) break;
      event->accept();
      if (std::optional<plexa_core::PaletteChooserIndexPath> next =
              verticalNeighbour(layout_.sectionItemCounts(), presenter_->indexPathOfSelectedItem(),
                                event->key() == Qt::Key_Down))
        presenter_->selectItem(*next);
      return;
    }
    default: break;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace plexa_app
