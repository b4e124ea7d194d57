#include "plexa_app/palette_editor/PaletteEditorChangeCountBadge.h"

#include "panewerk/keys/Appearance.h"
#include "panewerk/popover/Popover.h"
#include "plexa_app/menus/MainMenu.h"
#include "plexa_qt_shared/resources/StringTable.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace plexa_app {

namespace {

QString changeCountText(const char* key, const char* english) {
  return QString::fromStdString(plexa_qt_shared::localizedString(key, english));
}

QFont changeCountDetailFont() {
  QFont font;
  font.setPointSize(10);
  return font;
}

// The popover's content: Escape closes the popover it is in.
class ChangeCountDetailContent final : public QWidget {
 public:
  ChangeCountDetailContent(const plexa_model::PaletteEditChangeInfo& changeInfo, panewerk::Popover& popover)
      : popover_(popover) {
    setObjectName("paletteEditorChangeCountDetail");
    setFocusPolicy(Qt::StrongFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(PaletteEditorChangeCountDetailView::horizontalPadding,
                               PaletteEditorChangeCountDetailView::verticalPadding,
                               PaletteEditorChangeCountDetailView::horizontalPadding,
                               PaletteEditorChangeCountDetailView::verticalPadding);
    layout->addWidget(new PaletteEditorChangeCountDetailView(changeInfo));
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Escape) {
      event->accept();
      popover_.close();
      return;
    }
    QWidget::keyPressEvent(event);
  }

 private:
  panewerk::Popover& popover_;
};

}  // namespace

// --- Badge

PaletteEditorChangeCountBadgeButton::PaletteEditorChangeCountBadgeButton(QWidget* parent) : QPushButton(parent) {
  setObjectName("paletteEditorChangeCountBadge");
  setFlat(true);
  setAutoDefault(false);
  setFont(badgeFont());
  setAttribute(Qt::WA_Hover);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

PaletteEditorChangeCountBadgeButton::~PaletteEditorChangeCountBadgeButton() {
  // The popover first: its content still points at it.
  detailPopover_.reset();
  detailContent_.reset();
}

const QColor PaletteEditorChangeCountBadgeButton::lightInactiveFillColor = QColor(220, 220, 220);
const QColor PaletteEditorChangeCountBadgeButton::darkInactiveFillColor = QColor(70, 70, 70);
const QColor PaletteEditorChangeCountBadgeButton::lightInactiveTitleColor = QColor(128, 128, 128);
const QColor PaletteEditorChangeCountBadgeButton::darkInactiveTitleColor = QColor(160, 160, 160);

QFont PaletteEditorChangeCountBadgeButton::badgeFont() {
  QFont font;
  font.setPointSize(10);
  font.setBold(true);
  font.setLetterSpacing(QFont::AbsoluteSpacing, titleKerning);
  return font;
}

QSize PaletteEditorChangeCountBadgeButton::sizeHint() const {
  const QFontMetricsF metrics(badgeFont());
  const qreal titleWidth = std::ceil(metrics.horizontalAdvance(text()));
  const qreal titleHeight = std::ceil(metrics.height());
  return QSize(static_cast<int>(titleWidth) + dotDiameter + horizontalSpacing + 2 * horizontalPadding,
               static_cast<int>(titleHeight) + topPadding + bottomPadding);
}

PaletteEditorChangeCountBadgeButtonHighlightState PaletteEditorChangeCountBadgeButton::highlightState() const {
  if (!window() || !window()->isActiveWindow()) return PaletteEditorChangeCountBadgeButtonHighlightState::inactive;
  if (isDown()) return PaletteEditorChangeCountBadgeButtonHighlightState::pressed;
  if (isHovered_) return PaletteEditorChangeCountBadgeButtonHighlightState::hovered;
  return PaletteEditorChangeCountBadgeButtonHighlightState::normal;
}

QColor PaletteEditorChangeCountBadgeButton::backgroundColor(PaletteEditorChangeCountBadgeButtonHighlightState state) const {
  QColor accent = palette().color(QPalette::Active, QPalette::Highlight);
  switch (state) {
    case PaletteEditorChangeCountBadgeButtonHighlightState::normal: accent.setAlphaF(0.2F); return accent;
    case PaletteEditorChangeCountBadgeButtonHighlightState::hovered: accent.setAlphaF(0.3F); return accent;
    case PaletteEditorChangeCountBadgeButtonHighlightState::pressed: accent.setAlphaF(0.4F); return accent;
    case PaletteEditorChangeCountBadgeButtonHighlightState::inactive:
      // The badge's own grey: the platform's inactive highlight is often the accent itself.
      return panewerk::isDarkAppearance(palette()) ? darkInactiveFillColor : lightInactiveFillColor;
  }
  return accent;
}

QColor PaletteEditorChangeCountBadgeButton::titleColor(PaletteEditorChangeCountBadgeButtonHighlightState state) const {
  if (state == PaletteEditorChangeCountBadgeButtonHighlightState::inactive)
    return panewerk::isDarkAppearance(palette()) ? darkInactiveTitleColor : lightInactiveTitleColor;
  return palette().color(QPalette::Active, QPalette::Highlight);
}

void PaletteEditorChangeCountBadgeButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const PaletteEditorChangeCountBadgeButtonHighlightState state = highlightState();
  const QRectF frame = rect();
  const qreal radius = std::min(frame.width(), frame.height()) / 2;
  QPainterPath capsule;
  capsule.addRoundedRect(frame, radius, radius);
  painter.fillPath(capsule, backgroundColor(state));
  const QColor foreground = titleColor(state);
  painter.setPen(Qt::NoPen);
  painter.setBrush(foreground);
  painter.drawEllipse(QRectF(frame.width() - dotDiameter - horizontalPadding, frame.height() / 2 - dotDiameter / 2.0,
                             dotDiameter, dotDiameter));
  const QRectF titleRect(frame.left() + horizontalPadding, frame.top() + topPadding,
                         frame.width() - 2 * horizontalPadding - horizontalSpacing - dotDiameter,
                         frame.height() - topPadding - bottomPadding);
  painter.setFont(badgeFont());
  painter.setPen(foreground);
  painter.drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter, text());
  if (hasFocus() && focusPolicy() != Qt::NoFocus) {
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(palette().color(QPalette::Highlight), 1.5));
    painter.drawPath(capsule);
  }
}

void PaletteEditorChangeCountBadgeButton::enterEvent(QEnterEvent* event) {
  isHovered_ = true;
  update();
  QPushButton::enterEvent(event);
}

void PaletteEditorChangeCountBadgeButton::leaveEvent(QEvent* event) {
  isHovered_ = false;
  update();
  QPushButton::leaveEvent(event);
}

bool PaletteEditorChangeCountBadgeButton::event(QEvent* event) {
  // The grey look follows the activation of the badge's window at once: Qt tells the widgets
  // inside a window with WindowActivate and WindowDeactivate, the window itself also with
  // ActivationChange.
  switch (event->type()) {
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
    case QEvent::ActivationChange: update(); break;
    default: break;
  }
  return QPushButton::event(event);
}

void PaletteEditorChangeCountBadgeButton::changeEvent(QEvent* event) {
  QPushButton::changeEvent(event);
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) updateGeometry();
}

void PaletteEditorChangeCountBadgeButton::showDetail(const plexa_model::PaletteEditChangeInfo& changeInfo) {
  if (detailPopover_) detailPopover_->close();
  // The popover hands its content back when it goes; the badge owns it and deletes it with it.
  detailPopover_.reset();
  detailContent_.reset();
  detailPopover_ = std::make_unique<panewerk::Popover>();
  detailPopover_->setBehavior(panewerk::PopoverBehavior::transient);
  auto* content = new ChangeCountDetailContent(changeInfo, *detailPopover_);
  detailContent_.reset(content);
  detailPopover_->setContentWidget(content);
  detailPopover_->show(QRectF(rect()), *this, Qt::LeftEdge);
  content->setFocus(Qt::PopupFocusReason);
}

// --- Breakdown

PaletteEditorChangeCountDetailView::PaletteEditorChangeCountDetailView(const plexa_model::PaletteEditChangeInfo& changeInfo,
                                                                       QWidget* parent)
    : QWidget(parent) {
  setObjectName("paletteEditorChangeCountDetailView");
  // One grid for both sections, so that their count and text columns line up.
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(contentColumnSpacing);
  grid->setVerticalSpacing(0);
  grid->setColumnStretch(1, 1);
  const QFont font = changeCountDetailFont();
  struct Kind {
    const plexa_model::PaletteEditTypesChangeInfo& info;
    QString title;
    const char* image;
    const char* name;
  };
  const Kind kinds[] = {
      {changeInfo.elementTypesChangeInfo,
       changeCountText("paletteEditor.changeCountDetails.elementTypes", "Element Types"), "PaletteEditorTabElementTypes",
       "elementTypes"},
      {changeInfo.relationshipTypesChangeInfo,
       changeCountText("paletteEditor.changeCountDetails.relationshipTypes", "Relationship Types"),
       "PaletteEditorTabRelationshipTypes", "relationshipTypes"},
  };
  int row = 0;
  for (const Kind& kind : kinds) {
    if (kind.info.totalCount() < 1) continue;
    if (row > 0) grid->addItem(new QSpacerItem(0, 2 * verticalSpacing), row++, 0, 1, 2);
    auto* titleRow = new QWidget;
    titleRow->setObjectName(QString("paletteEditorChangeCountDetailSection.") + kind.name);
    auto* titleLayout = new QHBoxLayout(titleRow);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    titleLayout->setSpacing(titleSpacing);
    auto* icon = new QLabel;
    icon->setPixmap(menuItemIcon(kind.image).pixmap(QSize(12, 12)));
    auto* title = new QLabel(kind.title);
    title->setObjectName("title");
    title->setFont(font);
    titleLayout->addWidget(icon);
    titleLayout->addWidget(title);
    titleLayout->addStretch(1);
    grid->addWidget(titleRow, row++, 0, 1, 2);
    auto* separator = new QFrame;
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);
    grid->addItem(new QSpacerItem(0, verticalSpacing), row++, 0, 1, 2);
    grid->addWidget(separator, row++, 0, 1, 2);
    grid->addItem(new QSpacerItem(0, verticalSpacing), row++, 0, 1, 2);
    const std::pair<std::int64_t, QString> counts[] = {
        {kind.info.insertionCount, changeCountText("paletteEditor.changeCountDetails.new", "New")},
        {kind.info.changeCount, changeCountText("paletteEditor.changeCountDetails.changed", "Changed")},
        {kind.info.removalCount, changeCountText("paletteEditor.changeCountDetails.deleted", "Deleted")},
    };
    for (const auto& [count, text] : counts) {
      if (count <= 0) continue;
      auto* countLabel = new QLabel(QString::number(count) + QChar(0x00D7));
      countLabel->setObjectName(QString("count.") + kind.name);
      countLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      auto* textLabel = new QLabel(text);
      textLabel->setObjectName(QString("text.") + kind.name);
      textLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
      for (QLabel* label : {countLabel, textLabel}) {
        label->setFont(font);
        label->setForegroundRole(QPalette::PlaceholderText);
      }
      grid->addWidget(countLabel, row, 0);
      grid->addWidget(textLabel, row, 1);
      ++row;
    }
  }
}

}  // namespace plexa_app
