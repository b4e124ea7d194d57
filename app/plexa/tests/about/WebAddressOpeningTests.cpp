#include "plexa_app/about/WebAddressOpening.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>

#include <vector>

#include "AppQtTestSupport.h"
#include "plexa_app/version/ApplicationConstants.h"

namespace plexa_app {
namespace {

class WebAddressOpeningTest : public plexa_app_test::QtEventLoopTest {
 protected:
  void TearDown() override {
    for (QMessageBox* alert : shownAlerts()) delete alert;
    QtEventLoopTest::TearDown();
  }
  static std::vector<QMessageBox*> shownAlerts() {
    std::vector<QMessageBox*> alerts;
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (auto* alert = qobject_cast<QMessageBox*>(widget); alert != nullptr && alert->isVisible()) alerts.push_back(alert);
    return alerts;
  }
};

TEST_F(WebAddressOpeningTest, AnAddressNoProgramOpensIsShownInAnAlertToCopy) {
  const QUrl address = ApplicationConstants::leaveReviewURL();
  std::vector<QUrl> asked;
  EXPECT_TRUE(openWebAddress(address, [&asked](const QUrl& url) {
    asked.push_back(url);
    return true;
  }));
  EXPECT_EQ(asked, std::vector<QUrl>{address});
  EXPECT_TRUE(shownAlerts().empty());

  EXPECT_FALSE(openWebAddress(address, [](const QUrl&) { return false; }));
  const std::vector<QMessageBox*> alerts = shownAlerts();
  ASSERT_EQ(alerts.size(), 1u);
  QMessageBox& alert = *alerts.front();
  EXPECT_EQ(alert.text().toStdString(), webAddressFailureMessage());
  EXPECT_EQ(alert.text(), QStringLiteral("Couldn\u2019t open the address."));
  EXPECT_TRUE(alert.informativeText().contains(address.toString())) << alert.informativeText().toStdString();
  // Every text of it can be selected, the address among them.
  bool addressSelectable = false;
  for (QLabel* label : alert.findChildren<QLabel*>()) {
    if (!label->text().contains(address.toString())) continue;
    addressSelectable = label->textInteractionFlags().testFlag(Qt::TextSelectableByMouse) &&
                        label->textInteractionFlags().testFlag(Qt::TextSelectableByKeyboard);
  }
  EXPECT_TRUE(addressSelectable);
  EXPECT_EQ(alert.windowModality(), Qt::ApplicationModal);
}

}  // namespace
}  // namespace plexa_app
