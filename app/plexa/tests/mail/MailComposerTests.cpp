#include "plexa_app/mail/MailComposer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "AppQtTestSupport.h"
#include "reactive/ManualScheduler.h"
#include "toolwerk/DebugDescription.h"

namespace plexa_app {
namespace {

ApplicationVersionInfo mailTestVersionInfo() {
  return ApplicationVersionInfo{ApplicationDistribution::mas, "2.2", std::string("Meadow"), "310",
                                "Debian GNU/Linux 12 (bookworm)"};
}

const std::string mailTestVersionBlock =
    "%0A%0APlexa%20for%20Linux%0ADistribution:%20Release%0AApp%20Version:%202.2%20(Build%20310)%0A"
    "Linux%20Version:%20Debian%20GNU%2FLinux%2012%20(bookworm)";

TEST(MailComponentsTest, FeedbackMailHasOnlyTheBodyOfVersionFacts) {
  const MailComponents mail = MailComponents::feedback(mailTestVersionInfo());
  EXPECT_EQ(mail.recipient, "feedback@plexa-diagrams.org");
  EXPECT_EQ(mail.subject, std::nullopt);
  EXPECT_EQ(mail.body, "\n\nPlexa for Linux\nDistribution: Release\nApp Version: 2.2 (Build 310)\n"
                       "Linux Version: Debian GNU/Linux 12 (bookworm)");
  EXPECT_EQ(mail.urlText(), "mailto:feedback@plexa-diagrams.org?BODY=" + mailTestVersionBlock);
}

TEST(MailComponentsTest, UnknownBuildNumberAndOtherDistributionsReadInTheBlock) {
  ApplicationVersionInfo info = ApplicationVersionInfo::fromInfo({}, "Linux");
  info.appDistribution = ApplicationDistribution::betaLegacy;
  EXPECT_EQ(MailComponents::make("a@b.c", std::nullopt, std::string("Hello"), info).body,
            "Hello\n\nPlexa for Linux\nDistribution: Beta [Legacy]\nApp Version: <unknown> (Build <unknown>)\n"
            "Linux Version: Linux");
}

TEST(MailComponentsTest, ErrorReportHasSubjectThenBodyAndNothingElse) {
  // A dump that tries to add a recipient and a second body.
  const MailComponents mail =
      MailComponents::errorReport("Failure(a&cc=evil@x.org&BODY=x?#/)", mailTestVersionInfo());
  EXPECT_EQ(mail.recipient, "support@plexa-diagrams.org");
  EXPECT_EQ(mail.urlText(),
            "mailto:support@plexa-diagrams.org?SUBJECT=Error%20Report&BODY=Error%20details:%0A"
            "Failure(a%26cc%3Devil@x.org%26BODY%3Dx%3F%23%2F)" +
                mailTestVersionBlock);
}

TEST(MailComponentsTest, EncodingKeepsOnlyTheMailQueryCharacters) {
  struct Case {
    std::string text;
    std::string encoded;
  };
  const std::vector<Case> cases{
      {"a&cc=x@y.z", "a%26cc%3Dx@y.z"},
      {"AZaz09-._~!$'()*+,;:@", "AZaz09-._~!$'()*+,;:@"},
      {"? # / % = &", "%3F%20%23%20%2F%20%25%20%3D%20%26"},
      {"line\r\nbreak\t", "line%0D%0Abreak%09"},
      {"Gr\u00fc\u00dfe \u2019", "Gr%C3%BC%C3%9Fe%20%E2%80%99"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(mailURLEncoded(c.text), c.encoded) << c.text;
}

TEST(MailComponentsTest, ErrorDumpIsTheTreeWhereThereIsOne) {
  const toolwerk::TreeDescriptionNode tree("Root", {toolwerk::TreeDescriptionNode("child")});
  EXPECT_EQ(mailErrorDump(tree), tree.treeDescription());
  EXPECT_NE(mailErrorDump(tree).find("child"), std::string::npos);
  EXPECT_EQ(mailErrorDump(std::optional<int>()), "nil");
}

// A composer whose opener and alert record what they were given; the opener answers when told.
struct RecordingMail {
  std::vector<QUrl> opened;
  std::vector<OpeningFinished> pending;
  std::vector<std::pair<std::string, OpeningOutcome>> alerts;

  std::shared_ptr<MailComposer> composer() {
    return std::make_shared<MailComposer>(
        [this](const QUrl& url, OpeningFinished finished) {
          opened.push_back(url);
          pending.push_back(std::move(finished));
        },
        [this](const std::string& recipient, OpeningOutcome outcome) { alerts.emplace_back(recipient, outcome); });
  }
};

TEST(MailComposerTest, HandsTheExactURLToTheOpener) {
  RecordingMail mail;
  const MailComponents components = MailComponents::errorReport("a&cc=x@y.z", mailTestVersionInfo());
  EXPECT_TRUE(mail.composer()->compose(components));
  ASSERT_EQ(mail.opened.size(), 1u);
  EXPECT_EQ(mail.opened[0].scheme(), "mailto");
  EXPECT_EQ(mail.opened[0].toString(QUrl::FullyEncoded).toStdString(), components.urlText());
  ASSERT_EQ(mail.pending.size(), 1u);
  mail.pending[0](OpeningOutcome::opened);
  EXPECT_TRUE(mail.alerts.empty());
}

TEST(MailComposerTest, AnOpenerThatDidNotOpenBringsTheAlertNamingTheAddressAndWhatHappened) {
  for (const OpeningOutcome outcome : {OpeningOutcome::noOpener, OpeningOutcome::openerFailed}) {
    RecordingMail mail;
    // Its answer comes after the composer is gone, as a program's end may.
    EXPECT_TRUE(mail.composer()->compose(MailComponents::feedback(mailTestVersionInfo())));
    EXPECT_EQ(mail.opened.size(), 1u);
    ASSERT_EQ(mail.pending.size(), 1u);
    EXPECT_TRUE(mail.alerts.empty());
    mail.pending[0](outcome);
    EXPECT_EQ(mail.alerts, (std::vector<std::pair<std::string, OpeningOutcome>>{{"feedback@plexa-diagrams.org", outcome}}));
  }
  EXPECT_EQ(MailComposer::failureInformativeText("feedback@plexa-diagrams.org", OpeningOutcome::noOpener),
            "No mail program is set up to write mails. You can write to feedback@plexa-diagrams.org with any mail "
            "program.");
  EXPECT_EQ(MailComposer::failureInformativeText("feedback@plexa-diagrams.org", OpeningOutcome::openerFailed),
            "The program that should open a new mail failed. You can write to feedback@plexa-diagrams.org with any "
            "mail program.");
}

class MailComposerAlertTest : public plexa_app_test::QtEventLoopTest {};

TEST_F(MailComposerAlertTest, DefaultAlertIsAnApplicationModalMessageBox) {
  MailComposer composer([](const QUrl&, const OpeningFinished& finished) { finished(OpeningOutcome::openerFailed); });
  EXPECT_TRUE(composer.compose(MailComponents::make("help@example.org", std::nullopt, std::nullopt,
                                                    mailTestVersionInfo())));
  QMessageBox* shown = nullptr;
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* box = qobject_cast<QMessageBox*>(widget); box != nullptr && box->isVisible()) shown = box;
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->windowModality(), Qt::ApplicationModal);
  EXPECT_EQ(shown->text().toStdString(), MailComposer::failureMessage());
  EXPECT_EQ(shown->informativeText().toStdString(),
            MailComposer::failureInformativeText("help@example.org", OpeningOutcome::openerFailed));
  // The address can be copied.
  bool addressSelectable = false;
  for (QLabel* label : shown->findChildren<QLabel*>())
    if (label->text() == shown->informativeText())
      addressSelectable = label->textInteractionFlags().testFlag(Qt::TextSelectableByMouse);
  EXPECT_TRUE(addressSelectable);
  shown->close();
  QCoreApplication::processEvents();
}

class MailReportTest : public ::testing::Test {
 protected:
  void SetUp() override { previous_ = reactive::setMainQueueScheduler(scheduler); }
  void TearDown() override { reactive::setMainQueueScheduler(previous_); }

  std::shared_ptr<reactive::ManualScheduler> scheduler = std::make_shared<reactive::ManualScheduler>();

 private:
  std::shared_ptr<reactive::DateScheduler> previous_;
};

struct MailTestFailure {
  static constexpr std::string_view debugTypeName = "MailTestFailure";
  std::string debugDescription() const { return "MailTestFailure(code=7)"; }
};

TEST_F(MailReportTest, UserErrorIsReportedOnTheNextTurnWithItsDump) {
  RecordingMail mail;
  auto composer = mail.composer();
  reportUserErrorViaMail(composer, basewerk::UserError<MailTestFailure>{}, mailTestVersionInfo());
  EXPECT_TRUE(mail.opened.empty());
  scheduler->advance();
  ASSERT_EQ(mail.opened.size(), 1u);
  EXPECT_EQ(mail.opened[0].toString(QUrl::FullyEncoded).toStdString(),
            MailComponents::errorReport("MailTestFailure(code=7)", mailTestVersionInfo()).urlText());
}

TEST_F(MailReportTest, NothingIsComposedOnceTheComposerIsGone) {
  RecordingMail mail;
  auto composer = mail.composer();
  reportErrorViaMail(composer, "details", mailTestVersionInfo());
  composer.reset();
  scheduler->advance();
  EXPECT_TRUE(mail.opened.empty());
}

TEST_F(MailReportTest, DocumentsHookComposesTheReportItIsHanded) {
  RecordingMail mail;
  auto composer = mail.composer();
  UserErrorMailReporter reporter = documentsMailReporter(composer, mailTestVersionInfo());
  reporter("Load failed & more");
  ASSERT_EQ(mail.opened.size(), 1u);
  EXPECT_EQ(mail.opened[0].toString(QUrl::FullyEncoded).toStdString(),
            MailComponents::errorReport("Load failed & more", mailTestVersionInfo()).urlText());
}

}  // namespace
}  // namespace plexa_app
