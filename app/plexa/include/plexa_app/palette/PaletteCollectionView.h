#pragma once

// The palette popover's grid of type cards: the layout with the size computations that the
// popover, the palette editor and the palette chooser size themselves by, the grid itself with
// its keyboard selection, confirmation and context menu, and the controller that puts it into a
// scroll area of a fixed height. The content is built once; only the selection changes. Main
// thread only.

// The core before Qt: Qt's keyword macros would break its declarations.
#include "plexa_core/presenters/palette/PaletteCollectionViewPresenter.h"
#include "reactive/Disposable.h"
#include "reactive/Property.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <QMarginsF>
#include <QPointer>
#include <QRectF>
#include <QWidget>

#include "plexa_app/version/UIStyle.h"

class QMenu;
class QScrollArea;
class QStyle;

namespace vellox_qt {
class QtRenderer;
}

namespace plexa_app {

class PaletteItemView;

// Fixed-size cells in rows, left to right, inside a section inset.
class PaletteCollectionViewLayout {
 public:
  enum class SectionInsetKind { narrow, regular };
  // `halfLastRow` shows only the upper half of the last row's cards, with no bottom inset, which
  // tells that the list scrolls.
  enum class HeightComputationMode { fullRows, halfLastRow };

  static constexpr qreal minimumItemSpacing = 0;
  static constexpr QMarginsF narrowSectionInset{4, 4, 4, 4};
  static constexpr QMarginsF regularSectionInset{8, 8, 8, 8};
  static QMarginsF sectionInset(SectionInsetKind kind);

  // The width a vertical scroll bar of `style` takes beside the content: none for scroll bars
  // that show over the content only while scrolling.
  static qreal verticalScrollerWidth(const QStyle& style);

  // 0 for fewer than one column; `scrollerWidth` is added when scrollable.
  static qreal width(std::int64_t numberOfColumns, SectionInsetKind sectionInsetKind, qreal scrollerWidth,
                     bool isScrollable);
  // 0 for fewer than one column or row.
  static qreal height(std::int64_t numberOfColumns, std::int64_t numberOfRows, bool showsTitles,
                      SectionInsetKind sectionInsetKind, HeightComputationMode computationMode);
  // The frame of item `index` in a grid of that many columns.
  static QRectF itemFrame(std::int64_t index, std::int64_t numberOfColumns, bool showsTitles,
                          SectionInsetKind sectionInsetKind);

  // Whether the key is one of the four arrows, which move the keyboard selection.
  static bool movesSelection(int key);
  // The item an arrow key moves the selection to from `current` (none: nothing selected):
  // Left and Right the previous and next item across rows (swapped right to left), from nothing
  // the last or the first; Up and Down a row, from nothing the first. None for other keys and
  // where the step leaves the grid.
  static std::optional<std::int64_t> itemForArrowKey(int key, std::optional<std::int64_t> current,
                                                     std::int64_t numberOfItems, std::int64_t numberOfColumns,
                                                     bool rightToLeft);
};

// The grid: one item view per item of the presenter's content, one selection that follows the
// presenter's and cannot be emptied. Left and Right step to the previous and next item across
// rows, Up and Down by a row; Return and Enter confirm; a right click on the selected card shows
// its menu of type commands.
class PaletteCollectionView final : public QWidget {
 public:
  static constexpr std::int64_t numberOfColumns = 4;

  PaletteCollectionView(UIStyle uiStyle, std::shared_ptr<plexa_core::PaletteCollectionViewPresenter> presenter,
                        std::shared_ptr<vellox_qt::QtRenderer> renderer, QWidget* parent = nullptr);
  ~PaletteCollectionView() override;

  const std::shared_ptr<plexa_core::PaletteCollectionViewPresenter>& presenter() const { return presenter_; }
  std::int64_t numberOfItems() const { return static_cast<std::int64_t>(itemViews_.size()); }
  PaletteItemView* itemView(std::int64_t index) const;
  // Whether the grid has the keyboard focus.
  reactive::Property<bool> isFirstResponderProperty() const { return isFirstResponder_; }

  // The menu for a right click at a global position: none without a selected item or away from
  // its card. The caller owns the menu.
  QMenu* makeContextMenu(QPoint globalPosition);

  void editSelectedType() { presenter_->editSelectedType(); }
  void duplicateSelectedType() { presenter_->duplicateSelectedType(); }
  void showSelectedTypeInPaletteEditor() { presenter_->showSelectedTypeInPaletteEditor(); }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void selectionDidChange(std::optional<std::int64_t> index);

  UIStyle uiStyle_;
  std::shared_ptr<plexa_core::PaletteCollectionViewPresenter> presenter_;
  std::vector<PaletteItemView*> itemViews_;
  reactive::MutableProperty<bool> isFirstResponder_{false};
  std::optional<reactive::ScopedDisposable> selectionObservation_;
};

// Puts the grid into a scroll area of the given height, with a vertical scroll bar only when
// the content is taller.
class PaletteCollectionViewController {
 public:
  PaletteCollectionViewController(UIStyle uiStyle, std::shared_ptr<plexa_core::PaletteCollectionViewPresenter> presenter,
                                  std::shared_ptr<vellox_qt::QtRenderer> renderer, qreal height, bool isScrollable);
  ~PaletteCollectionViewController();
  PaletteCollectionViewController(const PaletteCollectionViewController&) = delete;
  PaletteCollectionViewController& operator=(const PaletteCollectionViewController&) = delete;

  // Made on first use; deleted with the widget that takes it (or with this controller when
  // none did).
  QScrollArea& view();
  PaletteCollectionView& collectionView();
  qreal height() const { return height_; }
  bool isScrollable() const { return isScrollable_; }

 private:
  UIStyle uiStyle_;
  std::shared_ptr<plexa_core::PaletteCollectionViewPresenter> presenter_;
  std::shared_ptr<vellox_qt::QtRenderer> renderer_;
  qreal height_;
  bool isScrollable_;
  QPointer<QScrollArea> scrollView_;
  QPointer<PaletteCollectionView> collectionView_;
};

}  // namespace plexa_app
