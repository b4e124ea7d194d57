#pragma once

// The core before Qt: Qt's keyword macros would break its declarations.
#include "plexa_core/presenters/palette/PaletteChooserPresenter.h"
#include "reactive/Disposable.h"

#include <QLabel>
#include <QMargins>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "plexa_app/version/UIStyle.h"

namespace plexa_app {

class PaletteChooserItemView;

// The chooser's grid: one row of items per section under the section's header, left-aligned,
// below the style's top inset.
class PaletteChooserCollectionViewLayout {
 public:
  static constexpr int topContentInsetForModernStyle = 20;
  static constexpr int topContentInsetForLegacyStyle = 17;
  static constexpr QMargins sectionInset{18, 8, 18, 8};
  static constexpr int headerHeight = 46;
  static constexpr int minimumItemSpacing = 1;

  static int topContentInset(UIStyle style);
  // The card with its shadow margins and two title lines.
  static QSize itemSize();
  // The collection's size for the item count of each section; 0 × 0 for none.
  static QSize size(std::span<const std::int64_t> sectionItemCounts, UIStyle style);

  PaletteChooserCollectionViewLayout(std::vector<std::int64_t> sectionItemCounts, UIStyle style);

  QRect headerFrame(std::int64_t section) const;
  QRect itemFrame(const plexa_core::PaletteChooserIndexPath& indexPath) const;
  std::optional<plexa_core::PaletteChooserIndexPath> indexPathAt(QPoint point) const;
  const std::vector<std::int64_t>& sectionItemCounts() const { return sectionItemCounts_; }
  UIStyle style() const { return style_; }

 private:
  int sectionTop(std::int64_t section) const;

  std::vector<std::int64_t> sectionItemCounts_;
  UIStyle style_;
};

// A section's title, bold, its baseline on the header's bottom.
class PaletteChooserHeaderView final : public QLabel {
 public:
  static constexpr int horizontalPadding = 32;
  static constexpr int labelFontSize = 22;

  explicit PaletteChooserHeaderView(QWidget* parent = nullptr);
  void configure(plexa_core::PaletteChooserSection section);
};

// The item Up or Down selects in the chooser's grid, where each section is a row: the same
// column (or the last one) of the nearest row with items above or below; none at the edge.
// Without a selection, Down takes the first item and Up the last.
std::optional<plexa_core::PaletteChooserIndexPath> verticalNeighbour(
    std::span<const std::int64_t> sectionItemCounts, std::optional<plexa_core::PaletteChooserIndexPath> selected,
    bool down);

// Starts moving the view's window with the pointer, as its title bar would; false when the
// platform cannot.
bool movesWindowOnBackgroundPress(QWidget& view);

// The chooser's sections of cards. It shows the presenter's content and selection only: a press
// on a card selects it, a double-click's second release, Return and keypad Enter confirm, Left
// and Right step through all items in order, Up and Down from row to row. A press beside the
// cards moves the window.
class PaletteChooserCollectionView final : public QWidget {
 public:
  PaletteChooserCollectionView(UIStyle uiStyle, std::shared_ptr<plexa_core::PaletteChooserPresenter> presenter,
                               QWidget* parent = nullptr);
  ~PaletteChooserCollectionView() override;

  const PaletteChooserCollectionViewLayout& layout() const { return layout_; }
  PaletteChooserItemView* itemView(const plexa_core::PaletteChooserIndexPath& indexPath) const;
  PaletteChooserHeaderView* headerView(std::int64_t section) const;

  QSize sizeHint() const override;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void makeItemViews();

  std::shared_ptr<plexa_core::PaletteChooserPresenter> presenter_;
  PaletteChooserCollectionViewLayout layout_;
  std::vector<PaletteChooserHeaderView*> headerViews_;
  std::vector<std::vector<PaletteChooserItemView*>> itemViews_;
  bool secondClickPressed_ = false;
};

}  // namespace plexa_app
