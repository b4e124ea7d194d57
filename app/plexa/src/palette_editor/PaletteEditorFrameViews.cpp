#include "plexa_app/palette_editor/PaletteEditorFrameViews.h"

#include "panewerk/keys/Appearance.h"
#include "plexa_app/about/WebAddressOpening.h"
#include "panewerk/views/ViewHelpers.h"
#include "plexa_app/version/ApplicationConstants.h"
#include "plexa_qt_shared/resources/StringTable.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

namespace plexa_app {

namespace {

QColor frameViewGrey(qreal white, qreal alpha) { return QColor::fromRgbF(float(white), float(white), float(white), float(alpha)); }

// Reads the view's darkness again after a palette or style change; answers whether it did.
bool refreshFrameViewDarkness(QWidget& view, const QEvent& event, bool& isDark) {
  if (event.type() != QEvent::PaletteChange && event.type() != QEvent::StyleChange) return false;
  isDark = isDarkPaletteEditorAppearance(view);
  view.update();
  return true;
}

}  // namespace

bool isDarkPaletteEditorAppearance(const QWidget& view) { return panewerk::isDarkAppearance(view.palette()); }

// --- Header

std::optional<QColor> PaletteEditorHeaderView::backgroundColor(UIStyle uiStyle, bool dark) {
  if (uiStyle == UIStyle::modern) return std::nullopt;
  return dark ? frameViewGrey(0, 0.3) : frameViewGrey(1, 1);
}

PaletteEditorHeaderView::PaletteEditorHeaderView(UIStyle uiStyle, QWidget* parent)
    : QWidget(parent), uiStyle_(uiStyle), isDark_(isDarkPaletteEditorAppearance(*this)) {
  setFixedHeight(height_);
  titleLabel_ = new QLabel(
      QString::fromStdString(plexa_qt_shared::localizedString("paletteEditor.headerTitle", "Document Palette")), this);
  titleLabel_->setObjectName("paletteEditorHeaderTitle");
  QFont font = titleLabel_->font();
  font.setPointSizeF(titleFontSize);
  font.setBold(true);
  titleLabel_->setFont(font);
  titleLabel_->setAlignment(Qt::AlignCenter);

  helpButton_ = new QToolButton(this);
  helpButton_->setObjectName("paletteEditorHelpButton");
  helpButton_->setText(QStringLiteral("?"));
  helpButton_->setToolButtonStyle(Qt::ToolButtonTextOnly);
  helpButton_->setFocusPolicy(Qt::TabFocus);
  QObject::connect(helpButton_, &QToolButton::clicked, helpButton_,
                   [] { openWebAddress(ApplicationConstants::paletteEditorHelpURL()); });

  // The title keeps to the centre of the whole strip; the button sits at the trailing edge.
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(horizontalPadding, 0, horizontalPadding, 0);
  const int buttonWidth = helpButton_->sizeHint().width();
  row->addSpacing(buttonWidth);
  row->addWidget(titleLabel_, 1);
  row->addWidget(helpButton_, 0, Qt::AlignVCenter);
}

void PaletteEditorHeaderView::paintEvent(QPaintEvent*) {
  const std::optional<QColor> background = backgroundColor(uiStyle_, isDark_);
  if (!background) return;
  QPainter painter(this);
  painter.fillRect(rect(), *background);
}

void PaletteEditorHeaderView::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  refreshFrameViewDarkness(*this, *event, isDark_);
}

// --- Bar

QColor PaletteEditorBarView::backgroundColor(UIStyle uiStyle, bool dark) {
  if (uiStyle == UIStyle::modern) return dark ? frameViewGrey(0, 0.2) : frameViewGrey(1, 0.08);
  return dark ? frameViewGrey(0, 0.1) : frameViewGrey(1, 0.5);
}

PaletteEditorBarView::PaletteEditorBarView(QWidget* contentView, UIStyle uiStyle, QWidget* parent)
    : QWidget(parent), uiStyle_(uiStyle), isDark_(isDarkPaletteEditorAppearance(*this)) {
  if (contentView) panewerk::embedSubview(*this, *contentView, 0);
}

void PaletteEditorBarView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Inside a pane the strip keeps within its rounded corners.
  for (QWidget* ancestor = parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
    if (auto* pane = dynamic_cast<PaletteEditorPaneView*>(ancestor)) {
      painter.setClipPath(pane->outline().translated(-mapTo(pane, QPoint(0, 0))));
      break;
    }
  }
  painter.fillRect(rect(), currentBackgroundColor());
}

void PaletteEditorBarView::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  refreshFrameViewDarkness(*this, *event, isDark_);
}

// --- Pane

// Draws the pane's border above its content.
class PaletteEditorPaneView::BorderOverlay final : public QWidget {
 public:
  explicit BorderOverlay(PaletteEditorPaneView& pane) : QWidget(&pane), pane_(pane) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal half = borderWidth / 2;
    const qreal radius = cornerRadius(pane_.uiStyle()) - half;
    painter.setPen(QPen(pane_.currentBorderColor(), borderWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(rect()).adjusted(half, half, -half, -half), radius, radius);
  }

 private:
  PaletteEditorPaneView& pane_;
};

qreal PaletteEditorPaneView::cornerRadius(UIStyle uiStyle) {
  return uiStyle == UIStyle::legacy ? legacyCornerRadius : modernCornerRadius;
}

QColor PaletteEditorPaneView::backgroundColor(UIStyle uiStyle, bool dark) {
  if (!dark) return frameViewGrey(0, 0.04);
  return uiStyle == UIStyle::legacy ? frameViewGrey(0, 0.2) : frameViewGrey(1, 0.06);
}

QColor PaletteEditorPaneView::borderColor(UIStyle uiStyle, bool dark) {
  if (uiStyle == UIStyle::legacy) return dark ? frameViewGrey(1, 0.1) : frameViewGrey(0, 0.1);
  return dark ? frameViewGrey(1, 0.04) : frameViewGrey(0, 0.04);
}

PaletteEditorPaneView::PaletteEditorPaneView(QWidget* contentView, UIStyle uiStyle, QWidget* parent)
    : QWidget(parent), uiStyle_(uiStyle), isDark_(isDarkPaletteEditorAppearance(*this)), contentView_(contentView) {
  if (contentView_) panewerk::embedSubview(*this, *contentView_, 0);
  borderOverlay_ = new BorderOverlay(*this);
  borderOverlay_->setGeometry(rect());
  borderOverlay_->raise();
}

QPainterPath PaletteEditorPaneView::outline() const {
  QPainterPath path;
  const qreal radius = cornerRadius(uiStyle_);
  path.addRoundedRect(QRectF(rect()), radius, radius);
  return path;
}

void PaletteEditorPaneView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillPath(outline(), currentBackgroundColor());
}

void PaletteEditorPaneView::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (refreshFrameViewDarkness(*this, *event, isDark_)) borderOverlay_->update();
}

void PaletteEditorPaneView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  borderOverlay_->setGeometry(rect());
  borderOverlay_->raise();
}

}  // namespace plexa_app
