#include <gtest/gtest.h>

#include <QtCore/QUrl>
#include <set>
#include <string>
#include <vector>

#include "plexa_app/version/ApplicationConstants.h"
#include "plexa_app/version/ApplicationDistribution.h"
#include "plexa_app/version/ApplicationVersionInfo.h"
#include "plexa_app/version/UIStyle.h"

namespace plexa_app {
namespace {

TEST(ApplicationVersionInfoTests, FromInfoTakesTextEntriesAndFallsBackOtherwise) {
  struct Case {
    const char* name;
    ApplicationInfoTable info;
    ApplicationVersionInfo expected;
  };
  const std::vector<Case> cases = {
      {"all entries",
       {{"CFBundleShortVersionString", std::string("2.2")},
        {"CFBundleVersion", std::string("417")},
        {"PlexaVersionCodename", std::string("Quillmere")}},
       {ApplicationDistribution::mas, "2.2", "Quillmere", "417", "Debian 12"}},
      {"no entries", {}, {ApplicationDistribution::mas, "<unknown>", std::nullopt, "<unknown>", "Debian 12"}},
      {"numbers are not text",
       {{"CFBundleShortVersionString", std::int64_t{2}},
        {"CFBundleVersion", std::int64_t{417}},
        {"PlexaVersionCodename", std::int64_t{7}}},
       {ApplicationDistribution::mas, "<unknown>", std::nullopt, "<unknown>", "Debian 12"}},
  };
  for (const Case& testCase : cases)
    EXPECT_EQ(ApplicationVersionInfo::fromInfo(testCase.info, "Debian 12"), testCase.expected) << testCase.name;
}

TEST(ApplicationVersionInfoTests, CurrentIsThisBuildOnThisSystem) {
  const ApplicationVersionInfo& current = ApplicationVersionInfo::current();
  EXPECT_EQ(&current, &ApplicationVersionInfo::current());
  EXPECT_EQ(current.appDistribution, ApplicationDistribution::mas);
  EXPECT_EQ(current.appVersion, "2.2");
  EXPECT_EQ(current.appVersionCodename, "Quillmere");
  EXPECT_NE(current.appBuildNumber, "");
  EXPECT_NE(current.appBuildNumber, "<unknown>");
  EXPECT_FALSE(current.systemVersion.empty());
  EXPECT_TRUE(std::holds_alternative<std::string>(applicationBuildInfo().at("NSHumanReadableCopyright")));
  EXPECT_TRUE(std::holds_alternative<std::string>(applicationBuildInfo().at("CFBundleIconFile")));
}

TEST(ApplicationVersionInfoTests, DistributionDescriptionsAndCurrentValues) {
  EXPECT_EQ(description(ApplicationDistribution::development), "Development");
  EXPECT_EQ(description(ApplicationDistribution::beta), "Beta");
  EXPECT_EQ(description(ApplicationDistribution::mas), "Release");
  EXPECT_EQ(description(ApplicationDistribution::betaLegacy), "Beta [Legacy]");
  EXPECT_EQ(currentApplicationDistribution(), ApplicationDistribution::mas);
  EXPECT_EQ(currentUIStyle(), UIStyle::modern);
}

TEST(ApplicationConstantsTests, ProductNewsVersionAndDistinctSecureWebAddresses) {
  EXPECT_EQ(ApplicationConstants::productNewsVersion(), (toolwerk::Version{2, 2, 0}));
  const std::vector<const QUrl*> addresses = {
      &ApplicationConstants::productNewsDetailsURL(), &ApplicationConstants::homepageURL(),
      &ApplicationConstants::supportURL(),            &ApplicationConstants::faqURL(),
      &ApplicationConstants::examplesLibraryURL(),    &ApplicationConstants::privacyPolicyURL(),
      &ApplicationConstants::twitterProfileURL(),     &ApplicationConstants::palettePopoverHelpURL(),
      &ApplicationConstants::paletteEditorHelpURL(),  &ApplicationConstants::leaveReviewURL(),
  };
  std::set<QString> distinct;
  for (const QUrl* address : addresses) {
    EXPECT_TRUE(address->isValid()) << address->toString().toStdString();
    EXPECT_FALSE(address->isRelative()) << address->toString().toStdString();
    EXPECT_EQ(address->scheme(), "https") << address->toString().toStdString();
    EXPECT_FALSE(address->host().isEmpty()) << address->toString().toStdString();
    distinct.insert(address->toString());
  }
  EXPECT_EQ(distinct.size(), addresses.size());
  // Made once: the same object every time.
  EXPECT_EQ(&ApplicationConstants::homepageURL(), addresses[1]);
  // All but the Twitter profile live on the product's own site.
  for (const QUrl* address : addresses) {
    if (address == &ApplicationConstants::twitterProfileURL()) continue;
    EXPECT_EQ(address->host(), ApplicationConstants::homepageURL().host()) << address->toString().toStdString();
  }

  EXPECT_NE(ApplicationConstants::supportMailAddress(), ApplicationConstants::feedbackMailAddress());
  for (std::string_view mail : {ApplicationConstants::supportMailAddress(), ApplicationConstants::feedbackMailAddress()})
    EXPECT_NE(mail.find('@'), std::string_view::npos) << mail;
}

}  // namespace
}  // namespace plexa_app
