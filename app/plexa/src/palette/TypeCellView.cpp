#include "plexa_app/palette/TypeCellView.h"

#include "panewerk/views/EmbeddingLayout.h"
#include "type_cell_title_label/label/TypeCellTitleLabel.h"

#include <QEvent>
#include <QMouseEvent>

#include <utility>

namespace plexa_app {

qreal TypeCellView::cellHeight(bool showsTitle) {
  const qreal card = TypeCellCardView::dimensions.viewSize();
  return showsTitle ? card - cardTitleOverlap + type_cell_title_label::TypeCellTitleLabel::viewHeight : card;
}

TypeCellView::TypeCellView(UIStyle uiStyle, bool showsTitle, QString placeholderString, QWidget* parent)
    : QWidget(parent),
      uiStyle_(uiStyle),
      showsTitle_(showsTitle),
      placeholderString_(std::move(placeholderString)),
      container_(new QWidget(this)) {
  const int width = static_cast<int>(TypeCellCardView::dimensions.viewSize());
  const int height = static_cast<int>(cellHeight(showsTitle));
  setFixedSize(width, height);
  container_->setGeometry(0, 0, width, height);
  cardView_ = new TypeCellCardView(uiStyle, container_);
  cardView_->move(0, 0);
  if (showsTitle) {
    titleLabel_ = new type_cell_title_label::TypeCellTitleLabel(titleString_, placeholderString_, container_);
    // It reaches up into the card view's margin, 3 points below the visible card.
    titleLabel_->setGeometry(0, width - static_cast<int>(cardTitleOverlap), width,
                             static_cast<int>(type_cell_title_label::TypeCellTitleLabel::viewHeight));
  }
}

TypeCellView::~TypeCellView() = default;

void TypeCellView::setTitleString(std::optional<QString> title) {
  titleString_ = std::move(title);
  if (titleLabel_) titleLabel_->setTitleString(titleString_);
}

void TypeCellView::setShowsIndicator(bool shows) {
  showsIndicator_ = shows;
  if (titleLabel_) titleLabel_->setShowsIndicator(shows);
}

QWidget* TypeCellView::hitTest(QPointF point) const {
  if (isHidden() || !cardView_) return nullptr;
  const QPointF inContainer = point - QPointF(container_->pos());
  if (cardView_->hitsCard(inContainer - QPointF(cardView_->pos()))) return cardView_;
  if (titleLabel_) return titleLabel_->hitTest(inContainer);
  return nullptr;
}

bool TypeCellView::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
      // Taken on the card and the title; elsewhere left to what lies below.
      auto* mouse = static_cast<QMouseEvent*>(event);
      mouse->setAccepted(hitTest(mouse->position()) != nullptr);
      return true;
    }
    default: return QWidget::event(event);
  }
}

std::optional<TypeCellDraggingImageComponent> TypeCellView::makeDraggingImageComponent() const {
  if (!cardView_) return std::nullopt;
  const QRectF frame(cardView_->mapTo(this, QPoint(0, 0)), QSizeF(cardView_->size()));
  // The card alone: a grab would put the window's background behind it as an opaque square.
  const qreal ratio = cardView_->devicePixelRatioF();
  QPixmap image((QSizeF(cardView_->size()) * ratio).toSize());
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::transparent);
  cardView_->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  return TypeCellDraggingImageComponent{QStringLiteral("card"), frame, image};
}

// --- Wrapper

TypeCellReusableWrapperView::TypeCellReusableWrapperView(CellViewFactory makeCellView, QWidget* parent)
    : QWidget(parent), makeCellView_(std::move(makeCellView)) {
  new panewerk::EmbeddingLayout(this);
}

TypeCellReusableWrapperView::~TypeCellReusableWrapperView() = default;

TypeCellView* TypeCellReusableWrapperView::cellViewFor(UIStyle uiStyle, bool showsTitle) {
  if (cellView_ && cellView_->uiStyle() == uiStyle && cellView_->showsTitle() == showsTitle) return cellView_;
  TypeCellView* made = makeCellView_(uiStyle, showsTitle);
  delete cellView_.data();
  cellView_ = made;
  static_cast<panewerk::EmbeddingLayout*>(layout())->embedFilling(made, QMarginsF());
  return made;
}

void TypeCellReusableWrapperView::prepareForReuse() {
  if (cellView_) cellView_->setCardContentRenderClosure({});
}

}  // namespace plexa_app
