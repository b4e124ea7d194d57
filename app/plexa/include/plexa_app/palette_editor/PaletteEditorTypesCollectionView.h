#pragma once

// The palette editor's grid of type cards: the open tab's types in palette order, four columns
// at the regular insets (as many as the width holds), re-flowed on resize, inside a scroll area
// whose minimum size shows four columns and three and a half rows.
//
// The presenter owns the content and the selection. New content applies as a difference by type:
// kept types keep their item and its drawn card, moved ones move, new ones get a new item; a tab
// switch replaces every item. Selection gestures report the whole selection to the presenter:
// a click selects one type, Ctrl+click toggles one, Shift+click extends from the last one
// clicked, a band dragged from empty space selects what it touches, the arrow keys step. The
// presenter's selection comes back a turn later, is shown and scrolled into view.
//
// A press on a card that moves past the drag distance drags the selection (a card not yet
// selected is selected first) to another place in the grid: a bar shows where the types will
// land, and the drop moves them there in one undoable step. Only this grid's own drags are
// taken. While the grid has the focus it answers the Edit menu's Delete. Main thread only.

// The core before Qt: Qt's keyword macros would break its declarations.
#include "plexa_core/presenters/palette_editor/PaletteEditorTypesCollectionViewPresenter.h"
#include "plexa_app/palette_editor/PaletteEditorDragReorder.h"
#include "reactive/Disposable.h"
#include "reactive/Property.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include <QPoint>
#include <QPointer>
#include <QWidget>

#include "plexa_app/routing/CommandRouter.h"
#include "plexa_app/version/UIStyle.h"

class QDrag;
class QDropEvent;
class QRubberBand;
class QScrollArea;

namespace vellox_qt {
class QtRenderer;
}

namespace plexa_app {

class PaletteEditorTypesDropIndicator;
class PaletteEditorTypesItemView;

class PaletteEditorTypesCollectionView final : public QWidget, public CommandTarget {
 public:
  static constexpr std::int64_t minimumNumberOfColumns = 4;

  // Runs a reorder drag to its end with the actions it offers and answers what the drop did. The
  // application's runs `QDrag::exec`; tests play the drop side themselves.
  using DragRunner = std::function<Qt::DropAction(QDrag& drag, Qt::DropActions actions)>;
  // Where a drag came from. Qt tells it only while `QDrag::exec` runs; tests that send drag
  // events of their own say it here.
  using DragSourceLookup = std::function<const QObject*(const QDropEvent& event)>;

  PaletteEditorTypesCollectionView(UIStyle uiStyle,
                                   std::shared_ptr<plexa_core::PaletteEditorTypesCollectionViewPresenter> presenter,
                                   std::shared_ptr<vellox_qt::QtRenderer> renderer, QWidget* parent = nullptr);
  ~PaletteEditorTypesCollectionView() override;

  const std::shared_ptr<plexa_core::PaletteEditorTypesCollectionViewPresenter>& presenter() const { return presenter_; }
  std::int64_t numberOfItems() const { return static_cast<std::int64_t>(itemViews_.size()); }
  PaletteEditorTypesItemView* itemView(std::int64_t index) const;
  // Columns for the current width: as many 80-point cells as fit, at least one.
  std::int64_t numberOfColumns() const { return numberOfColumns_; }
  // The selection shown: the presenter's, as it last came back.
  const plexa_core::PaletteEditorIndexSet& selectionIndices() const { return shownSelection_; }

  reactive::Property<bool> isFirstResponderProperty() const { return isFirstResponder_; }
  reactive::Property<bool> isKeyWindowProperty() const { return isKeyWindow_; }

  // A new content of the presenter, applied as a difference unless it comes from a tab switch.
  void applyContent(const plexa_core::PaletteEditorTypesContentUpdate& update);
  // Shows the presenter's selection and scrolls it into view.
  void showSelection(const plexa_core::PaletteEditorIndexSet& indices);

  // The item under a point of this widget: its card or its title, not the margin around them.
  std::optional<std::int64_t> itemAt(QPoint point) const;

  // An empty runner or lookup restores the application's.
  void setDragRunner(DragRunner runner);
  void setDragSourceLookup(DragSourceLookup lookup);
  // The bar that shows where dragged types land: visible only while a drag of them is over the grid.
  PaletteEditorTypesDropIndicator& dropIndicator();

  // The Edit menu's Delete, retitled by what the selection holds.
  bool answersCommand(const std::string& name) const override;
  void performCommand(const Command& command) override;
  bool validateCommand(const Command& command, QAction& action) override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  // Follows the window's activation.
  bool event(QEvent* event) override;

 private:
  // A press on an item, until its release or the drag it starts.
  struct ItemPress {
    std::int64_t index = 0;
    QPoint origin;
    plexa_core::PaletteEditorIndexSet highlighted;
    plexa_core::PaletteEditorIndexSet selectionOnRelease;
  };
  // A band dragged from empty space.
  struct BandDrag {
    QPoint origin;
    plexa_core::PaletteEditorIndexSet baseSelection;
    plexa_core::PaletteEditorIndexSet reported;
  };

  void layOutItems();
  void reportSelection(plexa_core::PaletteEditorIndexSet indices);
  void startDrag(ItemPress press);
  // Whether a drag is one of this grid's reorder drags.
  bool takesDrag(const QDropEvent& event) const;
  PaletteEditorTypesDropTarget dropTargetAt(QPointF point);
  PaletteEditorTypesItemView* makeItemView(std::int64_t index);

  UIStyle uiStyle_;
  std::shared_ptr<plexa_core::PaletteEditorTypesCollectionViewPresenter> presenter_;
  std::shared_ptr<vellox_qt::QtRenderer> renderer_;
  std::vector<PaletteEditorTypesItemView*> itemViews_;
  std::unordered_map<plexa_model::ObjectTypeIdentifier, PaletteEditorTypesItemView*> itemViewsByType_;
  std::int64_t numberOfColumns_ = minimumNumberOfColumns;
  plexa_core::PaletteEditorIndexSet shownSelection_;
  std::optional<std::int64_t> anchorIndex_;
  std::optional<ItemPress> itemPress_;
  std::optional<BandDrag> bandDrag_;
  QRubberBand* rubberBand_ = nullptr;
  // Measured by each layout pass.
  PaletteEditorTypesDropTargetResolver dropTargetResolver_;
  PaletteEditorTypesDropIndicator* dropIndicator_ = nullptr;
  DragRunner dragRunner_;
  DragSourceLookup dragSourceLookup_;
  reactive::MutableProperty<bool> isFirstResponder_{false};
  reactive::MutableProperty<bool> isKeyWindow_{false};
};

// The grid in its scroll area, with the presenter's content and selection observed for as long
// as the controller lives.
class PaletteEditorTypesCollectionViewController {
 public:
  PaletteEditorTypesCollectionViewController(
      UIStyle uiStyle, std::shared_ptr<plexa_core::PaletteEditorTypesCollectionViewPresenter> presenter,
      std::shared_ptr<vellox_qt::QtRenderer> renderer);
  ~PaletteEditorTypesCollectionViewController();
  PaletteEditorTypesCollectionViewController(const PaletteEditorTypesCollectionViewController&) = delete;
  PaletteEditorTypesCollectionViewController& operator=(const PaletteEditorTypesCollectionViewController&) = delete;

  // Made on first use, with the observations; deleted with the widget that takes it.
  QScrollArea& view();
  PaletteEditorTypesCollectionView& collectionView();

  // The scroll area's minimum size in its style: four columns of cells with a scroll bar beside
  // them, and four rows of which the last shows half.
  static QSize minimumScrollViewSize(const QStyle& style);

 private:
  UIStyle uiStyle_;
  std::shared_ptr<plexa_core::PaletteEditorTypesCollectionViewPresenter> presenter_;
  std::shared_ptr<vellox_qt::QtRenderer> renderer_;
  QPointer<QScrollArea> scrollView_;
  QPointer<PaletteEditorTypesCollectionView> collectionView_;
  reactive::CompositeDisposable observations_;
};

}  // namespace plexa_app
