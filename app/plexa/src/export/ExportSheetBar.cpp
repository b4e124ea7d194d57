#include "plexa_app/export/ExportSheetBar.h"

#include <QEvent>
#include <QFont>
#include <QHBoxLayout>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOption>

#include <optional>
#include <utility>

#include "panewerk/keys/Appearance.h"
#include "plexa_qt_shared/resources/StringTable.h"

namespace plexa_app {

const QColor ExportSheetBarItemView::darkSelectionColor = QColor::fromRgbF(1, 1, 1, 0.07f);
const QColor ExportSheetBarItemView::lightSelectionColor = QColor::fromRgbF(0, 0, 0, 0.05f);
const QColor ExportSheetBar::darkBackgroundColor = QColor::fromRgbF(0, 0, 0, 0.3f);
const QColor ExportSheetBar::lightBackgroundColor = QColor(Qt::white);

namespace {

constexpr int exportSheetBarImageSide = 32;

QString exportSheetBarText(const char* key, const char* english) {
  return QString::fromStdString(plexa_qt_shared::localizedString(key, english));
}

}  // namespace

ExportSheetBarItemAppearance ExportSheetBarItemAppearance::of(const plexa_core::ExportSheetBarItem& item) {
  // One picture per format, whatever the system's version.
  if (item.is<plexa_core::ExportSheetBarItem::PDF>())
    return {exportSheetBarText("exportPanel.pane.pdf.title", "PDF"), QStringLiteral("ExportSheetPDFIcon"),
            QStringLiteral("ExportSheetPDFIconPressed")};
  return {exportSheetBarText("exportPanel.pane.image.title", "Image"), QStringLiteral("ExportSheetImageIcon"),
          QStringLiteral("ExportSheetImageIconPressed")};
}

QIcon exportSheetImage(const QString& name) { return QIcon(QStringLiteral(":/plexa/images/%1.svg").arg(name)); }

// --- ExportSheetBarItemButton

ExportSheetBarItemButton::ExportSheetBarItemButton(const plexa_core::ExportSheetBarItem& item, QWidget* parent)
    : QAbstractButton(parent), appearance_(ExportSheetBarItemAppearance::of(item)) {
  setText(appearance_.title);
  setFocusPolicy(Qt::NoFocus);
  QFont titleFont = font();
  titleFont.setPixelSize(static_cast<int>(fontSize));
  setFont(titleFont);
  // Enabled while the sheet is the active window; outside a window, nothing to follow.
  setEnabled(false);
}

QSize ExportSheetBarItemButton::sizeHint() const { return ExportSheetBarItemView::itemSize; }

QColor ExportSheetBarItemButton::titleColor() const {
  const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
  if (isDown()) return palette().color(group, QPalette::PlaceholderText);
  return palette().color(group, QPalette::WindowText);
}

void ExportSheetBarItemButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QFontMetricsF metrics(font());
  const qreal titleHeight = metrics.height();
  const qreal gap = 4;
  const qreal contentHeight = exportSheetBarImageSide + gap + titleHeight;
  const qreal top = (height() - contentHeight) / 2;
  const QRectF imageRect((width() - exportSheetBarImageSide) / 2.0, top + imageOriginYAdjustment,
                         exportSheetBarImageSide, exportSheetBarImageSide);
  const QIcon image = exportSheetImage(shownImageName());
  image.paint(&painter, imageRect.toAlignedRect(), Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
  const QRectF titleRect(0, top + exportSheetBarImageSide + gap + titleOriginYAdjustment - 3, width(), titleHeight);
  painter.setPen(titleColor());
  painter.drawText(titleRect, Qt::AlignHCenter | Qt::AlignTop, text());
}

bool ExportSheetBarItemButton::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::Show:
    case QEvent::ParentChange: followWindowActivation(); break;
    case QEvent::WindowActivate: setEnabled(true); break;
    case QEvent::WindowDeactivate: setEnabled(false); break;
    default: break;
  }
  return QAbstractButton::event(event);
}

void ExportSheetBarItemButton::followWindowActivation() {
  // Activation events reach every widget of the window; the state now is read once on entering it.
  QWidget* current = window();
  if (current == watchedWindow_.data()) return;
  watchedWindow_ = current;
  setEnabled(current != nullptr && current != this && current->isActiveWindow());
}

// --- ExportSheetBarItemView

ExportSheetBarItemView::ExportSheetBarItemView(const plexa_core::ExportSheetBarItem& item, QWidget* parent)
    : QWidget(parent), button_(new ExportSheetBarItemButton(item, this)) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(button_);
  setFixedSize(itemSize);
  QObject::connect(button_, &QAbstractButton::clicked, this, [this] {
    if (didPressCallback) {
      const std::function<void()> callback = didPressCallback;
      callback();
    }
  });
}

void ExportSheetBarItemView::setSelected(bool selected) {
  if (isSelected_ == selected) return;
  isSelected_ = selected;
  update();
}

QColor ExportSheetBarItemView::backgroundColor() const {
  if (!isSelected_) return Qt::transparent;
  return panewerk::isDarkAppearance(palette()) ? darkSelectionColor : lightSelectionColor;
}

void ExportSheetBarItemView::paintEvent(QPaintEvent*) {
  const QColor color = backgroundColor();
  if (color.alpha() == 0) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Rounded at the top only: the tile stands on the separator below the bar.
  const QRectF bounds = rect();
  const qreal r = backgroundCornerRadius;
  QPainterPath path;
  path.moveTo(bounds.bottomLeft());
  path.lineTo(bounds.left(), bounds.top() + r);
  path.quadTo(bounds.topLeft(), QPointF(bounds.left() + r, bounds.top()));
  path.lineTo(bounds.right() - r, bounds.top());
  path.quadTo(bounds.topRight(), QPointF(bounds.right(), bounds.top() + r));
  path.lineTo(bounds.bottomRight());
  path.closeSubpath();
  painter.fillPath(path, color);
}

// --- ExportSheetBar

ExportSheetBar::ExportSheetBar(std::shared_ptr<plexa_core::ExportSheetPresenter> presenter, QWidget* parent)
    : QWidget(parent), presenter_(std::move(presenter)) {
  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(minimumSideMargin, topPadding, minimumSideMargin, 0);
  outer->setSpacing(0);
  outer->addStretch(1);
  auto* row = new QHBoxLayout();
  row->setSpacing(spacing);
  row->setContentsMargins(0, 0, 0, 0);
  const std::vector<plexa_core::ExportSheetBarItem> items = presenter_->barItems();
  for (std::size_t index = 0; index < items.size(); ++index) {
    auto* view = new ExportSheetBarItemView(items[index], this);
    view->didPressCallback = [this, index] {
      presenter_->selectedPaneIndexProperty().setValue(static_cast<std::int64_t>(index));
    };
    row->addWidget(view, 0, Qt::AlignBottom);
    itemViews_.push_back(view);
  }
  outer->addLayout(row);
  outer->addStretch(1);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

  // The tint moves from the previous index to the new one; repeats change nothing.
  auto previous = std::make_shared<std::optional<std::int64_t>>();
  selectionObservation_ = reactive::ScopedDisposable(
      presenter_->selectedPaneIndexProperty().producer().start([views = itemViews_, previous](std::int64_t index) {
        if (*previous == index) return;
        auto viewAt = [&views](std::int64_t i) -> ExportSheetBarItemView* {
          return i >= 0 && static_cast<std::size_t>(i) < views.size() ? views[static_cast<std::size_t>(i)] : nullptr;
        };
        if (previous->has_value())
          if (ExportSheetBarItemView* old = viewAt(**previous)) old->setSelected(false);
        if (ExportSheetBarItemView* current = viewAt(index)) current->setSelected(true);
        *previous = index;
      }));
}

QColor ExportSheetBar::backgroundColor() const {
  return panewerk::isDarkAppearance(palette()) ? darkBackgroundColor : lightBackgroundColor;
}

void ExportSheetBar::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  // The dark band is see-through: on the window colour first, so that the band is opaque even
  // where nothing under it paints (a desktop without compositing shows such pixels black).
  painter.fillRect(event->rect(), palette().color(QPalette::Window));
  painter.fillRect(event->rect(), backgroundColor());
}

}  // namespace plexa_app
