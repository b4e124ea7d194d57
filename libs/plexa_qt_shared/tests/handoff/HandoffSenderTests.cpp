#include "plexa_qt_shared/handoff/HandoffSender.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <string>
#include <thread>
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

// For waits no test checks: far beyond the slowest exchange seen on a loaded machine under the
// sanitizers, so that only a sender that never finishes runs into them.
constexpr HandoffTimeouts unhurried{std::chrono::seconds(60), std::chrono::seconds(60)};

// Waits until the thread `thread` of this process sleeps in connect(), which a local socket does
// only while the listener's queue is full; false when that cannot be seen.
bool waitUntilBlockedInConnect(pid_t thread) {
  const std::string file = "/proc/self/task/" + std::to_string(thread) + "/syscall";
  const auto deadline = std::chrono::steady_clock::now() + unhurried.connect;
  while (std::chrono::steady_clock::now() < deadline) {
    std::ifstream stream(file);
    if (!stream) return false;
    long number = -1;
    if (stream >> number && number == SYS_connect) return true;
    std::this_thread::yield();
  }
  return false;
}

TEST(HandoffSenderTests, TheEndpointsAnswerIsTheDelivery) {
  ensureHandoffSenderApplication();
  // A request larger than a socket's buffer is written in parts while the endpoint reads.
  const UserActivity large = newDocumentWithExistingPaletteActivity(std::vector<std::uint8_t>(300'000, 9));
  // One that fits in the buffer is written at once, so a short reply timeout measures only the
  // wait for an answer that never comes.
  const UserActivity small = newDocumentWithPalettePresetActivity("universal");
  // A reason longer than a reply may carry, its last character cut by the limit.
  const std::string tooLong = std::string(maximumHandoffReasonSize - 1, 'x') + "\u2019s";
  struct Case {
    FakeHandoffEndpoint::Answer answer;
    std::string reason;
    const UserActivity& activity;
    HandoffTimeouts timeouts;
    HandoffReply expected;
  };
  const Case cases[] = {
      {FakeHandoffEndpoint::Answer::taken, "", large, unhurried, {HandoffDelivery::taken, ""}},
      {FakeHandoffEndpoint::Answer::declined, "", large, unhurried, {HandoffDelivery::declined, ""}},
      // The reason comes as one line, whatever breaks it.
      {FakeHandoffEndpoint::Answer::declined, "Couldn\u2019t create it.\nThe template\tis damaged.\n", small, unhurried,
       {HandoffDelivery::declined, "Couldn\u2019t create it. The template is damaged."}},
      {FakeHandoffEndpoint::Answer::declined, tooLong, small, unhurried,
       {HandoffDelivery::declined, std::string(maximumHandoffReasonSize - 1, 'x')}},
      {FakeHandoffEndpoint::Answer::hangUp, "", large, unhurried, {HandoffDelivery::noReply, ""}},
      {FakeHandoffEndpoint::Answer::silent, "", small, {unhurried.connect, std::chrono::milliseconds(300)},
       {HandoffDelivery::noReply, ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.answer));
    HandoffTestFolder folder;
    const fs::path endpoint = folder.path() / "handoff";
    FakeHandoffEndpoint fake(endpoint, c.answer, FakeHandoffEndpoint::Queue::open, c.reason);
    ASSERT_TRUE(fake.isListening());
    EXPECT_EQ(sendHandoffRequest(c.activity, endpoint, c.timeouts), c.expected);
    EXPECT_EQ(fake.received(), c.activity);
  }
}

// An application busy with something else leaves connections waiting in its queue; a sender
// waits for room up to its connection timeout, and no longer.
TEST(HandoffSenderTests, AFullQueueIsWaitedForUpToTheConnectionTimeout) {
  ensureHandoffSenderApplication();
  const UserActivity activity = newDocumentWithPalettePresetActivity("universal");
  bool seenWaiting = false;
  {
    // Room is made only once the sender waits for it.
    HandoffTestFolder folder;
    FakeHandoffEndpoint fake(folder.path() / "handoff", FakeHandoffEndpoint::Answer::taken,
                             FakeHandoffEndpoint::Queue::fullUntilOpened);
    ASSERT_TRUE(fake.isListening());
    std::atomic<pid_t> sender{0};
    auto delivery = std::async(std::launch::async, [&] {
      sender = ::gettid();
      sender.notify_one();
      return sendHandoffRequest(activity, folder.path() / "handoff", unhurried).delivery;
    });
    sender.wait(0);
    seenWaiting = waitUntilBlockedInConnect(sender);
    fake.openQueue();
    EXPECT_EQ(delivery.get(), HandoffDelivery::taken);
    EXPECT_EQ(fake.received(), activity);
  }
  {
    // No room before the sender gives up: it waits its connection timeout, not its reply timeout.
    HandoffTestFolder folder;
    FakeHandoffEndpoint fake(folder.path() / "handoff", FakeHandoffEndpoint::Answer::taken,
                             FakeHandoffEndpoint::Queue::fullUntilOpened);
    ASSERT_TRUE(fake.isListening());
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(sendHandoffRequest(activity, folder.path() / "handoff",
                                 {std::chrono::milliseconds(150), std::chrono::minutes(10)})
                  .delivery,
              HandoffDelivery::noEndpoint);
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, std::chrono::milliseconds(100));
    EXPECT_LT(waited, unhurried.connect);
    // Once the application has room again, the request goes through.
    fake.openQueue();
    EXPECT_EQ(sendHandoffRequest(activity, folder.path() / "handoff", unhurried).delivery, HandoffDelivery::taken);
    EXPECT_EQ(fake.received(), activity);
  }
  if (!seenWaiting) GTEST_SKIP() << "this system does not show where a thread waits (/proc/self/task/*/syscall)";
}

TEST(HandoffSenderTests, WithoutAListenerThereIsNoEndpoint) {
  ensureHandoffSenderApplication();
  HandoffTestFolder folder;
  const UserActivity activity = newDocumentWithPalettePresetActivity("universal");
  EXPECT_EQ(sendHandoffRequest(activity, std::nullopt).delivery, HandoffDelivery::noEndpoint);
  EXPECT_EQ(sendHandoffRequest(activity, folder.path() / "missing").delivery, HandoffDelivery::noEndpoint);
  // A socket left behind by an application that ended: nothing accepts.
  const fs::path stale = folder.path() / "stale";
  const int descriptor = test_support::bindLocalTestSocket(stale, false);
  ASSERT_GE(descriptor, 0);
  ::close(descriptor);
  EXPECT_EQ(sendHandoffRequest(activity, stale).delivery, HandoffDelivery::noEndpoint);
  // A request that cannot be written is not sent at all.
  EXPECT_EQ(sendHandoffRequest(newDocumentWithPalettePresetActivity("\xff"), stale).delivery, HandoffDelivery::unsendable);
}

// An endpoint another user listens at (root's in the user's runtime folder, or another user's
// program at the socket) is sent nothing: the sender starts its own window, as with none.
TEST(HandoffSenderTests, AListenerOfAnotherUserIsSentNothing) {
  ensureHandoffSenderApplication();
  HandoffTestFolder folder;
  const UserActivity activity = newDocumentWithPalettePresetActivity("universal");
  FakeHandoffEndpoint fake(folder.path() / "handoff", FakeHandoffEndpoint::Answer::taken);
  ASSERT_TRUE(fake.isListening());
  setHandoffSenderUserForTesting(::geteuid() + 1);
  const HandoffReply reply = sendHandoffRequest(activity, folder.path() / "handoff", unhurried);
  setHandoffSenderUserForTesting(std::nullopt);
  EXPECT_EQ(reply.delivery, HandoffDelivery::noEndpoint);
  EXPECT_EQ(fake.received(), std::nullopt);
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

// A socket cannot even be opened, and a device's open may do anything: each is refused by its
// kind, with the same reason as a FIFO, also through a link.
TEST(RegularFileTests, SocketsAndDevicesAreRefusedAsNotRegularFiles) {
  HandoffTestFolder folder;
  const fs::path socketPath = folder.path() / "socket.plexa";
  const int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(listening, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  ASSERT_LT(socketPath.native().size(), sizeof(address.sun_path));
  std::strncpy(address.sun_path, socketPath.c_str(), sizeof(address.sun_path) - 1);
  ASSERT_EQ(::bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
  const fs::path linkToZero = folder.path() / "zero.plexa";
  fs::create_symlink("/dev/zero", linkToZero);
  for (const fs::path& path : {socketPath, fs::path("/dev/zero"), linkToZero}) {
    auto refused = readRegularFileBytes(path);
    ASSERT_FALSE(refused.has_value()) << path;
    EXPECT_EQ(refused.error().reason, "not a regular file") << path;
  }
  ::close(listening);
}

}  // namespace
}  // namespace plexa_qt_shared
