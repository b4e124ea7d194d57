#include "plexa_app/chooser/PaletteChooserItemView.h"

#include <QEvent>
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "panewerk/images/SoftShadowImage.h"
#include "panewerk/keys/Appearance.h"
#include "plexa_app/strings/PaletteStrings.h"

namespace plexa_app {

namespace {

using ChooserCardShadow = PaletteChooserItemCardViewShadowDescriptor;

QImage makeChooserShadowImage(double ratio, bool dark) {
  const PaletteChooserItemCardViewDimensions& dimensions = PaletteChooserItemCardView::dimensions();
  std::vector<panewerk::SoftShadow> shadows;
  for (const ChooserCardShadow& shadow : PaletteChooserItemCardView::shadowDescriptors())
    shadows.push_back({shadow.offset, shadow.blur, (dark ? shadow.darkColor : shadow.lightColor).alphaF()});
  return panewerk::roundedRectShadowImage(dimensions.alignmentSize(), QRectF(dimensions.cardRect()), dimensions.cornerRadius,
                                          shadows, ratio);
}

QPainterPath chooserRoundedRect(const QRectF& rect, double radius) {
  QPainterPath path;
  path.addRoundedRect(rect, std::max(0.0, radius), std::max(0.0, radius));
  return path;
}

// A border inside the rectangle, as a layer's border is.
void fillChooserInnerBorder(QPainter& painter, const QRectF& rect, double radius, double width, const QColor& color) {
  QPainterPath ring = chooserRoundedRect(rect, radius);
  ring = ring.subtracted(chooserRoundedRect(rect.adjusted(width, width, -width, -width), radius - width));
  painter.fillPath(ring, color);
}

}  // namespace

PaletteChooserItemCardViewDimensions::PaletteChooserItemCardViewDimensions(
    QSize cardSize, int outerBorderWidth, int innerBorderWidth, int cornerRadius,
    const std::array<PaletteChooserItemCardViewShadowDescriptor, 3>& shadows)
    : cardSize(cardSize),
      outerBorderWidth(outerBorderWidth),
      innerBorderWidth(innerBorderWidth),
      cornerRadius(cornerRadius) {
  for (const ChooserCardShadow& shadow : shadows) {
    const int spread = static_cast<int>(std::ceil(2 * shadow.blur));
    const int top = static_cast<int>(std::ceil(std::max(0.0, -shadow.offset.y()))) + spread;
    const int left = static_cast<int>(std::ceil(std::max(0.0, -shadow.offset.x()))) + spread;
    const int bottom = static_cast<int>(std::ceil(std::max(0.0, shadow.offset.y()))) + spread;
    const int right = static_cast<int>(std::ceil(std::max(0.0, shadow.offset.x()))) + spread;
    shadowInsets = QMargins(std::max(shadowInsets.left(), left), std::max(shadowInsets.top(), top),
                            std::max(shadowInsets.right(), right), std::max(shadowInsets.bottom(), bottom));
  }
}

QSize PaletteChooserItemCardViewDimensions::alignmentSize() const {
  return cardSize.grownBy(shadowInsets);
}

QRect PaletteChooserItemCardViewDimensions::cardRect() const {
  return QRect(QPoint(shadowInsets.left(), shadowInsets.top()), cardSize);
}

PaletteChooserItemCardContentImage contentImage(const plexa_core::PaletteChooserItem& item) {
  using Case = plexa_core::PaletteChooserItem::Case;
  switch (item.caseValue()) {
    case Case::empty: return {QStringLiteral("PaletteChooserEmpty"), 0.5};
    case Case::loadFromDocument: return {QStringLiteral("PaletteChooserImportFromDocument"), 0.5};
    case Case::preset: break;
  }
  switch (item.presetValue().value_or(plexa_model::PalettePreset::universal)) {
    case plexa_model::PalettePreset::universal: return {QStringLiteral("PaletteChooserPresetUniversal"), 1.0};
    case plexa_model::PalettePreset::grayscale: return {QStringLiteral("PaletteChooserPresetGrayscale"), 1.0};
    case plexa_model::PalettePreset::flowchart: return {QStringLiteral("PaletteChooserPresetFlowchart"), 1.0};
  }
  return {QStringLiteral("PaletteChooserPresetUniversal"), 1.0};
}

// --- Card

const std::array<PaletteChooserItemCardViewShadowDescriptor, 3>& PaletteChooserItemCardView::shadowDescriptors() {
  static const std::array<ChooserCardShadow, 3> shadows{
      ChooserCardShadow{{0, 2}, 6, QColor::fromRgbF(0, 0, 0, 0.12F), QColor::fromRgbF(0, 0, 0, 0.3F)},
      ChooserCardShadow{{0, 1}, 2, QColor::fromRgbF(0, 0, 0, 0.1F), QColor::fromRgbF(0, 0, 0, 0.3F)},
      ChooserCardShadow{{0, 0}, 1, QColor::fromRgbF(0, 0, 0, 0.2F), QColor::fromRgbF(0, 0, 0, 1.0F)}};
  return shadows;
}

const PaletteChooserItemCardViewDimensions& PaletteChooserItemCardView::dimensions() {
  static const PaletteChooserItemCardViewDimensions dimensions{QSize(170, 120), 2, 1, 10, shadowDescriptors()};
  return dimensions;
}

QColor PaletteChooserItemCardView::backgroundColor() { return QColor::fromRgbF(0.98F, 0.98F, 0.98F, 1); }
QColor PaletteChooserItemCardView::outerBorderColor() { return QColor::fromRgbF(1, 1, 1, 1); }
QColor PaletteChooserItemCardView::innerBorderColor() { return QColor::fromRgbF(0, 0, 0, 0.05F); }

const QImage& PaletteChooserItemCardView::shadowImage(double devicePixelRatio, bool dark) {
  static std::map<std::pair<long, bool>, QImage> images;
  const std::pair<long, bool> key{std::lround(devicePixelRatio * 1000), dark};
  auto found = images.find(key);
  if (found == images.end()) found = images.emplace(key, makeChooserShadowImage(devicePixelRatio, dark)).first;
  return found->second;
}

PaletteChooserItemCardView::PaletteChooserItemCardView(std::optional<PaletteChooserItemCardContentImage> contentImage,
                                                       QWidget* parent)
    : QWidget(parent), contentImage_(std::move(contentImage)) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFixedSize(dimensions().alignmentSize());
}

void PaletteChooserItemCardView::setHighlightState(PaletteChooserItemHighlightState state) {
  highlightState_ = state;
  update();
}

void PaletteChooserItemCardView::setFocusState(PaletteChooserItemFocusState state) {
  focusState_ = state;
  update();
}

QSize PaletteChooserItemCardView::sizeHint() const { return dimensions().alignmentSize(); }

void PaletteChooserItemCardView::changeEvent(QEvent* event) {
  if (event->type() == QEvent::PaletteChange) update();
  QWidget::changeEvent(event);
}

const QImage& PaletteChooserItemCardView::picture(double devicePixelRatio) {
  if (contentImage_ && pictureRatio_ != devicePixelRatio) {
    pictureRatio_ = devicePixelRatio;
    QSvgRenderer renderer(QStringLiteral(":/plexa/images/%1.svg").arg(contentImage_->resourceName));
    const QSize size = renderer.defaultSize();
    picture_ = QImage((QSizeF(size) * devicePixelRatio).toSize(), QImage::Format_ARGB32_Premultiplied);
    picture_.fill(Qt::transparent);
    QPainter painter(&picture_);
    renderer.render(&painter);
    painter.end();
    picture_.setDevicePixelRatio(devicePixelRatio);
  }
  return picture_;
}

void PaletteChooserItemCardView::paintEvent(QPaintEvent*) {
  const PaletteChooserItemCardViewDimensions& measures = dimensions();
  const bool selected = highlightState_ == PaletteChooserItemHighlightState::selected;
  const QRectF card = measures.cardRect();
  const double outer = measures.outerBorderWidth;
  const double inner = measures.innerBorderWidth;
  const double radius = measures.cornerRadius;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);

  painter.drawImage(QPointF(0, 0), shadowImage(devicePixelRatioF(), panewerk::isDarkAppearance(palette())));

  // Selected, the white face shrinks under the outline, so no light seam shows at its rim.
  const QRectF face = selected ? card.adjusted(outer / 2, outer / 2, -outer / 2, -outer / 2) : card;
  painter.fillPath(chooserRoundedRect(face, radius), outerBorderColor());

  const QRectF innerCard = card.adjusted(outer, outer, -outer, -outer);
  painter.fillPath(chooserRoundedRect(innerCard, radius - outer), backgroundColor());
  if (!selected) fillChooserInnerBorder(painter, innerCard, radius - outer, inner, innerBorderColor());

  if (contentImage_) {
    const QRectF frame = card.adjusted(outer + inner, outer + inner, -(outer + inner), -(outer + inner));
    const QImage& image = picture(devicePixelRatioF());
    const QSizeF size = image.deviceIndependentSize();
    painter.save();
    painter.setClipRect(frame);
    painter.setOpacity(contentImage_->alpha);
    painter.drawImage(QPointF(frame.center().x() - size.width() / 2, frame.center().y() - size.height() / 2), image);
    painter.restore();
  }

  if (selected) {
    const QColor outline = focusState_ == PaletteChooserItemFocusState::active
                               ? palette().color(QPalette::Active, QPalette::Highlight)
                               : palette().color(QPalette::Active, QPalette::Mid);
    fillChooserInnerBorder(painter, card, radius, outer + inner, outline);
  }
}

// --- Item

QFont PaletteChooserItemView::labelFont() {
  QFont font;
  font.setPixelSize(labelFontSize);
  font.setBold(true);
  font.setLetterSpacing(QFont::AbsoluteSpacing, -0.08);
  return font;
}

QStringList PaletteChooserItemView::labelLines(const QString& title, const QFont& font, int width) {
  QTextLayout layout(title, font);
  QTextOption option(Qt::AlignHCenter);
  option.setWrapMode(QTextOption::WordWrap);
  layout.setTextOption(option);
  QStringList lines;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    lines.append(title.mid(line.textStart(), line.textLength()).trimmed());
  }
  layout.endLayout();
  if (lines.size() > labelMaximumLines) {
    QStringList kept = lines.mid(0, labelMaximumLines - 1);
    const QString rest = lines.mid(labelMaximumLines - 1).join(QLatin1Char(' '));
    kept.append(QFontMetrics(font).elidedText(rest, Qt::ElideRight, width));
    return kept;
  }
  return lines;
}

PaletteChooserItemView::PaletteChooserItemView(std::shared_ptr<plexa_core::PaletteChooserItemPresenter> presenter,
                                               reactive::Property<bool> isKeyWindowProperty, QWidget* parent)
    : QWidget(parent),
      presenter_(std::move(presenter)),
      cardView_(new PaletteChooserItemCardView(contentImage(presenter_->item()), this)),
      title_(QString::fromStdString(localizedString(presenter_->item()))) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFixedSize(sizeHint());
  cardView_->move(0, 0);
  selectionObservation_ = reactive::ScopedDisposable(presenter_->isSelectedProperty().producer().start(
      [card = cardView_](bool selected) {
        card->setHighlightState(selected ? PaletteChooserItemHighlightState::selected
                                         : PaletteChooserItemHighlightState::none);
      }));
  keyWindowObservation_ = reactive::ScopedDisposable(isKeyWindowProperty.producer().start([card = cardView_](bool key) {
    card->setFocusState(key ? PaletteChooserItemFocusState::active : PaletteChooserItemFocusState::inactive);
  }));
}

int PaletteChooserItemView::labelTop() const {
  return PaletteChooserItemCardView::dimensions().alignmentSize().height() + spacing;
}

QSize PaletteChooserItemView::sizeHint() const {
  const QSize card = PaletteChooserItemCardView::dimensions().alignmentSize();
  return {card.width(), card.height() + labelMaximumLines * labelLineHeight};
}

void PaletteChooserItemView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QFont font = labelFont();
  painter.setFont(font);
  QColor color = palette().color(QPalette::WindowText);
  color.setAlphaF(0.5F);
  painter.setPen(color);
  const QStringList lines = labelLines(title_, font, width());
  for (int index = 0; index < lines.size(); ++index)
    painter.drawText(QRect(0, labelTop() + index * labelLineHeight, width(), labelLineHeight),
                     Qt::AlignHCenter | Qt::AlignVCenter, lines[index]);
}

}  // namespace plexa_app
