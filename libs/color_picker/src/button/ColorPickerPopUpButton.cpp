#include "color_picker/button/ColorPickerPopUpButton.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QWidgetAction>

#include "color_picker/menu/ColorPickerMenuView.h"
#include "panewerk/keys/Key.h"
#include "panewerk/views/EdgeInsets.h"

namespace color_picker {

namespace {

// The point as the pointer comparison sees it: each coordinate truncated toward zero.
QPoint truncatedPopUpPoint(QPointF point) { return {static_cast<int>(point.x()), static_cast<int>(point.y())}; }

ColorPickerMenuView* menuViewIn(QMenu& menu) {
  for (QAction* action : menu.actions())
    if (auto* widgetAction = qobject_cast<QWidgetAction*>(action))
      if (auto* view = dynamic_cast<ColorPickerMenuView*>(widgetAction->defaultWidget())) return view;
  return nullptr;
}

}  // namespace

ColorPickerPopUpButton::ColorPickerPopUpButton(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::StrongFocus);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

ColorPickerPopUpButton::~ColorPickerPopUpButton() = default;

QRectF ColorPickerPopUpButton::swatchRect(const QRectF& faceFrame) {
  return panewerk::insetBy(faceFrame, panewerk::edgeInsets(3.0, 6.0, 6.0, 25.0));
}

QSize ColorPickerPopUpButton::sizeHint() const { return {60, 22}; }

QSize ColorPickerPopUpButton::minimumSizeHint() const { return sizeHint(); }

void ColorPickerPopUpButton::setMenu(QMenu* menu) {
  if (menu_) QObject::disconnect(menu_, &QMenu::aboutToHide, this, nullptr);
  pressPosition_.reset();
  menu_ = menu;
  if (menu_) QObject::connect(menu_, &QMenu::aboutToHide, this, [this] { menuWillHide(); });
}

void ColorPickerPopUpButton::showMenu(const QEvent* openingEvent) {
  if (!menu_ || !isEnabled()) return;
  if (ColorPickerMenuView* view = menuViewIn(*menu_)) view->setOpeningEvent(openingEvent);
  // Right edge on the button's right edge, at the button's top.
  menu_->popup(mapToGlobal(QPoint(width() - menu_->sizeHint().width(), 0)));
}

void ColorPickerPopUpButton::menuWillHide() {
  const std::optional<QPoint> pressPosition = std::exchange(pressPosition_, std::nullopt);
  if (!pressPosition || truncatedPopUpPoint(QCursor::pos()) != *pressPosition) return;
  if (mouseDownEndedWithoutMovementCallback_) mouseDownEndedWithoutMovementCallback_();
}

void ColorPickerPopUpButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !menu_) {
    QWidget::mousePressEvent(event);
    return;
  }
  event->accept();
  pressPosition_ = truncatedPopUpPoint(event->globalPosition());
  showMenu(event);
}

void ColorPickerPopUpButton::keyPressEvent(QKeyEvent* event) {
  const std::optional<panewerk::Key> key = panewerk::keyOf(*event);
  if (key == panewerk::Key::space || key == panewerk::Key::return_ || key == panewerk::Key::arrowDown ||
      key == panewerk::Key::arrowUp) {
    event->accept();
    showMenu(event);
    return;
  }
  QWidget::keyPressEvent(event);
}

void ColorPickerPopUpButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QStyleOptionComboBox option;
  option.initFrom(this);
  option.editable = false;
  option.frame = true;
  option.subControls = QStyle::SC_ComboBoxFrame | QStyle::SC_ComboBoxArrow;
  style()->drawComplexControl(QStyle::CC_ComboBox, &option, &painter, this);

  if (!swatchColorSetProvider_) return;
  const std::optional<ColorPickerSwatchColorSet> colorSet = swatchColorSetProvider_();
  if (!colorSet) return;
  if (!swatchRenderer_)
    swatchRenderer_ = std::make_unique<ColorPickerSwatchRenderer>(ColorPickerSwatchBezelConfiguration::popUpButton());
  swatchRenderer_->drawSwatch(*colorSet, swatchRect(QRectF(rect())), painter, palette());
}

}  // namespace color_picker
