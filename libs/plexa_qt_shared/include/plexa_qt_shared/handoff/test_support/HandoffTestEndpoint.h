#pragma once

// For tests of the hand-off: plain local sockets, and a stand-in for the application's endpoint
// that answers from a thread of its own (the sender blocks the thread that sends).

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "plexa_qt_shared/handoff/HandoffCodec.h"

namespace plexa_qt_shared::test_support {

inline sockaddr_un localSocketAddress(const std::filesystem::path& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  return address;
}

// A socket bound at `path`, listening when asked; the descriptor, -1 on failure. Bound and
// closed without listening, it is what an application that ended leaves behind.
// `backlog` is how many connections it queues before accepting them.
inline int bindLocalTestSocket(const std::filesystem::path& path, bool listening, int backlog = 4) {
  const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const sockaddr_un address = localSocketAddress(path);
  if (::bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      (listening && ::listen(descriptor, backlog) != 0)) {
    ::close(descriptor);
    return -1;
  }
  return descriptor;
}

// Connects to `path`, writes `bytes` and reads until the other end hangs up; what it read, or
// none when it could not connect.
inline std::optional<std::vector<std::uint8_t>> exchangeWithLocalSocket(const std::filesystem::path& path,
                                                                        std::span<const std::uint8_t> bytes) {
  const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const sockaddr_un address = localSocketAddress(path);
  if (::connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    ::close(descriptor);
    return std::nullopt;
  }
  if (!bytes.empty() &&
      ::send(descriptor, bytes.data(), bytes.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(bytes.size())) {
    ::close(descriptor);
    return std::nullopt;
  }
  std::vector<std::uint8_t> answer;
  std::uint8_t buffer[256];
  for (ssize_t count; (count = ::read(descriptor, buffer, sizeof buffer)) > 0;) answer.insert(answer.end(), buffer, buffer + count);
  ::close(descriptor);
  return answer;
}

// Takes one connection at `path`, reads one request and answers as told. With
// `Queue::fullUntilOpened`, its queue of connections is full (one other connection waits in it)
// until `openQueue()`, as an application's is while it is busy: then it takes that one and the
// next. It writes without raising SIGPIPE, so a sender that gave up is only a failed write.
class FakeHandoffEndpoint {
 public:
  enum class Answer { taken, declined, silent, hangUp };
  enum class Queue { open, fullUntilOpened };

  // A declining endpoint gives `reason` after its answer.
  FakeHandoffEndpoint(const std::filesystem::path& path, Answer answer, Queue queue = Queue::open,
                      std::string reason = {})
      : answer_(answer), reason_(std::move(reason)), listener_(bindLocalTestSocket(path, true, queue == Queue::open ? 4 : 0)) {
    if (listener_ < 0) return;
    if (queue == Queue::fullUntilOpened) {
      // A queue of no length still holds one connection: this one fills it.
      waiting_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
      const sockaddr_un address = localSocketAddress(path);
      if (::connect(waiting_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(listener_);
        listener_ = -1;
        return;
      }
    } else {
      queueOpen_ = true;
    }
    if (::pipe2(stop_, O_CLOEXEC) != 0) {
      ::close(listener_);
      listener_ = -1;
      return;
    }
    thread_ = std::thread([this] {
      {
        std::unique_lock lock(mutex_);
        opened_.wait(lock, [this] { return queueOpen_ || stopping_; });
        if (stopping_) return;
      }
      if (waiting_ >= 0 && waitUntilReadable(listener_)) {
        const int taken = ::accept(listener_, nullptr, nullptr);
        if (taken >= 0) ::close(taken);
      }
      serve();
    });
  }
  ~FakeHandoffEndpoint() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    opened_.notify_all();
    if (stop_[1] >= 0) (void)::write(stop_[1], "x", 1);
    if (thread_.joinable()) thread_.join();
    for (int descriptor : {waiting_, listener_, stop_[0], stop_[1]})
      if (descriptor >= 0) ::close(descriptor);
  }
  FakeHandoffEndpoint(const FakeHandoffEndpoint&) = delete;
  FakeHandoffEndpoint& operator=(const FakeHandoffEndpoint&) = delete;

  bool isListening() const { return listener_ >= 0; }
  // Makes room in a full queue.
  void openQueue() {
    {
      std::lock_guard lock(mutex_);
      queueOpen_ = true;
    }
    opened_.notify_all();
  }
  // What arrived, once the connection ended.
  std::optional<UserActivity> received() {
    if (thread_.joinable()) thread_.join();
    return received_;
  }

 private:
  // Waits until `descriptor` can be read, or the endpoint is destroyed (false).
  bool waitUntilReadable(int descriptor) {
    for (;;) {
      pollfd entries[] = {{descriptor, POLLIN, 0}, {stop_[0], POLLIN, 0}};
      const int ready = ::poll(entries, 2, -1);
      if (ready < 0 && errno == EINTR) continue;
      return ready > 0 && entries[1].revents == 0;
    }
  }

  void serve() {
    if (!waitUntilReadable(listener_)) return;
    const int connection = ::accept(listener_, nullptr, nullptr);
    if (connection < 0) return;
    HandoffRequestReader reader;
    std::uint8_t buffer[4096];
    while (reader.state() == HandoffRequestReader::State::incomplete && waitUntilReadable(connection)) {
      const ssize_t count = ::read(connection, buffer, sizeof buffer);
      if (count <= 0) break;
      reader.append(std::span(buffer, static_cast<std::size_t>(count)));
    }
    if (reader.state() == HandoffRequestReader::State::complete) received_ = reader.activity();
    if (answer_ == Answer::taken || answer_ == Answer::declined) {
      const std::vector<std::uint8_t> reply = encodeHandoffReply(answer_ == Answer::taken, reason_);
      (void)::send(connection, reply.data(), reply.size(), MSG_NOSIGNAL);
    } else if (answer_ == Answer::silent) {
      // Holds the connection until the sender gives up.
      while (waitUntilReadable(connection) && ::read(connection, buffer, sizeof buffer) > 0) {
      }
    }
    ::close(connection);
  }

  Answer answer_;
  std::string reason_;
  int listener_;
  int waiting_ = -1;
  int stop_[2] = {-1, -1};
  std::mutex mutex_;
  std::condition_variable opened_;
  bool queueOpen_ = false;
  bool stopping_ = false;
  std::thread thread_;
  std::optional<UserActivity> received_;
};

}  // namespace plexa_qt_shared::test_support
