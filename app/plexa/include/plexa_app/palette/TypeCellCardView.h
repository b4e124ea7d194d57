#pragma once

// The card of a type cell: one element or relationship type drawn as a small rounded card with
// two soft shadows, a selection ring that follows the selection and the keyboard focus, a press
// overlay and, in a dark appearance, a hairline border. The cell does not know what it draws:
// its owner hands it a drawing closure for the card's content.
//
// The content is drawn into a pixmap at the screen's pixel ratio when the card is marked (a new
// closure, new states, a new size or ratio), not on every repaint; the shadows are blurred once
// per style, pixel ratio and appearance for the whole process. Main thread only.

#include <functional>
#include <optional>

#include "plexa_app/version/UIStyle.h"

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QRectF>
#include <QWidget>

class QPainter;

namespace plexa_app {

enum class TypeCellHighlightState { none, selected, pressed };
enum class TypeCellFocusState { active, inactive };

// Lengths in points.
struct TypeCellCardViewDimensions {
  qreal cardSize = 64;
  qreal modernCornerRadius = 10;
  qreal legacyCornerRadius = 6;
  // Room around the card for the shadows and the selection ring.
  qreal cardMargin = 8;
  qreal outerBorderWidth = 0.5;
  qreal selectionOutlineWidth = 3;

  // The card view's side: 80.
  qreal viewSize() const { return cardSize + 2 * cardMargin; }
  // The card inside the view: (8, 8, 64, 64).
  QRectF cardRect() const { return QRectF(cardMargin, cardMargin, cardSize, cardSize); }
  qreal cornerRadius(UIStyle style) const { return style == UIStyle::modern ? modernCornerRadius : legacyCornerRadius; }
};

// One of the card's shadows: its vertical offset (downwards), blur radius and the black of each
// appearance.
struct TypeCellCardViewShadowDescriptor {
  qreal offset;
  qreal blur;
  QColor lightColor;
  QColor darkColor;
};

class TypeCellCardView final : public QWidget {
 public:
  // Draws the card's content into the rectangle (64 × 64 at the origin).
  using ContentRenderClosure = std::function<void(QPainter&, const QRectF&)>;

  static const TypeCellCardViewDimensions dimensions;
  static const TypeCellCardViewShadowDescriptor& firstShadowDescriptor();
  static const TypeCellCardViewShadowDescriptor& secondShadowDescriptor();
  static QColor outerBorderColor();
  static QColor pressOverlayColor();
  // The ring of a selected cell whose owner has no focus.
  static QColor selectionInactiveColor(UIStyle style, bool dark);
  // The ring of a selected cell whose owner has the focus: the accent at 80 % alpha.
  static QColor selectionActiveColor(const QPalette& palette);
  // Both shadows, made once per style, pixel ratio and appearance.
  static const QImage& shadowImage(UIStyle style, qreal devicePixelRatio, bool dark);

  explicit TypeCellCardView(UIStyle uiStyle, QWidget* parent = nullptr);

  UIStyle uiStyle() const { return uiStyle_; }
  const ContentRenderClosure& contentRenderClosure() const { return contentRenderClosure_; }
  void setContentRenderClosure(ContentRenderClosure closure);
  TypeCellHighlightState highlightState() const { return highlightState_; }
  void setHighlightState(TypeCellHighlightState state);
  TypeCellFocusState focusState() const { return focusState_; }
  void setFocusState(TypeCellFocusState state);

  QSize sizeHint() const override;
  // Whether a point in the view's coordinates lies on the card (its margin does not count).
  bool hitsCard(QPointF point) const;

  // The ring's colour as painted now; none when no ring shows.
  std::optional<QColor> selectionOutlineColor() const;
  bool showsPressOverlay() const { return highlightState_ == TypeCellHighlightState::pressed; }
  bool showsOuterBorder() const;
  // How many times the content has been drawn (a test hook).
  int contentDrawCount() const { return contentDrawCount_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // The content pixmap is drawn again at the next paint.
  void markContent();
  const QPixmap& contentPixmap(qreal devicePixelRatio);

  UIStyle uiStyle_;
  ContentRenderClosure contentRenderClosure_;
  TypeCellHighlightState highlightState_ = TypeCellHighlightState::none;
  TypeCellFocusState focusState_ = TypeCellFocusState::active;
  QPixmap contentPixmap_;
  bool contentIsCurrent_ = false;
  int contentDrawCount_ = 0;
};

}  // namespace plexa_app
