#include "plexa_app/about/HelpCommandTarget.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "AppQtTestSupport.h"
#include "AppTestSupport.h"
#include "plexa_app/mail/MailComposer.h"
#include "plexa_app/version/ApplicationConstants.h"

namespace plexa_app {
namespace {

class HelpCommandTargetTest : public plexa_app_test::QtEventLoopTest {
 protected:
  HelpCommandTarget makeTarget(std::optional<std::filesystem::path> resources) {
    return HelpCommandTarget(mailComposer, [this](const QUrl& url) { opened.push_back(url); }, std::move(resources));
  }

  std::vector<QUrl> mails;
  std::shared_ptr<MailComposer> mailComposer = std::make_shared<MailComposer>(
      [this](const QUrl& url, const OpeningFinished& finished) {
        mails.push_back(url);
        finished(OpeningOutcome::opened);
      },
      [](const std::string&, OpeningOutcome) { ADD_FAILURE() << "no alert expected"; });
  std::vector<QUrl> opened;
  plexa_app_test::TemporaryFolder folder;
};

TEST_F(HelpCommandTargetTest, PageCommandsOpenTheirPages) {
  const std::vector<std::pair<std::string, QUrl>> cases{
      {"openSupportPage:", ApplicationConstants::supportURL()},
      {"openFAQPage:", ApplicationConstants::faqURL()},
      {"openExamplesLibraryPage:", ApplicationConstants::examplesLibraryURL()},
      {"openHomepage:", ApplicationConstants::homepageURL()},
      {"openTwitterProfile:", ApplicationConstants::twitterProfileURL()},
      {"leaveReview:", ApplicationConstants::leaveReviewURL()},
      {"openPrivacyPolicyPage:", ApplicationConstants::privacyPolicyURL()},
  };
  HelpCommandTarget target = makeTarget(folder.path());
  for (const auto& [command, url] : cases) {
    opened.clear();
    ASSERT_TRUE(target.answersCommand(command)) << command;
    target.performCommand(Command{command, 0, {}});
    EXPECT_EQ(opened, std::vector<QUrl>{url}) << command;
  }
  EXPECT_FALSE(target.answersCommand("crash:"));
  EXPECT_TRUE(mails.empty());
}

TEST_F(HelpCommandTargetTest, AcknowledgementsOpenOnlyWhenTheDocumentExists) {
  HelpCommandTarget target = makeTarget(folder.path());
  target.performCommand(Command{"showAcknowledgements:", 0, {}});
  EXPECT_TRUE(opened.empty());

  std::ofstream(folder.path() / "Acknowledgements.pdf") << "%PDF-1.4";
  target.performCommand(Command{"showAcknowledgements:", 0, {}});
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_TRUE(opened[0].isLocalFile());
  EXPECT_EQ(std::filesystem::path(opened[0].toLocalFile().toStdString()), folder.path() / "Acknowledgements.pdf");
}

TEST_F(HelpCommandTargetTest, FeedbackAndAboutCommands) {
  HelpCommandTarget target = makeTarget(folder.path());
  target.performCommand(Command{"composeFeedbackMail:", 0, {}});
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_EQ(mails[0].toString(QUrl::FullyEncoded).toStdString(),
            MailComponents::feedback(ApplicationVersionInfo::current()).urlText());

  target.performCommand(Command{"showAboutPanel:", 0, {}});
  ASSERT_NE(target.aboutPanel().dialog(), nullptr);
  EXPECT_TRUE(target.aboutPanel().dialog()->isVisible());
  EXPECT_TRUE(opened.empty());
}

}  // namespace
}  // namespace plexa_app
