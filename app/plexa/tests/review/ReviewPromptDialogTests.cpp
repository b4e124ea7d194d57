#include "plexa_app/review/ReviewPromptDialog.h"

#include <gtest/gtest.h>

#include <QPushButton>

#include <vector>

#include "AppQtTestSupport.h"
#include "plexa_app/version/ApplicationConstants.h"

namespace plexa_app {
namespace {

TEST(ReviewPromptDialogTest, LeaveAReviewOpensTheReviewPageAndNotNowOnlyCloses) {
  plexa_app_test::ensureAppQtApplication();
  std::vector<QUrl> opened;
  const auto table = plexa_qt_shared::StringTable::parse("\"reviewPrompt.notNow\" = \"Später\";\n");
  {
    ReviewPromptDialog dialog([&opened](const QUrl& url) { opened.push_back(url); }, table);
    EXPECT_FALSE(dialog.isModal());
    EXPECT_EQ(dialog.leaveReviewButton()->text(), "Leave a Review");
    EXPECT_EQ(dialog.notNowButton()->text(), QString::fromUtf8("Später"));
    dialog.show();
    dialog.notNowButton()->click();
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
  }
  ReviewPromptDialog dialog([&opened](const QUrl& url) { opened.push_back(url); }, table);
  dialog.show();
  dialog.leaveReviewButton()->click();
  EXPECT_EQ(opened, std::vector<QUrl>{ApplicationConstants::leaveReviewURL()});
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_FALSE(dialog.isVisible());
}

}  // namespace
}  // namespace plexa_app
