#pragma once

// A type cell: the card of one element or relationship type, with the type's title under it when
// asked for, shared by the palette popover and the palette editor's types pane. Only the card and
// the title's active area take the mouse; presses, moves and releases anywhere else are ignored,
// so they reach the collection below. Main thread only.

#include <functional>
#include <optional>

#include "plexa_app/palette/TypeCellCardView.h"
#include "plexa_app/version/UIStyle.h"

#include <QPixmap>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QWidget>

namespace type_cell_title_label {
class TypeCellTitleLabel;
}

namespace plexa_app {

// What a drag shows of a cell: the card as it is painted now, where it lies in the cell.
struct TypeCellDraggingImageComponent {
  QString key;
  QRectF frame;
  QPixmap image;
};

class TypeCellView final : public QWidget {
 public:
  // How far the title label reaches up into the card view's bottom margin.
  static constexpr qreal cardTitleOverlap = 5;
  // 80 without a title, 105 with one.
  static qreal cellHeight(bool showsTitle);

  TypeCellView(UIStyle uiStyle, bool showsTitle, QString placeholderString, QWidget* parent = nullptr);
  ~TypeCellView() override;

  UIStyle uiStyle() const { return uiStyle_; }
  bool showsTitle() const { return showsTitle_; }

  const std::optional<QString>& titleString() const { return titleString_; }
  void setTitleString(std::optional<QString> title);
  bool showsIndicator() const { return showsIndicator_; }
  void setShowsIndicator(bool shows);
  TypeCellHighlightState highlightState() const { return cardView_->highlightState(); }
  void setHighlightState(TypeCellHighlightState state) { cardView_->setHighlightState(state); }
  TypeCellFocusState focusState() const { return cardView_->focusState(); }
  void setFocusState(TypeCellFocusState state) { cardView_->setFocusState(state); }
  void setCardContentRenderClosure(TypeCellCardView::ContentRenderClosure closure) {
    cardView_->setContentRenderClosure(std::move(closure));
  }

  TypeCellCardView* cardView() const { return cardView_; }
  type_cell_title_label::TypeCellTitleLabel* titleLabel() const { return titleLabel_; }

  // The card view or the title label when the point (in the cell's coordinates) lies on the
  // card or in the title's active area; none elsewhere and while the cell is hidden.
  QWidget* hitTest(QPointF point) const;

  // The card as painted now (chrome and content); none once the card is gone.
  std::optional<TypeCellDraggingImageComponent> makeDraggingImageComponent() const;

 protected:
  bool event(QEvent* event) override;

 private:
  UIStyle uiStyle_;
  bool showsTitle_;
  QString placeholderString_;
  std::optional<QString> titleString_;
  bool showsIndicator_ = false;
  QWidget* container_;
  QPointer<TypeCellCardView> cardView_;
  type_cell_title_label::TypeCellTitleLabel* titleLabel_ = nullptr;
};

// The base of a collection item holding a type cell: it makes the cell that fits the style and
// title setting asked for, keeps it while they stay, and replaces it when either changes.
class TypeCellReusableWrapperView : public QWidget {
 public:
  using CellViewFactory = std::function<TypeCellView*(UIStyle uiStyle, bool showsTitle)>;

  explicit TypeCellReusableWrapperView(CellViewFactory makeCellView, QWidget* parent = nullptr);
  ~TypeCellReusableWrapperView() override;

  TypeCellView* cellView() const { return cellView_; }
  // Owners ask every time they configure the item, before setting the cell's properties.
  TypeCellView* cellViewFor(UIStyle uiStyle, bool showsTitle);
  // A recycled cell draws an empty card until it is configured again.
  virtual void prepareForReuse();

 private:
  CellViewFactory makeCellView_;
  QPointer<TypeCellView> cellView_;
};

}  // namespace plexa_app
