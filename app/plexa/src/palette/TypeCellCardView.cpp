#include "plexa_app/palette/TypeCellCardView.h"

#include "panewerk/images/SoftShadowImage.h"
#include "panewerk/keys/Appearance.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>

#include <array>
#include <cmath>
#include <map>
#include <tuple>
#include <utility>

namespace plexa_app {

namespace {

QPainterPath typeCellRoundedRect(const QRectF& rect, qreal radius) {
  QPainterPath path;
  path.addRoundedRect(rect, radius, radius);
  return path;
}

// The band between the card's edge and `width` beyond it, rounded like the card.
QPainterPath typeCellRing(const TypeCellCardViewDimensions& dimensions, UIStyle style, qreal width) {
  const QRectF card = dimensions.cardRect();
  const qreal radius = dimensions.cornerRadius(style);
  return typeCellRoundedRect(card.adjusted(-width, -width, width, width), radius + width)
      .subtracted(typeCellRoundedRect(card, radius));
}

}  // namespace

const TypeCellCardViewDimensions TypeCellCardView::dimensions{};

const TypeCellCardViewShadowDescriptor& TypeCellCardView::firstShadowDescriptor() {
  static const TypeCellCardViewShadowDescriptor descriptor{0, 0.5, QColor::fromRgbF(0, 0, 0, 0.15F),
                                                           QColor::fromRgbF(0, 0, 0, 0.2F)};
  return descriptor;
}

const TypeCellCardViewShadowDescriptor& TypeCellCardView::secondShadowDescriptor() {
  static const TypeCellCardViewShadowDescriptor descriptor{0.5, 1.0, QColor::fromRgbF(0, 0, 0, 0.2F),
                                                           QColor::fromRgbF(0, 0, 0, 0.4F)};
  return descriptor;
}

QColor TypeCellCardView::outerBorderColor() { return QColor::fromRgbF(0, 0, 0, 0.3F); }
QColor TypeCellCardView::pressOverlayColor() { return QColor::fromRgbF(0, 0, 0, 0.3F); }

QColor TypeCellCardView::selectionInactiveColor(UIStyle style, bool dark) {
  // The grey of unemphasized selections (modern), the disabled text's (legacy).
  if (style == UIStyle::modern) return dark ? QColor(70, 70, 70) : QColor(220, 220, 220);
  return dark ? QColor::fromRgbF(1, 1, 1, 0.25F) : QColor::fromRgbF(0, 0, 0, 0.25F);
}

QColor TypeCellCardView::selectionActiveColor(const QPalette& palette) {
  QColor accent = palette.color(QPalette::Active, QPalette::Highlight);
  accent.setAlphaF(0.8F);
  return accent;
}

const QImage& TypeCellCardView::shadowImage(UIStyle style, qreal devicePixelRatio, bool dark) {
  static std::map<std::tuple<UIStyle, long, bool>, QImage> images;
  const std::tuple<UIStyle, long, bool> key{style, std::lround(devicePixelRatio * 1000), dark};
  auto found = images.find(key);
  if (found == images.end()) {
    std::array<panewerk::SoftShadow, 2> shadows;
    std::size_t index = 0;
    for (const TypeCellCardViewShadowDescriptor* descriptor : {&firstShadowDescriptor(), &secondShadowDescriptor()})
      shadows[index++] = {QPointF(0, descriptor->offset), descriptor->blur,
                          (dark ? descriptor->darkColor : descriptor->lightColor).alphaF()};
    const int side = static_cast<int>(dimensions.viewSize());
    found = images
                .emplace(key, panewerk::roundedRectShadowImage(QSize(side, side), dimensions.cardRect(),
                                                               dimensions.cornerRadius(style), shadows, devicePixelRatio))
                .first;
  }
  return found->second;
}

TypeCellCardView::TypeCellCardView(UIStyle uiStyle, QWidget* parent) : QWidget(parent), uiStyle_(uiStyle) {
  // The cell decides what the mouse may do here.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  const int side = static_cast<int>(dimensions.viewSize());
  setFixedSize(side, side);
}

void TypeCellCardView::setContentRenderClosure(ContentRenderClosure closure) {
  contentRenderClosure_ = std::move(closure);
  markContent();
}

void TypeCellCardView::setHighlightState(TypeCellHighlightState state) {
  highlightState_ = state;
  markContent();
}

void TypeCellCardView::setFocusState(TypeCellFocusState state) {
  focusState_ = state;
  markContent();
}

void TypeCellCardView::markContent() {
  contentIsCurrent_ = false;
  update();
}

QSize TypeCellCardView::sizeHint() const {
  const int side = static_cast<int>(dimensions.viewSize());
  return QSize(side, side);
}

bool TypeCellCardView::hitsCard(QPointF point) const { return dimensions.cardRect().contains(point); }

std::optional<QColor> TypeCellCardView::selectionOutlineColor() const {
  if (highlightState_ != TypeCellHighlightState::selected) return std::nullopt;
  if (focusState_ == TypeCellFocusState::inactive)
    return selectionInactiveColor(uiStyle_, panewerk::isDarkAppearance(palette()));
  return selectionActiveColor(palette());
}

bool TypeCellCardView::showsOuterBorder() const { return panewerk::isDarkAppearance(palette()); }

void TypeCellCardView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  markContent();
}

void TypeCellCardView::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Colours follow the appearance at the next paint; the content follows a new screen's ratio.
  if (event->type() == QEvent::PaletteChange) update();
}

const QPixmap& TypeCellCardView::contentPixmap(qreal devicePixelRatio) {
  if (contentIsCurrent_ && contentPixmap_.devicePixelRatio() == devicePixelRatio) return contentPixmap_;
  const QRectF content(0, 0, dimensions.cardSize, dimensions.cardSize);
  contentPixmap_ = QPixmap((content.size() * devicePixelRatio).toSize());
  contentPixmap_.setDevicePixelRatio(devicePixelRatio);
  contentPixmap_.fill(Qt::transparent);
  if (contentRenderClosure_) {
    QPainter painter(&contentPixmap_);
    painter.setRenderHint(QPainter::Antialiasing);
    contentRenderClosure_(painter, content);
    ++contentDrawCount_;
  }
  contentIsCurrent_ = true;
  return contentPixmap_;
}

void TypeCellCardView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const bool dark = panewerk::isDarkAppearance(palette());
  const QRectF card = dimensions.cardRect();
  const qreal radius = dimensions.cornerRadius(uiStyle_);
  const QPainterPath cardPath = typeCellRoundedRect(card, radius);

  if (const std::optional<QColor> ring = selectionOutlineColor())
    painter.fillPath(typeCellRing(dimensions, uiStyle_, dimensions.selectionOutlineWidth), *ring);
  painter.drawImage(QPointF(0, 0), shadowImage(uiStyle_, devicePixelRatioF(), dark));
  if (dark) painter.fillPath(typeCellRing(dimensions, uiStyle_, dimensions.outerBorderWidth), outerBorderColor());

  painter.save();
  painter.setClipPath(cardPath);
  painter.drawPixmap(card.topLeft(), contentPixmap(devicePixelRatioF()));
  if (showsPressOverlay()) painter.fillRect(card, pressOverlayColor());
  painter.restore();
}

}  // namespace plexa_app
