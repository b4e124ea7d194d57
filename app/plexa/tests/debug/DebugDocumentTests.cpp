// The core before Qt: Qt's keyword macros would break its declarations.
#include "plexa_app/debug/DebugCommandTarget.h"

#include "../documents/DocumentTestSupport.h"

#include <QTest>

namespace plexa_app_document_test {
namespace {

TEST_F(DocumentsTest, DebugVersionItemsReadTheActiveDocument) {
  std::shared_ptr<Document> document = controller().createNewDocument(plexa_model::Palette::universal());
  ASSERT_TRUE(document && document->window());
  QApplication::setActiveWindow(nullptr);
  EXPECT_EQ(plexa_app::activeDocumentUpgradeConfirmationInfo(controller()), std::nullopt);

  // A fresh document asks about no upgrade: the current format version is what the item shows.
  document->window()->show();
  QApplication::setActiveWindow(document->window());
  ASSERT_TRUE(QTest::qWaitForWindowActive(document->window()));
  EXPECT_EQ(plexa_app::activeDocumentUpgradeConfirmationInfo(controller()), std::nullopt);

  plexa_app::CommandRouter router;
  plexa_app::DebugCommandTarget target(router, [this] { return plexa_app::activeDocumentUpgradeConfirmationInfo(controller()); });
  QAction current;
  QAction source;
  EXPECT_FALSE(target.validateCommand(plexa_app::Command{"versionDebugMenuItemValidationHook:", 1002, {}}, current));
  EXPECT_FALSE(target.validateCommand(plexa_app::Command{"versionDebugMenuItemValidationHook:", 1003, {}}, source));
  EXPECT_TRUE(current.isVisible());
  EXPECT_EQ(current.text().toStdString(), "Document Format Version: 24");
  EXPECT_FALSE(source.isVisible());
}

}  // namespace
}  // namespace plexa_app_document_test
