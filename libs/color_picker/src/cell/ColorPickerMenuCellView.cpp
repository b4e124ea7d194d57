#include "color_picker/cell/ColorPickerMenuCellView.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include "panewerk/views/ViewHelpers.h"
#include "reactive/Scheduler.h"

namespace color_picker {

ColorPickerMenuCellSwatchView::ColorPickerMenuCellSwatchView(ColorPickerSwatchColorSet colorSet, QWidget* parent)
    : QWidget(parent), colorSet_(std::move(colorSet)) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

ColorPickerMenuCellSwatchView::~ColorPickerMenuCellSwatchView() = default;

void ColorPickerMenuCellSwatchView::paintEvent(QPaintEvent*) {
  if (!renderer_) renderer_ = std::make_unique<ColorPickerSwatchRenderer>(ColorPickerSwatchBezelConfiguration::menuCell());
  QPainter painter(this);
  renderer_->drawSwatch(colorSet_, QRectF(rect()), painter, palette());
}

ColorPickerMenuCellCheckmarkView::ColorPickerMenuCellCheckmarkView(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFixedSize(diameter, diameter);
}

void ColorPickerMenuCellCheckmarkView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor::fromRgbF(0, 0, 0, 0.5));
  painter.drawEllipse(QRectF(0, 0, diameter, diameter));
  QPainterPath tick;
  tick.moveTo(3.8, 7.2);
  tick.lineTo(6.0, 9.5);
  tick.lineTo(10.2, 4.6);
  QPen pen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(tick);
}

ColorPickerMenuCellView::ColorPickerMenuCellView(ColorPickerSwatchColorSet colorSet, QWidget* parent)
    : QWidget(parent), colorSet_(std::move(colorSet)) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFixedSize(cellSize);
  swatchView_ = new ColorPickerMenuCellSwatchView(colorSet_, this);
  panewerk::embedSubview(*this, *swatchView_, (cellSize.width() - ColorPickerMenuCellSwatchView::swatchSize.width()) / 2.0);
}

void ColorPickerMenuCellView::setSelected(bool selected) {
  if (selected == isSelected_) return;
  isSelected_ = selected;
  if (selected && checkmarkView_ == nullptr) {
    checkmarkView_ = new ColorPickerMenuCellCheckmarkView;
    panewerk::centerSubview(*this, *checkmarkView_);
  }
  if (checkmarkView_ != nullptr) checkmarkView_->setHidden(!selected);
}

bool ColorPickerMenuCellView::isCheckmarkShown() const {
  return checkmarkView_ != nullptr && !checkmarkView_->isHidden();
}

void ColorPickerMenuCellView::setHighlighted(bool highlighted) {
  if (highlighted == isHighlighted_) return;
  isHighlighted_ = highlighted;
  showHighlight(highlighted);
}

void ColorPickerMenuCellView::showHighlight(bool shown) {
  if (shown == highlightShown_) return;
  highlightShown_ = shown;
  update();
}

void ColorPickerMenuCellView::flashHighlight(std::function<void()> completion) {
  showHighlight(false);
  QPointer<ColorPickerMenuCellView> cell(this);
  reactive::mainQueueScheduler()->schedule(reactive::DateScheduler::Interval(flashDurationSeconds),
                                           [cell, completion = std::move(completion)]() mutable {
                                             if (cell) cell->showHighlight(cell->isHighlighted_);
                                             reactive::mainQueueScheduler()->schedule(std::move(completion));
                                           });
}

void ColorPickerMenuCellView::paintEvent(QPaintEvent*) {
  if (!highlightShown_) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(palette().color(QPalette::Highlight));
  painter.drawRoundedRect(QRectF(rect()), highlightCornerRadius, highlightCornerRadius);
}

}  // namespace color_picker
