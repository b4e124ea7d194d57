#include "type_cell_title_label/label/TypeCellTitleLabel.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QRegion>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

#include "panewerk/views/ViewHelpers.h"

namespace type_cell_title_label {

namespace {

QTextOption typeCellTitleTextOption(bool rightToLeft, QTextOption::WrapMode wrapMode) {
  QTextOption option(Qt::AlignHCenter);
  option.setWrapMode(wrapMode);
  option.setTextDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
  return option;
}

// One line of the title in its own layout, `index` lines down, its baseline at the fixed offset.
std::unique_ptr<QTextLayout> typeCellTitleLine(const QString& text, const QFont& font, bool rightToLeft, qreal left,
                                               qreal width, int index) {
  auto layout = std::make_unique<QTextLayout>(text, font);
  layout->setTextOption(typeCellTitleTextOption(rightToLeft, QTextOption::NoWrap));
  layout->setCacheEnabled(true);
  layout->beginLayout();
  QTextLine line = layout->createLine();
  if (line.isValid()) {
    line.setLineWidth(std::max<qreal>(0, width));
    line.setPosition(QPointF(left, index * TypeCellTitleLabel::lineHeight + TypeCellTitleLabel::baselineOffset - line.ascent()));
  }
  layout->endLayout();
  return layout;
}

}  // namespace

QRectF typeCellIndicatorRect(const QRectF& textStart, bool rightToLeft, qreal insetHeight) {
  // std::round takes halves away from zero.
  const qreal x = rightToLeft ? std::round(textStart.right()) + TypeCellTitleLabel::dotSpacing
                              : std::round(textStart.left()) - TypeCellTitleLabel::dotSpacing - TypeCellTitleLabel::dotSize;
  return QRectF(x, insetHeight + textStart.top(), TypeCellTitleLabel::dotSize, textStart.height());
}

QPointF typeCellIndicatorCenter(const QRectF& indicatorRect) {
  return QPointF(indicatorRect.center().x(), indicatorRect.center().y() + 0.5);
}

QRectF typeCellUnion(const QRectF& a, const QRectF& b) {
  const qreal left = std::min(a.left(), b.left());
  const qreal top = std::min(a.top(), b.top());
  const qreal right = std::max(a.right(), b.right());
  const qreal bottom = std::max(a.bottom(), b.bottom());
  return QRectF(left, top, right - left, bottom - top);
}

TypeCellTitleLabel::TypeCellTitleLabel(std::optional<QString> titleString, QString placeholderString, QWidget* parent)
    : QWidget(parent), titleString_(std::move(titleString)), placeholderString_(std::move(placeholderString)) {
  QFont font = QApplication::font(this);
  font.setPixelSize(static_cast<int>(fontPixelSize));
  setFont(font);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  layOut();
}

TypeCellTitleLabel::~TypeCellTitleLabel() = default;

void TypeCellTitleLabel::setTitleString(std::optional<QString> titleString) {
  titleString_ = std::move(titleString);
  layOut();
}

void TypeCellTitleLabel::setShowsIndicator(bool showsIndicator) {
  showsIndicator_ = showsIndicator;
  layOut();
}

void TypeCellTitleLabel::setShowsDebugOverlay(bool showsDebugOverlay) {
  showsDebugOverlay_ = showsDebugOverlay;
  layOut();
}

QSize TypeCellTitleLabel::sizeHint() const { return QSize(-1, static_cast<int>(viewHeight)); }

QString TypeCellTitleLabel::shownText() const { return titleString_.value_or(placeholderString_); }

void TypeCellTitleLabel::layOutForCurrentSize() const {
  if (laidOutSize_ != size()) const_cast<TypeCellTitleLabel*>(this)->layOut();
}

QString TypeCellTitleLabel::lineText(int index) const {
  layOutForCurrentSize();
  return lines_.at(static_cast<std::size_t>(index))->text();
}

QColor TypeCellTitleLabel::textColor() const {
  return palette().color(titleString_ ? QPalette::WindowText : QPalette::PlaceholderText);
}

QWidget* TypeCellTitleLabel::indicatorView() const { return indicatorView_.data(); }
QWidget* TypeCellTitleLabel::debugOverlayView() const { return debugOverlayView_.data(); }

void TypeCellTitleLabel::layOut() {
  laidOutSize_ = size();
  // The dot and the overlay are made when first needed and kept.
  if (indicatorView_ || showsIndicator_) {
    if (!indicatorView_) indicatorView_ = new TypeCellTitleIndicatorView(this);
    indicatorView_->setVisible(showsIndicator_);
    if (showsIndicator_) indicatorView_->raise();
  }
  if (debugOverlayView_ || showsDebugOverlay_) {
    if (!debugOverlayView_) debugOverlayView_ = new TypeCellTitleDebugOverlayView(this);
    debugOverlayView_->setGeometry(rect());
    debugOverlayView_->setVisible(showsDebugOverlay_);
    if (showsDebugOverlay_) debugOverlayView_->lower();
  }

  const QString text = shownText();
  const bool rightToLeft = text.isRightToLeft();
  const qreal width = this->width();
  const qreal exclusion = showsIndicator_ ? exclusionWidth : 0;
  const qreal firstLeft = lineFragmentPadding + exclusion;
  const qreal firstWidth = width - 2 * firstLeft;
  const qreal fullWidth = width - 2 * lineFragmentPadding;

  // Does the text fit on the first line?
  QTextLayout probe(text, font());
  probe.setTextOption(typeCellTitleTextOption(rightToLeft, QTextOption::WrapAtWordBoundaryOrAnywhere));
  probe.beginLayout();
  QTextLine probeLine = probe.createLine();
  int firstLength = static_cast<int>(text.size());
  if (probeLine.isValid()) {
    probeLine.setLineWidth(std::max<qreal>(0, firstWidth));
    firstLength = probeLine.textLength();
  }
  probe.endLayout();

  lines_.clear();
  if (firstLength >= text.size()) {
    insetHeight_ = (viewHeight - lineHeight) / 2;
    lines_.push_back(typeCellTitleLine(text, font(), rightToLeft, firstLeft, firstWidth, 0));
  } else {
    // Two lines: the rest after the first line's break, cut at its end when it is too long.
    insetHeight_ = 0;
    QString first = text.left(firstLength);
    while (!first.isEmpty() && first.back().isSpace()) first.chop(1);
    QString rest = text.mid(firstLength).trimmed();
    rest = QFontMetricsF(font()).elidedText(rest, Qt::ElideRight, std::max<qreal>(0, fullWidth));
    lines_.push_back(typeCellTitleLine(first, font(), rightToLeft, firstLeft, firstWidth, 0));
    lines_.push_back(typeCellTitleLine(rest, font(), rightToLeft, lineFragmentPadding, fullWidth, 1));
  }

  const QTextLine firstLine = lines_.front()->lineAt(0);
  textStartX_ = firstLine.isValid() ? firstLine.cursorToX(0) : width / 2;
  indicatorRect_.reset();
  if (showsIndicator_)
    indicatorRect_ = typeCellIndicatorRect(QRectF(textStartX_, 0, 0, lineHeight), rightToLeft, insetHeight_);

  std::optional<QRectF> used;
  for (std::size_t index = 0; index < lines_.size(); ++index) {
    const QTextLine line = lines_[index]->lineAt(0);
    if (!line.isValid()) continue;
    const QRectF natural = line.naturalTextRect();
    const QRectF fragment(natural.x(), static_cast<qreal>(index) * lineHeight + insetHeight_, natural.width(), lineHeight);
    used = used ? typeCellUnion(*used, fragment) : fragment;
  }
  QRectF active = QRectF(width / 2, 0, 0, 0);
  if (used) active = typeCellUnion(*used, active);
  if (indicatorRect_) active = typeCellUnion(active, *indicatorRect_);
  activeAreaRect_ = active;

  if (indicatorView_ && indicatorRect_) {
    indicatorView_->resize(indicatorView_->sizeHint());
    panewerk::setCenter(*indicatorView_, typeCellIndicatorCenter(*indicatorRect_));
  }

  if (showsDebugOverlay_) {
    const qreal height = this->height();
    debugOverlayView_->leftPaddingRect = QRectF(0, 0, lineFragmentPadding, height);
    debugOverlayView_->rightPaddingRect = QRectF(width - lineFragmentPadding, 0, lineFragmentPadding, height);
    if (showsIndicator_) {
      debugOverlayView_->leftExclusionRect = QRectF(0, insetHeight_, exclusionWidth, lineHeight);
      debugOverlayView_->rightExclusionRect = QRectF(width - exclusionWidth, insetHeight_, exclusionWidth, lineHeight);
    } else {
      debugOverlayView_->leftExclusionRect.reset();
      debugOverlayView_->rightExclusionRect.reset();
    }
    debugOverlayView_->activeAreaRect = activeAreaRect_;
    debugOverlayView_->indicatorRect = indicatorRect_;
    debugOverlayView_->update();
  }

  // Clicks outside the active area go to what lies behind; the overlay shows the whole label.
  const QRect maskRect = activeAreaRect_.toAlignedRect().intersected(rect());
  if (showsDebugOverlay_ || maskRect.isEmpty())
    clearMask();
  else
    setMask(QRegion(maskRect));
  update();
}

QWidget* TypeCellTitleLabel::hitTest(QPointF pointInParent) const {
  // Hidden by someone, not merely not shown yet.
  for (const QWidget* widget = this; widget != nullptr; widget = widget->parentWidget())
    if (widget->isHidden() && widget->testAttribute(Qt::WA_WState_ExplicitShowHide)) return nullptr;
  layOutForCurrentSize();
  const QPointF point = parentWidget() != nullptr ? pointInParent - QPointF(pos()) : pointInParent;
  return activeAreaRect_.contains(point) ? const_cast<TypeCellTitleLabel*>(this) : nullptr;
}

void TypeCellTitleLabel::paintEvent(QPaintEvent*) {
  layOutForCurrentSize();
  QPainter painter(this);
  painter.setPen(textColor());
  for (const std::unique_ptr<QTextLayout>& line : lines_) line->draw(&painter, QPointF(0, insetHeight_));
}

void TypeCellTitleLabel::resizeEvent(QResizeEvent*) { layOut(); }

void TypeCellTitleLabel::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::FontChange || event->type() == QEvent::LayoutDirectionChange) layOut();
}

TypeCellTitleIndicatorView::TypeCellTitleIndicatorView(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  resize(sizeHint());
}

QColor TypeCellTitleIndicatorView::color() const { return palette().color(QPalette::Highlight); }

void TypeCellTitleIndicatorView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(color());
  painter.drawEllipse(QRectF(0, 0, 5, 5));
}

void TypeCellTitleIndicatorView::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The accent follows the palette (appearance and accent changes arrive as palette changes).
  if (event->type() == QEvent::PaletteChange) update();
}

TypeCellTitleDebugOverlayView::TypeCellTitleDebugOverlayView(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TypeCellTitleDebugOverlayView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(QPen(palette().color(QPalette::Mid), 0.5));
  painter.drawRect(QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25));
  const auto draw = [&painter](const std::optional<QRectF>& area, QColor color) {
    if (!area) return;
    painter.setPen(QPen(color, 0.5));
    QColor fill = color;
    fill.setAlphaF(0.5);
    painter.setBrush(fill);
    painter.drawRect(*area);
  };
  draw(leftPaddingRect, Qt::magenta);
  draw(rightPaddingRect, Qt::magenta);
  draw(leftExclusionRect, Qt::magenta);
  draw(rightExclusionRect, Qt::magenta);
  draw(activeAreaRect, Qt::green);
  draw(indicatorRect, Qt::blue);
}

}  // namespace type_cell_title_label
