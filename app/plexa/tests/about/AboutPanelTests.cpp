#include "plexa_app/about/AboutPanel.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPixmap>

#include <fstream>
#include <string>
#include <vector>

#include "AppQtTestSupport.h"
#include "AppTestSupport.h"
#include "panewerk/images/NamedImages.h"
#include "plexa_qt_shared/resources/ResourceFolder.h"

namespace plexa_app {
namespace {

ApplicationVersionInfo aboutTestVersionInfo(std::optional<std::string> codename) {
  return ApplicationVersionInfo{ApplicationDistribution::mas, "2.2", std::move(codename), "310", "Linux"};
}

TEST(AboutPanelTextTest, VersionTextHasTheCodeNameOnlyInTheReleaseChannel) {
  struct Case {
    std::optional<std::string> codename;
    ApplicationDistribution distribution;
    std::string text;
  };
  const std::vector<Case> cases{
      {"Meadow", ApplicationDistribution::mas, "Version 2.2 Meadow\n(310)"},
      {std::nullopt, ApplicationDistribution::mas, "Version 2.2\n(310)"},
      {"Meadow", ApplicationDistribution::beta, "Version 2.2\n(310)"},
      {"Meadow", ApplicationDistribution::development, "Version 2.2\n(310)"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(aboutPanelVersionText(aboutTestVersionInfo(c.codename), c.distribution), c.text) << c.text;
}

TEST(AboutPanelTextTest, CopyrightBreaksAfterEachSentence) {
  struct Case {
    ApplicationInfoTable info;
    std::optional<std::string> text;
  };
  const std::vector<Case> cases{
      {{{"NSHumanReadableCopyright", std::string("A. B.")}}, "A.\nB."},
      {{{"NSHumanReadableCopyright", std::string("One. Two. Three")}}, "One.\nTwo.\nThree"},
      {{{"NSHumanReadableCopyright", std::string("v2.2 by us.")}}, "v2.2 by us."},
      {{{"NSHumanReadableCopyright", std::int64_t{2026}}}, std::nullopt},
      {{}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(aboutPanelCopyrightText(c.info), c.text);
}

class AboutPanelTest : public plexa_app_test::QtEventLoopTest {
 protected:
  void TearDown() override {
    panewerk::setNamedImageLookup({});
    QtEventLoopTest::TearDown();
  }
};

TEST_F(AboutPanelTest, IconIsTheNamedImageWhenThereIsOne) {
  QPixmap red(16, 16);
  red.fill(Qt::red);
  panewerk::setNamedImageLookup([red](const QString& name) { return name == "plexa" ? QIcon(red) : QIcon(); });
  EXPECT_TRUE(aboutPanelIcon({{"CFBundleIconFile", std::string("plexa")}}).has_value());
  EXPECT_FALSE(aboutPanelIcon({{"CFBundleIconFile", std::string("missing")}}).has_value());
  EXPECT_FALSE(aboutPanelIcon({{"CFBundleIconFile", std::int64_t{1}}}).has_value());
  EXPECT_FALSE(aboutPanelIcon({}).has_value());
}

TEST_F(AboutPanelTest, DialogShowsNameVersionAndCopyrightLines) {
  const ApplicationInfoTable info{{"NSHumanReadableCopyright", std::string("A. B.")}};
  AboutDialog dialog(info, aboutTestVersionInfo("Meadow"), ApplicationDistribution::mas);
  EXPECT_EQ(dialog.nameLabel()->text(), "Plexa");
  EXPECT_EQ(dialog.versionLabel()->text(), "Version 2.2 Meadow\n(310)");
  ASSERT_NE(dialog.copyrightLabel(), nullptr);
  EXPECT_EQ(dialog.copyrightLabel()->text(), "A.\nB.");

  AboutDialog withoutCopyright({}, aboutTestVersionInfo(std::nullopt), ApplicationDistribution::mas);
  EXPECT_EQ(withoutCopyright.copyrightLabel(), nullptr);
  EXPECT_EQ(withoutCopyright.versionLabel()->text(), "Version 2.2\n(310)");
}

TEST_F(AboutPanelTest, OneDialogWhileItIsOpenAndANewOneAfterClosing) {
  AboutPanel panel({}, aboutTestVersionInfo("Meadow"), ApplicationDistribution::mas);
  AboutDialog* first = &panel.show();
  EXPECT_TRUE(first->isVisible());
  EXPECT_EQ(&panel.show(), first);
  first->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(panel.dialog(), nullptr);
  EXPECT_TRUE(panel.show().isVisible());
}

TEST(AcknowledgementsTest, TheBuildMakesThePDFInTheResourceFolder) {
  std::optional<std::filesystem::path> file = acknowledgementsFile(plexa_qt_shared::resourceFolder());
  ASSERT_TRUE(file.has_value());
  std::ifstream in(*file, std::ios::binary);
  std::string header(5, '\0');
  in.read(header.data(), 5);
  EXPECT_EQ(header, "%PDF-");
  EXPECT_GT(std::filesystem::file_size(*file), 1000u);
}

TEST(AcknowledgementsTest, NoFolderOrNoFileGivesNone) {
  plexa_app_test::TemporaryFolder folder;
  EXPECT_EQ(acknowledgementsFile(std::nullopt), std::nullopt);
  EXPECT_EQ(acknowledgementsFile(folder.path()), std::nullopt);
}

}  // namespace
}  // namespace plexa_app
