#include "plexa_qt_shared/handoff/HandoffSender.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QGuiApplication>

#include "plexa_qt_shared/handoff/HandoffCodec.h"
#include "plexa_qt_shared/handoff/RegularFile.h"
#include "plexa_qt_shared/handoff/test_support/HandoffTestEndpoint.h"

namespace plexa_qt_shared {
namespace {

namespace fs = std::filesystem;

void ensureHandoffSenderApplication() {
  static int argc = 1;
  static char programName[] = "plexa_qt_shared_tests";
  static char* argv[] = {programName, nullptr};
  // A GUI application: the tests of this executable that draw text run in the same process, in
  // whatever order the build puts them, and a plain one made first would leave them without fonts.
  if (QCoreApplication::instance() == nullptr) new QGuiApplication(argc, argv);
}

class HandoffTestFolder {
 public:
  HandoffTestFolder() {
    path_ = fs::temp_directory_path() / ("plexa_handoff_" + std::to_string(::getpid()) + "_" + std::to_string(counter_++));
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~HandoffTestFolder() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }

 private:
  static inline int counter_ = 0;
  fs::path path_;
};

using test_support::FakeHandoffEndpoint;

TEST(HandoffSenderTests, TheEndpointsAnswerIsTheDelivery) {
  ensureHandoffSenderApplication();
  struct Case {
    FakeHandoffEndpoint::Answer answer;
    HandoffDelivery expected;
  };
  const Case cases[] = {
      {FakeHandoffEndpoint::Answer::taken, HandoffDelivery::taken},
      {FakeHandoffEndpoint::Answer::declined, HandoffDelivery::declined},
      {FakeHandoffEndpoint::Answer::silent, HandoffDelivery::noReply},
      {FakeHandoffEndpoint::Answer::hangUp, HandoffDelivery::noReply},
  };
  const UserActivity activity = newDocumentWithExistingPaletteActivity(std::vector<std::uint8_t>(300'000, 9));
  for (const Case& c : cases) {
    HandoffTestFolder folder;
    const fs::path endpoint = folder.path() / "handoff";
    FakeHandoffEndpoint fake(endpoint, c.answer);
    ASSERT_TRUE(fake.isListening());
    EXPECT_EQ(sendHandoffRequest(activity, endpoint, {std::chrono::milliseconds(1000), std::chrono::milliseconds(300)}),
              c.expected);
    EXPECT_EQ(fake.received(), activity);
  }
}

// An application busy with something else leaves connections waiting in its queue; a sender
// waits for room up to its connection timeout, and no longer.
TEST(HandoffSenderTests, AFullQueueIsWaitedForUpToTheConnectionTimeout) {
  ensureHandoffSenderApplication();
  const UserActivity activity = newDocumentWithPalettePresetActivity("universal");
  {
    HandoffTestFolder folder;
    FakeHandoffEndpoint fake(folder.path() / "handoff", FakeHandoffEndpoint::Answer::taken, std::chrono::milliseconds(200));
    ASSERT_TRUE(fake.isListening());
    EXPECT_EQ(sendHandoffRequest(activity, folder.path() / "handoff",
                                 {std::chrono::milliseconds(5000), std::chrono::milliseconds(5000)}),
              HandoffDelivery::taken);
    EXPECT_EQ(fake.received(), activity);
  }
  {
    HandoffTestFolder folder;
    FakeHandoffEndpoint fake(folder.path() / "handoff", FakeHandoffEndpoint::Answer::taken, std::chrono::milliseconds(600));
    ASSERT_TRUE(fake.isListening());
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(sendHandoffRequest(activity, folder.path() / "handoff",
                                 {std::chrono::milliseconds(150), std::chrono::milliseconds(5000)}),
              HandoffDelivery::noEndpoint);
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, std::chrono::milliseconds(100));
    EXPECT_LT(waited, std::chrono::milliseconds(550));
    // Once the application has room again, the request goes through.
    EXPECT_EQ(sendHandoffRequest(activity, folder.path() / "handoff",
                                 {std::chrono::milliseconds(5000), std::chrono::milliseconds(5000)}),
              HandoffDelivery::taken);
    EXPECT_EQ(fake.received(), activity);
  }
}

TEST(HandoffSenderTests, WithoutAListenerThereIsNoEndpoint) {
  ensureHandoffSenderApplication();
  HandoffTestFolder folder;
  const UserActivity activity = newDocumentWithPalettePresetActivity("universal");
  EXPECT_EQ(sendHandoffRequest(activity, std::nullopt), HandoffDelivery::noEndpoint);
  EXPECT_EQ(sendHandoffRequest(activity, folder.path() / "missing"), HandoffDelivery::noEndpoint);
  // A socket left behind by an application that ended: nothing accepts.
  const fs::path stale = folder.path() / "stale";
  const int descriptor = test_support::bindLocalTestSocket(stale, false);
  ASSERT_GE(descriptor, 0);
  ::close(descriptor);
  EXPECT_EQ(sendHandoffRequest(activity, stale), HandoffDelivery::noEndpoint);
  // A request that cannot be written is not sent at all.
  EXPECT_EQ(sendHandoffRequest(newDocumentWithPalettePresetActivity("\xff"), stale), HandoffDelivery::unsendable);
}

TEST(RegularFileTests, OnlyRegularFilesWithinTheLimitAreRead) {
  HandoffTestFolder folder;
  const fs::path file = folder.path() / "s.plexa";
  {
    FILE* out = std::fopen(file.c_str(), "wb");
    std::fwrite("0123456789", 1, 10, out);
    std::fclose(out);
  }
  auto bytes = readRegularFileBytes(file, 10);
  ASSERT_TRUE(bytes.has_value());
  EXPECT_EQ(bytes->size(), 10u);
  auto tooLarge = readRegularFileBytes(file, 9);
  ASSERT_FALSE(tooLarge.has_value());
  EXPECT_TRUE(tooLarge.error().tooLarge);
  const fs::path fifo = folder.path() / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const fs::path& path : {folder.path() / "missing", folder.path(), fifo}) {
    auto refused = readRegularFileBytes(path);
    ASSERT_FALSE(refused.has_value()) << path;
    EXPECT_FALSE(refused.error().tooLarge);
    EXPECT_FALSE(refused.error().reason.empty());
  }
}

}  // namespace
}  // namespace plexa_qt_shared
