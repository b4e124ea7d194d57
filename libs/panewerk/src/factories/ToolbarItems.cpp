#include "panewerk/factories/ToolbarItems.h"

#include <QComboBox>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

#include "panewerk/images/NamedImages.h"

namespace panewerk {

namespace {

std::unique_ptr<QWidgetAction> makeToolbarItem(const QString& identifier) {
  auto item = std::make_unique<QWidgetAction>(nullptr);
  item->setObjectName(identifier);
  return item;
}

}  // namespace

std::unique_ptr<QWidgetAction> makePopUpButtonToolbarItem(const QString& identifier,
                                                         const std::function<void(QComboBox&)>& configure) {
  std::unique_ptr<QWidgetAction> item = makeToolbarItem(identifier);
  auto* popUpButton = new QComboBox();
  popUpButton->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  item->setDefaultWidget(popUpButton);
  if (configure) configure(*popUpButton);
  return item;
}

std::unique_ptr<QWidgetAction> makeImageButtonToolbarItem(const QString& identifier, const QString& imageTemplateName,
                                                          const std::function<void(QToolButton&)>& configure) {
  std::unique_ptr<QWidgetAction> item = makeToolbarItem(identifier);
  auto* button = new QToolButton();
  button->setText(item->text());
  button->setIcon(namedImage(imageTemplateName));
  button->setToolButtonStyle(Qt::ToolButtonIconOnly);
  button->setFixedWidth(toolbarImageButtonWidth);
  item->setDefaultWidget(button);
  if (configure) configure(*button);
  return item;
}

std::unique_ptr<QWidgetAction> makeSegmentedControlToolbarItem(
    const QString& identifier, const std::vector<ToolbarSegment>& segments,
    const std::function<void(SegmentedControl&)>& configure) {
  std::unique_ptr<QWidgetAction> item = makeToolbarItem(identifier);
  auto* control = new SegmentedControl(segments);
  item->setDefaultWidget(control);
  if (configure) configure(*control);
  return item;
}

QAction* enclosingToolbarItem(const QWidget& widget) {
  const QWidget* itemView = &widget;
  for (const QWidget* ancestor = widget.parentWidget(); ancestor != nullptr;
       itemView = ancestor, ancestor = ancestor->parentWidget()) {
    const auto* toolbar = qobject_cast<const QToolBar*>(ancestor);
    if (toolbar == nullptr) continue;
    for (QAction* action : toolbar->actions())
      if (toolbar->widgetForAction(action) == itemView) return action;
    return nullptr;
  }
  return nullptr;
}

}  // namespace panewerk
