#include "plexa_qt_shared/handoff/HandoffSender.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <QCoreApplication>

#include "plexa_qt_shared/handoff/HandoffCodec.h"
#include "plexa_qt_shared/handoff/RegularFile.h"

namespace plexa_qt_shared {
namespace {

namespace fs = std::filesystem;

void ensureHandoffSenderApplication() {
  static int argc = 1;
  static char programName[] = "plexa_qt_shared_tests";
  static char* argv[] = {programName, nullptr};
  if (QCoreApplication::instance() == nullptr) new QCoreApplication(argc, argv);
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

// A stand-in for the application's endpoint on a thread of its own: takes one connection, reads
// one request and answers as told.
class FakeHandoffEndpoint {
 public:
  enum class Answer { taken, declined, silent, hangUp };

  FakeHandoffEndpoint(const fs::path& path, Answer answer) : path_(path), answer_(answer) {
    listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    EXPECT_EQ(::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(::listen(listener_, 4), 0);
    thread_ = std::thread([this] { serve(); });
  }
  ~FakeHandoffEndpoint() {
    if (thread_.joinable()) thread_.join();
    ::close(listener_);
  }

  // What arrived, once the thread is done.
  std::optional<UserActivity> received() {
    if (thread_.joinable()) thread_.join();
    return received_;
  }

 private:
  void serve() {
    const int connection = ::accept(listener_, nullptr, nullptr);
    if (connection < 0) return;
    HandoffRequestReader reader;
    std::uint8_t buffer[4096];
    while (reader.state() == HandoffRequestReader::State::incomplete) {
      const ssize_t count = ::read(connection, buffer, sizeof buffer);
      if (count <= 0) break;
      reader.append(std::span(buffer, static_cast<std::size_t>(count)));
    }
    if (reader.state() == HandoffRequestReader::State::complete) received_ = reader.activity();
    if (answer_ == Answer::taken || answer_ == Answer::declined) {
      const std::uint8_t reply = answer_ == Answer::taken ? handoffReplyTaken : handoffReplyDeclined;
      EXPECT_EQ(::write(connection, &reply, 1), 1);
    } else if (answer_ == Answer::silent) {
      // Holds the connection until the sender gives up.
      while (::read(connection, buffer, sizeof buffer) > 0) {
      }
    }
    ::close(connection);
  }

  fs::path path_;
  Answer answer_;
  int listener_ = -1;
  std::thread thread_;
  std::optional<UserActivity> received_;
};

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
    EXPECT_EQ(sendHandoffRequest(activity, endpoint, {std::chrono::milliseconds(1000), std::chrono::milliseconds(300)}),
              c.expected);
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
  const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, stale.c_str(), sizeof address.sun_path - 1);
  ASSERT_EQ(::bind(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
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
