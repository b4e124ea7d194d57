#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "basewerk/ClassInitializer.h"
#include "basewerk/OperatingSystemVersion.h"
#include "basewerk/UserError.h"

namespace {

std::vector<std::string> initializationLog;

struct FirstInitializable {
  static void initializeClass() { initializationLog.push_back("first"); }
};
struct SecondInitializable {
  static void initializeClass() {
    initializationLog.push_back("second");
    // Registered during the pass: runs in the same pass, after the others.
    basewerk::ClassInitializer::registerClass<FirstInitializable>("LateFirst");
  }
};

TEST(ClassInitializer, RunsEachRegisteredTypeOnceInOrder) {
  initializationLog.clear();
  basewerk::ClassInitializer::registerClass<FirstInitializable>("First");
  basewerk::ClassInitializer::registerClass<SecondInitializable>("Second");
  basewerk::ClassInitializer::registerClass<SecondInitializable>("Second");
  basewerk::ClassInitializer::performInitialization();
  EXPECT_EQ(initializationLog, (std::vector<std::string>{"first", "second", "first"}));

  basewerk::ClassInitializer::performInitialization();
  EXPECT_EQ(initializationLog.size(), 3u);
}

struct LocalizedTitle {
  std::string localizedString() const { return "Title"; }
  static LocalizedTitle localized() { return {}; }
};

static_assert(basewerk::LocalizedStringConvertible<LocalizedTitle>);
static_assert(basewerk::LocalizedSelfConvertible<LocalizedTitle>);
static_assert(!basewerk::LocalizedStringConvertible<int>);

TEST(UserError, WrapsItsUnderlyingError) {
  basewerk::UserError<int> error{42};
  EXPECT_EQ(error.error, 42);
  EXPECT_EQ(error, basewerk::UserError<int>{42});
}

TEST(OperatingSystemVersion, ReadsNameAndVersionFromOsRelease) {
  struct Case {
    std::string contents;
    basewerk::OperatingSystemVersion expected;
    std::string description;
  };
  std::vector<Case> cases{
      {"PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nNAME=\"Debian GNU/Linux\"\nVERSION_ID=\"12\"\n",
       {"Debian GNU/Linux", 12, 0, 0}, "Debian GNU/Linux 12.0.0"},
      {"NAME=Ubuntu\nVERSION_ID=\"22.04\"", {"Ubuntu", 22, 4, 0}, "Ubuntu 22.4.0"},
      {"NAME='Fedora Linux'\nVERSION_ID=39.1.2\n", {"Fedora Linux", 39, 1, 2}, "Fedora Linux 39.1.2"},
      {"NAME=Arch Linux\nBUILD_ID=rolling\n", {"Arch Linux", 0, 0, 0}, "Arch Linux 0.0.0"},
      {"", {"", 0, 0, 0}, "0.0.0"},
  };
  for (const Case& c : cases) {
    auto version = basewerk::OperatingSystemVersion::fromOsRelease(c.contents);
    EXPECT_EQ(version, c.expected) << c.contents;
    EXPECT_EQ(version.description(), c.description) << c.contents;
  }
}

TEST(OperatingSystemVersion, PrettyNameFallsBackToTheDescription) {
  EXPECT_EQ(basewerk::OperatingSystemVersion::prettyNameFromOsRelease(
                "NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nVERSION_ID=\"12\"\n"),
            "Debian GNU/Linux 12 (bookworm)");
  EXPECT_EQ(basewerk::OperatingSystemVersion::prettyNameFromOsRelease("NAME=Ubuntu\nPRETTY_NAME=\nVERSION_ID=22.04\n"),
            "Ubuntu 22.4.0");
  EXPECT_FALSE(basewerk::OperatingSystemVersion::currentPrettyName().empty());
}

TEST(OperatingSystemVersion, CurrentHasAName) {
  EXPECT_FALSE(basewerk::OperatingSystemVersion::current().name.empty());
}

}  // namespace
